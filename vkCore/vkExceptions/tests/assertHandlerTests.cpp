#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/assertHandler.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/exceptionChannel.h"
#include "vkCore/vkString/vkString.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RaisingAssertHandler, FailedCheckRaisesNamingTheCheck)
{
    Velkor::InstallRaisingAssertHandler();
    EXPECT_TRUE(VK_CHECK(1 + 1 == 2, "Holds"));

    int line = 0;
    try
    {
        line = __LINE__ + 1;
        VK_CHECK(false, "GetAt");
        FAIL() << "the failed check did not raise";
    }
    catch (const Velkor::CException& e)
    {
        const std::string expected =
            std::string("Check failed: GetAt (") + __FILE__ + ", line: " + std::to_string(line) + ")";
        EXPECT_EQ(expected, e.GetMessage().GetString());
    }
}

namespace
{
// A holder over a block that it never counted: releasing it in the destructor fails "Release".
class CUncountedHolder : public String::CStringHolderA
{
public:
    explicit CUncountedHolder(String::CStringData* block) : String::CStringHolderA(stNoAttach()) { Attach(block); }
};

struct stFailsCheckWhenDestroyed
{
    ~stFailsCheckWhenDestroyed() { VK_CHECK(false, "WhileUnwinding"); }
};

bool CheckedStep()
{
    return VK_CHECK(false, "CalledFromADestructor");
}

// A destructor that calls code which checks.
struct stCallsACheckWhenDestroyed
{
    ~stCallsACheckWhenDestroyed()
    {
        VK_DESTRUCTOR_SCOPE();
        CheckedStep();
    }
};
} // namespace

// Raising out of a destructor would end the process through std::terminate.
TEST(RaisingAssertHandler, ChecksFailedInDestructorsAreWrittenToTheErrorChannel)
{
    Velkor::InstallRaisingAssertHandler();
    VkTest::CErrorChannelTexts written;

    String::CStringData* block = String::CStringData::Allocate(1, 8);
    {
        CUncountedHolder holder(block);
    }
    ASSERT_EQ(1u, written.Texts().size());
    EXPECT_EQ(0u, written.Texts()[0].find("Check failed: Release (vkCore/vkString/UniversalCore/StringData.h, line: "))
        << written.Texts()[0];
    EXPECT_EQ('\n', written.Texts()[0].back());
    EXPECT_TRUE(Velkor::GetLastFailedCheck().inDestructor);
    String::CStringMemoryManagerImpl::Free(block); // the refused release left it alone

    // A check failing in a destructor while an exception unwinds is written; the exception arrives.
    try
    {
        stFailsCheckWhenDestroyed guard;
        VK_THROW_EXCEPTION_MSG("first");
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_STREQ("first", e.GetMessage().GetString());
    }
    ASSERT_EQ(2u, written.Texts().size());
    EXPECT_EQ(0u, written.Texts()[1].find("Check failed: WhileUnwinding (")) << written.Texts()[1];

    // A check in what a destructor calls, inside its scope, is written too.
    {
        stCallsACheckWhenDestroyed guard;
    }
    ASSERT_EQ(3u, written.Texts().size());
    EXPECT_EQ(0u, written.Texts()[2].find("Check failed: CalledFromADestructor (")) << written.Texts()[2];
    EXPECT_TRUE(Velkor::GetLastFailedCheck().inDestructor);
    EXPECT_THROW(CheckedStep(), Velkor::CException) << "outside the scope it raises";

    // Anywhere else a failed check raises as before, and nothing is written.
    EXPECT_THROW(VK_CHECK(false, "Elsewhere"), Velkor::CException);
    EXPECT_FALSE(Velkor::GetLastFailedCheck().inDestructor);
    EXPECT_EQ(3u, written.Texts().size());
}
