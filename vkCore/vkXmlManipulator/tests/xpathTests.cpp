/*
 * Compares the XPath results of the library with those of the xmllint tool on one input file, then
 * checks relative queries made from an element against the same queries made from the document.
 * Node sets are compared as serialised text, so both the selection and its order count.
 */
#include "xmlTestUtil.h"

using namespace Velkor;
using XmlTest::S;

namespace
{
const CFilePath kInput(VK_TEST_DATA_DIR "/xslt/input.xml");

// The nodes of a query in xmllint's layout: each node serialised, one per line.
std::string Dump(const XmlNodeList& nodes)
{
    std::string text;
    for (const XmlNode& node : *nodes)
        text += S(node->SaveNodeToBuffer(true)) + "\n";
    return text;
}
} // namespace

TEST(XPath, SelectsTheSameNodesInTheSameOrderAsXmllint)
{
    // The tool is the reference here, so without it there is nothing to compare with and the test
    // is skipped.
    if (!XmlTest::ToolExists("xmllint"))
        GTEST_SKIP() << "xmllint not installed";
    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(kInput));
    // Selections of the numbering, removal and merge utilities and of the loaders.
    const char* expressions[] = {
        "//*",     "//*[@keep]",    "//*[@name]",         "//item[@name='apple']", "//group/item | //note", "//item[2]",
        "//@name", "//item/text()", "/catalog/*[last()]", "//item[@price > 5]",    "//b/ancestor::*"};
    for (const char* expression : expressions)
    {
        XmlTest::stToolResult tool = XmlTest::RunTool(
            "xmllint", {"--nonet", "--xpath", QString::fromUtf8(expression), QString::fromUtf8(kInput.GetAsPCXSTR())});
        ASSERT_TRUE(tool.ran) << expression;
        EXPECT_EQ(tool.output, Dump(document.GetXPath(expression, XmlNamespaceList2()))) << expression;
    }
    // These give a number or a string instead of nodes, so they go through the value form; the
    // added newline matches the one that ends xmllint's output.
    for (const char* expression : {"count(//item)", "string(//item[1]/@price)", "sum(//item/@price) div 4"})
    {
        XmlTest::stToolResult tool = XmlTest::RunTool(
            "xmllint", {"--nonet", "--xpath", QString::fromUtf8(expression), QString::fromUtf8(kInput.GetAsPCXSTR())});
        EXPECT_EQ(tool.output, S(document.GetXPathAsValue(expression, XmlNamespaceList2())) + "\n") << expression;
    }
}

TEST(XPath, RelativeExpressionsOnNodes)
{
    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(kInput));
    XmlElement group = document.GetXPathOneAsElement("//group", XmlNamespaceList2());
    ASSERT_TRUE(group);
    EXPECT_EQ(2u, group->GetXPathAsElements("item", XmlNamespaceList2())->size());
    // The same relative path that finds two items from the group finds none here, because it
    // starts at the document.
    EXPECT_TRUE(document.GetXPath("item", XmlNamespaceList2())->empty());
    // Two items match, yet the single-element form returns one of them and does not treat the
    // second as an error.
    EXPECT_EQ("cherry", S(group->GetXPathOneAsElement("item", XmlNamespaceList2())->GetAttribute("name")));
    EXPECT_EQ("g", S(group->GetXPathOneAsString("@name", XmlNamespaceList2())));
    EXPECT_EQ(2u, group->GetXPath("item/@price", XmlNamespaceList2())->size());
    // The two price attributes found above are nodes but not elements, so the element form leaves
    // them out and gives an empty list.
    EXPECT_TRUE(group->GetXPathAsElements("item/@price", XmlNamespaceList2())->empty());
}
