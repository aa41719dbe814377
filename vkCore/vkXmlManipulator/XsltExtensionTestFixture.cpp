/*
 * Wraps one extension call or instruction in a small stylesheet, runs it over an XML text and
 * returns the result as a single line that is easy to compare.
 */
#include "vkCore/vkXmlManipulator/XsltExtensionTestFixture.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

XString XsltExtensionTestFixture::TestXslt(XString xml, XString xslt)
{
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(xml, Velkor::CFilePath());
    Velkor::CXsltManipulator stylesheet;
    stylesheet.LoadFromBuffer(xslt, Velkor::CFilePath());
    Velkor::XmlManipulator result = stylesheet.TransformXml(document, String::mapString());
    XString text = result ? result->SaveToBuffer(true) : XString("");
    // The declaration has to go first: its pattern holds double quotes and a newline, which the
    // next two replacements take out of the text.
    text.Replace("<?xml version=\"1.0\"?>\n", "");
    text.Replace("\"", "'");
    text.Replace("\n", "");
    return text;
}

XString XsltExtensionTestFixture::ConstructXsltWithFunction(XString call, XString uri)
{
    // The call lands inside a double-quoted select attribute right after the test prefix, so its
    // string literals need single quotes, as in makeUpper('ab').
    return XString(String::CSmartStringFormat::FromFormat(
        "<?xml version=\"1.0\"?>\n"
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns:test=\"%ts\" "
        "extension-element-prefixes=\"test\">"
        "<xsl:template match=\"/\"><xsl:value-of select=\"test:%ts\"/></xsl:template>"
        "</xsl:stylesheet>",
        uri, call));
}

XString XsltExtensionTestFixture::ConstructXsltWithElement(XString body, XString uri, XString namespaces,
                                                           XString templates)
{
    // The body runs with the document element as current node; namespaces goes in as ready-made
    // xmlns attributes, and templates follows the main template as complete xsl:template elements.
    return XString(String::CSmartStringFormat::FromFormat(
        "<?xml version=\"1.0\"?>\n"
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns:test=\"%ts\" %ts "
        "extension-element-prefixes=\"test\">"
        "<xsl:template match=\"/*\">%ts</xsl:template>%ts"
        "</xsl:stylesheet>",
        uri, namespaces, body, templates));
}

XString XsltExtensionTestFixture::TestXsltFunction(XString call, XString xml)
{
    return TestXslt(xml, ConstructXsltWithFunction(call, m_defaultTestUri));
}

XString XsltExtensionTestFixture::TestXsltElement(XString body, XString xml, XString namespaces, XString templates)
{
    return TestXslt(xml, ConstructXsltWithElement(body, m_defaultTestUri, namespaces, templates));
}
