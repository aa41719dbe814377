#pragma once

// Small pieces every handler of an XSLT extension element uses: the context check, the
// instruction's options, and the wrappers of the source, output and namespaces.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace Velkor
{
namespace XsltElement
{
// Raises "Invalid element xslt ZURN extension" without a context, nodes or insertion node.
void RequireInstructionContext(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst);

// An option of the instruction: the attribute of that name (its value template expanded), else
// the child element of that local name ("select" evaluated, or its content), else with
// fromContent the instruction's own content, else the empty text.
XString Option(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, const char* name, bool fromContent = false);

// The field takes the option's value when one is given (a flag its boolean reading).
void SetIfGiven(XString& field, const XString& value);
void SetIfGiven(bool& field, const XString& value);

// Whether the node is an element of that local name.
bool IsLocalName(xmlNode* node, const char* name);

// The handler's wrappers: the source over the current node, the output over the insertion node,
// the namespaces in scope at the current node.
struct stHandlerNodes
{
    stHandlerNodes(xsltTransformContext* ctxt, xmlNode* node);
    CXmlElement source;
    CXmlElement output;
    XmlNamespaceList2 namespaces;
};
} // namespace XsltElement
} // namespace Velkor
