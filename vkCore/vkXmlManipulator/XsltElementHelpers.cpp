/*
 * Gives extension element handlers their context check, option reading and node wrappers. An empty
 * option leaves a field untouched, so handlers set defaults first and apply options afterwards.
 */
#include "vkCore/vkXmlManipulator/XsltElementHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"

#include <libxml/tree.h>
#include <libxslt/transform.h>

#include <cstring>

namespace Velkor
{
namespace XsltElement
{
void RequireInstructionContext(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst)
{
    if (!ctxt || !node || !inst || !ctxt->insert)
        VK_THROW_EXCEPTION_MSG("Invalid element xslt ZURN extension");
}

XString Option(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, const char* name, bool fromContent)
{
    return CXsltExtensionHelper::TryToLoadValueFromElement(ctxt, node, inst, XString(name), true, true, fromContent);
}

void SetIfGiven(XString& field, const XString& value)
{
    if (!value.IsNullOrEmpty())
        field = value;
}

void SetIfGiven(bool& field, const XString& value)
{
    if (!value.IsNullOrEmpty())
        field = value.AsBool(false);
}

bool IsLocalName(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && node->name &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// RequireInstructionContext must have passed, as ctxt is dereferenced here. Both wrappers have no
// document and are not registered, so they serve only while the nodes live. The namespaces are
// read from source, which is declared, and therefore built, before them.
stHandlerNodes::stHandlerNodes(xsltTransformContext* ctxt, xmlNode* node)
    : source(nullptr, node), output(nullptr, ctxt->insert), namespaces(source.GetNamespaces2())
{
}
} // namespace XsltElement
} // namespace Velkor
