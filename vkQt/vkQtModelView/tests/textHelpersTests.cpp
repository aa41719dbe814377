#include "vkQt/vkQtModelView/textHelpers.h"

#include <gtest/gtest.h>

TEST(JoinRange, JoinsInSetOrderAndKeepsTheDefaultForAnEmptyRange)
{
    std::setEx<XString> letters;
    letters.insert("c");
    letters.insert("a");
    letters.insert("b");
    EXPECT_EQ(XString("a,b,c"), String::JoinRange(letters.begin(), letters.end(), ",", ""));
    EXPECT_EQ(XString("a#b"), String::JoinRange(letters.begin(), std::prev(letters.end()), "#", ""));
    EXPECT_EQ(XString("a"), String::JoinRange(letters.begin(), std::next(letters.begin()), ",", ""));

    std::setEx<XString> none;
    EXPECT_TRUE(String::JoinRange(none.begin(), none.end(), ",", XString(XString::GetNullString())).IsNull());
    const XString empty = String::JoinRange(none.begin(), none.end(), ",", "");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsNull());

    std::setEx<XString> withEmpty;
    withEmpty.insert("");
    withEmpty.insert("x");
    EXPECT_EQ(XString(",x"), String::JoinRange(withEmpty.begin(), withEmpty.end(), ",", ""));
}
