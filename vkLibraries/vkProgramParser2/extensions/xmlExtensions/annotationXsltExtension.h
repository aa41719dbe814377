/*
 * Declares stateless static callbacks that libxslt invokes while a stylesheet runs: the element
 * handlers take libxslt's transform-function arguments, the two function handlers an XPath parser
 * context and an argument count. A stylesheet reaches them by binding a prefix to the URI from
 * GetURI and naming that prefix in extension-element-prefixes. Conversion settings travel in
 * structures passed by reference, one kind for building annotations and another for reading them.
 */
#pragma once

// The annotation XSLT extension: nine extension elements and two XPath functions through which
// stylesheets convert between the annotations of a syntax-tree XML and ORM definitions.

#include "vkLibraries/vkProgramParser2/extensions/xmlExtensions/annotationXmlHelper.h"

// Repeats libxml2's own definition; C++ accepts an identical typedef twice, so this can coexist
// with the library's headers.
typedef unsigned char xmlChar;

namespace ProgramParser2
{

class CAnnotationXmlHelperXslt
{
public:
    static int Register();
    static const char* GetURI();
    // Has the shape of libxslt's module init callback, whose returned pointer libxslt keeps as
    // module data for that one transformation context.
    static void* initXsltFunctions(xsltTransformContext* ctxt, const xmlChar* uri);

    // By libxslt's convention, node is the current source node and inst is the extension element
    // in the stylesheet, whose attributes and children carry the options.
    static void elementConvertAnnotationElementsToAttributes(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                             xsltElemPreComp* comp);
    static void elementConvertAnnotationElementsToChildElements(xsltTransformContext* ctxt, xmlNode* node,
                                                                xmlNode* inst, xsltElemPreComp* comp);
    static void elementConvertAnnotationElementsToChildElementsAndAttributes(xsltTransformContext* ctxt, xmlNode* node,
                                                                             xmlNode* inst, xsltElemPreComp* comp);
    static void elementConvertAnnotationElementToAttribute(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                           xsltElemPreComp* comp);
    static void elementGetAnnotationValueAsString(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                  xsltElemPreComp* comp);
    static void elementExistsAnnotationElementByFullName(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                         xsltElemPreComp* comp);
    static void elementConvertAttributesToAnnotationElement(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                            xsltElemPreComp* comp);
    static void elementConvertElementToAnnotationElement(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                         xsltElemPreComp* comp);
    static void elementConvertXpathToAnnotationElement(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                       xsltElemPreComp* comp);
    // XPath arguments wait on the parser context's value stack with the last one on top, so they
    // are popped in reverse order; one or two are accepted.
    static void functionGetAnnotationValueAsString(xmlXPathParserContext* ctxt, int count);
    static void functionExistsAnnotationElementByFullName(xmlXPathParserContext* ctxt, int count);

    static bool ConvertXmlByCfgToAnnotationElements(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                    stConvertToAnnotationsCfg& cfg);
    static bool InitializeCfgForConvertXmlToAnnotationElements(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                               stConvertToAnnotationsCfg& cfg);
    static bool ConvertAnnotationElementsToXmlNodesCfg(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                       stConvertFromAnnotationsCfg& cfg);
};

} // namespace ProgramParser2
