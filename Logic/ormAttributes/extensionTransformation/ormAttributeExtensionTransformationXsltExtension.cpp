/*
 * Connects two XSLT extension elements to the conversion engine. When libxslt initialises the
 * namespace for a transformation, initXsltFunctions binds each element name to a static callback,
 * and both callbacks lead through GuardTransformation into RunElement, differing only in the
 * direction they pass. RunElement evaluates the instruction's own attributes, builds a converter,
 * lets FillConverterWithParams translate the nested behavior, rule and parameter elements into
 * engine objects, and then converts between the current input node and the output insertion point.
 * The converter is a local of that one call, so no rule definition carries over from one
 * instruction to the next.
 */
#include "Logic/ormAttributes/extensionTransformation/ormAttributeExtensionTransformationXsltExtension.h"

#include "Logic/ormAttributes/extensionTransformation/ormAttributeExtensionTransformation.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlCallbackGuard.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltExtensionUris.h"

#include <libxml/tree.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>

#include <cstring>
#include <vector>

namespace Logic
{
namespace
{
typedef Velkor::CXsltExtensionHelper Helper;
typedef ExtensionConversion::CBehaviorRuleObjectListBase TListRule;

// The attribute's plain text; the null string when it is absent.
XString Attribute(xmlNode* element, const char* name)
{
    // xmlGetProp returns an allocated copy that the caller must release, so the text is built from
    // it first and it is freed before returning. An attribute that is present but empty still
    // yields a non-null pointer and does not take the null string path.
    xmlChar* value = xmlGetProp(element, BAD_CAST name);
    if (!value)
        return String::NullString();
    XString text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool Flag(xmlNode* element, const char* name)
{
    return Attribute(element, name).AsBool(false);
}

// libxml2 keeps the namespace prefix apart from the name, so a prefixed and an unprefixed element
// with the same local part compare equal here. Callers that care about the namespace have to look
// at ns themselves.
XString LocalName(xmlNode* element)
{
    return XString(reinterpret_cast<const char*>(element->name));
}

// Text, whitespace and comment nodes between the elements are left out, so the stylesheet author
// can indent the definition freely. The pointers still belong to the stylesheet tree, and document
// order is kept.
std::vector<xmlNode*> ChildElements(xmlNode* parent)
{
    std::vector<xmlNode*> result;
    for (xmlNode* child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            result.push_back(child);
    return result;
}

// A missing storage-params attribute and an unrecognised word both end in StorageAuto; there is no
// error as there is for an unknown rule kind.
TListRule::TenmParamsStorage Storage(const XString& text)
{
    if (text == "none")
        return TListRule::StorageNone;
    if (text == "entity")
        return TListRule::StorageEntity;
    if (text == "field")
        return TListRule::StorageField;
    return TListRule::StorageAuto;
}

// The local name of the rule element selects the rule class. The behavior creates the rule, and
// the shared pointer goes back to the caller so that the format and the parameters can still be
// added to it.
boost::shared_ptr<ExtensionConversion::CBehaviorRule> CreateRule(ExtensionConversion::CBehavior& behavior,
                                                                 const XString& kind, xmlNode* element)
{
    const XString name = Attribute(element, "name").AsStringNN("");
    if (kind == "entity")
        return behavior.AddRuleOf<ExtensionConversion::CBehaviorRuleEntity>(name, Flag(element, "allow-empty"));
    if (kind == "field")
        return behavior.AddRuleOf<ExtensionConversion::CBehaviorRuleField>(name);
    if (kind == "association")
        return behavior.AddRuleOf<ExtensionConversion::CBehaviorAssociationField>(name);
    if (kind == "non-orm-field")
        return behavior.AddRuleOf<ExtensionConversion::CBehaviorRuleNonOrmField>(name);
    // The single-object kinds have returned by now, so the three storage attributes are read for
    // list kinds only and have no effect on, say, a field rule.
    const TListRule::TenmParamsStorage storage = Storage(Attribute(element, "storage-params"));
    const XString elements = Attribute(element, "storage-elements");
    const XString item = Attribute(element, "storage-element");
    if (kind == "field-list")
        return behavior.AddRuleOf<ExtensionConversion::CBehaviorRuleFieldList>(name, storage, elements, item);
    if (kind == "association-list")
        return behavior.AddRuleOf<ExtensionConversion::CBehaviorRuleAssociationList>(name, storage, elements, item);
    if (kind == "non-orm-field-list")
        return behavior.AddRuleOf<ExtensionConversion::CBehaviorRuleNonOrmFieldList>(name, storage, elements, item);
    // Any child element of a behavior whose name is none of the seven kinds ends up here, so a
    // stray element inside a behavior stops the conversion instead of being skipped.
    VK_THROW_EXCEPTION_MSG("Unknown rule `%s` in behavior [%s]", kind, behavior.name);
}

// Name, alias and type are taken literally from the stylesheet, while a list's format is evaluated
// with the transformation context and the input node. A parameter without a type counts as a
// string.
void AddParameter(ExtensionConversion::CBehaviorRule& rule, xsltTransformContext* ctxt, xmlNode* inputNode,
                  xmlNode* parameter)
{
    const XString name = Attribute(parameter, "name").AsStringNN("");
    const XString alias = Attribute(parameter, "alias");
    const XString type = Attribute(parameter, "type");
    if (type.IsNullOrEmpty() || type == "string")
        rule.AddParam(name, alias);
    else if (type == "list")
    {
        const XString item = Attribute(parameter, "item-name");
        // A list has no default format: whatever is neither csv nor elements throws, and
        // AsStringNN keeps a null value printable in the message.
        const XString format = Helper::EvaluateInstructionAttributeValue(ctxt, inputNode, parameter, "format");
        if (format == "csv")
            rule.AddListParamCSV(name, item, alias);
        else if (format == "elements")
            rule.AddListParamElements(name, item, alias);
        else
            VK_THROW_EXCEPTION_MSG("Unknown list format [%s]", format.AsStringNN(""));
    }
    else if (type == "callback-value" || type == "callback-standalone")
    {
        // The parameter element is the instruction of the template call: libxslt reads the
        // instruction's children as its parameters, and this element has none.
        const XString from = Attribute(parameter, "from-template");
        const XString to = Attribute(parameter, "to-template");
        if (type == "callback-value")
            rule.AddCallbackValueParameter(name, from, to, ctxt, inputNode, parameter, String::NullString());
        else
            rule.AddCallbackStandaloneParameter(name, from, to, ctxt, inputNode, parameter, String::NullString());
    }
}

enum TenmDirection
{
    enmToOrmAttributes,
    enmToExtension
};

// Common body of both element callbacks. It reports every problem by throwing and therefore has to
// run inside the guard the callbacks set up.
void RunElement(TenmDirection direction, xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst)
{
    // The insert member is the output node libxslt is currently writing under; without it the
    // converted XML would have no parent.
    if (!ctxt || !node || !inst || !ctxt->insert)
        VK_THROW_EXCEPTION_MSG("Invalid element xslt ZURN extension");
    const XString extension =
        Helper::TryToLoadValueFromElement(ctxt, node, inst, XString("extension"), true, false, false);
    // Null and empty names are both refused, and the message names the element the stylesheet
    // used, which is known here only through the direction.
    if (extension.IsNullOrEmpty())
    {
        if (direction == enmToOrmAttributes)
            VK_THROW_EXCEPTION_MSG("missing `extension` name in ConvertFromExtensionToOrmAttributes");
        VK_THROW_EXCEPTION_MSG("missing `extension` name in ConvertFromOrmAttributesToExtension");
    }
    const XString output = Helper::TryToLoadValueFromElement(ctxt, node, inst, XString("output"), true, false, false);
    const XString format = Helper::EvaluateInstructionAttributeValue(ctxt, node, inst, "format");
    CExtensionOrmAttributeTransformation converter(extension, output);
    // The rules must be in place before either conversion call below. Callback parameters receive
    // ctxt, node and elements of the stylesheet as raw pointers, which is sound here because the
    // converter goes away before this instruction ends.
    CExtensionOrmAttributeTransformationXslt::FillConverterWithParams(converter, ctxt, node, inst);
    // Both wrappers are put around existing nodes: the source is the input node being processed
    // and the target is the live result tree, so the conversion writes straight to where the
    // instruction stands.
    Velkor::XmlElement source(new Velkor::CXmlElement(nullptr, node));
    Velkor::XmlElement target(new Velkor::CXmlElement(nullptr, ctxt->insert));
    if (direction == enmToOrmAttributes)
        converter.ConvertFromExtensionToOrmAttributes(source, target, format);
    else
        converter.ConvertFromOrmAttributesToExtension(source, target, format);
}
} // namespace

int CExtensionOrmAttributeTransformationXslt::Register()
{
    return Velkor::CXsltExtension::Register(GetURI(), &CExtensionOrmAttributeTransformationXslt::initXsltFunctions);
}

const char* CExtensionOrmAttributeTransformationXslt::GetURI()
{
    return Velkor::Xml::XSLT_URI_EXTENSIONS_SUPPORT;
}

// Registration is per transformation context, so this runs anew for each context that uses the
// namespace. The null result means that there is no module data for libxslt to keep.
void* CExtensionOrmAttributeTransformationXslt::initXsltFunctions(xsltTransformContext* ctxt, const xmlChar* uri)
{
    xsltRegisterExtElement(ctxt, BAD_CAST "ConvertFromExtensionToOrmAttributes", uri,
                           reinterpret_cast<xsltTransformFunction>(&elementConvertFromExtensionToOrmAttributes));
    xsltRegisterExtElement(ctxt, BAD_CAST "ConvertFromOrmAttributesToExtension", uri,
                           reinterpret_cast<xsltTransformFunction>(&elementConvertFromOrmAttributesToExtension));
    return nullptr;
}

void CExtensionOrmAttributeTransformationXslt::elementConvertFromExtensionToOrmAttributes(xsltTransformContext* ctxt,
                                                                                          xmlNode* node, xmlNode* inst,
                                                                                          xsltElemPreComp*)
{
    // RunElement throws C++ exceptions while its caller is libxslt's C code, so the call is made
    // through the guard and not directly.
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(
        ctxt, [&] { RunElement(enmToOrmAttributes, ctxt, node, inst); });
}

void CExtensionOrmAttributeTransformationXslt::elementConvertFromOrmAttributesToExtension(xsltTransformContext* ctxt,
                                                                                          xmlNode* node, xmlNode* inst,
                                                                                          xsltElemPreComp*)
{
    Velkor::Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt,
                                                                [&] { RunElement(enmToExtension, ctxt, node, inst); });
}

// Walks three levels, behavior, rule and parameter, and adds each to the engine in document order.
// An exception part way leaves the converter partly filled, and RunElement then never gets to
// converting.
void CExtensionOrmAttributeTransformationXslt::FillConverterWithParams(CExtensionOrmAttributeTransformation& converter,
                                                                       xsltTransformContext* ctxt, xmlNode* inputNode,
                                                                       xmlNode* instruction)
{
    for (xmlNode* behaviorElement : ChildElements(instruction))
    {
        // Other elements directly under the instruction are ignored, in contrast to the inside of
        // a behavior, where each child element must be a known rule.
        if (LocalName(behaviorElement) != "behavior")
            continue;
        const XString name = Attribute(behaviorElement, "name");
        if (name.IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG("missing `name` name in <behavior>");
        boost::shared_ptr<ExtensionConversion::CBehavior> behavior = converter.AddBehavior(
            name, Flag(behaviorElement, "multiple-occurrences"), Flag(behaviorElement, "allow-empty"));
        for (xmlNode* ruleElement : ChildElements(behaviorElement))
        {
            boost::shared_ptr<ExtensionConversion::CBehaviorRule> rule =
                CreateRule(*behavior, LocalName(ruleElement), ruleElement);
            // An absent or empty format leaves the value the rule was created with untouched.
            const XString format = Attribute(ruleElement, "format");
            if (!format.IsNullOrEmpty())
                rule->format = format;
            for (xmlNode* parameter : ChildElements(ruleElement))
            {
                // Checking ns excludes a prefixed parameter element and also one that inherits a
                // default namespace. Behavior and rule elements are matched by local name alone.
                if (LocalName(parameter) == "parameter" && !parameter->ns)
                    AddParameter(*rule, ctxt, inputNode, parameter);
            }
        }
    }
}
} // namespace Logic
