/*
 * Turns an orm-attributes element into a tree of attributes registered with the entity manager.
 * LoadAttribute creates the root and AppendAttribute takes an existing one; both then walk the
 * child elements recursively. For each element the type is found by name below the parent's type,
 * the node is created or reused, its key and content are set, and its own children follow. The
 * ordered-key counter is shared by the whole walk and by later calls on the same loader. Malformed
 * input throws, and nodes persisted up to then are not withdrawn here.
 */
#include "Logic/ormAttributes/ormAttributeXml/zurnAttributeLoader.h"

#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "Logic/ormAttributes/ormAttributeKeyOrder.h"
#include "Logic/ormAttributes/ormAttributeManipulator.h"
#include "Logic/ormAttributes/ormAttributeScalarHelper.h"
#include "Logic/xmlSerialization/xmlSerializationUtils.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <cstring>

namespace XmlSerialization
{
namespace
{
const char* const s_rootTag = "orm-attributes";
const char* const s_attributeTag = "attribute";

// A null text matches nothing, which also keeps strcmp from getting a null pointer.
bool SameText(const XString& text, const char* expected)
{
    return !text.IsNull() && std::strcmp(text.GetString(), expected) == 0;
}
} // namespace

CZurnAttributeLoader::CZurnAttributeLoader(Velkor::Orm::IOrmEntityManager& entityManager, bool createMissingTypes)
    : m_entityManager(entityManager), m_nOrderedKeyCounter(0), m_bCreateMissingTypes(createMissingTypes)
{
}

// The checks come before anything is created, so a wrong tag or a missing type leaves the entity
// manager untouched.
OrmModel::XAttribute CZurnAttributeLoader::LoadAttribute(OrmModel::XAttributeType rootType, Velkor::XmlElement element)
{
    if (!SameText(element->GetName(), s_rootTag))
        VK_THROW_EXCEPTION_MSG(
            "Unknown root attribute tag. Error while loading attribute. Required tag is [%ts] but [%ts] was found",
            XString(s_rootTag), element->GetName());
    if (rootType.IsEmpty())
        VK_THROW_EXCEPTION_MSG(
            "Missing root attribute type. Can't load attributes withou specified root attribute type");

    OrmModel::XAttribute root(new OrmModel::CAttribute());
    root->SetAttributeType(rootType);
    // The project is reached through the configuration that owns the type; without a configuration
    // the root stays without a project.
    OrmModel::XProjectCfg cfg = rootType->GetOwnerProjectCfg(false);
    if (!cfg.IsEmpty())
        root->SetOwnerProject(cfg->GetOwnerProject(false));
    m_entityManager.Persist(root.GetPtr());
    LoadAttributeChilds(root, element);
    return root;
}

// The root is neither persisted nor given a type here, so it must already have both. If the same
// loader is used again, ordered keys go on from the last one.
OrmModel::XAttribute CZurnAttributeLoader::AppendAttribute(OrmModel::XAttribute root, Velkor::XmlElement element)
{
    if (!SameText(element->GetName(), s_rootTag))
        VK_THROW_EXCEPTION_MSG(
            "Unknown root attribute tag. Error while loading attribute. Required tag is [%ts] but [%ts] was found",
            XString(s_rootTag), element->GetName());
    LoadAttributeChilds(root, element);
    return root;
}

void CZurnAttributeLoader::LoadAttributeChilds(OrmModel::XAttribute parent, Velkor::XmlElement element)
{
    Velkor::XmlElementList children = element->GetChildElements();
    for (Velkor::XmlElement& child : *children)
    {
        if (!SameText(child->GetName(), s_attributeTag))
            VK_THROW_EXCEPTION_MSG(
                "Unknown element tag. Error while loading attribute. Required tag is [%ts] but [%ts] was found",
                XString(s_attributeTag), child->GetName());
        // The node must exist with parent and type before its content is read, as both types
        // decide how key and text are treated. Text and child elements do not compete: an element
        // with child elements gives no content, and one in a short form has none to recurse into.
        OrmModel::XAttribute attribute = PrepareAttributeByTypeName(child->GetAttribute("name"), parent);
        LoadAttributeContentFromElement(attribute, child);
        LoadAttributeChilds(attribute, child);
    }
}

OrmModel::XAttribute CZurnAttributeLoader::PrepareAttributeByTypeName(XString name, OrmModel::XAttribute parent)
{
    OrmModel::CAttributeTypeRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetAttributeTypeRepository();
    OrmModel::XAttributeType parentType = parent->GetAttributeType(false);
    const Logic::COrmAttributeDataType parentDataType = parentType->GetAttributeTypeTranslated();

    // Only a container of scalars may leave out the name, since its items go by "value". In a
    // group, a struct or a container of structs the name chooses the child type, so it is
    // required.
    if (name.IsNull())
    {
        if (parentDataType.IsContainerClass() && parentDataType.IsScalarType())
            name = "value";
        else
            VK_THROW_EXCEPTION_MSG("Missing attribute name. While loading attribute [%ts], there is missing attribute "
                                   "[name] in child element",
                                   parentType->GetName());
    }

    // Creating a type may also change the parent's: a single value that gets a child becomes a
    // struct. The parent's data type was read before this step, so the test below still goes by
    // the old class.
    OrmModel::XAttributeType childType = m_bCreateMissingTypes ? repository.FindOrCreateCorrectChild(parentType, name)
                                                               : repository.FindCorrectChild(parentType, name);
    if (childType.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Unknown attribute type [%ts/%ts]", parentType->GetAttributeFullPath(), name);

    if (parentDataType.IsGroupClass() || parentDataType.IsStructClass())
    {
        // A group or struct holds one attribute per child type: a repeated element fills it again.
        OrmModel::XAttribute existing =
            Logic::COrmAttributeManipulator::FindChildAttributeByTypeCachedVersion(m_entityManager, parent, childType);
        if (!existing.IsEmpty())
            return existing;
    }
    // Reached by container items, which may share one type and so get a node each, and by the
    // first use of a type in a group or struct.
    return NewAttribute(parent, childType);
}

OrmModel::XAttribute CZurnAttributeLoader::NewAttribute(OrmModel::XAttribute parent, OrmModel::XAttributeType type)
{
    OrmModel::XAttribute attribute(new OrmModel::CAttribute());
    attribute->SetParentAttribute(parent);
    attribute->SetAttributeType(type);
    m_entityManager.Persist(attribute.GetPtr());
    return attribute;
}

// Needs a parent with a type, so it is not for the root. Sets the key first, then the value or the
// items made from a short form. The result is always true; failure is an exception.
bool CZurnAttributeLoader::LoadAttributeContentFromElement(OrmModel::XAttribute attribute, Velkor::XmlElement element)
{
    OrmModel::XAttributeType type = attribute->GetAttributeType(false);
    const Logic::COrmAttributeDataType dataType = type->GetAttributeTypeTranslated();
    const Logic::COrmAttributeDataType parentDataType =
        attribute->GetParentAttribute(false)->GetAttributeType(false)->GetAttributeTypeTranslated();

    // The parent's class decides about the key. An indexed parent takes it from the XML, an
    // ordered one numbers its items and ignores a key given there, and elsewhere a key is ignored.
    if (parentDataType.IsContainerClassIndexed())
    {
        const XString key = element->GetAttribute("key");
        if (!key.IsNull())
            attribute->SetKey(key);
    }
    // Counting on across containers gives a second list 003 as its first key after three items in
    // the first.
    if (parentDataType.IsContainerClassOrdered())
        attribute->SetKey(Logic::COrmAttributeKeyOrder::OrderedKey(m_nOrderedKeyCounter++));

    XString content = String::NullString();
    // The value attribute wins over the text, even when it is empty.
    if (!element->HasAnyChildElement())
        content = element->HasAttribute("value") ? element->GetAttribute("value") : element->GetInnerContent();
    // Nothing is cleared: if a repeated struct element has an empty strategy, the AUTO set by the
    // first one remains.
    if (content.IsNull() || content.IsEmpty())
        return true;

    // A scalar stores the text as it is. A container of structs reads it as names, a container of
    // scalars as a list of values. What is left, a group or a struct, may not have text, and even
    // a single blank is refused.
    if (dataType.IsScalarClass())
        attribute->SetValue(content);
    else if (dataType.IsContainerClass() && !dataType.IsScalarType())
        ConvertChildStringToAttributes(attribute, content);
    else if (dataType.IsContainerClass())
        ConvertChildStringToScalarContainerString(type, attribute, content);
    else
        VK_THROW_EXCEPTION(Velkor::CException()
                           << Velkor::exception_formatted_message(
                                  "Invalid attribute data. Attribute type [%ts] of type [%ts] has inner content [%ts], "
                                  "but shouldn't have.",
                                  type->GetAttributeFullPath(), dataType.GetTypeAsString(), content)
                           << Velkor::exception_formatted_trace_data(
                                  CXmlSerializationUtils::GetXmlElementPathIdentification(element)));
    return true;
}

// Creates one child for each name in the brackets. For "[owning,inverse]" the inside has its comma
// at 6, so the first name is characters 0 to 5 and the next search starts at 7. Names are not
// trimmed: "[a, b]" asks for a type whose name begins with a blank.
void CZurnAttributeLoader::ConvertChildStringToAttributes(OrmModel::XAttribute attribute, XString text)
{
    if (text.IsNull() || text.IsEmpty())
        return;
    const char* chars = text.GetString();
    const size_t length = std::strlen(chars);
    if (length < 2 || chars[0] != '[' || chars[length - 1] != ']')
        VK_THROW_EXCEPTION_MSG("Invalid attribute data. Unknown child string [%ts]", text);
    const std::string inside(chars + 1, length - 2);
    // Without this return "[]" would ask for one child with an empty name.
    if (inside.empty())
        return;
    size_t start = 0;
    for (;;)
    {
        const size_t comma = inside.find(',', start);
        const std::string item = inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        PrepareAttributeByTypeName(XString(item.c_str()), attribute);
        // Tested after the item is handled, so the last name, which has no comma behind it, is not
        // lost.
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

void CZurnAttributeLoader::ConvertChildStringToScalarContainerString(OrmModel::XAttributeType containerType,
                                                                     OrmModel::XAttribute attribute, XString text)
{
    OrmModel::XAttributeTypeArray itemTypes = containerType->GetChildAttributeTypes(false);
    if (itemTypes->IsEmpty())
        VK_THROW_EXCEPTION_MSG(
            "Can't convert string to list of child attributes, because attribte doesn't have defined any child");
    // All items get the container's first child type; the text has no way to name another.
    OrmModel::XAttributeType itemType;
    itemType.Attach(*itemTypes->begin());

    const Logic::COrmAttributeDataType dataType = containerType->GetAttributeTypeTranslated();
    // Indexed items bring their own key: "[x:1],[y:2],z" gives x with 1, y with 2, and a third
    // item whose key and value are both null.
    if (dataType.IsContainerClassIndexed())
    {
        Logic::COrmAttributeScalarHelper::TlistIndexedItems items;
        Logic::COrmAttributeScalarHelper::ParseListOfScalarIndexedItems(text, items);
        for (const auto& item : items)
        {
            OrmModel::XAttribute created = NewAttribute(attribute, itemType);
            created->SetKey(item.first);
            created->SetValue(item.second);
        }
        return;
    }
    Logic::COrmAttributeScalarHelper::TlistItems items;
    Logic::COrmAttributeScalarHelper::ParseListOfScalarItems(text, items);
    // No key is set here, not even for an ordered container, and the counter does not move. Quotes
    // protect a comma, so "a,'b,c',d" makes three items.
    for (const XString& item : items)
        NewAttribute(attribute, itemType)->SetValue(item);
}

// The elements are collected before the first one moves, so the loop does not depend on the
// children of the source as they change. The result is true even if there was nothing to move.
bool CZurnAttributeLoader::MergeTwoOrmAttributesIfExists(Velkor::XmlElement& target, Velkor::XmlElement& source)
{
    Velkor::XmlElementList moved = source->GetChildElementsByTagName(s_rootTag);
    for (Velkor::XmlElement& element : *moved)
        element->MoveToAnotherParent(target);
    return true;
}
} // namespace XmlSerialization
