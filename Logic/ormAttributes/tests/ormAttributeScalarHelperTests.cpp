/*
 * Feeds literal texts to the two list parsers and compares what comes back as plain string
 * vectors. Items and Pairs flatten the parsed lists and also expect the parser to return true, so
 * a rejected text is reported even if its items happen to match. Each table row names its text in
 * the failure message.
 */
#include "Logic/ormAttributes/ormAttributeScalarHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Logic::COrmAttributeScalarHelper;

namespace
{
std::vector<std::string> Items(const char* text)
{
    COrmAttributeScalarHelper::TlistItems items;
    EXPECT_TRUE(COrmAttributeScalarHelper::ParseListOfScalarItems(XString(text), items));
    std::vector<std::string> result;
    for (const XString& item : items)
        result.push_back(item.GetString());
    return result;
}

// Pairs as "key=value"; a null side reads "(NULL)".
std::vector<std::string> Pairs(const char* text)
{
    COrmAttributeScalarHelper::TlistIndexedItems items;
    EXPECT_TRUE(COrmAttributeScalarHelper::ParseListOfScalarIndexedItems(XString(text), items));
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(std::string(item.first.GetString()) + "=" + item.second.GetString());
    return result;
}

typedef std::vector<std::string> TItems;
} // namespace

TEST(OrmAttributeScalarHelper, PlainLists)
{
    // Outer brackets go only as a pair: "[a,b,c]" loses them, while a lone "[" is an item itself.
    // An empty text or "[]" gives no items, yet "a," gives two, the second empty. Blanks around
    // items are kept.
    struct Case
    {
        const char* text;
        TItems expected;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"[a,b,c]", {"a", "b", "c"}},
        {"[]", {}},
        {"", {}},
        {"[", {"["}},
        {"]", {"]"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"'x,y',z", {"x,y", "z"}},
        {" a , b ", {" a ", " b "}},
        {"a'b", {"a", "b"}},
        // The lone quote at the start is a mark: an empty item before it.
        {"'a", {"", "a"}},
        {"1,2,3", {"1", "2", "3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Items(c.text), c.expected) << c.text;

    // Parsing appends to the list: the entry already there plus "x" make 2.
    COrmAttributeScalarHelper::TlistItems items{XString("kept")};
    COrmAttributeScalarHelper::ParseListOfScalarItems(XString("x"), items);
    EXPECT_EQ(items.size(), 2u);
}

TEST(OrmAttributeScalarHelper, IndexedLists)
{
    // Only the first colon splits, so "a:b:c" is key "a" with value "b:c". Brackets belong to a
    // single pair: "[a:1,b:2]" is cut at the comma first, leaving "[a" and "2]" with theirs.
    struct Case
    {
        const char* text;
        TItems expected;
    } cases[] = {
        {"[a:1],[b:2]", {"a=1", "b=2"}},
        {"a:1,b:2", {"a=1", "b=2"}},
        {"a:b:c", {"a=b:c"}},
        {"x", {"(NULL)=(NULL)"}},
        {"[a:1,b:2]", {"[a=1", "b=2]"}},
        {"a:1,,b:2", {"a=1", "(NULL)=(NULL)", "b=2"}},
        {"[a:x],[b:y]", {"a=x", "b=y"}},
        {"", {}},
        {"[ a : 1 ]", {" a = 1 "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(c.text), c.expected) << c.text;
}
