/*
 * Covers the static form of the checked cast, which takes a pointer and so also has to deal with a
 * null one, by raising the same kind of exception as for an object of another type.
 */
#include "vkCore/vkCommon/convertable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct CItem : Velkor::Containers::IConvertable
{
    int m_value = 3;
};
struct COther : Velkor::Containers::IConvertable
{
};
} // namespace

TEST(IConvertable, StaticFormHandlesNullObjects)
{
    using Velkor::Containers::IConvertable;
    CItem item;
    IConvertable* pointer = &item;
    EXPECT_EQ(3, IConvertable::GetAs<CItem>(pointer).m_value);
    try
    {
        IConvertable::GetAs<CItem>(static_cast<IConvertable*>(nullptr));
        FAIL();
    }
    catch (const Velkor::CException& e)
    {
        // A null pointer has no run-time type to report, so IConvertable stands in both places.
        const std::string expected = std::string("Can't cast object [") + typeid(IConvertable).name() + "/" +
                                     typeid(IConvertable).name() + "] to type [" + typeid(CItem).name() + "]";
        EXPECT_EQ(expected, e.GetMessage().GetString());
    }
    const COther other;
    EXPECT_THROW(IConvertable::GetAs<CItem>(static_cast<const IConvertable*>(&other)), Velkor::CException);
}
