#pragma once

// Stylesheet runs of the module tests: the tool's XSLT runner with an extension namespace
// registered once per program, over documents and stylesheets given as texts.

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <gtest/gtest.h>

#include <string>

namespace VkTest
{
// Registers the runner's extensions and, the first time, the namespace of Extension, whose
// Register() gives libxslt's result (0 on success).
template <class Extension>
void RegisterXsltNamespace()
{
    Velkor::Xml::RegisterXsltExtensions();
    static const int result = Extension::Register();
    EXPECT_EQ(result, 0);
}

// A stylesheet, with the further attributes of its element, whose template on "/" writes an "out"
// element holding the body run for each node the select gives, followed by the other templates.
inline std::string ForEachStylesheet(const std::string& attributes, const std::string& select, const std::string& body,
                                     const std::string& templates)
{
    return "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
           "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" " +
           attributes + "><xsl:template match=\"/\"><out><xsl:for-each select=\"" + select + "\">" + body +
           "</xsl:for-each></out></xsl:template>" + templates + "</xsl:stylesheet>";
}

// The result of the stylesheet text run over the document text; each text is expected to load.
inline Velkor::XmlManipulator TransformTexts(const std::string& xml, const std::string& xslt)
{
    Velkor::CXmlManipulator document;
    EXPECT_TRUE(document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath(XString(""))));
    Velkor::CXsltManipulator stylesheet;
    EXPECT_TRUE(stylesheet.LoadFromBuffer(XString(xslt.c_str()), Velkor::CFilePath(XString(""))));
    return stylesheet.TransformXml(document, String::mapString());
}
} // namespace VkTest
