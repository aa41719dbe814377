#pragma once

// The two XSLT extension elements of the extension conversion: a stylesheet places
// ConvertFromExtensionToOrmAttributes or ConvertFromOrmAttributesToExtension where the
// converted XML goes and writes the rule definition (behaviours, rules, parameters) inside it.

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

typedef unsigned char xmlChar;

namespace Logic
{
class CExtensionOrmAttributeTransformation;

class CExtensionOrmAttributeTransformationXslt
{
public:
    // Registers the namespace with libxslt; libxslt's result (0 on success).
    static int Register();
    static const char* GetURI();
    static void* initXsltFunctions(xsltTransformContext* ctxt, const xmlChar* uri);

    static void elementConvertFromExtensionToOrmAttributes(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                           xsltElemPreComp* comp);
    static void elementConvertFromOrmAttributesToExtension(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                           xsltElemPreComp* comp);

    // Reads the rule definition under the instruction element into the engine.
    static void FillConverterWithParams(CExtensionOrmAttributeTransformation& converter, xsltTransformContext* ctxt,
                                        xmlNode* inputNode, xmlNode* instruction);
};
} // namespace Logic
