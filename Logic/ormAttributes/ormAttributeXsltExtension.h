#pragma once

// The XSLT extension of the ORM attributes: six extension elements and one XPath function in
// the "/orm-attributes" namespace, through which stylesheets build "orm-attributes" elements
// from the XML they read and read ORM attributes into the XML they write.

#include "Logic/ormAttributes/ormAttributeXmlHelper.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

typedef unsigned char xmlChar;

namespace Logic
{
class COrmAttributeXmlHelperXslt
{
public:
    // Registers the namespace with libxslt; libxslt's result (0 on success).
    static int Register();
    static const xmlChar* GetURI();
    static void* initXsltFunctions(xsltTransformContext* ctxt, const xmlChar* uri);

    static void elementAttributesToOrmAttributes(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                 xsltElemPreComp* comp);
    static void elementXpathItemsToOrmAttributes(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                 xsltElemPreComp* comp);
    static void elementCreateOrmAttributesFromValue(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                    xsltElemPreComp* comp);
    static void elementCreateAttributeFromOrmAttribute(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                       xsltElemPreComp* comp);
    // ConvertOrmAttributesToAttributes and ConvertOrmAttributesToChildElements: the ORM attributes
    // written in the form of the convert type.
    template <stConvertFromOrmAttributesCfg::enmConvertType convertType>
    static void elementOrmAttributesTo(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, xsltElemPreComp* comp);
    static void functionExistsOrmAttributeByFullName(xmlXPathParserContext* ctxt, int count);

    static void elementByCfgToOrmAttributes(stConvertToOrmAttributesCfg& cfg, xsltTransformContext* ctxt, xmlNode* node,
                                            xmlNode* inst, xsltElemPreComp* comp);
    static void elementOrmAttributesToXmlByCfg(stConvertFromOrmAttributesCfg& cfg, xsltTransformContext* ctxt,
                                               xmlNode* node, xmlNode* inst, xsltElemPreComp* comp);
};
} // namespace Logic
