/*
 * Converts extension settings between two XML shapes: extension blocks attached to entities,
 * fields and associations by "ref-uuid", and a tree of named "attribute" elements under
 * "orm-attributes". The engine holds behaviours, these hold rules, and rules hold parameters; both
 * directions run through that same tree, so it has to be built before a conversion starts. A
 * context travels down with the element being read and the element being written, and most levels
 * narrow a copy of it so that siblings don't disturb one another. Model objects are named by name
 * or alias on the attribute side and by uuid on the extension side.
 */
#include "Logic/ormAttributes/extensionTransformation/ormAttributeExtensionTransformation.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"

#include <libxml/tree.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>

#include <vector>

namespace Logic
{
namespace ExtensionConversion
{
namespace
{
const char* const BLOCK = "maroka-extensions";
const char* const ATTRIBUTE = "attribute";

// Gives the spelling used in the "name" of attribute elements. Writing and reading must both go
// through it, or a value written in one direction isn't found in the other.
XString Upper(const XString& name)
{
    return CBase::GetCorrectOrmPropertyName(name);
}

// Gives the spelling used for elements and attributes inside extension blocks, the counterpart of
// Upper.
XString Lower(const XString& name)
{
    return CBase::GetCorrectExtensionPropertyName(name);
}

// Document values enter XPath texts only as literals.
XString Literal(const XString& text)
{
    // A null text is turned into an empty literal, so that the XPath around it stays well formed.
    return Velkor::XmlManipulatorInternals::MakeXPathStringLiteral(text.IsNull() ? XString("") : text);
}

XString XPathText(const Velkor::XmlElement& element, const XString& xpath)
{
    // No match gives an empty text rather than null, so callers can test it with IsNullOrEmpty and
    // build on it directly.
    return element->GetXPathOneAsString(xpath.GetString(), Velkor::XmlNamespaceList2()).AsStringNN("");
}

Velkor::XmlElementList XPathElements(const Velkor::XmlElement& element, const XString& xpath)
{
    Velkor::XmlElementList found = element->GetXPathAsElements(xpath.GetString(), Velkor::XmlNamespaceList2());
    // A missing list is replaced by an empty one, so callers can loop over the result without a
    // null test.
    if (!found)
        found.reset(new Velkor::CXmlAbstractList<Velkor::XmlElement>());
    return found;
}

// The direct "attribute" children whose "name" is exactly the given text.
std::vector<Velkor::XmlElement> ChildAttributes(const Velkor::XmlElement& parent, const XString& name,
                                                bool firstOnly = false)
{
    std::vector<Velkor::XmlElement> result;
    Velkor::XmlElementList children = parent->GetChildElements();
    if (!children)
        return result;
    // Looks at direct children alone. An attribute of the same name nested deeper belongs to
    // another level and must not be taken.
    for (const Velkor::XmlElement& child : *children)
    {
        if (child->GetName() == ATTRIBUTE && child->GetAttribute("name") == name)
        {
            result.push_back(child);
            if (firstOnly)
                break;
        }
    }
    return result;
}

Velkor::XmlElement FirstChildAttribute(const Velkor::XmlElement& parent, const XString& name)
{
    std::vector<Velkor::XmlElement> found = ChildAttributes(parent, name, true);
    return found.empty() ? Velkor::XmlElement() : found.front();
}

// Adds a new element without looking for an existing one of that name; callers that want to reuse
// one search with FirstChildAttribute first. With name "Field" and text "title" it adds an
// attribute element named "Field" that contains "title".
Velkor::XmlElement AppendAttribute(const Velkor::XmlElement& parent, const XString& name,
                                   const XString& text = XString())
{
    Velkor::XmlElement element = parent->AddElement(ATTRIBUTE, text);
    element->SetAttribute("name", name.AsPCXSTR());
    return element;
}

// The alias attribute that names an association as seen from the entity: "inverse-alias" on
// an owning-side block, "owner-alias" on an inverse-side block or one without type.
XString AssociationAliasOf(CBase& base, const Velkor::XmlElement& element)
{
    // The type comes from the enclosing block, as it tells from which end the entity sees the
    // association. The choice has to agree with the look-ups in FindAssociationUuid, which turn
    // the alias back into a uuid: type "owning" reads "inverse-alias" here, and there
    // "inverse-alias" leads to "owning".
    const XString type = XPathText(element, XString("ancestor-or-self::maroka-extensions/@type"));
    const char* aliasAttribute = (!type.IsNullOrEmpty() && type != "inverse") ? "inverse-alias" : "owner-alias";
    return base.GetCurrentModelElement(XString("association"), element, XString(aliasAttribute));
}

// The one xpath of a field rule: the extension's element under the path before, with the prefix,
// and the rule's lowered name.
vkListString FieldXpaths(CBehaviorRule& rule, const XString& before, const XString& prefix)
{
    vkListString result;
    // With before "field/" and no prefix the path is field, block, extension, rule; with an empty
    // before and the prefix "non-orm-field" it is block, non-orm-field, extension, rule. Both are
    // relative to the element on which the search runs.
    result.push_back(before + rule.GetExtensionXpath(CBase::Extension, prefix, XString()) + "/" + Lower(rule.name));
    return result;
}

vkListString AssociationXpaths(CBase& base, stConversionContext& context, const XString& ruleName)
{
    vkListString result;
    const XString entity = base.GetCurrentEntity(context.currentElement, XString("name"));
    // Outside an entity there is no name to match, so the empty list makes the rule find nothing.
    if (entity.IsNullOrEmpty())
        return result;
    const XString owning = base.GetExtensionXpath(CBase::Extension, XString(), XString("@type='owning'"));
    const XString inverse = base.GetExtensionXpath(CBase::Extension, XString(), XString("@type='inverse'"));
    // Associations are searched from the document root, not below the entity. The block type is
    // part of both paths, so an association from an entity to itself, which matches @from and @to
    // alike, still has its two sides kept apart.
    result.push_back(XString("//association[@from=") + Literal(entity) + "]/" + owning + "/" + Lower(ruleName));
    result.push_back(XString("//association[@to=") + Literal(entity) + "]/" + inverse + "/" + Lower(ruleName));
    return result;
}

// The uuid of the entity's association with that alias and the block type it takes.
XString FindAssociationUuid(const Velkor::XmlElement& current, const XString& alias, XString& type)
{
    // The entity is found from the current element's ancestors, so that element has to lie inside
    // the entity in the source document.
    const XString entity = XPathText(current, XString("ancestor::entity/@name"));
    struct stLookup
    {
        const char* before;
        const char* middle;
        const char* after;
        const char* type;
    };
    // Tried in this order, and the first hit wins. For entity "Order" and alias "Items" the first
    // asks for an association from "Order" whose inverse-alias is "Items", the second for one to
    // "Order" whose owner-alias is "Items". The last takes the alias as the "from" of an
    // association-field and steps back up to the association for its uuid.
    static const stLookup lookups[] = {
        {"//association[@from=", " and @inverse-alias=", "]/@uuid", "owning"},
        {"//association[@to=", " and @owner-alias=", "]/@uuid", "inverse"},
        {"//association[@from=", "]/association-field[@from=", "]/../@uuid", "owning"},
    };
    for (const stLookup& lookup : lookups)
    {
        const XString uuid = XPathText(current, XString(lookup.before) + Literal(entity) + lookup.middle +
                                                    Literal(alias) + lookup.after);
        if (!uuid.IsNullOrEmpty())
        {
            // type is set together with a found uuid and left untouched otherwise, so it has a
            // meaning just when the result isn't empty.
            type = XString(lookup.type);
            return uuid;
        }
    }
    return XString("");
}

XString FieldUuid(const Velkor::XmlElement& current, const XString& fieldName)
{
    // Gives an empty text when the entity has no field of that name; the callers then skip the
    // setting.
    return XPathText(current, XString("ancestor::entity/field[@name=") + Literal(fieldName) + "]/@uuid");
}
} // namespace

// ---- names, XPath texts and extension blocks -----------------------------------------------

XString CBase::GetCorrectOrmPropertyName(XString name)
{
    // Differs from GetCorrectExtensionPropertyName in the last argument alone, and that difference
    // separates the two spellings.
    return String::CStringNameHelper::ConvertUnderlineToCamelCase(name, '_', false);
}

XString CBase::GetCorrectExtensionPropertyName(XString name)
{
    return String::CStringNameHelper::ConvertUnderlineToCamelCase(name, '_', true);
}

// Builds a relative path. The attribute side is looked up by extensionName and the block side by
// outputName, so the two shapes can carry different names for one extension. With condition
// "@type='owning'" and prefix "non-orm-field", the path is the block with that condition in
// brackets, then non-orm-field, then the extension's element. The attribute form uses neither
// prefix nor condition.
XString CBase::GetExtensionXpath(TenmXpathType type, XString prefix, XString condition)
{
    XString xpath("");
    switch (type)
    {
    case OrmAttributes:
        xpath.AppendWithDelimiter("orm-attributes", "/");
        xpath.AppendWithDelimiter("attribute", "/");
        xpath += "[@name=";
        xpath += Literal(Upper(transformation.extensionName));
        xpath += "]";
        return xpath;
    case Extension:
        xpath = XString(BLOCK);
        if (!condition.IsNullOrEmpty())
            xpath += XString("[") + condition + "]";
        if (!prefix.IsNullOrEmpty())
            xpath.AppendWithDelimiter(prefix, "/");
        xpath.AppendWithDelimiter(Lower(transformation.outputName), "/");
        return xpath;
    }
    return String::NullString();
}

// Finds or makes the block for one model object and returns the extension's element inside it, so
// settings from several rules gather in one block. A type narrows the match: two blocks with the
// same uuid but types "owning" and "inverse" stay separate.
Velkor::XmlElement CBase::CreateExtensionTags(Velkor::XmlElement element, XString mergeUuid, XString containerName,
                                              XString type)
{
    // A block without "ref-uuid" could not be matched to its object later, so an empty uuid is
    // refused before anything is added.
    if (mergeUuid.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Missing merge uuid");
    Velkor::XmlElement block;
    Velkor::XmlElementList children = element->GetChildElements();
    if (children)
    {
        for (const Velkor::XmlElement& child : *children)
        {
            if (child->GetName() != BLOCK || child->GetAttribute("ref-uuid") != mergeUuid)
                continue;
            // With no type requested, the uuid alone decides and the first matching block is
            // taken.
            if (!type.IsNullOrEmpty() && child->GetAttribute("type") != type)
                continue;
            block = child;
            break;
        }
    }
    if (!block)
    {
        block = element->AddElement(BLOCK);
        block->SetAttribute("ref-uuid", mergeUuid.AsPCXSTR());
        if (!type.IsNullOrEmpty())
            block->SetAttribute("type", type.AsPCXSTR());
    }
    // The container is added anew at each call, even in a reused block, so that two non-ORM fields
    // of one entity each get their own element with their own name.
    if (!containerName.IsNullOrEmpty())
        block = block->AddElement(containerName.GetString());
    const XString extension = Lower(transformation.outputName);
    // Searched below the container when there is one. The fresh container is empty, so reuse
    // happens for settings placed straight in the block.
    Velkor::XmlElement result = block->GetFirstChildElemenByTagName(extension.GetString(), true);
    if (!result)
        result = block->AddElement(extension.GetString());
    return result;
}

void CBase::RemoveExtensionTags(Velkor::XmlElement element)
{
    // Climbs from the given element while what it reaches has no child elements, and stops at the
    // block, which itself stays. Attributes and text are not looked at, so the caller has to make
    // sure the first element carries nothing worth keeping.
    while (element && element->GetNode() && element->GetName() != BLOCK && !element->HasAnyChildElement())
    {
        // The parent is fetched before the removal, since the removed element is no longer
        // attached to it.
        Velkor::XmlElement parent = element->GetParent();
        element->RemoveElement();
        element = parent;
    }
}

// The element itself counts as well as its ancestors. Null is returned when no such element
// encloses it.
XString CBase::GetCurrentModelElement(XString elementName, Velkor::XmlElement element, XString attributeName)
{
    Velkor::XmlElement found = element->GetXPathOneAsElement((XString("ancestor-or-self::") + elementName).GetString(),
                                                             Velkor::XmlNamespaceList2());
    if (!found)
        return String::NullString();
    return found->GetAttribute(attributeName.GetString());
}

XString CBase::GetCurrentEntity(Velkor::XmlElement element, XString attributeName)
{
    return GetCurrentModelElement(XString("entity"), element, attributeName);
}

XString CBase::GetCurrentField(Velkor::XmlElement element, XString attributeName)
{
    return GetCurrentModelElement(XString("field"), element, attributeName);
}

// ---- behaviour -------------------------------------------------------------------------------

CBehavior::CBehavior(CExtensionOrmAttributeTransformation& owner, XString behaviorName, bool multiple, bool keepEmpty)
    : CBase(owner), name(behaviorName), multipleOccurrences(multiple), allowEmpty(keepEmpty)
{
}

// Rules are searched from the source element and their hits written below the output element. With
// single occurrence, hits of different rules share one attribute; with multiple occurrences each
// hit gets its own. Two hits thus give one attribute in the first case and two in the second.
void CBehavior::ConvertFromExtensionToOrmAttributes(stConversionContext& context)
{
    const XString ormName = Upper(name);
    for (const boost::shared_ptr<CBehaviorRule>& rule : rules)
    {
        if (!rule->IsRuleAllowedForFormat(context.format))
            continue;
        for (const XString& xpath : rule->GetRuleXpath(context))
        {
            Velkor::XmlElementList found = XPathElements(context.sourceElement, xpath);
            for (const Velkor::XmlElement& element : *found)
            {
                // The copy keeps a hit's elements out of the shared context, whose output element
                // the next hit needs unchanged.
                stConversionContext copy = context;
                copy.currentElement = element;
                copy.outputElement.reset();
                Velkor::XmlElement target;
                if (!multipleOccurrences)
                    target = FirstChildAttribute(context.outputElement, ormName);
                if (!target)
                    target = AppendAttribute(context.outputElement, ormName);
                copy.outputElement = target;
                rule->ConvertFromExtensionToOrmAttributes(copy);
                // Judged after the rule has run: an attribute that got no child is dropped again
                // unless empty ones are allowed. A shared attribute filled by an earlier hit has
                // children and stays.
                if (!allowEmpty && !target->HasAnyChildElement())
                    target->RemoveElement();
            }
        }
    }
}

// Passes each matching attribute to the rules allowed for the format, in the order they were
// added. The occurrence setting plays no part here, so repeated attributes are all converted.
void CBehavior::ConvertFromOrmAttributesToExtension(stConversionContext& context)
{
    for (const Velkor::XmlElement& element : ChildAttributes(context.currentElement, Upper(name)))
    {
        stConversionContext copy = context;
        copy.currentElement = element;
        for (const boost::shared_ptr<CBehaviorRule>& rule : rules)
        {
            if (rule->IsRuleAllowedForFormat(context.format))
                rule->ConvertFromOrmAttributesToExtension(copy);
        }
    }
}

boost::shared_ptr<CBehaviorRule> CBehavior::AddRule(boost::shared_ptr<CBehaviorRule> rule)
{
    // The pointer is copied before the move, because a moved-from shared_ptr is empty and could
    // not be returned.
    boost::shared_ptr<CBehaviorRule> result = rule;
    rules.push_back(std::move(rule));
    return result;
}

// ---- rule base -------------------------------------------------------------------------------

CBehaviorRule::CBehaviorRule(CBehavior* owner, XString ruleName)
    : CBase(owner->transformation), behavior(owner), name(ruleName), format()
{
}

bool CBehaviorRule::IsRuleAllowedForFormat(XString requested)
{
    // An empty format on either side means no restriction; the two are compared just when both are
    // given.
    if (format.IsNullOrEmpty() || requested.IsNullOrEmpty())
        return true;
    return String::string_trait<char>::Compare(format.GetString(), requested.GetString(), false, size_t(-1)) == 0;
}

// Parameters run in the order they were added, and they share the rule's context, so their results
// land in the same output element.
void CBehaviorRule::ParamsToOrmAttributes(stConversionContext& context)
{
    for (const boost::shared_ptr<CBehaviorRuleParam>& param : params)
        param->ConvertFromExtensionToOrmAttributes(context);
}

void CBehaviorRule::ParamsToExtension(stConversionContext& context)
{
    for (const boost::shared_ptr<CBehaviorRuleParam>& param : params)
        param->ConvertFromOrmAttributesToExtension(context);
}

boost::shared_ptr<CBehaviorRuleParamString> CBehaviorRule::AddParam(XString paramName, XString paramAlias)
{
    boost::shared_ptr<CBehaviorRuleParamString> param(new CBehaviorRuleParamString(this, paramName, paramAlias));
    // The list and the caller hold the same object, so settings made on the returned pointer later
    // still apply to the conversion. The other Add methods do likewise.
    params.push_back(param);
    return param;
}

boost::shared_ptr<CBehaviorRuleParamList> CBehaviorRule::AddListParamCSV(XString paramName, XString item,
                                                                         XString paramAlias)
{
    // The list format affects what is written to the extension. Reading from the extension accepts
    // a comma-separated value as well as child elements, whichever of the two kinds the parameter
    // is.
    boost::shared_ptr<CBehaviorRuleParamList> param(
        new CBehaviorRuleParamList(this, paramName, item, paramAlias, CBehaviorRuleParamList::Csv));
    params.push_back(param);
    return param;
}

boost::shared_ptr<CBehaviorRuleParamList> CBehaviorRule::AddListParamElements(XString paramName, XString item,
                                                                              XString paramAlias)
{
    boost::shared_ptr<CBehaviorRuleParamList> param(
        new CBehaviorRuleParamList(this, paramName, item, paramAlias, CBehaviorRuleParamList::Elements));
    params.push_back(param);
    return param;
}

// The libxslt pointers are kept in the parameter until a conversion uses them, so the
// transformation they belong to must still be running then. Standalone lets the template write
// straight into the rule's output, without an attribute made for it first.
boost::shared_ptr<CBehaviorRuleParamCallback>
CBehaviorRule::AddCallbackStandaloneParameter(XString paramName, XString from, XString to,
                                              xsltTransformContext* context, xmlNode* node, xmlNode* instruction,
                                              XString paramAlias)
{
    boost::shared_ptr<CBehaviorRuleParamCallback> param(new CBehaviorRuleParamCallback(
        this, paramName, CBehaviorRuleParamCallback::Standalone, from, to, context, node, instruction, paramAlias));
    params.push_back(param);
    return param;
}

// The Value kind makes an attribute with the parameter's name and lets the template fill it, and
// is skipped when the extension has neither an attribute nor a child of that name.
boost::shared_ptr<CBehaviorRuleParamCallback>
CBehaviorRule::AddCallbackValueParameter(XString paramName, XString from, XString to, xsltTransformContext* context,
                                         xmlNode* node, xmlNode* instruction, XString paramAlias)
{
    boost::shared_ptr<CBehaviorRuleParamCallback> param(new CBehaviorRuleParamCallback(
        this, paramName, CBehaviorRuleParamCallback::Value, from, to, context, node, instruction, paramAlias));
    params.push_back(param);
    return param;
}

// ---- object rules ----------------------------------------------------------------------------

CBehaviorRuleEntity::CBehaviorRuleEntity(CBehavior* owner, XString ruleName, bool keepEmpty)
    : CBehaviorRule(owner, ruleName), allowEmpty(keepEmpty)
{
}

// Starts at the block directly below the source element, so settings of fields and associations
// are not picked up.
vkListString CBehaviorRuleEntity::GetRuleXpath(stConversionContext&)
{
    vkListString result;
    result.push_back(GetExtensionXpath(Extension, XString(), XString()) + "/" + Lower(name));
    return result;
}

void CBehaviorRuleEntity::ConvertFromExtensionToOrmAttributes(stConversionContext& context)
{
    // No identification is written, since the attribute tree already lies inside the entity it
    // describes.
    ParamsToOrmAttributes(context);
}

void CBehaviorRuleEntity::ConvertFromOrmAttributesToExtension(stConversionContext& context)
{
    stConversionContext copy = context;
    const XString uuid = GetCurrentEntity(context.currentElement, XString("uuid"));
    // The enclosing entity's uuid names the block. If it is missing, CreateExtensionTags throws,
    // whereas the field and association rules skip the entry.
    Velkor::XmlElement ruleElement =
        CreateExtensionTags(context.outputElement, uuid, XString(), XString())->AddElement(Lower(name).GetString());
    copy.outputElement = ruleElement;
    ParamsToExtension(copy);
    // Emptiness can be judged just after the parameters have run. A rule element with no
    // attribute, child or text is taken out, along with the wrappers left empty by that.
    if (!allowEmpty && !ruleElement->HasAnyAttribute() && !ruleElement->HasAnyChildElement() &&
        ruleElement->GetInnerContent().IsNullOrEmpty())
        RemoveExtensionTags(ruleElement);
}

vkListString CBehaviorRuleField::GetRuleXpath(stConversionContext&)
{
    return FieldXpaths(*this, XString("field/"), XString());
}

void CBehaviorRuleField::ConvertFromExtensionToOrmAttributes(stConversionContext& context)
{
    // The field's name is stored under the rule's own name, next to the parameters. The way back
    // looks for this same attribute to find the field again.
    AppendAttribute(context.outputElement, Upper(name), GetCurrentField(context.currentElement, XString("name")));
    ParamsToOrmAttributes(context);
}

// Turns the stored name back into a uuid: if the entity has a field "title" with uuid "u1", the
// text "title" leads to the block with ref-uuid "u1". A missing or unknown name gives an empty
// uuid, and the setting is left out without an exception.
void CBehaviorRuleField::ConvertFromOrmAttributesToExtension(stConversionContext& context)
{
    Velkor::XmlElement identification = FirstChildAttribute(context.currentElement, Upper(name));
    const XString fieldName = identification ? identification->GetInnerContent().AsStringNN("") : XString("");
    const XString uuid = FieldUuid(context.currentElement, fieldName);
    if (uuid.IsNullOrEmpty())
        return;
    stConversionContext copy = context;
    copy.outputElement =
        CreateExtensionTags(context.outputElement, uuid, XString(), XString())->AddElement(Lower(name).GetString());
    ParamsToExtension(copy);
}

vkListString CBehaviorAssociationField::GetRuleXpath(stConversionContext& context)
{
    return AssociationXpaths(*this, context, name);
}

// Stores the association's alias as seen from the entity, where the field rule stores the field's
// name.
void CBehaviorAssociationField::ConvertFromExtensionToOrmAttributes(stConversionContext& context)
{
    AppendAttribute(context.outputElement, Upper(name), AssociationAliasOf(*this, context.currentElement));
    ParamsToOrmAttributes(context);
}

void CBehaviorAssociationField::ConvertFromOrmAttributesToExtension(stConversionContext& context)
{
    Velkor::XmlElement identification = FirstChildAttribute(context.currentElement, Upper(name));
    const XString alias = identification ? identification->GetInnerContent().AsStringNN("") : XString("");
    XString type;
    // The look-up also supplies the block type, which goes into CreateExtensionTags so that the
    // setting ends up on the right side of the association.
    const XString uuid = FindAssociationUuid(context.currentElement, alias, type);
    if (uuid.IsNullOrEmpty())
        return;
    stConversionContext copy = context;
    copy.outputElement =
        CreateExtensionTags(context.outputElement, uuid, XString(), type)->AddElement(Lower(name).GetString());
    ParamsToExtension(copy);
}

vkListString CBehaviorRuleNonOrmField::GetRuleXpath(stConversionContext&)
{
    return FieldXpaths(*this, XString(), XString("non-orm-field"));
}

void CBehaviorRuleNonOrmField::ConvertFromExtensionToOrmAttributes(stConversionContext& context)
{
    // The name comes from the enclosing non-orm-field element inside the block, as such a field
    // has no field element in the model.
    AppendAttribute(context.outputElement, Upper(name),
                    GetCurrentModelElement(XString("non-orm-field"), context.currentElement, XString("name")));
    ParamsToOrmAttributes(context);
}

void CBehaviorRuleNonOrmField::ConvertFromOrmAttributesToExtension(stConversionContext& context)
{
    Velkor::XmlElement identification = FirstChildAttribute(context.currentElement, Upper(name));
    const XString fieldName = identification ? identification->GetInnerContent().AsStringNN("") : XString("");
    if (fieldName.IsNullOrEmpty())
        return;
    // A non-ORM field has no uuid of its own, so its block hangs on the entity's uuid and the
    // field is told apart by the name on its container.
    const XString uuid = XPathText(context.currentElement, XString("ancestor::entity/@uuid"));
    if (uuid.IsNullOrEmpty())
        return;
    Velkor::XmlElement extension =
        CreateExtensionTags(context.outputElement, uuid, XString("non-orm-field"), XString());
    // The parent of the returned element is the non-orm-field container that CreateExtensionTags
    // has just added; this call is what gives it its name.
    extension->GetParent()->SetAttribute("name", fieldName.AsPCXSTR());
    stConversionContext copy = context;
    copy.outputElement = extension->AddElement(Lower(name).GetString());
    ParamsToExtension(copy);
}

// ---- list rules ------------------------------------------------------------------------------

CBehaviorRuleObjectListBase::CBehaviorRuleObjectListBase(CBehavior* owner, XString ruleName, TenmParamsStorage storage,
                                                         XString elements, XString element)
    : CBehaviorRule(owner, ruleName), paramsStorage(storage),
      storageElements(elements.IsNullOrEmpty() ? XString("Fields") : elements),
      storageElement(element.IsNullOrEmpty() ? Upper(ruleName) : element)
{
}

bool CBehaviorRuleObjectListBase::IdentificationInItem() const
{
    // Tells whether the object's name is the item's text or sits in a child of its own. In auto
    // mode this depends on the parameters: with none the name is the text, with one or more the
    // item has to hold children. The parameter list must therefore be complete before a
    // conversion, and the same in both directions.
    return paramsStorage == StorageNone || paramsStorage == StorageEntity ||
           (paramsStorage == StorageAuto && params.empty());
}

void CBehaviorRuleObjectListBase::ConvertFromExtensionToOrmAttributes(stConversionContext& context)
{
    stConversionContext copy = context;
    // The list element is shared by the hits that go to the same output element, so fields "a" and
    // "b" give one list with two items.
    Velkor::XmlElement list = FirstChildAttribute(context.outputElement, storageElements);
    if (!list)
        list = AppendAttribute(context.outputElement, storageElements);
    Velkor::XmlElement item = AppendAttribute(list, storageElement);
    copy.outputElement = item;
    const XString identification = GetCurrentExtensionElementIdentification(context.currentElement);
    if (IdentificationInItem())
    {
        if (!identification.IsNullOrEmpty())
            item->SetInnerContent(identification.GetString(), true);
    }
    else
        AppendAttribute(item, Upper(XString("name")), identification);
    // In entity mode the parameters go beside the list, on the element that contains it, and not
    // into the item.
    if (paramsStorage == StorageEntity)
        copy.outputElement = context.outputElement;
    // With no storage the names alone are kept and the parameters are not converted.
    if (paramsStorage != StorageNone)
        ParamsToOrmAttributes(copy);
}

// Reads the shape the other direction writes: lists, then items, then the identification from the
// place IdentificationInItem gives. An item is skipped when it has no identification or when its
// object isn't found in the model.
void CBehaviorRuleObjectListBase::ConvertFromOrmAttributesToExtension(stConversionContext& context)
{
    for (const Velkor::XmlElement& list : ChildAttributes(context.currentElement, storageElements))
    {
        for (const Velkor::XmlElement& item : ChildAttributes(list, storageElement))
        {
            stConversionContext copy = context;
            copy.currentElement = item;
            XString identification;
            if (IdentificationInItem())
                identification = item->GetInnerContent();
            else
            {
                // Looks for the child that the other direction writes under the attribute spelling
                // of "name"; the first one found is taken.
                Velkor::XmlElementList children = item->GetChildElements();
                if (children)
                {
                    for (const Velkor::XmlElement& child : *children)
                    {
                        if (String::string_trait<char>::Compare(child->GetName().GetString(), ATTRIBUTE, false,
                                                                size_t(-1)) == 0 &&
                            child->GetAttribute("name") == "Name")
                        {
                            identification = child->GetInnerContent();
                            break;
                        }
                    }
                }
            }
            if (identification.IsNullOrEmpty())
                continue;
            // The derived class turns the identification into the extension element of the right
            // block. A null result means the object could not be resolved, and nothing has been
            // written for the item.
            Velkor::XmlElement output = PrepareOutputElementForExtension(copy, identification);
            if (!output)
                continue;
            copy.outputElement = output->AddElement(Lower(name).GetString());
            stConversionContext paramsContext = copy;
            // Mirrors the writing side: in entity mode the values are read from the element that
            // holds the list, while the output still goes to this item's rule element.
            if (paramsStorage == StorageEntity)
                paramsContext.currentElement = context.currentElement;
            if (paramsStorage != StorageNone)
                ParamsToExtension(paramsContext);
        }
    }
}

vkListString CBehaviorRuleFieldList::GetRuleXpath(stConversionContext&)
{
    return FieldXpaths(*this, XString("field/"), XString());
}

XString CBehaviorRuleFieldList::GetCurrentExtensionElementIdentification(Velkor::XmlElement element)
{
    return GetCurrentField(element, XString("name"));
}

Velkor::XmlElement CBehaviorRuleFieldList::PrepareOutputElementForExtension(stConversionContext& context,
                                                                            XString identification)
{
    // The uuid is looked up before any tag is made, so an unknown field leaves no empty block
    // behind.
    const XString uuid = FieldUuid(context.currentElement, identification);
    if (uuid.IsNullOrEmpty())
        return Velkor::XmlElement();
    return CreateExtensionTags(context.outputElement, uuid, XString(), XString());
}

vkListString CBehaviorRuleAssociationList::GetRuleXpath(stConversionContext& context)
{
    return AssociationXpaths(*this, context, name);
}

XString CBehaviorRuleAssociationList::GetCurrentExtensionElementIdentification(Velkor::XmlElement element)
{
    return AssociationAliasOf(*this, element);
}

Velkor::XmlElement CBehaviorRuleAssociationList::PrepareOutputElementForExtension(stConversionContext& context,
                                                                                  XString identification)
{
    // Filled by the look-up and passed on as the block's type, which keeps owning and inverse
    // settings of one association in separate blocks.
    XString type;
    const XString uuid = FindAssociationUuid(context.currentElement, identification, type);
    if (uuid.IsNullOrEmpty())
        return Velkor::XmlElement();
    return CreateExtensionTags(context.outputElement, uuid, XString(), type);
}

vkListString CBehaviorRuleNonOrmFieldList::GetRuleXpath(stConversionContext&)
{
    return FieldXpaths(*this, XString(), XString("non-orm-field"));
}

XString CBehaviorRuleNonOrmFieldList::GetCurrentExtensionElementIdentification(Velkor::XmlElement element)
{
    return GetCurrentModelElement(XString("non-orm-field"), element, XString("name"));
}

Velkor::XmlElement CBehaviorRuleNonOrmFieldList::PrepareOutputElementForExtension(stConversionContext& context,
                                                                                  XString identification)
{
    const XString uuid = XPathText(context.currentElement, XString("ancestor::entity/@uuid"));
    if (uuid.IsNullOrEmpty())
        return Velkor::XmlElement();
    Velkor::XmlElement extension =
        CreateExtensionTags(context.outputElement, uuid, XString("non-orm-field"), XString());
    // Names the container that was just added for this item. The caller has already skipped empty
    // identifications, so the name isn't empty here.
    extension->GetParent()->SetAttribute("name", identification.AsPCXSTR());
    return extension;
}

// ---- parameters ------------------------------------------------------------------------------

CBehaviorRuleParam::CBehaviorRuleParam(CBehaviorRule* owner, XString paramName, XString paramAlias)
    : CBase(owner->transformation), rule(owner), name(paramName), alias(paramAlias)
{
}

XString CBehaviorRuleParam::GetOrmName()
{
    // The alias changes the name on the attribute side alone; the extension side keeps the
    // parameter's own name. With name "size" and alias "limit", the attribute is named after
    // "limit" while the extension still uses "size".
    return Upper(alias.IsNullOrEmpty() ? name : alias);
}

// Looks for the value in three places, in this order: an attribute with the parameter's name, one
// with the name's words joined by "-", and a child element. An attribute that is present but empty
// doesn't count, so the search goes on.
void CBehaviorRuleParamSimple::ConvertFromExtensionToOrmAttributes(stConversionContext& context)
{
    stConversionContext copy = context;
    const Velkor::XmlElement& current = context.currentElement;
    XString value = current->GetAttribute(name.GetString());
    if (value.IsNullOrEmpty())
        value = current->GetAttribute(
            String::CStringNameHelper::ConvertCamelCaseToUnderline(name, '-', true, false).GetString());
    Velkor::XmlElement element;
    if (!value.IsNullOrEmpty())
        element = current;
    else
    {
        value = XString();
        if (Velkor::XmlElement child = current->GetFirstChildElemenByTagName(name.GetString(), false))
        {
            // The child is kept even without a usable text. One that has children of its own
            // passes an empty value along with the element, from which a list parameter reads its
            // items.
            element = child;
            if (!child->HasAnyChildElement())
                value = child->GetInnerContent();
        }
    }
    // Nothing is written when the extension doesn't mention the parameter, so absent and empty
    // stay distinct.
    if (!element)
        return;
    copy.outputElement = AppendAttribute(context.outputElement, GetOrmName());
    StoreOrmAttributeValue(copy, value, element);
}

// An attribute that isn't there leaves the output without the setting instead of writing an empty
// one.
void CBehaviorRuleParamSimple::ConvertFromOrmAttributesToExtension(stConversionContext& context)
{
    Velkor::XmlElement attribute = FirstChildAttribute(context.currentElement, GetOrmName());
    if (!attribute)
        return;
    stConversionContext copy = context;
    copy.currentElement = attribute;
    SetValueFromOrmAttribute(copy);
}

void CBehaviorRuleParamString::StoreOrmAttributeValue(stConversionContext& context, XString value, Velkor::XmlElement)
{
    // An empty value leaves the attribute element in place without text, which still records that
    // the parameter was given.
    if (!value.IsNullOrEmpty())
        context.outputElement->SetInnerContent(value.GetString(), true);
}

void CBehaviorRuleParamString::SetValueFromOrmAttribute(stConversionContext& context)
{
    // An attribute element without text gives an empty extension attribute rather than a missing
    // one.
    context.outputElement->SetAttribute(Lower(name).GetString(),
                                        context.currentElement->GetInnerContent().AsStringNN("").GetString());
}

CBehaviorRuleParamList::CBehaviorRuleParamList(CBehaviorRule* owner, XString paramName, XString item,
                                               XString paramAlias, TenmListFormat format)
    : CBehaviorRuleParamSimple(owner, paramName, paramAlias), itemName(item), listFormat(format)
{
}

// Brings both extension forms to one shape: the value "a, b" and an element with the children a
// and b each give two item attributes, "a" and "b".
void CBehaviorRuleParamList::StoreOrmAttributeValue(stConversionContext& context, XString value,
                                                    Velkor::XmlElement element)
{
    vkListString items;
    if (!value.IsNullOrEmpty())
        items = Velkor::CStringTokenizer(value, ",", nullptr, true).GetAsListString(false);
    else if (element)
    {
        Velkor::XmlElementList children = element->GetChildElements();
        if (children)
            for (const Velkor::XmlElement& child : *children)
                items.push_back(child->GetName());
    }
    const XString ormItem = Upper(itemName);
    for (XString item : items)
    {
        // Removes the blanks around a name, as after the comma in "a, b". The loop variable is a
        // copy, so it can be changed freely.
        item.Trim();
        AppendAttribute(context.outputElement, ormItem, item);
    }
}

void CBehaviorRuleParamList::SetValueFromOrmAttribute(stConversionContext& context)
{
    std::vector<Velkor::XmlElement> items = ChildAttributes(context.currentElement, Upper(itemName));
    if (listFormat == Elements)
    {
        // Each item becomes an element name: all of them are checked before anything is written.
        std::vector<XString> names;
        for (const Velkor::XmlElement& item : items)
        {
            const XString text = item->GetInnerContent().AsStringNN("");
            // The second argument 0 means that blanks around the name are not accepted, and the
            // function returns 0 for a valid name. "1a" is refused because an NCName can't begin
            // with a digit, and "a:b" because it can't contain a colon.
            if (xmlValidateNCName(BAD_CAST text.GetString(), 0) != 0)
                VK_THROW_EXCEPTION_MSG("Invalid value-list item [%s] in parameter [%s]", text, name);
            names.push_back(text);
        }
        // Added even when there are no items, so an empty list is still written in this form,
        // while the comma form below writes no attribute for it.
        Velkor::XmlElement list = context.outputElement->AddElement(Lower(name).GetString());
        context.outputElement = list;
        list->SetAttribute("vk-type", "value-list");
        for (const XString& itemText : names)
            list->AddElement(itemText.GetString());
        return;
    }
    if (items.empty())
        return;
    XString joined("");
    // Items "a" and "b" become the single value "a,b", which StoreOrmAttributeValue splits again
    // at the commas.
    for (const Velkor::XmlElement& item : items)
        joined.AppendWithDelimiter(item->GetInnerContent().AsStringNN("").GetString(), ",",
                                   String::CSmartStringManipulation::AppendModeJoin);
    context.outputElement->SetAttribute(Lower(name).GetString(), joined.GetString());
}

CBehaviorRuleParamCallback::CBehaviorRuleParamCallback(CBehaviorRule* owner, XString paramName, TenmCallbackType type,
                                                       XString from, XString to, xsltTransformContext* context,
                                                       xmlNode* node, xmlNode* instruction, XString paramAlias)
    : CBehaviorRuleParam(owner, paramName, paramAlias), callbackType(type), fromTemplate(from), toTemplate(to),
      xsltContext(context), xsltNode(node), xsltInstruction(instruction)
{
}

void CBehaviorRuleParamCallback::ConvertFromExtensionToOrmAttributes(stConversionContext& context)
{
    stConversionContext copy = context;
    if (callbackType == Value)
    {
        // When the attribute exists, the template gets the element that carries it and has to read
        // the value itself; otherwise it gets the child element. An attribute that is present but
        // empty counts here, unlike in the simple parameters.
        if (!context.currentElement->HasAttribute(name.GetString()))
        {
            copy.currentElement = context.currentElement->GetFirstChildElemenByTagName(name.GetString(), false);
            if (!copy.currentElement)
                return;
        }
        // Made after the source has been found, so a parameter the extension lacks leaves no
        // attribute behind.
        copy.outputElement = AppendAttribute(context.outputElement, GetOrmName());
    }
    EvaluateCallback(fromTemplate, copy.currentElement, copy.outputElement);
}

void CBehaviorRuleParamCallback::ConvertFromOrmAttributesToExtension(stConversionContext& context)
{
    // Both callback kinds need an attribute with the parameter's name here. The template gets that
    // attribute as its context and writes straight into the rule's element.
    if (Velkor::XmlElement attribute = FirstChildAttribute(context.currentElement, GetOrmName()))
        EvaluateCallback(toTemplate, attribute, context.outputElement);
}

void CBehaviorRuleParamCallback::EvaluateCallback(XString templateName, Velkor::XmlElement contextElement,
                                                  Velkor::XmlElement outputElement)
{
    // The call is skipped silently when something it needs is missing, including a current output
    // node to return to.
    if (!xsltContext || !contextElement || !contextElement->GetNode() || !xsltInstruction || !xsltContext->insert ||
        !outputElement || !outputElement->GetNode())
        return;
    xmlNode* saved = xsltContext->insert;
    // libxslt appends a template's output to the node in insert, so pointing it at outputElement
    // directs the result there. The former node has to be put back afterwards, or the rest of the
    // running transformation would write into this element too.
    xsltContext->insert = outputElement->GetNode();
    Velkor::CXsltExtensionHelper::CallNamedTemplate(xsltContext, contextElement->GetNode(), xsltInstruction,
                                                    templateName);
    xsltContext->insert = saved;
}
} // namespace ExtensionConversion

// ---- engine ----------------------------------------------------------------------------------

CExtensionOrmAttributeTransformation::CExtensionOrmAttributeTransformation(XString extension, XString output)
    : ExtensionConversion::CBase(*this), extensionName(extension),
      outputName(output.IsNullOrEmpty() ? extension : output)
{
}

// Behaviours run in the order they are added. The returned pointer shares the stored object, so
// rules can be added to it afterwards.
boost::shared_ptr<ExtensionConversion::CBehavior>
CExtensionOrmAttributeTransformation::AddBehavior(XString name, bool multipleOccurrences, bool allowEmpty)
{
    boost::shared_ptr<ExtensionConversion::CBehavior> behavior(
        new ExtensionConversion::CBehavior(*this, name, multipleOccurrences, allowEmpty));
    behaviors.push_back(behavior);
    return behavior;
}

void CExtensionOrmAttributeTransformation::ConvertFromExtensionToOrmAttributes(Velkor::XmlElement source,
                                                                               Velkor::XmlElement output,
                                                                               XString format)
{
    ExtensionConversion::stConversionContext context;
    context.format = format;
    context.sourceElement = source;
    context.currentElement = source;
    context.transformation = this;
    // An output that is already "orm-attributes" is used as it is, so several extensions can be
    // converted into one such element; otherwise a new one is added below the output.
    context.outputElement = output->GetName() == "orm-attributes" ? output : output->AddElement("orm-attributes");
    ConvertFromExtensionToOrmAttributes(context);
}

// The output is the element that receives the blocks directly. The source has to be the element
// that has "orm-attributes" as a child, since the search path starts there.
void CExtensionOrmAttributeTransformation::ConvertFromOrmAttributesToExtension(Velkor::XmlElement source,
                                                                               Velkor::XmlElement output,
                                                                               XString format)
{
    ExtensionConversion::stConversionContext context;
    context.format = format;
    context.sourceElement = source;
    context.currentElement = source;
    context.outputElement = output;
    context.transformation = this;
    ConvertFromOrmAttributesToExtension(context);
}

void CExtensionOrmAttributeTransformation::ConvertFromExtensionToOrmAttributes(
    ExtensionConversion::stConversionContext& context)
{
    Velkor::XmlElement extension = context.outputElement->AddElement("attribute");
    extension->SetAttribute("name", GetCorrectOrmPropertyName(extensionName).AsPCXSTR());
    // The behaviours all write below this extension's attribute, so it is set in the context
    // before they run.
    context.outputElement = extension;
    for (const boost::shared_ptr<ExtensionConversion::CBehavior>& behavior : behaviors)
        behavior->ConvertFromExtensionToOrmAttributes(context);
    // Tested after the last behaviour: an extension for which nothing was converted leaves no
    // empty attribute.
    if (!extension->HasAnyChildElement())
        extension->RemoveElement();
}

void CExtensionOrmAttributeTransformation::ConvertFromOrmAttributesToExtension(
    ExtensionConversion::stConversionContext& context)
{
    const XString xpath = GetExtensionXpath(OrmAttributes, XString(""), XString());
    // The list is fetched once, before the loop moves currentElement, because the relative path is
    // valid just from the element the caller passed.
    Velkor::XmlElementList found =
        context.currentElement->GetXPathAsElements(xpath.GetString(), Velkor::XmlNamespaceList2());
    if (!found)
        return;
    for (const Velkor::XmlElement& element : *found)
    {
        // The context is changed in place, so after the call it points to the last attribute
        // found. The output element stays the same for all of them.
        context.currentElement = element;
        for (const boost::shared_ptr<ExtensionConversion::CBehavior>& behavior : behaviors)
            behavior->ConvertFromOrmAttributesToExtension(context);
    }
}
} // namespace Logic
