#pragma once

// The criteria of child searches and the XPath evaluation shared by documents and handles.

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace Velkor
{
namespace XmlManipulatorInternals
{
struct stSearchElementsParams
{
    bool checkType = false;
    int type = 1;
    bool caseSensitive = true;
    bool checkName = false;
    const char* name = nullptr;
    bool checkAttribute = false;
    const char* attributeName = nullptr;
    const char* attributeValue = nullptr;
    bool checkAttribute2 = false;
    const char* attribute2Name = nullptr;
    const char* attribute2Value = nullptr;

    bool CheckIfMatchingParams(xmlNode* node) const;
    static bool CheckIfMatchingAttribute(xmlNode* node, bool check, const char* name, const char* value);
};

// A namespace without prefix is registered under this prefix.
constexpr const char* DEFAULT_NAMESPACE_PREFIX = "dns";

void RegisterNamespacesToXPathContext(xmlXPathContext* context, XmlNamespaceList2 namespaces);
xmlXPathObject* EvaluateXPath(CXmlManipulator* document, const char* expression, xmlNode* node,
                              XmlNamespaceList2 namespaces);
XString EvaluateXPathResultAsString(CXmlManipulator* document, const char* expression, xmlNode* node,
                                    XmlNamespaceList2 namespaces);
// T = CXmlNode (every handle kind) or CXmlElement (elements only).
template <class T>
boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<T>>>
EvaluateXPathResultAsNodeSet(CXmlManipulator* document, xmlXPathObject* result, bool freeResult);

// Any text as an XPath 1.0 expression whose value is exactly that text: a quoted literal, or
// concat() of quoted pieces when the text holds both quote characters. For callers that hand
// plain strings where an expression is expected (XSLT parameters).
XString MakeXPathStringLiteral(const XString& text);
} // namespace XmlManipulatorInternals
} // namespace Velkor
