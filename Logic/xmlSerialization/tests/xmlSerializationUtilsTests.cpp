/*
 * Checks the labels that CXmlSerializationUtils builds for XML elements: the tag with a bracketed
 * attribute list, and the chain of such labels from the root down. Each test parses a literal
 * document through CDocument, picks elements by XPath and compares the exact text, so attribute
 * order, quoting and brackets are all pinned.
 */
#include "Logic/xmlSerialization/xmlSerializationUtils.h"

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <string>

using XmlSerialization::CXmlSerializationUtils;

namespace
{
struct CDocument
{
    explicit CDocument(const char* xml)
    {
        // EXPECT and not ASSERT, because gtest's fatal form returns from the function and can't be
        // used in a constructor.
        EXPECT_TRUE(document.LoadFromBuffer(XString(xml), Velkor::CFilePath(XString(""))));
    }
    Velkor::XmlElement At(const char* expression)
    {
        return document.GetXPathOneAsElement(expression, Velkor::XmlNamespaceList2());
    }
    Velkor::CXmlManipulator document;
};
} // namespace

TEST(XmlSerializationUtils, IdentifiesElements)
{
    CDocument d("<maroka name='Shop'><module name='Core'><entity name='Order' table='orders'>"
                "<association from='A' to='B'/><plain/><odd name='' type='t'/><q note=\"it's\"/>"
                "</entity></module></maroka>");
    // Without attributes there are no brackets, an empty value is still listed, and the apostrophe
    // in it's stays unescaped, so the result is a label and not an XPath to evaluate.
    const VkTest::stTextCase cases[] = {
        {"//entity", "entity[name='Order']"},
        {"//association", "association[from='A',to='B']"},
        {"//plain", "plain"},
        {"//odd", "odd[name='',type='t']"},
        {"//q", "q[note='it's']"},
    };
    for (const VkTest::stTextCase& c : cases)
        EXPECT_STREQ(CXmlSerializationUtils::GetXmlElementIdentification(d.At(c.given)).GetString(), c.expected)
            << c.given;
    EXPECT_STREQ(CXmlSerializationUtils::GetSuitableXmlElementAttributeValues(d.At("//plain")).GetString(), "");
    EXPECT_STREQ(CXmlSerializationUtils::GetSuitableXmlElementAttributeValues(d.At("//entity")).GetString(),
                 "name='Order',table='orders'");
}

TEST(XmlSerializationUtils, PathsStartAtTheRoot)
{
    CDocument d("<maroka name='Shop'><module name='Core'><entity name='Order'><orm-attributes>"
                "<attribute name='table'/></orm-attributes></entity></module></maroka>");
    EXPECT_STREQ(
        CXmlSerializationUtils::GetXmlElementPathIdentification(d.At("//attribute")).GetString(),
        "/maroka[name='Shop']/module[name='Core']/entity[name='Order']/orm-attributes/attribute[name='table']");
    EXPECT_STREQ(CXmlSerializationUtils::GetXmlElementPathIdentification(d.At("/maroka")).GetString(),
                 "/maroka[name='Shop']");
    // An empty element handle gives an empty path and raises nothing.
    EXPECT_STREQ(CXmlSerializationUtils::GetXmlElementPathIdentification(Velkor::XmlElement()).GetString(), "");
}
