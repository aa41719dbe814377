#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/Helpers/StringPathHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "testing/vkTestStrings.h"

using String::CStringNameHelper;
using Velkor::CStringPathHelper;

namespace
{
using VkTest::S;

std::vector<std::string> Words(const vkListString& words)
{
    std::vector<std::string> result;
    for (const XString& word : words)
        result.push_back(word.GetString());
    return result;
}

using VkTest::Null;
} // namespace

TEST(StringNameHelper, CamelCaseToUnderline)
{
    struct
    {
        const char* text;
        char separator;
        bool join, upper;
        const char* expected;
    } cases[] = {
        {"TableName", '_', true, false, "table_name"},
        {"Table Name", '_', true, false, "table_name"},
        {"table  name", '_', true, false, "table_name"},
        {"ID", '_', true, false, "id"},
        {"getXMLReader", '_', true, false, "get_xmlreader"},
        {"Table2Name", '_', true, false, "table2_name"},
        {"tableName", '_', true, true, "TABLE_NAME"},
        {"getXML", '_', false, false, "get_x_m_l"},
        {"XMLFile", '_', false, false, "x_m_l_file"},
        {"XMLFile", '_', true, false, "xmlfile"},
        {"myXMLFile", '_', true, false, "my_xmlfile"},
        {" Name", '_', true, false, "_name"},
        {"table_Name", '_', true, false, "table_name"},
        {"orderItem", '-', true, false, "order-item"},
        {"a\tB", '_', true, false, "a\t_b"},
        {"", '_', true, false, ""},
        // Code points, not bytes: an accented capital starts a word and is lower-cased.
        {"caf\xc3\xa9\xc3\x89t\xc3\xa9", '_', true, false, "caf\xc3\xa9_\xc3\xa9t\xc3\xa9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected,
                  S(CStringNameHelper::ConvertCamelCaseToUnderline(XString(c.text), c.separator, c.join, c.upper)))
            << c.text;
}

TEST(StringNameHelper, UnderlineToCamelCase)
{
    struct
    {
        const char* text;
        char separator;
        bool lowerFirst;
        const char* expected;
    } cases[] = {
        {"order_item", '_', false, "OrderItem"},
        {"order_item", '_', true, "orderItem"},
        {"order-item", '-', true, "orderItem"},
        {"order item", ' ', false, "OrderItem"},
        {"table__name_", '_', false, "TableName"},
        {"_id", '_', false, "_id"},
        {"MY_NAME", '_', false, "MYNAME"},
        {"MY_NAME", '_', true, "mYNAME"},
        {"a_1b", '_', false, "A1b"},
        {"", '_', false, ""},
        {"___", '_', false, "_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected,
                  S(CStringNameHelper::ConvertUnderlineToCamelCase(XString(c.text), c.separator, c.lowerFirst)))
            << c.text;
}

TEST(StringNameHelper, SplitsWords)
{
    typedef std::vector<std::string> W;
    EXPECT_EQ((W{"Hello", "World"}), Words(CStringNameHelper::SplitWordCamelCase(XString("HelloWorld"), false)));
    EXPECT_EQ((W{"X", "M", "L", "File"}), Words(CStringNameHelper::SplitWordCamelCase(XString("XMLFile"), false)));
    EXPECT_EQ((W{"XMLFile"}), Words(CStringNameHelper::SplitWordCamelCase(XString("XMLFile"), true)));
    EXPECT_EQ((W{"my", "XMLFile"}), Words(CStringNameHelper::SplitWordCamelCase(XString("myXMLFile"), true)));
    EXPECT_EQ((W{"Hello", "World"}), Words(CStringNameHelper::SplitWordCamelCase(XString("Hello World"), false)));
    EXPECT_EQ((W{"hello", " world"}), Words(CStringNameHelper::SplitWordCamelCase(XString("hello world"), false)));
    EXPECT_EQ((W{"Order", "Item"}), Words(CStringNameHelper::SplitWordCamelCase(XString("OrderItem"), true)));
    EXPECT_TRUE(CStringNameHelper::SplitWordCamelCase(XString(""), true).empty());

    EXPECT_EQ((W{"a", "b"}), Words(CStringNameHelper::SplitWordUnderline(XString("__a__b_"), '_')));
    EXPECT_EQ((W{"a"}), Words(CStringNameHelper::SplitWordUnderline(XString("a"), '_')));
    EXPECT_TRUE(CStringNameHelper::SplitWordUnderline(XString("_"), '_').empty());
}

TEST(StringNameHelper, NextNameInRow)
{
    struct
    {
        const char* name;
        long long first;
        const char* expected;
    } cases[] = {
        {"Table", 1, "Table1"},
        {"Table1", 1, "Table2"},
        {"Table9", 1, "Table10"},
        {"Table007", 1, "Table8"},
        {"Table.txt", 1, "Table1.txt"},
        {"Table3.txt", 1, "Table4.txt"},
        {"a.b.c", 1, "a.b1.c"},
        {"19", 1, "110"},
        {"Table", 2, "Table2"},
        {".hidden", 1, "1.hidden"},
        {"", 5, "1"},
        {"T99999999999999999999", 1, "T1"}, // a number that does not fit starts the row again
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, S(CStringNameHelper::GetNextNameInRow(XString(c.name), c.first))) << c.name;
    EXPECT_EQ("1", S(CStringNameHelper::GetNextNameInRow(Null(), 1)));
}

TEST(StringNameHelper, SystemCharsAndMarkupEntities)
{
    EXPECT_EQ("order_item_name", S(CStringNameHelper::ConvertAllSystemCharsInName(XString("order-item.name"), '_')));
    EXPECT_EQ("a b_\xc3\xa9", S(CStringNameHelper::ConvertAllSystemCharsInName(XString("a b/\xc3\xa9"), '_')));
    EXPECT_EQ("x_", S(CStringNameHelper::ConvertAllSystemCharsInName(XString("x\xe4\xb8\xad"), '_'))); // ideograph
    EXPECT_EQ("<b>", S(CStringNameHelper::ConvertSpecialHtmlMarksToValues(XString("&less;b&greater;"),
                                                                          CStringNameHelper::enmEncodingPlain)));
    EXPECT_EQ("&lt;b&gt;", S(CStringNameHelper::ConvertSpecialHtmlMarksToValues(XString("&less;b&greater;"),
                                                                                CStringNameHelper::enmEncodingHtml)));
}

TEST(StringPathHelper, MergeAndSubtract)
{
    const CStringPathHelper path('\\');
    EXPECT_EQ("a\\b", S(path.MergeTwoPaths(XString("a"), XString("b"), false)));
    EXPECT_EQ("\\b", S(path.MergeTwoPaths(XString("a\\"), XString("\\b"), false)));
    EXPECT_EQ("a\\b", S(path.MergeTwoPaths(XString("a\\"), XString("b"), false)));
    EXPECT_EQ("b", S(path.MergeTwoPaths(XString(""), XString("b"), false)));
    EXPECT_EQ("a", S(path.MergeTwoPaths(XString("a"), Null(), false)));
    EXPECT_TRUE(path.MergeTwoPaths(XString(""), XString(""), false).IsNull());
    EXPECT_FALSE(path.MergeTwoPaths(XString(""), XString(""), true).IsNull());
    EXPECT_EQ("", S(path.MergeTwoPaths(XString(""), XString(""), true)));

    const CStringPathHelper slash('/');
    EXPECT_EQ("a/b", S(slash.MergeTwoPaths(XString("a"), XString("/b"), false)));
    EXPECT_EQ("\\b", S(slash.MergeTwoPaths(XString("a"), XString("\\b"), false)));

    EXPECT_EQ("c", S(path.SubtractTwoPaths(XString("a\\b\\c"), XString("a\\b"), true)));
    EXPECT_EQ("a\\b\\", S(path.SubtractTwoPaths(XString("a\\b\\c"), XString("c"), false)));
    EXPECT_TRUE(path.SubtractTwoPaths(XString("a\\b"), XString("x"), true).IsNull());
    EXPECT_TRUE(path.SubtractTwoPaths(XString("a\\b"), XString("x"), false).IsNull());
    EXPECT_EQ("a", S(path.RemoveStartingSlash(XString("\\a"))));
    EXPECT_EQ("\\a", S(path.RemoveStartingSlash(XString("\\\\a"))));
}

TEST(StringPathHelper, PrefixPostfixAndCommonPart)
{
    const CStringPathHelper path('\\');
    EXPECT_EQ("a", S(path.GetPathPrefix(XString("a\\b\\c"), 1)));
    EXPECT_EQ("a\\b", S(path.GetPathPrefix(XString("a\\b\\c"), 2)));
    EXPECT_EQ("a\\b\\c", S(path.GetPathPrefix(XString("a\\b\\c"), 3)));
    EXPECT_EQ("a\\b\\c", S(path.GetPathPrefix(XString("a\\b\\c"), 0)));
    EXPECT_EQ("c", S(path.GetPathPostfix(XString("a\\b\\c"), 1)));
    EXPECT_EQ("b\\c", S(path.GetPathPostfix(XString("a\\b\\c"), 2)));
    EXPECT_EQ("a\\b\\c", S(path.GetPathPostfix(XString("a\\b\\c"), 3)));
    EXPECT_EQ("a\\b\\c", S(path.GetPathPostfix(XString("a\\b\\c"), 0)));
    EXPECT_EQ("a\\b", S(path.GetPathPostfix(XString("\\a\\b"), 2)));
    EXPECT_EQ("\\a\\b", S(path.GetPathPostfix(XString("\\a\\b"), 3))); // a hit at position 0 ends the walk

    EXPECT_EQ("x\\y\\", S(path.GetCommonPart(XString("x\\y\\z"), XString("x\\y\\w"))));
    EXPECT_EQ("x\\y", S(path.GetCommonPart(XString("x\\y"), XString("x\\y\\z"))));
    EXPECT_EQ("x", S(path.GetCommonPart(XString("x\\y\\z"), XString("x"))));
    EXPECT_EQ("", S(path.GetCommonPart(XString("a"), XString("b"))));
}

TEST(StringPathHelper, RelativePathsEndAtSegments)
{
    const CStringPathHelper path('\\');
    EXPECT_EQ("c\\d", S(path.GetRelativePath(XString("a\\b"), XString("a\\b\\c\\d"))));
    EXPECT_EQ("c\\d", S(path.GetRelativePath(XString("a\\b\\"), XString("a\\b\\c\\d"))));
    EXPECT_EQ("x\\y", S(path.GetRelativePath(XString("a\\b"), XString("x\\y"))));
    EXPECT_EQ("", S(path.GetRelativePath(XString("a\\b"), XString("a\\b"))));
    EXPECT_FALSE(path.GetExtensionPart(XString("a\\b"), XString("a\\b")).IsNull());
    EXPECT_TRUE(path.GetExtensionPart(XString("a\\b"), XString("x\\y")).IsNull());
    // A base that ends inside a segment is no base of the path.
    EXPECT_TRUE(path.GetExtensionPart(XString("a\\b"), XString("a\\bc")).IsNull());
    EXPECT_EQ("a\\bc", S(path.GetRelativePath(XString("a\\b"), XString("a\\bc"))));
}

TEST(StringPathHelper, SegmentsAndTests)
{
    const CStringPathHelper path('\\');
    EXPECT_EQ("c", S(path.GetLocalName(XString("a\\b\\c"))));
    EXPECT_EQ("c", S(path.GetLocalName(XString("c"))));
    EXPECT_EQ("", S(path.GetLocalName(Null())));
    EXPECT_FALSE(path.GetLocalName(Null()).IsNull());
    EXPECT_EQ("a\\b", S(path.GetPathWithoutLocalName(XString("a\\b\\c"))));
    EXPECT_EQ("", S(path.GetPathWithoutLocalName(XString("c"))));
    EXPECT_EQ("", S(path.GetPathWithoutLocalName(XString("\\c"))));
    EXPECT_EQ("", S(path.GetPathWithoutLocalName(Null())));

    EXPECT_TRUE(path.StartsWithPath(XString("a\\b\\c"), XString("a\\b")));
    EXPECT_FALSE(path.StartsWithPath(XString("a\\bc"), XString("a\\b")));
    EXPECT_FALSE(path.StartsWithPath(XString("a\\b"), XString("a\\b")));
    EXPECT_TRUE(path.StartsWithPath(XString("a\\b"), XString("")));
    EXPECT_TRUE(path.EndsWithPath(XString("a\\b\\c"), XString("b\\c")));
    EXPECT_FALSE(path.EndsWithPath(XString("a\\xb\\c"), XString("b\\c")));
    EXPECT_TRUE(path.EndsWithPath(XString("a"), Null()));

    EXPECT_TRUE(path.IsPathAbsolute(XString("\\a")));
    EXPECT_FALSE(path.IsPathAbsolute(XString("a\\b")));
    EXPECT_TRUE(path.IsPathString(XString("a\\b")));
    EXPECT_FALSE(path.IsPathString(XString("ab")));
    EXPECT_EQ("\\a", S(path.MakePathAbsolute(XString("a"))));
    EXPECT_EQ("\\a", S(path.MakePathAbsolute(XString("\\a"))));

    const char* text = "a\\b\\c";
    EXPECT_EQ((std::vector<const char*>{text + 1, text + 3}), path.FindSeparators(text));
    EXPECT_TRUE(path.FindSeparators(nullptr).empty());
}
