#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkString/Helpers/StringHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Velkor::CStringTokenizer;

namespace
{
std::vector<std::string> Items(const CStringTokenizer& tokenizer)
{
    std::vector<std::string> items;
    for (size_t i = 0; i < tokenizer.GetItemsCount(); ++i)
        items.push_back(tokenizer.GetItem(i).GetString());
    return items;
}
} // namespace

TEST(StringTokenizer, SplitsAtDividersAndKeepsEncapsulatedParts)
{
    struct
    {
        const char* text;
        const char* dividers;
        const char* encapsulers;
        std::vector<std::string> items;
    } cases[] = {
        {"a,b,,c", ",", nullptr, {"a", "b", "", "c"}},
        {"a,|b,c|,d", ",", "|", {"a", "b,c", "d"}},
        {"a|b,c", ",", "|", {"a", "b", "c"}}, // a lone encapsuler splits like a divider
        {"x, y", ", ", nullptr, {"x", "y"}},
        {"x, ", ", ", nullptr, {"x", ""}},
        {"abc", ",", nullptr, {"abc"}},
        {",", ",", nullptr, {"", ""}},
        {"'a b' c 'd'", " ", "'", {"a b", "c", "d"}},
        {"a::b", ":", nullptr, {"a", "", "b"}},
        {"a::b", "::", nullptr, {"a", "b"}},
        {"a:::b", "::", nullptr, {"a", "", "b"}}, // overlapping occurrences; item 1 runs backwards
        {"''a,b'',c", ",", "''", {"a,b", "c"}},
        {"<<a,b", ",", "<<", {"", "<a", "b"}}, // after a lone encapsuler the divider's length is skipped
        {"a,b", "", nullptr, {"a,b"}},         // an empty divider marks nothing
    };
    for (const auto& c : cases)
    {
        CStringTokenizer tokenizer(c.text, c.dividers, c.encapsulers);
        EXPECT_EQ(c.items, Items(tokenizer)) << c.text;
    }
}

TEST(StringTokenizer, EmptyAndNullTexts)
{
    EXPECT_EQ(0u, CStringTokenizer("", ",", nullptr, true).GetItemsCount());
    CStringTokenizer keepEmpty("", ",", nullptr, false);
    ASSERT_EQ(1u, keepEmpty.GetItemsCount());
    EXPECT_STREQ("", keepEmpty.GetItem(0).GetString());
    EXPECT_EQ(0u, CStringTokenizer(nullptr, ",", nullptr, true).GetItemsCount());
    EXPECT_EQ(0u, CStringTokenizer(nullptr, ",", nullptr, false).GetItemsCount());
    EXPECT_EQ(0u, CStringTokenizer().GetItemsCount());
}

TEST(StringTokenizer, ItemAccess)
{
    const char* text = "a,|b,c|,d";
    CStringTokenizer tokenizer(text, ",", "|");
    EXPECT_STREQ("none", tokenizer.GetItem(5, "none").GetString());
    EXPECT_TRUE(tokenizer.GetItem(5).IsNull());

    // The mark spans the encapsulers.
    const CStringTokenizer::TItemMark mark = tokenizer.GetItemMark(1);
    EXPECT_EQ(text + 2, mark.first);
    EXPECT_EQ(text + 7, mark.second);
    EXPECT_EQ(nullptr, tokenizer.GetItemMark(3).first);
    EXPECT_EQ(nullptr, tokenizer.GetItemMark(3).second);

    CStringTokenizer list("a,b,,c", ",");
    EXPECT_EQ(4u, list.GetAsListString(false).size());
    const vkListString skipped = list.GetAsListString(true);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), std::vector<std::string>(skipped.begin(), skipped.end()));

    CStringTokenizer set("a,b,a", ",");
    const std::set<XString> items = set.GetAsSetString();
    EXPECT_EQ(2u, items.size());
    EXPECT_EQ(1u, items.count(XString("a")));
    EXPECT_EQ(1u, items.count(XString("b")));

    // Parsing again replaces the items.
    EXPECT_TRUE(list.ParseString("x;y", ";", nullptr, true));
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), Items(list));
}

TEST(StringHelper, FindAllCharsInString)
{
    const char* text = "abab";
    EXPECT_EQ((std::vector<const char*>{text, text + 2}), String::CStringHelper::FindAllCharsInString(text, "ab"));
    const char* triple = "aaa";
    EXPECT_EQ((std::vector<const char*>{triple, triple + 1}),
              String::CStringHelper::FindAllCharsInString(triple, "aa"));
    EXPECT_TRUE(String::CStringHelper::FindAllCharsInString(nullptr, "a").empty());
    EXPECT_TRUE(String::CStringHelper::FindAllCharsInString("abc", "").empty());
}
