#pragma once

// Support for XSLT extension namespaces (registration, the XPath value stack, error reports,
// instruction values) and the framework's two namespaces, strings and system.
//
// Namespaces register through an explicit call at start-up (RegisterXsltExtensions), never
// from a static initialiser. Callbacks guard their bodies with CCallbackExceptionCarrier
// (XmlCallbackGuard.h): an exception is kept, the transformation stopped, and the exception
// raised again once libxslt has returned.

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkCore/vkXmlManipulator/XsltExtensionUris.h"

#include <utility>

typedef unsigned char xmlChar;

namespace Velkor
{
namespace Xml
{
// Sets libxslt up and registers the strings and system namespaces; idempotent.
void RegisterXsltExtensions();
} // namespace Xml

class CXsltExtension
{
public:
    typedef void* (*TInitFunction)(xsltTransformContext* context, const xmlChar* uri);

    static int Register(const char* uri, TInitFunction init);

    static XString GetStringFromStack(xmlXPathParserContext* ctxt);
    static void SetStringToStack(xmlXPathParserContext* ctxt, const char* text);
    static bool GetBoolFromStack(xmlXPathParserContext* ctxt);
    static void SetBoolToStack(xmlXPathParserContext* ctxt, bool value);

    // Reports the formatted message through xsltTransformError and ends the XPath evaluation
    // (error code 12); the transformation raises afterwards.
    template <class... TArgs>
    static void NotifyXPathError(xmlXPathParserContext* ctxt, const char* format, TArgs&&... args)
    {
        NotifyXPathErrorText(ctxt,
                             XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...)));
    }
    static void NotifyXPathErrorText(xmlXPathParserContext* ctxt, const XString& message);
};

class CXsltExtensionHelper
{
public:
    typedef std::pair<xmlNs**, int> TNamespaceList;

    static xmlNode* GetChildNodeByName(xmlNode* parent, const char* name);
    static XString EvaluateInstructionNodeValue(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst);
    static XString EvaluateInstructionAttributeValue(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                     const char* name);
    // Expressions in braces evaluated; a "{" without a following "}" raises.
    static XString EvaluateXsltStringWithXpathsCommands(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                        XString text);
    static XString EvaluateXpathToString(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, XString expression);
    static TNamespaceList CreateNamespaceListFromInstructionNode(xsltTransformContext* ctxt, xmlNode* inst);
    static void FreeNamespaceListFromInstructionNode(TNamespaceList list);
    static xmlXPathObject* EvaluateXpath(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, XString expression);
    static void DeallocateEvaluatedXpath(xmlXPathObject* object);
    static XString TryToLoadValueFromElement(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, XString name,
                                             bool fromAttribute, bool fromChildElement, bool fromContent);
    // Runs the named template with node as the current node; the xsl:with-param children of
    // inst are its parameters. A missing template is reported by libxslt.
    static void CallNamedTemplate(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, const XString& name);
};

class CXsltExtensionStrings
{
public:
    static const char* GetURI() { return Xml::XSLT_URI_STRINGS; }
    static int Register();
    static void* initXsltStrings(xsltTransformContext* ctxt, const xmlChar* uri);

    static void functionFirstNonEmpty(xmlXPathParserContext* ctxt, int count);
    // makeLower, makeUpper, makeFirstCharUpper and makeFirstCharLower: the bytes of the text, or
    // its first one, in the other case of the C locale.
    template <bool upper, bool firstOnly>
    static void functionChangeCase(xmlXPathParserContext* ctxt, int count);
    static void functionMakeEnglishPlural(xmlXPathParserContext* ctxt, int count);
    static void functionMakeEnglishSingular(xmlXPathParserContext* ctxt, int count);
    static void functionMakeEnglishPluralMultiword(xmlXPathParserContext* ctxt, int count);
    static void functionMakeEnglishSingularMultiword(xmlXPathParserContext* ctxt, int count);
    static void functionConvertCamelCaseToXmlStyle(xmlXPathParserContext* ctxt, int count);
    static void functionConvertXmlStyleToCamelCase(xmlXPathParserContext* ctxt, int count);
    static void functionConvertStringStyle(xmlXPathParserContext* ctxt, int count);
    static void functionReplace(xmlXPathParserContext* ctxt, int count);
    static void functionCount(xmlXPathParserContext* ctxt, int count);
    static void functionEndsWith(xmlXPathParserContext* ctxt, int count);
    static void functionSubstringAfterLast(xmlXPathParserContext* ctxt, int count);
    static void functionSubstringBeforeLast(xmlXPathParserContext* ctxt, int count);
    static void functionNamespaceGetPath(xmlXPathParserContext* ctxt, int count);
    static void functionNamespaceGetLocalName(xmlXPathParserContext* ctxt, int count);
    static void functionNamespaceConcatPath(xmlXPathParserContext* ctxt, int count);
    static void functionNamespaceRemoveStartingSlash(xmlXPathParserContext* ctxt, int count);
    static void functionNamespaceSubtractTwoPaths(xmlXPathParserContext* ctxt, int count);
    static void functionNamespaceRelativePath(xmlXPathParserContext* ctxt, int count);
};

class CXsltExtensionSystem
{
public:
    static const char* GetURI() { return Xml::XSLT_URI_SYSTEM; }
    static int Register();
    static void* initXsltSystem(xsltTransformContext* ctxt, const xmlChar* uri);
    static void elementCallTemplate(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, xsltElemPreComp* comp);
};
} // namespace Velkor
