/*
 * Holds a model as a flat list of items and finds them by uuid, by type with name, and by parent.
 * A snapshot is filled in one of two ways: by walking project XML from parent to child, or by
 * replaying a migration log from its first revision to its last. Both ways end in the same
 * indexes, which is what makes the two results comparable. The indexes store pointers into the
 * item list, so its elements must keep their addresses while it grows, and a change to an item's
 * parent or name must update the indexes too.
 */
#include "Logic/migrations/migrationSnapshot.h"

#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

namespace Logic
{
namespace Migrations
{
namespace
{
const char* const kName = "name";
// Elements with this tag never become items; their content is folded into the properties of the
// element that holds them.
const char* const kOrmAttributes = "orm-attributes";

// Creates an empty set for a parent not seen before, so callers can insert or erase without a
// test. Reading goes through GetChildItems, which adds nothing.
std::setEx<XString>& ChildrenOf(std::mapEx<XString, std::setEx<XString>>& children, const XString& parentUuid)
{
    return children[parentUuid];
}
} // namespace

CMigrationSnapshotItem::CMigrationSnapshotItem()
    : m_uuid(String::NullString()), m_parentUuid(String::NullString()), m_siblingUuid(String::NullString())
{
}

CMigrationSnapshotItem::CMigrationSnapshotItem(XString uuid, XString parentUuid, XString siblingUuid, XString type,
                                               const std::mapEx<XString, XString>& properties)
    : m_uuid(std::move(uuid)), m_parentUuid(std::move(parentUuid)), m_siblingUuid(std::move(siblingUuid)),
      m_type(std::move(type)), m_properties(properties)
{
}

// Takes over the state an Add item describes; its action and removed properties have no place in a
// snapshot.
CMigrationSnapshotItem::CMigrationSnapshotItem(const CMigrationLogItem& item)
    : m_uuid(item.m_uuid), m_parentUuid(item.m_parentUuid), m_siblingUuid(item.m_siblingUuid), m_type(item.m_type),
      m_properties(item.m_properties)
{
}

// An absent property reads as the null string, so an element without a name is indexed under its
// type and the null string.
XString CMigrationSnapshotItem::GetPropertyValue(const XString& name) const
{
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? String::NullString() : found->second;
}

void CMigrationSnapshotItem::RemoveProperty(const XString& name)
{
    m_properties.erase(name);
}

// Raises for an unknown uuid, so ask HasItemByUuid first when it may be missing. The reference
// points into the snapshot and is valid while the snapshot lives.
const CMigrationSnapshotItem& CMigrationSnapshot::GetItemByUuid(XUuid uuid) const
{
    const auto found = m_itemsByUuid.find(uuid);
    if (found == m_itemsByUuid.end())
        VK_THROW_EXCEPTION_MSG("Can't find item in snapshot with uuid [%s]", uuid);
    return *found->second;
}

bool CMigrationSnapshot::HasItemByUuid(XUuid uuid) const
{
    return m_itemsByUuid.count(uuid) != 0;
}

bool CMigrationSnapshot::HasItemByTypeName(XString type, XString name) const
{
    return m_itemsByTypeName.count(TTypeName(type, name)) != 0;
}

// Names needn't be unique within a type. If two entities each have a field "id", both map to the
// key ("field", "id") and the one indexed last is found.
const CMigrationSnapshotItem& CMigrationSnapshot::GetItemByTypeName(XString type, XString name) const
{
    const auto found = m_itemsByTypeName.find(TTypeName(type, name));
    if (found == m_itemsByTypeName.end())
        VK_THROW_EXCEPTION_MSG("Can't find item in snapshot with type [%s] and name [%s]", type, name);
    return *found->second;
}

const std::setEx<XString>& CMigrationSnapshot::GetChildItems(XUuid parentUuid) const
{
    const auto found = m_childrenByParentUuid.find(parentUuid);
    // An unknown or childless parent gives the shared empty set, so callers can loop over the
    // result without a test.
    return found == m_childrenByParentUuid.end() ? m_noChildren : found->second;
}

// The item must already be an element of m_items, because its address is stored. An existing entry
// for the same uuid or the same type and name is overwritten.
void CMigrationSnapshot::Index(CMigrationSnapshotItem& item, const XString& type, const XString& name,
                               const XString& parentUuid)
{
    m_itemsByUuid[item.m_uuid] = &item;
    m_itemsByTypeName[TTypeName(type, name)] = &item;
    ChildrenOf(m_childrenByParentUuid, parentUuid).insert(item.m_uuid);
}

void CMigrationSnapshot::AddSnapshotItem(const CMigrationSnapshotItem& item)
{
    m_items.push_back(item);
    // The copy in the list is indexed, not the argument, which may be gone after the call.
    CMigrationSnapshotItem& added = m_items.back();
    Index(added, added.m_type, added.GetPropertyValue(kName), added.m_parentUuid);
}

// Applies one log item to the state built so far. Add and Delete finish inside the switch; the
// other three actions share the code after it, which applies whatever parent, sibling and property
// changes the item carries.
void CMigrationSnapshot::AddLogItem(const CMigrationLogItem& logItem)
{
    const XString name = logItem.GetPropertyValue(kName);
    switch (logItem.m_action)
    {
    case MigrationAction::Add:
        m_items.emplace_back(logItem);
        Index(m_items.back(), logItem.m_type, name, logItem.m_parentUuid);
        return;
    case MigrationAction::Delete:
        // Only index entries are removed. The item stays in m_items, so pointers to it remain
        // valid.
        m_itemsByUuid.erase(logItem.m_uuid);
        ChildrenOf(m_childrenByParentUuid, logItem.m_parentUuid).erase(logItem.m_uuid);
        // Delete items carry no properties as a rule, so the entry under the element's own name
        // usually stays, still pointing to the deleted item.
        m_itemsByTypeName.erase(TTypeName(logItem.m_type, name));
        return;
    case MigrationAction::Update:
    case MigrationAction::Reparent:
    case MigrationAction::Reorder: break;
    default: VK_THROW_EXCEPTION_MSG("Unknown action type");
    }

    const auto found = m_itemsByUuid.find(logItem.m_uuid);
    // A change needs an earlier Add of the same uuid; replaying out of order, or changing an
    // element after its Delete, ends here.
    if (found == m_itemsByUuid.end())
        VK_THROW_EXCEPTION_MSG("Can't find snapshot item [%s]", logItem.m_uuid);
    CMigrationSnapshotItem& item = *found->second;
    // A differing parent counts as a move whatever the action, so even a plain Update has to carry
    // the element's current parent; the same goes for the sibling below. The old parent's set is
    // corrected before m_parentUuid is overwritten, since that field tells which set to take the
    // uuid from.
    if (!SameText(item.m_parentUuid, logItem.m_parentUuid))
    {
        ChildrenOf(m_childrenByParentUuid, item.m_parentUuid).erase(item.m_uuid);
        ChildrenOf(m_childrenByParentUuid, logItem.m_parentUuid).insert(item.m_uuid);
        item.m_parentUuid = logItem.m_parentUuid;
    }
    if (!SameText(item.m_siblingUuid, logItem.m_siblingUuid))
        item.m_siblingUuid = logItem.m_siblingUuid;
    // Tests whether the log item has a name, not what it is: an Update that leaves the name out
    // reads as the null string and must not rename the element.
    if (logItem.m_properties.count(kName) != 0)
    {
        // Read before the properties are merged below, which would overwrite the old name.
        // Renaming a field from "a" to "b" drops the ("field", "a") entry if it is this item's and
        // points ("field", "b") to it.
        const XString oldName = item.GetPropertyValue(kName);
        if (!SameText(oldName, name))
        {
            // The entry moves to the new name; an entry under the old name that belongs to
            // another item (two items of one name) stays with that item.
            const auto entry = m_itemsByTypeName.find(TTypeName(logItem.m_type, oldName));
            if (entry != m_itemsByTypeName.end() && entry->second == &item)
                m_itemsByTypeName.erase(entry);
            m_itemsByTypeName[TTypeName(logItem.m_type, name)] = &item;
        }
    }
    // Properties are merged, so those the log item doesn't mention keep their value. Removals come
    // last: a property both set and removed by one item ends up removed.
    for (const auto& property : logItem.m_properties)
        item.m_properties[property.first] = property.second;
    for (const XString& removed : logItem.m_removedProperties)
        item.RemoveProperty(removed);
}

XMigrationSnapshot CMigrationSnapshotFillerFromMarokaProject::FillFromFile(Velkor::CFilePath path)
{
    XmlSerialization::CProjectPreloader preloader(true, XmlSerialization::enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(path);
    return FillFromXml(preloader.m_document.GetRootElement());
}

XMigrationSnapshot CMigrationSnapshotFillerFromMarokaProject::FillFromXml(Velkor::XmlElement element)
{
    stXmlToModelVisitor visitor{std::make_shared<CMigrationSnapshot>()};
    // The starting element has no parent or sibling, so its item carries null strings for both.
    TraverseProjectXml(element, visitor, String::NullString(), String::NullString());
    return visitor.m_snapshot;
}

void CMigrationSnapshotFillerFromMarokaProject::TraverseProjectXml(Velkor::XmlElement element,
                                                                   stXmlToModelVisitor& visitor, XString parentUuid,
                                                                   XString siblingUuid) const
{
    const XString uuid = element->GetAttribute("uuid");
    // The element is added before its children are visited, so parents precede their children in
    // the item list.
    visitor.m_snapshot->AddSnapshotItem(
        CMigrationSnapshotItem(uuid, parentUuid, siblingUuid, element->GetName(), GetPropertiesFromElement(element)));
    // Sibling order is tracked among the fields of one element only.
    std::mapEx<XString, XString> lastUuidByTag;
    const Velkor::XmlElementList children = element->GetChildElements();
    for (const Velkor::XmlElement& child : *children)
    {
        const XString tag = child->GetName();
        XString sibling = String::NullString();
        // For fields f1, f2 and f3 the siblings are null, f1 and f2. An index standing between f1
        // and f2 changes nothing, because the last uuid is kept per tag. Other tags get a null
        // sibling, so their order makes no difference between snapshots.
        if (tag == "field")
        {
            const auto last = lastUuidByTag.find(tag);
            if (last != lastUuidByTag.end() && !last->second.IsNullOrEmpty())
                sibling = last->second;
        }
        if (tag != kOrmAttributes)
            TraverseProjectXml(child, visitor, uuid, sibling);
        // Set after the child's visit, so that a field is never recorded as its own sibling.
        lastUuidByTag[tag] = child->GetAttribute("uuid");
    }
}

std::mapEx<XString, XString>
CMigrationSnapshotFillerFromMarokaProject::GetPropertiesFromElement(Velkor::XmlElement element) const
{
    std::mapEx<XString, XString> properties;
    const Velkor::XmlAttributeList attributes = element->GetAttributes();
    for (const Velkor::XmlAttribute& attribute : *attributes)
    {
        const XString name = attribute->GetName();
        // The uuid is already the item's own field. The caption is left out, so changing it alone
        // gives no difference between snapshots.
        if (name != "uuid" && name != "caption")
            properties[name] = attribute->GetValue();
    }
    // Runs after the attributes, so a nested value whose path equals an attribute's name replaces
    // it.
    if (const Velkor::XmlElement ormAttributes = element->GetFirstChildElemenByTagName(kOrmAttributes))
        TraverseProjectXmlOrmAttributes(ormAttributes, Velkor::CFilePath(), properties);
    return properties;
}

// Flattens nested elements into properties keyed by the path of their names: "b" inside "a" gets a
// key made of both. The path is passed by value, so each branch extends its own copy and
// neighbours don't see each other's names.
void CMigrationSnapshotFillerFromMarokaProject::TraverseProjectXmlOrmAttributes(
    Velkor::XmlElement element, Velkor::CFilePath path, std::mapEx<XString, XString>& properties) const
{
    const XString name = element->GetAttribute(kName);
    path.AppendFilePath(name, true);
    if (!name.IsNullOrEmpty())
    {
        const XString text = element->GetInnerContent();
        // An element with empty content adds no property, so an emptied value and a missing one
        // look the same in a snapshot.
        if (!text.IsNullOrEmpty())
            properties[path.GetPathInUniversalFormat()] = text;
    }
    const Velkor::XmlElementList children = element->GetChildElements();
    for (const Velkor::XmlElement& child : *children)
        if (child->GetName() != kOrmAttributes)
            TraverseProjectXmlOrmAttributes(child, path, properties);
}

XMigrationSnapshot CMigrationSnapshotFillerFromMigrationLog::FillFromLog(CMigrationLog& log)
{
    XMigrationSnapshot snapshot = std::make_shared<CMigrationSnapshot>();
    // Order matters, as later items build on earlier ones: an Add with the name "a" followed by an
    // Update to "b" leaves one item named "b", while the reverse order would raise.
    for (const CMigrationLogRevision& revision : log)
        for (const CMigrationLogItem& item : revision.m_items)
            snapshot->AddLogItem(item);
    return snapshot;
}
} // namespace Migrations
} // namespace Logic
