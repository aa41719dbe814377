#include "vkLibraries/vkProgramParser2/extensions/xmlExtensions/annotationXsltExtension.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlCallbackGuard.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkXmlManipulator/XsltElementHelpers.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"

#include <libxml/tree.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <cstring>
#include <vector>

namespace ProgramParser2
{
namespace
{
typedef Velkor::CXsltExtensionHelper Helper;
using namespace Velkor::XsltElement;

// The rule elements below the instruction: inst/*[local-name()=group]/*[local-name()=rule].
std::vector<xmlNode*> RuleElements(xmlNode* inst, const char* group, const char* rule)
{
    std::vector<xmlNode*> rules;
    for (xmlNode* holder = inst->children; holder; holder = holder->next)
        if (IsLocalName(holder, group))
            for (xmlNode* item = holder->children; item; item = item->next)
                if (IsLocalName(item, rule))
                    rules.push_back(item);
    return rules;
}

void ReadRenameRules(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, stConvertAnnotationCfgBase& cfg)
{
    for (xmlNode* rule : RuleElements(inst, "rename-rules", "rename"))
    {
        const XString source = Option(ctxt, node, rule, "source");
        const XString destination = Option(ctxt, node, rule, "destination", true);
        cfg.renameRules[source] = destination;
    }
}

void ConvertFromAnnotations(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, int mode)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        stConvertFromAnnotationsCfg cfg;
        cfg.convertMode = mode;
        CAnnotationXmlHelperXslt::ConvertAnnotationElementsToXmlNodesCfg(ctxt, node, inst, cfg);
    });
}

void ConvertToAnnotations(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst, const char* presetXpath)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        stConvertToAnnotationsCfg cfg;
        if (presetXpath)
            cfg.xpath = presetXpath;
        CAnnotationXmlHelperXslt::ConvertXmlByCfgToAnnotationElements(ctxt, node, inst, cfg);
    });
}

// Pops (full name, optional sub-path); reports a wrong arity and answers false.
bool PopLookupArguments(xmlXPathParserContext* ctxt, int count, XString& fullName, XString& subPath)
{
    if (!ctxt || !ctxt->context)
    {
        Velkor::CXsltExtension::NotifyXPathError(ctxt, "Invalid ctxt->context == NULL");
        return false;
    }
    if (count != 1 && count != 2)
    {
        xsltTransformError(xsltXPathGetTransformContext(ctxt), nullptr, nullptr, "need [1 - 2arguments\n");
        ctxt->error = XPATH_INVALID_ARITY;
        return false;
    }
    subPath = count == 2 ? Velkor::CXsltExtension::GetStringFromStack(ctxt) : XString("");
    fullName = Velkor::CXsltExtension::GetStringFromStack(ctxt);
    return true;
}

// Runs the lookup on the context node with the popped arguments; nothing when they are wrong.
template <class F>
void WithLookupArguments(xmlXPathParserContext* ctxt, int count, F&& lookup)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardXPath(ctxt, [&] {
        XString fullName, subPath;
        if (!PopLookupArguments(ctxt, count, fullName, subPath))
            return;
        Velkor::CXmlElement source(nullptr, ctxt->context->node);
        lookup(source, fullName, subPath);
    });
}
} // namespace

int CAnnotationXmlHelperXslt::Register()
{
    return Velkor::CXsltExtension::Register(GetURI(), &CAnnotationXmlHelperXslt::initXsltFunctions);
}

const char* CAnnotationXmlHelperXslt::GetURI()
{
    return Velkor::Xml::XSLT_URI_ANNOTATIONS;
}

void* CAnnotationXmlHelperXslt::initXsltFunctions(xsltTransformContext* ctxt, const xmlChar* uri)
{
    struct stElement
    {
        const char* name;
        void (*handler)(xsltTransformContext*, xmlNode*, xmlNode*, xsltElemPreComp*);
    };
    auto element = [&](const char* name, void (*handler)(xsltTransformContext*, xmlNode*, xmlNode*, xsltElemPreComp*)) {
        xsltRegisterExtElement(ctxt, BAD_CAST name, uri, reinterpret_cast<xsltTransformFunction>(handler));
    };
    auto function = [&](const char* name, void (*handler)(xmlXPathParserContext*, int)) {
        xsltRegisterExtFunction(ctxt, BAD_CAST name, uri, handler);
    };
    element("ConvertAnnotationElementsToAttributes", &elementConvertAnnotationElementsToAttributes);
    element("ConvertAnnotationElementsToChildElements", &elementConvertAnnotationElementsToChildElements);
    element("ConvertAnnotationElementsToChildElementsAndAttributes",
            &elementConvertAnnotationElementsToChildElementsAndAttributes);
    element("ConvertAnnotationElementToAttribute", &elementConvertAnnotationElementToAttribute);
    element("GetAnnotationValueAsString", &elementGetAnnotationValueAsString);
    function("GetAnnotationValueAsStringFce", &functionGetAnnotationValueAsString);
    element("ExistsAnnotationElementByFullName", &elementExistsAnnotationElementByFullName);
    function("ExistsAnnotationElementByFullNameFce", &functionExistsAnnotationElementByFullName);
    element("ConvertAttributesToAnnotationElement", &elementConvertAttributesToAnnotationElement);
    element("ConvertElementToAnnotationElement", &elementConvertElementToAnnotationElement);
    element("ConvertXpathToAnnotationElement", &elementConvertXpathToAnnotationElement);
    return nullptr;
}

void CAnnotationXmlHelperXslt::elementConvertAnnotationElementsToAttributes(xsltTransformContext* ctxt, xmlNode* node,
                                                                            xmlNode* inst, xsltElemPreComp*)
{
    ConvertFromAnnotations(ctxt, node, inst, 0);
}

void CAnnotationXmlHelperXslt::elementConvertAnnotationElementsToChildElements(xsltTransformContext* ctxt,
                                                                               xmlNode* node, xmlNode* inst,
                                                                               xsltElemPreComp*)
{
    ConvertFromAnnotations(ctxt, node, inst, 1);
}

void CAnnotationXmlHelperXslt::elementConvertAnnotationElementsToChildElementsAndAttributes(xsltTransformContext* ctxt,
                                                                                            xmlNode* node,
                                                                                            xmlNode* inst,
                                                                                            xsltElemPreComp*)
{
    ConvertFromAnnotations(ctxt, node, inst, 2);
}

void CAnnotationXmlHelperXslt::elementConvertAnnotationElementToAttribute(xsltTransformContext* ctxt, xmlNode* node,
                                                                          xmlNode* inst, xsltElemPreComp*)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        RequireInstructionContext(ctxt, node, inst);
        stHandlerNodes nodes(ctxt, node);
        CAnnotationXmlHelper::ConvertAnnotationElementToAttribute(
            nodes.source, nodes.output, Option(ctxt, node, inst, "full-name"), Option(ctxt, node, inst, "attribute"),
            nodes.namespaces);
    });
}

void CAnnotationXmlHelperXslt::elementGetAnnotationValueAsString(xsltTransformContext* ctxt, xmlNode* node,
                                                                 xmlNode* inst, xsltElemPreComp*)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        RequireInstructionContext(ctxt, node, inst);
        stHandlerNodes nodes(ctxt, node);
        const XString value =
            CAnnotationXmlHelper::GetAnnotationValueAsString(nodes.source, Option(ctxt, node, inst, "full-name"),
                                                             Option(ctxt, node, inst, "sub-path"), nodes.namespaces);
        xmlNode* text = xmlNewDocTextLen(ctxt->output, BAD_CAST value.GetString(), int(value.GetLength()));
        xmlAddChild(ctxt->insert, text);
    });
}

void CAnnotationXmlHelperXslt::elementExistsAnnotationElementByFullName(xsltTransformContext* ctxt, xmlNode* node,
                                                                        xmlNode* inst, xsltElemPreComp*)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        RequireInstructionContext(ctxt, node, inst);
        stHandlerNodes nodes(ctxt, node);
        if (CAnnotationXmlHelper::ExistsAnnotationElementByFullName(nodes.source, Option(ctxt, node, inst, "full-name"),
                                                                    Option(ctxt, node, inst, "sub-path"),
                                                                    nodes.namespaces))
            xmlAddChild(ctxt->insert, xmlNewDocText(ctxt->output, BAD_CAST "true"));
    });
}

void CAnnotationXmlHelperXslt::elementConvertAttributesToAnnotationElement(xsltTransformContext* ctxt, xmlNode* node,
                                                                           xmlNode* inst, xsltElemPreComp*)
{
    ConvertToAnnotations(ctxt, node, inst, "@*");
}

void CAnnotationXmlHelperXslt::elementConvertElementToAnnotationElement(xsltTransformContext* ctxt, xmlNode* node,
                                                                        xmlNode* inst, xsltElemPreComp*)
{
    ConvertToAnnotations(ctxt, node, inst, "*");
}

void CAnnotationXmlHelperXslt::elementConvertXpathToAnnotationElement(xsltTransformContext* ctxt, xmlNode* node,
                                                                      xmlNode* inst, xsltElemPreComp*)
{
    ConvertToAnnotations(ctxt, node, inst, nullptr);
}

void CAnnotationXmlHelperXslt::functionGetAnnotationValueAsString(xmlXPathParserContext* ctxt, int count)
{
    WithLookupArguments(ctxt, count, [&](auto& source, const XString& fullName, const XString& subPath) {
        const XString value =
            CAnnotationXmlHelper::GetAnnotationValueAsString(source, fullName, subPath, source.GetNamespaces2());
        Velkor::CXsltExtension::SetStringToStack(ctxt, value.GetString());
    });
}

void CAnnotationXmlHelperXslt::functionExistsAnnotationElementByFullName(xmlXPathParserContext* ctxt, int count)
{
    WithLookupArguments(ctxt, count, [&](auto& source, const XString& fullName, const XString& subPath) {
        const bool exists =
            CAnnotationXmlHelper::ExistsAnnotationElementByFullName(source, fullName, subPath, source.GetNamespaces2());
        Velkor::CXsltExtension::SetBoolToStack(ctxt, exists);
    });
}

bool CAnnotationXmlHelperXslt::ConvertXmlByCfgToAnnotationElements(xsltTransformContext* ctxt, xmlNode* node,
                                                                   xmlNode* inst, stConvertToAnnotationsCfg& cfg)
{
    InitializeCfgForConvertXmlToAnnotationElements(ctxt, node, inst, cfg);
    stHandlerNodes nodes(ctxt, node);
    return CAnnotationXmlHelper::ConvertRootXpathItemsToAnnotationElement(nodes.source, nodes.output, cfg,
                                                                          nodes.namespaces);
}

bool CAnnotationXmlHelperXslt::InitializeCfgForConvertXmlToAnnotationElements(xsltTransformContext* ctxt, xmlNode* node,
                                                                              xmlNode* inst,
                                                                              stConvertToAnnotationsCfg& cfg)
{
    RequireInstructionContext(ctxt, node, inst);
    SetIfGiven(cfg.encapsule, Option(ctxt, node, inst, "encapsule"));
    SetIfGiven(cfg.mask, Option(ctxt, node, inst, "mask"));
    SetIfGiven(cfg.xpath, Option(ctxt, node, inst, "xpath"));
    SetIfGiven(cfg.name, Option(ctxt, node, inst, "name"));
    SetIfGiven(cfg.alwaysCreate, Option(ctxt, node, inst, "always-create"));
    SetIfGiven(cfg.element, Option(ctxt, node, inst, "element"));
    SetIfGiven(cfg.prefix, Option(ctxt, node, inst, "prefix"));
    SetIfGiven(cfg.removePrefix, Option(ctxt, node, inst, "remove-prefix"));
    SetIfGiven(cfg.setPrefixFromAttribute, Option(ctxt, node, inst, "set-prefix-from-attribute"));
    SetIfGiven(cfg.annotationElement, Option(ctxt, node, inst, "annotation-element"));
    SetIfGiven(cfg.astParam, Option(ctxt, node, inst, "ast-param"));
    SetIfGiven(cfg.setElementTypeFromAttribute, Option(ctxt, node, inst, "set-element-type-from-attribute"));
    SetIfGiven(cfg.divider, Option(ctxt, node, inst, "divider"));
    SetIfGiven(cfg.encapsuler, Option(ctxt, node, inst, "encapsuler"));
    ReadRenameRules(ctxt, node, inst, cfg);
    for (xmlNode* rule : RuleElements(inst, "convert-rules", "as-annotation"))
        cfg.asAnnotation.insert(Option(ctxt, node, rule, "name", true));
    return true;
}

bool CAnnotationXmlHelperXslt::ConvertAnnotationElementsToXmlNodesCfg(xsltTransformContext* ctxt, xmlNode* node,
                                                                      xmlNode* inst, stConvertFromAnnotationsCfg& cfg)
{
    RequireInstructionContext(ctxt, node, inst);
    SetIfGiven(cfg.mask, Option(ctxt, node, inst, "mask"));
    SetIfGiven(cfg.childMask, Option(ctxt, node, inst, "child-mask"));
    SetIfGiven(cfg.xpath, Option(ctxt, node, inst, "xpath"));
    SetIfGiven(cfg.fullName, Option(ctxt, node, inst, "full-name"));
    SetIfGiven(cfg.encapsuler, Option(ctxt, node, inst, "encapsuler"));
    SetIfGiven(cfg.encapsulerNs, Option(ctxt, node, inst, "encapsuler-ns"));
    SetIfGiven(cfg.defaultValueName, Option(ctxt, node, inst, "default-value-element"));
    const XString attribute = Option(ctxt, node, inst, "default-value-attribute");
    if (!attribute.IsNullOrEmpty())
    {
        cfg.defaultValueName = attribute;
        cfg.defaultValueIsAttribute = true;
    }
    ReadRenameRules(ctxt, node, inst, cfg);
    for (xmlNode* rule : RuleElements(inst, "default-values", "default"))
        cfg.defaultValues[Option(ctxt, node, rule, "name")] = Option(ctxt, node, rule, "value", true);
    stHandlerNodes nodes(ctxt, node);
    return CAnnotationXmlHelper::ConvertAnnotationElementsToXmlNodes(nodes.source, nodes.output, cfg, nodes.namespaces);
}

} // namespace ProgramParser2
