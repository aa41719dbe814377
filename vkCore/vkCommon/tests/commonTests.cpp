/*
 * Checks two building blocks through their public calls: the three-valued boolean and the checked
 * cast of IConvertable objects. The boolean tests go from single values to mixing with plain bool,
 * which raises on null, and then to pairs of CBool, where null wins. The cast tests use a small
 * class tree and compare the whole message when a cast is refused.
 */
#include "vkCore/vkCommon/convertable.h"
#include "vkCore/vkCommon/vkBool.h"

#include "testing/vkTestExceptions.h"
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using Velkor::CBool;

using VkTest::MessageOf;

TEST(CBool, ValuesAndTexts)
{
    const CBool yes(true), no(false), null;
    EXPECT_TRUE(yes.AsBool());
    EXPECT_STREQ("true", yes.GetAsPCXSTR());
    EXPECT_FALSE(no.AsBool());
    EXPECT_STREQ("false", no.GetAsPCXSTR());
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(null.IsValid());
    EXPECT_FALSE(null.AsSafeBool());
    EXPECT_STREQ("null", null.GetAsPCXSTR());
    EXPECT_TRUE(yes.IsValid());
    EXPECT_EQ(99, CBool::Null().GetRawValue());
    // 7 is none of the named values, and the text for such a number is "null", as for 99.
    EXPECT_STREQ("null", CBool::FromRawValue(7).GetAsPCXSTR());
}

TEST(CBool, NullRefusesPlainBool)
{
    EXPECT_EQ("Can't convert NULL Velkor::BOOL to `bool`", MessageOf([] { CBool().AsBool(); }));
    // The true on the right cannot decide the result: the null check comes before the operand is
    // looked at.
    EXPECT_EQ("Can't test vkBool==NULL with common bool", MessageOf([] { (void)(CBool() || true); }));
    EXPECT_EQ("Can't test vkBool==NULL with common bool", MessageOf([] { (void)(CBool() && false); }));
    EXPECT_TRUE(CBool(false) || true);
    EXPECT_FALSE(CBool(true) && false);
}

TEST(CBool, CombinationsAreNullDominant)
{
    struct Row
    {
        CBool left, right;
        bool isAnd;
        const char* expected;
    };
    // Unlike common three-valued logic, a deciding operand does not win: false && null is null,
    // not false.
    const Row rows[] = {
        {CBool(true), CBool(), false, "null"},        {CBool(), CBool(true), false, "null"},
        {CBool(false), CBool(), true, "null"},        {CBool(), CBool(false), true, "null"},
        {CBool(true), CBool(true), true, "true"},     {CBool(true), CBool(false), true, "false"},
        {CBool(false), CBool(false), false, "false"}, {CBool(false), CBool(true), false, "true"},
    };
    for (const Row& row : rows)
    {
        // Both operands are CBool, so the overloads that return null are picked, not the raising
        // ones for bool.
        const CBool result = row.isAnd ? (row.left && row.right) : (row.left || row.right);
        EXPECT_STREQ(row.expected, result.GetAsPCXSTR())
            << row.left.GetAsPCXSTR() << (row.isAnd ? " && " : " || ") << row.right.GetAsPCXSTR();
    }
}

namespace
{
struct CBaseItem : Velkor::Containers::IConvertable
{
};
struct CDerivedItem : CBaseItem
{
    int value = 5;
};
struct COtherItem : Velkor::Containers::IConvertable
{
};
} // namespace

TEST(IConvertable, GetAsCastsOrRaises)
{
    CDerivedItem derived;
    Velkor::Containers::IConvertable& object = derived;
    EXPECT_EQ(5, object.GetAs<CDerivedItem>().value);
    EXPECT_EQ(&derived, &object.GetAs<CBaseItem>());
    const Velkor::Containers::IConvertable& constObject = derived;
    EXPECT_EQ(5, constObject.GetAs<CDerivedItem>().value);

    try
    {
        object.GetAs<COtherItem>();
        FAIL() << "nothing raised";
    }
    catch (const Velkor::CException& e)
    {
        // Type names from typeid differ between compilers, so the expected text is built from
        // them: the object's run-time type, the type it was referred to by, then the target.
        const std::string expected = std::string("Can't cast object [") + typeid(CDerivedItem).name() + "/" +
                                     typeid(Velkor::Containers::IConvertable).name() + "] to type [" +
                                     typeid(COtherItem).name() + "]";
        EXPECT_EQ(expected, e.GetMessage().GetString());
    }
}
