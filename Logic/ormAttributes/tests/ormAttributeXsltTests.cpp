// The ORM-attribute XSLT namespace under the tool's XSLT runner: the six elements and the
// function over a sample project document, parameters by attribute or child element, an
// exception carried out of the transformation, and stylesheets without the namespace
// untouched (compared with xsltproc).
#include "Logic/ormAttributes/ormAttributeXsltExtension.h"
#include "testing/vkTestCommand.h"
#include "testing/vkTestXslt.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltExtensionUris.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
using Logic::COrmAttributeXmlHelperXslt;

// The entity carries "table" both as an XML attribute and as an ORM attribute, "id" has attributes
// and a child element, and the comment contains an apostrophe. The single entity makes the
// template body run once.
const char* const s_project =
    "<maroka name='Shop'><module name='Core'>"
    "<entity name='Order' table='orders' comment='it&apos;s'>"
    "<field name='id' type='integer'><length>11</length></field>"
    "<orm-attributes>"
    "<attribute name='table' class='attribute' type='string' class-kind='scalar'>orders</attribute>"
    "<attribute name='generator' class='struct' class-kind='struct'>"
    "<attribute name='strategy' class='attribute' type='string' class-kind='scalar'>AUTO</attribute>"
    "</attribute></orm-attributes></entity></module></maroka>";

// The result of the stylesheet over the document, compact, without the XML declaration.
std::string Transform(const std::string& xml, const std::string& body, const std::string& templates = "")
{
    // Registering on each call lets the tests run alone or in any order.
    VkTest::RegisterXsltNamespace<COrmAttributeXmlHelperXslt>();
    const Velkor::XmlManipulator result = VkTest::TransformTexts(
        xml, VkTest::ForEachStylesheet(std::string("xmlns:orm=\"") + Velkor::Xml::XSLT_URI_ORM_ATTRIBUTES +
                                           "\" extension-element-prefixes=\"orm\"",
                                       "//entity", body, templates));
    // A transformation without a result reads as an empty text.
    std::string text = result ? result->SaveToBuffer(true).GetString() : "";
    // Cuts from the "out" element to the last character that is not a newline. A text without
    // "<out" is returned whole, so that a failed comparison shows what came instead.
    const size_t start = text.find("<out");
    return start == std::string::npos ? text : text.substr(start, text.find_last_not_of('\n') + 1 - start);
}

// Gives the message of the exception that reaches the caller, or an empty text when none does, so
// a body that wrongly succeeds fails the comparison. Exceptions of other types pass through and
// fail the test themselves.
std::string Raised(const std::string& body)
{
    try
    {
        Transform(s_project, body);
    }
    catch (const Velkor::CException& e)
    {
        return e.GetMessage().GetString();
    }
    return "";
}

TEST(OrmAttributeXslt, ElementsConvertToAndFromOrmAttributes)
{
    // The body is run with the entity as the current node, and its output lands inside "out".
    struct stCase
    {
        const char* body;
        const char* expected;
    };
    // 'yes' and 'true' switch the wrapper on, while 'maybe' and '0' leave it off without an error.
    // A parameter given both ways is taken from the attribute: xpath='field' beats the child's
    // "@*". In the value list, value='{@table}-x' is copied literally, whereas child content is
    // evaluated, "c" plus "orders" giving "corders"; a missing selection and an empty value add
    // nothing. The select of a mask is an expression yielding the mask's text, hence the inner
    // quotes. The 'struct' filter applies to the top level, so the scalar "strategy" stays inside.
    const stCase cases[] = {
        {"<orm:ConvertAttributesToOrmAttributes encapsule='yes' mask=\"name()!='comment'\"/>",
         "<out><orm-attributes><attribute name=\"name\">Order</attribute><attribute name=\"table\">orders</attribute>"
         "</orm-attributes></out>"},
        {"<orm:ConvertXpathItemsToOrmAttributes xpath='@*' encapsule='maybe'/>",
         "<out><attribute name=\"name\">Order</attribute><attribute name=\"table\">orders</attribute>"
         "<attribute name=\"comment\">it's</attribute></out>"},
        {"<orm:ConvertXpathItemsToOrmAttributes xpath='field' encapsule='0'><orm:xpath>@*</orm:xpath>"
         "</orm:ConvertXpathItemsToOrmAttributes>",
         "<out><attribute name=\"field\"><attribute name=\"length\">11</attribute></attribute></out>"},
        {"<orm:CreateOrmAttributesFromValues encapsule='true'><orm:xpath name='entity' select='@name'/>"
         "<orm:value name='fixed' value='{@table}-x'/><orm:value name='content'>c<xsl:value-of select='@table'/>"
         "</orm:value><orm:xpath name='none' select='@missing'/><orm:value name='empty' value=''/>"
         "</orm:CreateOrmAttributesFromValues>",
         "<out><orm-attributes><attribute name=\"entity\">Order</attribute><attribute name=\"fixed\">{@table}-x"
         "</attribute><attribute name=\"content\">corders</attribute></orm-attributes></out>"},
        {"<item><orm:CreateAttributeFromOrmAttribute attribute='t' orm-attribute='table'/>"
         "<orm:CreateAttributeFromOrmAttribute attribute='m' orm-attribute='missing'/></item>",
         "<out><item t=\"orders\"/></out>"},
        {"<item><orm:ConvertOrmAttributesToAttributes/></item>", "<out><item table=\"orders\"/></out>"},
        {"<item><orm:ConvertOrmAttributesToChildElements last-as-attribute='1'/></item>",
         "<out><item table=\"orders\"><generator strategy=\"AUTO\"/></item></out>"},
        {"<item><orm:ConvertOrmAttributesToChildElements class-kind-filter='struct'>"
         "<orm:mask select=\"'@name=&quot;generator&quot;'\"/></orm:ConvertOrmAttributesToChildElements></item>",
         "<out><item><generator><strategy>AUTO</strategy></generator></item></out>"},
        {"<e a=\"{orm:ExistsOrmAttributeByFullName('table')}\" b=\"{orm:ExistsOrmAttributeByFullName('x')}\" "
         "c=\"{orm:ExistsOrmAttributeByFullName(&quot;it's&quot;)}\"/>",
         "<out><e a=\"true\" b=\"false\" c=\"false\"/></out>"},
    };
    for (const stCase& c : cases)
        EXPECT_EQ(Transform(s_project, c.body), c.expected) << c.body;
}

TEST(OrmAttributeXslt, FailuresReachTheCallerAfterTheTransformation)
{
    // A child of the value list in the extension's namespace has to be one of the known names;
    // "other" is not.
    EXPECT_EQ(Raised("<orm:CreateOrmAttributesFromValues><orm:other/></orm:CreateOrmAttributesFromValues>"),
              "Unknown CreateOrmAttributesFromValues attribute creation [other]");
    // Each of the two required parameters is left out in turn while the other is present, so each
    // message can only come from its own check.
    EXPECT_EQ(Raised("<orm:CreateAttributeFromOrmAttribute orm-attribute='table'/>"),
              "Missing param `attribute` for `CreateAttributeFromOrmAttribute`");
    EXPECT_EQ(Raised("<orm:CreateAttributeFromOrmAttribute attribute='t'/>"),
              "Missing param `orm-attribute` for `CreateAttributeFromOrmAttribute`");
    // The path finds an existing element, "field", but the conversion accepts no such element as a
    // source.
    EXPECT_EQ(Raised("<orm:ConvertOrmAttributesToAttributes xpath='field'/>"),
              "Can't convert OrmAttributes to * from unknown element [field]");
    // The next transformation runs clean: nothing is left of the carried exception.
    EXPECT_EQ(Transform(s_project, "<x/>"), "<out><x/></out>");
}

TEST(OrmAttributeXslt, AStylesheetWithoutTheNamespaceGivesXsltprocsBytes)
{
    // The extension is registered although the stylesheet never declares its namespace: its mere
    // presence must not alter the output.
    VkTest::RegisterXsltNamespace<COrmAttributeXmlHelperXslt>();
    // Indented output and a copied subtree make the comparison sensitive to the serializer's
    // whitespace as well as to the content.
    const std::string xslt =
        "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"xml\" indent=\"yes\"/>"
        "<xsl:template match=\"/\"><entities><xsl:for-each select=\"//entity\"><entity name=\"{@name}\">"
        "<xsl:copy-of select=\"orm-attributes\"/></entity></xsl:for-each></entities></xsl:template>"
        "</xsl:stylesheet>";
    // The process id in the names keeps test processes that run at the same time from overwriting
    // each other's files.
    const std::string dir = ::testing::TempDir() + std::to_string(::getpid()) + "-";
    const std::string xmlPath = dir + "ormXsltPlain.xml", xsltPath = dir + "ormXsltPlain.xslt";
    // The unnamed streams are closed at the end of their statements, so both files are complete
    // before they are read below.
    std::ofstream(xmlPath) << s_project;
    std::ofstream(xsltPath) << xslt;

    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(Velkor::CFilePath(XString(xmlPath.c_str()))));
    Velkor::CXsltManipulator stylesheet;
    ASSERT_TRUE(stylesheet.LoadFromFile(Velkor::CFilePath(XString(xsltPath.c_str()))));
    // Returns the serialized text as the stylesheet's output settings shape it, with the
    // declaration that Transform cuts off; the comparison is of the whole output.
    const XString written = stylesheet.TransformXmlToNonXml(document, String::mapString());
    // The reference comes from the xsltproc command over the same two files, so the test needs
    // that tool installed.
    const std::string expected = VkTest::CommandOutput("xsltproc '" + xsltPath + "' '" + xmlPath + "'");
    // An empty output is no reference, so the test stops here instead of comparing with it.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::string(written.GetString()), expected);
    std::remove(xmlPath.c_str());
    std::remove(xsltPath.c_str());
}
} // namespace
