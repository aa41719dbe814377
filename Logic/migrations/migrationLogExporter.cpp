// The verbose export of a change log: revisions and their change elements with changed, removed
// and unchanged properties and previous values, children nested under their parents' change
// elements, and around each change its context (parent chain, sibling, the children of an
// update, the entities a relation refers to), rebuilt by replaying the log into a snapshot.

#include "Logic/migrations/migrationLogExporter.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

using Velkor::XmlElement;

namespace Logic
{
namespace Migrations
{
namespace
{
constexpr const char* kRevisionDateFormat = "%Y-%m-%d %H:%M:%S%F";

XString ActionName(MigrationAction action)
{
    return TMigrationActionMetaData::Translate(action);
}

void SetText(const XmlElement& element, const char* name, const XString& value)
{
    element->SetAttribute(name, value.GetString());
}

// The cast makes the argument match %lu on platforms where size_t is another type than unsigned
// long.
XString Decimal(size_t value)
{
    XString text;
    text.Format("%lu", static_cast<unsigned long>(value));
    return text;
}

// True when the node is the element or lies below it.
bool IsWithin(const XmlElement& node, const XmlElement& element)
{
    // Walks up the parent links of the libxml tree, starting at the node itself, so an element
    // counts as lying within itself.
    for (xmlNode* up = node->GetNode(); up; up = up->parent)
        if (up == element->GetNode())
            return true;
    return false;
}

// The value the item gives the property, else the previous state's, else null.
XString CurrentValue(const CMigrationLogItem& item, const CMigrationSnapshotItem* previous, const XString& name)
{
    // Looks the name up instead of testing the value for null, so a property the item sets to null
    // still hides the previous state's value.
    if (item.m_properties.find(name) != item.m_properties.end())
        return item.GetPropertyValue(name);
    return previous ? previous->GetPropertyValue(name) : String::NullString();
}
} // namespace

// By default nothing is filtered by revision or module, revisions that are not exportable are left
// out, elements that end up empty are removed, and an earlier child needs its parent's action to
// be nested.
stExportFilters::stExportFilters()
    : m_revisionUuid(String::NullString()), m_moduleUuid(String::NullString()), m_keepEmptyElements(false),
      m_includeNonExportable(false),
      m_groupChildrenBySameActionOnly(true), m_topLevelTypes{XString("entity"), XString("association"),
                                                             XString("many-to-many"), XString("association-collection")}
{
}

// The document is complete in memory before the file is written, and a failed save throws. Unlike
// ExportToXml, this keeps the "migrations" root even when no revision was written, since a
// document needs its root.
void CMigrationLogExporter::ExportToFile(const CMigrationLog& log, const Velkor::CFilePath& path,
                                         const stExportFilters& filters) const
{
    Velkor::CXmlManipulator document;
    document.NewDocument("migrations", Velkor::XmlNamespace());
    FillRevisionFromLog(log, document.GetRootElement(), filters);
    if (!document.SaveToFile(path))
        VK_THROW_EXCEPTION_MSG("Can't write migration export [%ts]", path);
}

XString CMigrationLogExporter::ExportToString(const CMigrationLog& log, const stExportFilters& filters) const
{
    Velkor::CXmlManipulator document;
    document.NewDocument("migrations", Velkor::XmlNamespace());
    FillRevisionFromLog(log, document.GetRootElement(), filters);
    return document.SaveToBuffer(false);
}

XmlElement CMigrationLogExporter::ExportToXml(const CMigrationLog& log, const XmlElement& parent,
                                              const stExportFilters& filters) const
{
    XmlElement migrations = parent->AddElement("migrations");
    FillRevisionFromLog(log, migrations, filters);
    // The caller's tree gets no empty "migrations" element when the filters let no revision
    // through, unless empty elements are wanted.
    if (!filters.m_keepEmptyElements && !migrations->HasAnyChildElement())
        migrations->RemoveElement();
    return migrations;
}

void CMigrationLogExporter::FillRevisionFromLog(const CMigrationLog& log, const XmlElement& migrations,
                                                const stExportFilters& filters) const
{
    // One snapshot accompanies the whole loop and holds the model as it stood before the revision
    // at hand. Revisions must therefore be visited in log order, oldest first.
    CMigrationSnapshot replay;
    for (const CMigrationLogRevision& revision : log)
    {
        const bool chosen = filters.m_revisionUuid.IsNullOrEmpty() || filters.m_revisionUuid == revision.m_uuid;
        // Both tests must pass: a revision picked by its uuid is still skipped when it is not
        // exportable, unless the filter includes such revisions.
        if (!chosen || !(filters.m_includeNonExportable || revision.m_exportable))
        {
            // A skipped revision is still replayed. Without this, previous values, parents and
            // children shown for later revisions would miss its changes.
            for (const CMigrationLogItem& item : revision.m_items)
                replay.AddLogItem(item);
            continue;
        }
        XmlElement element = migrations->AddElement("revision");
        // The short form is the same uuid without dashes: "12ab-34cd" becomes "12ab34cd".
        XString shortUuid = revision.m_uuid;
        shortUuid.Replace("-", "");
        SetText(element, "uuid", revision.m_uuid);
        SetText(element, "short-uuid", shortUuid);
        SetText(element, "date", revision.m_time.ToString(kRevisionDateFormat));
        element->SetAttribute("exportable", revision.m_exportable ? "true" : "false");
        // This call replays the revision's items itself, so they must not be added to the snapshot
        // again here.
        FillRevisionItemsFromLog(revision, element, replay, filters);
        // A revision can end up empty because it has no items or because the module filter
        // rejected all of them.
        if (!filters.m_keepEmptyElements && !element->HasAnyChildElement())
            element->RemoveElement();
    }
}

// Works in two passes. The first writes a change element for each chosen item and nests children
// under parents, comparing properties with the state before the revision. The second adds the
// context and replays the items one by one. The context has to wait for the nesting, because the
// place of an element decides whether it needs a parent chain and which children are already
// there.
void CMigrationLogExporter::FillRevisionItemsFromLog(const CMigrationLogRevision& revision,
                                                     const XmlElement& revisionElement, CMigrationSnapshot& replay,
                                                     const stExportFilters& filters) const
{
    struct stWritten
    {
        XmlElement element;
        MigrationAction action;
    };
    // Finds the change element of an uuid, together with its action, for nesting and for the
    // second pass.
    std::map<XString, stWritten> written;
    // Remembers children under their parent's uuid, so that a parent whose change comes later in
    // the revision can still collect them.
    std::map<XString, std::vector<XString>> childrenByParent;

    size_t order = 0;
    for (const CMigrationLogItem& item : revision.m_items)
    {
        // Counted before the module filter, so the number is the item's place in the whole
        // revision: if the first two items belong to another module, the third is written with
        // order 3.
        ++order;
        if (!filters.m_moduleUuid.IsNullOrEmpty() && filters.m_moduleUuid != item.m_module)
            continue;
        XmlElement element = revisionElement->AddElement("element");
        SetText(element, "action", ActionName(item.m_action));
        SetText(element, "uuid", item.m_uuid);
        SetText(element, "type", item.m_type);
        SetText(element, "order", Decimal(order));
        if (!item.m_parentUuid.IsNullOrEmpty())
            SetText(element, "parent-uuid", item.m_parentUuid);
        if (!item.m_siblingUuid.IsNullOrEmpty())
            SetText(element, "sibling-uuid", item.m_siblingUuid);
        // The snapshot has not seen any item of this revision yet, so previous values are those
        // from before the revision.
        FillLogItemProperties(item, replay, element);
        written[item.m_uuid] = stWritten{element, item.m_action};
        childrenByParent[item.m_parentUuid].push_back(item.m_uuid);

        // Items without a uuid or parent link to nothing; an element never moves into itself.
        if (filters.m_topLevelTypes.count(item.m_type) == 0 && !item.m_parentUuid.IsNullOrEmpty())
        {
            // Handles a parent whose change was written earlier in this revision. In this
            // direction the actions must match whatever the filter says; an added field goes below
            // its added entity, but not below an updated one.
            auto parent = written.find(item.m_parentUuid);
            if (parent != written.end() && parent->second.action == item.m_action &&
                !IsWithin(parent->second.element, element))
                element->MoveToAnotherParent(parent->second.element);
        }
        if (item.m_uuid.IsNullOrEmpty())
            continue;
        // Handles the opposite order, where children were written before this parent. Indexing the
        // map gives an empty list when there are none.
        const std::vector<XString> children = childrenByParent[item.m_uuid];
        for (const XString& child : children)
        {
            const stWritten& earlier = written[child];
            // With the filter flag off, an earlier child is nested even if its action differs from
            // the parent's.
            if (earlier.action != item.m_action && filters.m_groupChildrenBySameActionOnly)
                continue;
            // Keeps the tree free of cycles. If A names B as parent and B names A, B was just
            // nested under A, so A must not be moved below B in turn.
            if (!IsWithin(element, earlier.element))
                earlier.element->MoveToAnotherParent(element);
        }
    }

    // Goes through all items, including those the module filter left out: these have no change
    // element but must still reach the snapshot.
    for (const CMigrationLogItem& item : revision.m_items)
    {
        auto found = written.find(item.m_uuid);
        if (found != written.end())
        {
            const XmlElement& element = found->second.element;
            // A nested element shows its parent by its position, so the chain of ancestors is
            // written just for elements directly below the revision.
            if (element->GetParent()->GetName() == "revision")
                FillParentIfExists(item.m_parentUuid, replay, element);
            FillSiblingsIfExists(item.m_siblingUuid, replay, element);
            // An update shows the children the element has at this point of the replay; other
            // actions get no such list.
            if (item.m_action == MigrationAction::Update)
                FillChildrensIfExists(item.m_uuid, replay, element);
            FillReferredItemsBasedOnType(item, replay, element);
        }
        // Comes after the context is written, so an item sees the model before its own change but
        // with the earlier items of the revision applied. An entity added by item 1 can thus be
        // found as the parent of item 2.
        replay.AddLogItem(item);
    }
}

// Writes three groups in turn: properties the item sets, properties it removes, and those of the
// previous state that it names in neither way. The set of handled names keeps the last group from
// repeating the first two.
void CMigrationLogExporter::FillLogItemProperties(const CMigrationLogItem& item, const CMigrationSnapshot& replay,
                                                  const XmlElement& element) const
{
    // An empty state stands in for the previous one of an added element. It must outlive the
    // reference below, which binds to it without a copy.
    const CMigrationSnapshotItem none;
    const CMigrationSnapshotItem& previous =
        item.m_action == MigrationAction::Add ? none : replay.GetItemByUuid(item.m_uuid);
    std::set<XString> named;
    for (const auto& property : item.m_properties)
    {
        XmlElement child = element->AddElement("property");
        SetText(child, "name", property.first);
        SetText(child, "value", property.second);
        if (item.m_action == MigrationAction::Add)
            child->SetAttribute("action", "add");
        else if (item.m_action == MigrationAction::Update)
        {
            // An earlier value that is null or empty counts as absent. If "length" was "10" and
            // becomes "20", the result is action "update" with previous-value "10"; if it was
            // empty, the action is "add" and no previous value is written.
            const XString before = previous.GetPropertyValue(property.first);
            if (before.IsNullOrEmpty())
                child->SetAttribute("action", "add");
            else
            {
                child->SetAttribute("action", "update");
                SetText(child, "previous-value", before);
            }
        }
        named.insert(property.first);
    }
    // A removed property has no new value, so the snapshot's value is written as previous-value.
    for (const XString& name : item.m_removedProperties)
    {
        XmlElement child = element->AddElement("property");
        SetText(child, "name", name);
        SetText(child, "previous-value", previous.GetPropertyValue(name));
        child->SetAttribute("action", "delete");
        named.insert(name);
    }
    // For an add the previous state is empty and nothing follows here. For a delete that carries
    // no properties of its own, the whole last known state is listed as unchanged.
    for (const auto& property : previous.m_properties)
    {
        if (named.count(property.first) != 0)
            continue;
        XmlElement child = element->AddElement("property");
        SetText(child, "name", property.first);
        SetText(child, "value", property.second);
        child->SetAttribute("action", "unchanged");
    }
}

void CMigrationLogExporter::FillParentIfExists(const XString& uuid, const CMigrationSnapshot& replay,
                                               const XmlElement& element) const
{
    // A damaged log may link parents in a circle: each ancestor is written once.
    std::set<XString> seen;
    // The chain starts at the parent the item names and goes on with the parents stored in the
    // snapshot, up to an element without a parent.
    XString current = uuid;
    XmlElement under = element;
    while (!current.IsNullOrEmpty() && seen.insert(current).second)
    {
        // Each ancestor is nested in the one before it: a field gets its entity as "parent", and
        // that element holds the entity's own parent.
        under = FillSnapshotItemToOutputXml(current, "parent", replay, under, FindRequired);
        current = replay.GetItemByUuid(current).m_parentUuid;
    }
}

void CMigrationLogExporter::FillSiblingsIfExists(const XString& uuid, const CMigrationSnapshot& replay,
                                                 const XmlElement& element) const
{
    // A sibling unknown to the snapshot is left out, while parents and children are looked up as
    // required.
    if (!uuid.IsNullOrEmpty())
        FillSnapshotItemToOutputXml(uuid, "sibling", replay, element, FindIfExists);
}

void CMigrationLogExporter::FillChildrensIfExists(const XString& uuid, const CMigrationSnapshot& replay,
                                                  const XmlElement& element) const
{
    // Children are written under the tag "element", the same as change elements. A child whose
    // change is already nested here is therefore found by its uuid and not written twice.
    for (const XString& child : replay.GetChildItems(uuid))
        FillSnapshotItemToOutputXml(child, "element", replay, element, FindRequired);
}

void CMigrationLogExporter::FillReferredItemsBasedOnType(const CMigrationLogItem& item,
                                                         const CMigrationSnapshot& replay,
                                                         const XmlElement& element) const
{
    // An added element has no earlier state, so its references come from the item alone. For other
    // actions, a reference the item does not mention is taken from the snapshot.
    const CMigrationSnapshotItem* previous =
        item.m_action == MigrationAction::Add ? nullptr : &replay.GetItemByUuid(item.m_uuid);
    if (item.m_type == "association")
    {
        // The "from" side is looked up in the snapshot as required, whereas the "to" side may name
        // an entity the log doesn't contain.
        const CMigrationSnapshotItem& from = replay.GetItemByTypeName("entity", CurrentValue(item, previous, "from"));
        FillSnapshotItemToOutputXml(from.m_uuid, "entity-from", replay, element, FindRequired);
        FillSnapshotItemWithExternalFallbackToOutputXml("entity", CurrentValue(item, previous, "to"), "entity-to",
                                                        replay, element);
    }
    else if (item.m_type == "many-to-many")
        FillSnapshotItemWithExternalFallbackToOutputXml("entity", CurrentValue(item, previous, "mn-entity"),
                                                        "mn-entity", replay, element);
    else if (item.m_type == "many-to-many-entity")
        FillSnapshotItemWithExternalFallbackToOutputXml("entity", CurrentValue(item, previous, "name"), "entity-ref",
                                                        replay, element);
}

XmlElement CMigrationLogExporter::FillSnapshotItemToOutputXml(const XString& uuid, const XString& tag,
                                                              const CMigrationSnapshot& replay,
                                                              const XmlElement& element, EnmFindItem mode) const
{
    // Reuses a direct child with the same tag and uuid, which makes repeated calls for one context
    // item harmless and gives the parent chain an element to continue from.
    Velkor::XmlElementList children = element->GetChildElementsByTagName(tag.GetString());
    for (const XmlElement& child : *children)
        if (child->GetAttribute("uuid") == uuid)
            return child;
    // In this mode an unknown uuid gives an empty handle and leaves the document unchanged.
    if (mode == FindIfExists && !replay.HasItemByUuid(uuid))
        return XmlElement();
    const CMigrationSnapshotItem& item = replay.GetItemByUuid(uuid);
    XmlElement written = element->AddElement(tag.GetString());
    SetText(written, "uuid", item.m_uuid);
    SetText(written, "parent-uuid", item.m_parentUuid);
    SetText(written, "type", item.m_type);
    for (const auto& property : item.m_properties)
    {
        XmlElement child = written->AddElement("property");
        SetText(child, "name", property.first);
        SetText(child, "value", property.second);
    }
    return written;
}

// An entity in the snapshot is written with its uuid and all its properties. For any other name a
// reduced element is written, built from the name alone; the first parameter has no effect.
XmlElement CMigrationLogExporter::FillSnapshotItemWithExternalFallbackToOutputXml(const XString&, const XString& name,
                                                                                  const XString& tag,
                                                                                  const CMigrationSnapshot& replay,
                                                                                  const XmlElement& element) const
{
    // Every caller refers to entities.
    if (replay.HasItemByTypeName("entity", name))
        return FillSnapshotItemToOutputXml(replay.GetItemByTypeName("entity", name).m_uuid, tag, replay, element,
                                           FindRequired);
    return FillExternalItemToOutputXml("entity", name, tag, element);
}

XmlElement CMigrationLogExporter::FillExternalItemToOutputXml(const XString& type, const XString& name,
                                                              const XString& tag, const XmlElement& element) const
{
    XmlElement written = element->AddElement(tag.GetString());
    SetText(written, "type", type);
    // Split at the last backslash: no namespace value when the name has none.
    const std::string text = name.IsNull() ? std::string() : std::string(name.GetString());
    // A null name has become empty text by now, because std::string can't be built from a null
    // pointer. No backslash is found in it, so it gets no namespace.
    const size_t last = text.rfind('\\');
    auto property = [&](const char* propertyName, const XString& value) {
        XmlElement child = written->AddElement("property");
        child->SetAttribute("name", propertyName);
        SetText(child, "value", value);
    };
    property("name", name);
    // For "App\Model\User" the namespace is "App\Model" and the local name "User"; for plain
    // "User" the namespace is null and the local name is the whole name.
    property("namespace", last == std::string::npos ? String::NullString() : XString(text.substr(0, last).c_str()));
    property("local-name", last == std::string::npos ? name : XString(text.substr(last + 1).c_str()));
    return written;
}
} // namespace Migrations
} // namespace Logic
