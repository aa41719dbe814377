// Conversions between "orm-attributes" and other XML, in both directions, on small documents.
#include "Logic/ormAttributes/ormAttributeXmlHelper.h"
#include "testing/vkTestExceptions.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Logic::COrmAttributeXmlHelper;
using Logic::stConvertFromOrmAttributesCfg;
using Logic::stConvertToOrmAttributesCfg;
using VkTest::MessageOf;

// Keeps the parsed document beside the lookups into it. A text that does not parse is recorded as
// a failure but does not stop the test, since a constructor can only use the EXPECT form.
struct CDocument
{
    explicit CDocument(const char* xml)
    {
        EXPECT_TRUE(document.LoadFromBuffer(XString(xml), Velkor::CFilePath(XString(""))));
    }
    // The tests dereference the result unchecked, so the expression has to match an element.
    Velkor::XmlElement At(const char* expression)
    {
        return document.GetXPathOneAsElement(expression, Velkor::XmlNamespaceList2());
    }
    // The element's own tag is part of the text, which is why the expected values start at "<out"
    // or "<wrapped".
    std::string Text(const char* expression) { return At(expression)->SaveNodeToBuffer(true).GetString(); }
    Velkor::CXmlManipulator document;
};

TEST(OrmAttributeXmlHelper, ElementsAndAttributesBecomeAttributeElements)
{
    // One sample for each shape of input: an attribute with and without a value, an element with
    // attributes and text, one with an attribute and a child, one with text only, and an empty
    // one.
    CDocument d("<r><source id='7' empty=''><column name='id' type='integer'>ignored</column>"
                "<nested a='1'><inner>x</inner></nested><plain>text</plain><blank/></source><out/><wrapped/></r>");
    stConvertToOrmAttributesCfg cfg;
    // The union takes in the attributes and the child elements of the source; the result lists
    // them in document order, "id" before "column".
    cfg.xpath = "@*|*";
    COrmAttributeXmlHelper::ConvertXpathItemsToOrmAttributes(*d.At("//source"), *d.At("//out"), cfg,
                                                             Velkor::XmlNamespaceList2());
    // Child elements win over attributes, and attributes over text: "nested" keeps "inner" and
    // loses a='1', "column" keeps its two attributes and loses "ignored". The empty attribute and
    // the empty element leave nothing behind.
    EXPECT_EQ(d.Text("//out"), "<out><attribute name=\"id\">7</attribute>"
                               "<attribute name=\"column\"><attribute name=\"name\">id</attribute>"
                               "<attribute name=\"type\">integer</attribute></attribute>"
                               "<attribute name=\"nested\"><attribute name=\"inner\">x</attribute></attribute>"
                               "<attribute name=\"plain\">text</attribute></out>");

    // The mask rejects every attribute, which separates making the wrapper from filling it.
    stConvertToOrmAttributesCfg wrap;
    wrap.encapsule = true;
    wrap.mask = "false()";
    COrmAttributeXmlHelper::ConvertAttributesToOrmAttributes(*d.At("//source"), *d.At("//wrapped"), wrap,
                                                             Velkor::XmlNamespaceList2());
    EXPECT_EQ(d.Text("//wrapped"), "<wrapped><orm-attributes/></wrapped>") << "wrapped even when nothing is selected";
    // The call clears the flag in the configuration it is given, so a configuration used for a
    // second call has to set it again to get another wrapper.
    EXPECT_FALSE(wrap.encapsule);

    // A text node is neither an attribute nor an element and is refused; 3 is the DOM node type of
    // text. The path starts at the document root, so it reaches "plain" whatever element is passed
    // as the source.
    stConvertToOrmAttributesCfg text;
    text.xpath = "//plain/text()";
    EXPECT_EQ(MessageOf([&] {
                  COrmAttributeXmlHelper::ConvertXpathItemsToOrmAttributes(*d.At("//source"), *d.At("//out"), text,
                                                                           Velkor::XmlNamespaceList2());
              }),
              "Unknown node type for conversion [3]");
}

// One top-level attribute for each class-kind the conversions tell apart (scalar, struct,
// container, group) and "plain", which has no class-kind at all. The struct and the container each
// hold one scalar, so the tests can see whether nested values are written, lifted or dropped.
const char* const s_extended =
    "<r><entity name='Order'><orm-attributes>"
    "<attribute name='table' class='attribute' type='string' class-kind='scalar'>orders</attribute>"
    "<attribute name='generator' class='struct' class-kind='struct'>"
    "<attribute name='strategy' class='attribute' type='string' class-kind='scalar'>AUTO</attribute></attribute>"
    "<attribute name='lifecycle' class='ordered' type='string' class-kind='container'>"
    "<attribute name='value' class='attribute' type='string' class-kind='scalar'>prePersist</attribute>"
    "</attribute>"
    "<attribute name='extra' class='group' class-kind='group'/>"
    "<attribute name='plain'>p</attribute>"
    "</orm-attributes></entity><out/></r>";

// The struct, the container and the group are passed over without an error, and their nested
// values are not lifted to the top: "strategy" does not appear. A missing class-kind counts as a
// plain value, so "plain" is written next to "table".
TEST(OrmAttributeXmlHelper, AttributeModeWritesTopLevelValuesOnly)
{
    CDocument d(s_extended);
    stConvertFromOrmAttributesCfg cfg;
    COrmAttributeXmlHelper::ConvertOrmAttributesToAttributes(*d.At("//entity"), *d.At("//out"), cfg,
                                                             Velkor::XmlNamespaceList2());
    EXPECT_EQ(d.Text("//out"), "<out table=\"orders\" plain=\"p\"/>");
}

TEST(OrmAttributeXmlHelper, ChildElementModeWritesTheTreeAndLeavesAsAttributesOnRequest)
{
    // One row is one configuration and the whole "out" element it has to produce.
    struct stCase
    {
        const char* xpath;
        const char* mask;
        const char* classKind;
        bool lastAsAttribute;
        const char* expected;
    };
    // With leaves as attributes, "table", "plain" and "strategy" move into their parent's tag, the
    // container's value stays an element, and the empty group vanishes instead of reading
    // "(NULL)". The "scalar" filter drops "plain" as well, because it has no class-kind to match.
    // The mask tests the top level only: "strategy" survives under "generator" though its own name
    // does not match. The last row selects the enclosing "orm-attributes", and the mask then picks
    // among its children.
    const stCase cases[] = {
        {"orm-attributes/attribute", "", "", false,
         "<out><table>orders</table><generator><strategy>AUTO</strategy></generator>"
         "<lifecycle><value>prePersist</value></lifecycle><extra>(NULL)</extra><plain>p</plain></out>"},
        {"orm-attributes/attribute", "", "", true,
         "<out table=\"orders\" plain=\"p\"><generator strategy=\"AUTO\"/><lifecycle><value>prePersist</value>"
         "</lifecycle></out>"},
        {"orm-attributes/attribute", "", "scalar", false, "<out><table>orders</table></out>"},
        {"orm-attributes/attribute", "@name='generator'", "", false,
         "<out><generator><strategy>AUTO</strategy></generator></out>"},
        {"orm-attributes", "@name='lifecycle'", "", false,
         "<out><lifecycle><value>prePersist</value></lifecycle></out>"},
    };
    for (const stCase& c : cases)
    {
        // A conversion adds to "out", so each row needs a freshly parsed document.
        CDocument d(s_extended);
        stConvertFromOrmAttributesCfg cfg;
        cfg.xpath = c.xpath;
        cfg.mask = c.mask;
        cfg.classKindFilter = c.classKind;
        cfg.lastAsAttribute = c.lastAsAttribute;
        COrmAttributeXmlHelper::ConvertOrmAttributesToChildElements(*d.At("//entity"), *d.At("//out"), cfg,
                                                                    Velkor::XmlNamespaceList2());
        EXPECT_EQ(d.Text("//out"), c.expected) << c.xpath << " [" << c.mask << "] " << c.classKind;
    }
}

TEST(OrmAttributeXmlHelper, LookupsCompareNamesWithoutBuildingXPath)
{
    // The name holds both kinds of quote, which no single XPath 1.0 string literal can express. A
    // lookup that pasted names into an expression would fail on it.
    CDocument d("<r><e><orm-attributes><attribute name=\"it's &quot;odd&quot;\">v</attribute>"
                "<attribute name='empty'/></orm-attributes></e><out/></r>");
    Velkor::XmlElement element = d.At("//e");
    Velkor::CXmlElement& e = *element;
    EXPECT_TRUE(COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(e, "it's \"odd\"", Velkor::XmlNamespaceList2()));
    // Pasted between quotes in a predicate, this text would turn into a condition that is true for
    // every attribute; compared as a name it matches none.
    EXPECT_FALSE(COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(e, "x' or '1'='1", Velkor::XmlNamespaceList2()));
    // An element without "orm-attributes" answers false instead of raising.
    EXPECT_FALSE(
        COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(*d.At("//out"), "empty", Velkor::XmlNamespaceList2()));
    // Three copies into the same target: one with a value, one of an empty attribute and one of a
    // missing attribute. Only the first leaves a trace, and the new attribute takes the name given
    // last, "odd".
    COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(e, *d.At("//out"), "it's \"odd\"", "odd",
                                                            Velkor::XmlNamespaceList2());
    COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(e, *d.At("//out"), "empty", "empty",
                                                            Velkor::XmlNamespaceList2());
    COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(e, *d.At("//out"), "missing", "missing",
                                                            Velkor::XmlNamespaceList2());
    EXPECT_EQ(d.Text("//out"), "<out odd=\"v\"/>");

    // Two separate faults in two blocks: an unknown class-kind in the first, an element other than
    // "attribute" in the second. The default path meets the first of them.
    CDocument bad("<r><e><orm-attributes><attribute name='a' class-kind='odd'>v</attribute></orm-attributes>"
                  "<orm-attributes><other/></orm-attributes></e><out/></r>");
    stConvertFromOrmAttributesCfg cfg;
    // The message goes on with the element it failed on, so only its beginning is compared:
    // position 0 means it starts with this text.
    EXPECT_EQ(MessageOf([&] {
                  COrmAttributeXmlHelper::ConvertOrmAttributesToAttributes(*bad.At("//e"), *bad.At("//out"), cfg,
                                                                           Velkor::XmlNamespaceList2());
              }).find("Unknown attribute type to convert it to string [odd] in element ["),
              0u);
    stConvertFromOrmAttributesCfg all;
    // Selecting from the second block alone keeps the unknown class-kind out of the way, so the
    // element name is what fails.
    all.xpath = "orm-attributes[2]/*";
    EXPECT_EQ(MessageOf([&] {
                  COrmAttributeXmlHelper::ConvertOrmAttributesToAttributes(*bad.At("//e"), *bad.At("//out"), all,
                                                                           Velkor::XmlNamespaceList2());
              }),
              "Can't convert OrmAttributes to * from unknown element [other]");
}
} // namespace
