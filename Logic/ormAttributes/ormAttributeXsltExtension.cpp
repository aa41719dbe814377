/*
 * Makes the conversions of COrmAttributeXmlHelper available to XSLT stylesheets as extension
 * elements and one XPath function. Register ties the namespace URI to initXsltFunctions, which
 * binds the names to handlers on a transformation context. An element handler reads its options
 * from the instruction, takes the current node as source and the current output position as
 * target, and leaves the conversion to the helper. The handler bodies run inside a
 * CCallbackExceptionCarrier guard, because libxslt and libxml2 are C code and a C++ exception must
 * not unwind through their frames.
 */
#include "Logic/ormAttributes/ormAttributeXsltExtension.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlCallbackGuard.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkXmlManipulator/XsltElementHelpers.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltExtensionUris.h"

#include <libxml/tree.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <cstring>

namespace Logic
{
namespace
{
typedef Velkor::CXsltExtensionHelper Helper;
using namespace Velkor::XsltElement;

// The attribute's own text, else the content of the element instantiated as a template.
XString AttributeOrContent(xsltTransformContext* ctxt, xmlNode* node, xmlNode* element, const char* name)
{
    // Presence decides, not content: an attribute that is there but empty gives an empty text, and
    // the element's content is then not evaluated.
    if (xmlHasProp(element, BAD_CAST name))
    {
        xmlChar* value = xmlGetProp(element, BAD_CAST name);
        XString text(reinterpret_cast<const char*>(value));
        // xmlGetProp hands out an allocated string that the caller has to release with xmlFree,
        // after the text has been built from it.
        xmlFree(value);
        return text;
    }
    return Helper::EvaluateInstructionNodeValue(ctxt, node, element);
}

// Unlike AttributeOrContent this never falls back to the content, which for these elements holds
// the value and not the name. An absent attribute gives an empty text, not null.
XString AttributeOnly(xmlNode* element, const char* name)
{
    if (!xmlHasProp(element, BAD_CAST name))
        return XString("");
    xmlChar* value = xmlGetProp(element, BAD_CAST name);
    XString text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

} // namespace

int COrmAttributeXmlHelperXslt::Register()
{
    return Velkor::CXsltExtension::Register(Velkor::Xml::XSLT_URI_ORM_ATTRIBUTES,
                                            &COrmAttributeXmlHelperXslt::initXsltFunctions);
}

const xmlChar* COrmAttributeXmlHelperXslt::GetURI()
{
    return BAD_CAST Velkor::Xml::XSLT_URI_ORM_ATTRIBUTES;
}

void* COrmAttributeXmlHelperXslt::initXsltFunctions(xsltTransformContext* ctxt, const xmlChar* uri)
{
    // The names given here are what stylesheets must use; they can differ from the handler's name,
    // as with "CreateOrmAttributesFromValues". Converting child elements has no name of its own:
    // "ConvertXpathItemsToOrmAttributes" with xpath "*" does it.
    auto element = [&](const char* name, void (*handler)(xsltTransformContext*, xmlNode*, xmlNode*, xsltElemPreComp*)) {
        xsltRegisterExtElement(ctxt, BAD_CAST name, uri, reinterpret_cast<xsltTransformFunction>(handler));
    };
    element("ConvertAttributesToOrmAttributes", &elementAttributesToOrmAttributes);
    element("ConvertXpathItemsToOrmAttributes", &elementXpathItemsToOrmAttributes);
    element("CreateOrmAttributesFromValues", &elementCreateOrmAttributesFromValue);
    element("CreateAttributeFromOrmAttribute", &elementCreateAttributeFromOrmAttribute);
    element("ConvertOrmAttributesToAttributes",
            &elementOrmAttributesTo<stConvertFromOrmAttributesCfg::enmConvertToAttributes>);
    element("ConvertOrmAttributesToChildElements",
            &elementOrmAttributesTo<stConvertFromOrmAttributesCfg::enmConvertToChildElements>);
    xsltRegisterExtFunction(ctxt, BAD_CAST "ExistsOrmAttributeByFullName", uri,
                            &COrmAttributeXmlHelperXslt::functionExistsOrmAttributeByFullName);
    // libxslt keeps this result as the module's data for the context; the handlers need none.
    return nullptr;
}

void COrmAttributeXmlHelperXslt::elementAttributesToOrmAttributes(xsltTransformContext* ctxt, xmlNode* node,
                                                                  xmlNode* inst, xsltElemPreComp* comp)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        stConvertToOrmAttributesCfg cfg;
        // Set before the options are read, so it serves as a default that an "xpath" option can
        // replace.
        cfg.xpath = XString("@*");
        elementByCfgToOrmAttributes(cfg, ctxt, node, inst, comp);
    });
}

void COrmAttributeXmlHelperXslt::elementXpathItemsToOrmAttributes(xsltTransformContext* ctxt, xmlNode* node,
                                                                  xmlNode* inst, xsltElemPreComp* comp)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        // There is no default selection here: without an "xpath" option nothing is converted.
        stConvertToOrmAttributesCfg cfg;
        elementByCfgToOrmAttributes(cfg, ctxt, node, inst, comp);
    });
}

void COrmAttributeXmlHelperXslt::elementByCfgToOrmAttributes(stConvertToOrmAttributesCfg& cfg,
                                                             xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                             xsltElemPreComp*)
{
    RequireInstructionContext(ctxt, node, inst);
    SetIfGiven(cfg.encapsule, Option(ctxt, node, inst, "encapsule"));
    SetIfGiven(cfg.mask, Option(ctxt, node, inst, "mask"));
    SetIfGiven(cfg.xpath, Option(ctxt, node, inst, "xpath"));
    stHandlerNodes nodes(ctxt, node);
    Velkor::XmlNodeList selected;
    // An empty expression is not valid XPath, so it is not evaluated. The empty list still goes to
    // the helper, which creates the wrapper if "encapsule" asks for it.
    if (cfg.xpath.IsNullOrEmpty())
        selected.reset(new Velkor::CXmlAbstractList<Velkor::XmlNode>());
    else
    {
        XString selection = cfg.xpath;
        // The first level is selected here and not by the helper, so the mask has to be added here
        // as well. It also stays in cfg, where the helper applies it to nested levels: xpath
        // "item" with mask "not(self::note)" gives "item[not(self::note)]" first and
        // "*[not(self::note)]" below.
        if (!cfg.mask.IsNullOrEmpty())
        {
            selection += "[";
            selection += cfg.mask;
            selection += "]";
        }
        xmlXPathObject* result = Helper::EvaluateXpath(ctxt, node, inst, selection);
        selected =
            Velkor::XmlManipulatorInternals::EvaluateXPathResultAsNodeSet<Velkor::CXmlNode>(nullptr, result, true);
    }
    COrmAttributeXmlHelper::ConvertXmlNodeListToOrmAttributes(selected, nodes.output, cfg, nodes.namespaces);
}

void COrmAttributeXmlHelperXslt::elementCreateOrmAttributesFromValue(xsltTransformContext* ctxt, xmlNode* node,
                                                                     xmlNode* inst, xsltElemPreComp*)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        RequireInstructionContext(ctxt, node, inst);
        bool encapsule = false;
        SetIfGiven(encapsule, Option(ctxt, node, inst, "encapsule"));
        // ctxt->insert is the output node that libxslt is currently filling.
        xmlNode* into = ctxt->insert;
        // The wrapper is made before the entries are read, so it is there even if no entry yields
        // a value.
        if (encapsule)
            into = xmlNewChild(ctxt->insert, nullptr, BAD_CAST "orm-attributes", nullptr);
        Velkor::CXmlElement target(nullptr, into);
        for (xmlNode* child = inst->children; child; child = child->next)
        {
            // Whitespace, text and comments between the entries are allowed and have no effect.
            if (child->type != XML_ELEMENT_NODE)
                continue;
            XString value;
            // An "xpath" entry evaluates its text as an expression, a "value" entry uses the text
            // itself. On a node with id="7", select="@id" gives 7, while value="@id" gives the
            // three characters @id. Either text may come from the entry's content instead of the
            // attribute.
            if (IsLocalName(child, "xpath"))
                value =
                    Helper::EvaluateXpathToString(ctxt, node, inst, AttributeOrContent(ctxt, node, child, "select"));
            else if (IsLocalName(child, "value"))
                value = AttributeOrContent(ctxt, node, child, "value");
            else
                VK_THROW_EXCEPTION_MSG("Unknown CreateOrmAttributesFromValues attribute creation [%ts]",
                                       XString(reinterpret_cast<const char*>(child->name)));
            // An entry with an empty value adds no attribute.
            COrmAttributeXmlHelper::CreateOrmAttributeByNameAndValue(target, AttributeOnly(child, "name"), value);
        }
    });
}

void COrmAttributeXmlHelperXslt::elementCreateAttributeFromOrmAttribute(xsltTransformContext* ctxt, xmlNode* node,
                                                                        xmlNode* inst, xsltElemPreComp*)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        RequireInstructionContext(ctxt, node, inst);
        const XString attribute = Option(ctxt, node, inst, "attribute");
        // Both names are required and checked before the output is touched. A missing ORM
        // attribute in the source, by contrast, is no error and sets nothing.
        if (attribute.IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG("Missing param `attribute` for `CreateAttributeFromOrmAttribute`");
        const XString ormAttribute = Option(ctxt, node, inst, "orm-attribute");
        if (ormAttribute.IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG("Missing param `orm-attribute` for `CreateAttributeFromOrmAttribute`");
        stHandlerNodes nodes(ctxt, node);
        COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(nodes.source, nodes.output, ormAttribute, attribute,
                                                                nodes.namespaces);
    });
}

// libxslt takes a plain function pointer with a fixed signature, which cannot carry a mode. The
// template gives each mode a function of its own, and both share elementOrmAttributesToXmlByCfg.
template <stConvertFromOrmAttributesCfg::enmConvertType convertType>
void COrmAttributeXmlHelperXslt::elementOrmAttributesTo(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                        xsltElemPreComp* comp)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        stConvertFromOrmAttributesCfg cfg;
        cfg.convertType = convertType;
        elementOrmAttributesToXmlByCfg(cfg, ctxt, node, inst, comp);
    });
}

void COrmAttributeXmlHelperXslt::elementOrmAttributesToXmlByCfg(stConvertFromOrmAttributesCfg& cfg,
                                                                xsltTransformContext* ctxt, xmlNode* node,
                                                                xmlNode* inst, xsltElemPreComp*)
{
    RequireInstructionContext(ctxt, node, inst);
    // Options that are not given keep the defaults of the record, such as the selection
    // "orm-attributes/attribute". "last-as-attribute" matters in child-element mode only.
    SetIfGiven(cfg.mask, Option(ctxt, node, inst, "mask"));
    SetIfGiven(cfg.xpath, Option(ctxt, node, inst, "xpath"));
    SetIfGiven(cfg.classKindFilter, Option(ctxt, node, inst, "class-kind-filter"));
    SetIfGiven(cfg.typeKindFilter, Option(ctxt, node, inst, "type-kind-filter"));
    SetIfGiven(cfg.lastAsAttribute, Option(ctxt, node, inst, "last-as-attribute"));
    stHandlerNodes nodes(ctxt, node);
    // Called directly and not through the two named wrappers, since convertType is already set in
    // cfg.
    COrmAttributeXmlHelper::ConvertOrmAttributesToXmlNodes(nodes.source, nodes.output, cfg, nodes.namespaces);
}

void COrmAttributeXmlHelperXslt::functionExistsOrmAttributeByFullName(xmlXPathParserContext* ctxt, int count)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardXPath(ctxt, [&] {
        // The context node is needed below, so a call without an evaluation context is reported
        // and ends before anything is taken from the stack.
        if (!ctxt || !ctxt->context)
        {
            Velkor::CXsltExtension::NotifyXPathError(ctxt, "Invalid ctxt->context == NULL");
            return;
        }
        // Checked before the argument is popped: with another count the stack would not hold
        // exactly the one name expected.
        if (count != 1)
        {
            xsltTransformError(xsltXPathGetTransformContext(ctxt), nullptr, nullptr, "need 1arguments\n");
            ctxt->error = XPATH_INVALID_ARITY;
            return;
        }
        const XString name = Velkor::CXsltExtension::GetStringFromStack(ctxt);
        // The function asks about the context node of the expression, so its result in a predicate
        // depends on the node being tested.
        Velkor::CXmlElement element(nullptr, ctxt->context->node);
        const bool exists =
            COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(element, name, element.GetNamespaces2());
        // An XPath function returns its result by pushing it on the stack, in place of the
        // argument popped above.
        Velkor::CXsltExtension::SetBoolToStack(ctxt, exists);
    });
}
} // namespace Logic
