#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkApplication/vkRuntime.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velkor;

TEST(RuntimeBase, VersionTexts)
{
    EXPECT_STREQ("1.1.3.56", VkApplicationVersion());
    EXPECT_STREQ("2020-04-07", VkApplicationReleaseDate());
    debug_trait_impl::OutputDebugStringImplA("nothing");
    debug_trait_impl::OutputDebugStringImplW(L"nothing");
}

TEST(RuntimeBase, InstanceWithoutApplicationRaises)
{
    ASSERT_EQ(nullptr, IVelkorApplication::m_ptrApplication);
    try
    {
        IVelkorApplication::Instance();
        ADD_FAILURE() << "no exception";
    }
    catch (const CException& e)
    {
        EXPECT_STREQ("Can't access NULLPTR application", e.GetMessage().GetString());
    }
}

TEST(RuntimeBase, RandomInRange)
{
    EXPECT_EQ(2.0, fRand(2.0, 2.0));
    for (int i = 0; i < 1000; ++i)
    {
        const double value = fRand(0.0, 1.0);
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 1.0);
        const double shifted = fRand(-5.0, -3.0);
        EXPECT_GE(shifted, -5.0);
        EXPECT_LE(shifted, -3.0);
    }
}

TEST(RuntimeBase, SelfRecursiveGuard)
{
    std::set<void*> inWork;
    int object = 0;
    int other = 0;
    {
        CSelfRecursiveGuard outer(inWork, &object);
        EXPECT_TRUE(outer.TestLockAndLockIfPossible());
        EXPECT_FALSE(outer.TestLockAndLockIfPossible()); // a second test on an entered guard
        EXPECT_EQ(1u, inWork.size());
        {
            CSelfRecursiveGuard inner(inWork, &object);
            EXPECT_FALSE(inner.TestLockAndLockIfPossible());
            CSelfRecursiveGuard unrelated(inWork, &other);
            EXPECT_TRUE(unrelated.TestLockAndLockIfPossible());
            EXPECT_EQ(2u, inWork.size());
        }
        // The refused guard left the outer entry alone.
        EXPECT_EQ(1u, inWork.count(&object));
        EXPECT_EQ(0u, inWork.count(&other));
    }
    EXPECT_TRUE(inWork.empty());
    CSelfRecursiveGuard again(inWork, &object);
    EXPECT_TRUE(again.TestLockAndLockIfPossible());
}
