/*
 * Computes the change items that turn one snapshot into another, in an order set by type
 * priorities. Compare walks the item lists of both snapshots and matches items through the uuid
 * indexes: uuids found just in the old one become deletions, those in both become updates or
 * moves, and those just in the new one become additions. stMigrationItemGroups gathers the items
 * by kind and type, and AppendInOrder then empties these groups into the result. Both snapshots
 * are left unchanged.
 */
#include "Logic/migrations/migrationSnapshotComparer.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <algorithm>

namespace Logic
{
namespace Migrations
{
namespace
{
// Moves the whole group of one type to the end of result and drops its entry, so what is left in
// groups afterwards has no priority. A type without a group, or listed a second time, adds
// nothing.
void TakeGroup(stMigrationItemGroups::TGroups& groups, const XString& type, TlstMigrationLogItems& result)
{
    const auto found = groups.find(type);
    if (found == groups.end())
        return;
    result.splice(result.end(), found->second);
    groups.erase(found);
}
} // namespace

void stMigrationItemGroups::Add(const CMigrationLogItem& item)
{
    switch (item.m_action)
    {
    case MigrationAction::Add:
    case MigrationAction::Update: m_addedOrUpdated[item.m_type].push_back(item); break;
    case MigrationAction::Delete: m_removed[item.m_type].push_back(item); break;
    case MigrationAction::Reparent:
    case MigrationAction::Reorder: m_moved[item.m_type].push_back(item); break;
    }
}

void stMigrationItemGroups::AppendInOrder(TlstMigrationLogItems& result, const vkListString& priorities,
                                          const char* warningFormat)
{
    // Walking the priorities backwards removes children first: with module, entity, field the
    // removals come out as field, entity, module, while additions run module, entity, field.
    for (auto type = priorities.rbegin(); type != priorities.rend(); ++type)
        TakeGroup(m_removed, *type, result);
    for (const XString& type : priorities)
        TakeGroup(m_addedOrUpdated, type, result);
    for (const XString& type : priorities)
        TakeGroup(m_moved, type, result);
    // The types with a priority were erased above, so each group met here lacks one; it is still
    // appended, because dropping it would lose changes.
    for (TGroups* groups : {&m_removed, &m_addedOrUpdated, &m_moved})
    {
        for (auto& group : *groups)
        {
            VK_TRACE(Velkor::MessageCenter::g_channelMessage, warningFormat, group.first);
            result.splice(result.end(), group.second);
        }
        groups->clear();
    }
}

TlstMigrationLogItems CMigrationSnapshotComparer::Compare(CMigrationSnapshot& oldSnapshot,
                                                          CMigrationSnapshot& newSnapshot,
                                                          const vkListString& priorities)
{
    const auto& oldIndex = oldSnapshot.m_itemsByUuid;
    const auto& newIndex = newSnapshot.m_itemsByUuid;
    stMigrationItemGroups groups;
    // Items deleted earlier in the old snapshot's log are no longer indexed and take no part.
    for (const CMigrationSnapshotItem& item : oldSnapshot.m_items)
    {
        const auto old = oldIndex.find(item.m_uuid);
        // The list may hold several entries for one uuid, for example after a delete and a new
        // add; the pointer comparison lets through just the entry the index names.
        if (old == oldIndex.end() || old->second != &item || newIndex.count(item.m_uuid) != 0)
            continue;
        groups.Add(CreateMigrationRemoveItem(item));
    }
    for (const CMigrationSnapshotItem& item : oldSnapshot.m_items)
    {
        const auto old = oldIndex.find(item.m_uuid);
        const auto current = newIndex.find(item.m_uuid);
        if (old == oldIndex.end() || old->second != &item || current == newIndex.end())
            continue;
        const CMigrationLogItem update = CreateMigrationUpdateItem(item, *current->second);
        // An update without property changes means the item needs no change and is dropped;
        // reparent and reorder carry no properties either, so the action is tested first.
        if (update.m_action != MigrationAction::Update || !update.m_properties.empty() ||
            !update.m_removedProperties.empty())
            groups.Add(update);
    }
    for (const CMigrationSnapshotItem& item : newSnapshot.m_items)
    {
        const auto current = newIndex.find(item.m_uuid);
        if (current == newIndex.end() || current->second != &item || oldIndex.count(item.m_uuid) != 0)
            continue;
        groups.Add(CreateMigrationAddItem(item));
    }
    TlstMigrationLogItems result;
    groups.AppendInOrder(result, priorities,
                         "#WARNING: CMigrationSnapshotComparer::Compare, found item group without defined priority "
                         "[%s]\n");
    return result;
}

CMigrationLogItem CMigrationSnapshotComparer::CreateMigrationRemoveItem(const CMigrationSnapshotItem& oldItem)
{
    return CMigrationLogItem(MigrationAction::Delete, oldItem.m_uuid, oldItem.m_parentUuid, oldItem.m_siblingUuid,
                             oldItem.m_type);
}

CMigrationLogItem CMigrationSnapshotComparer::CreateMigrationUpdateItem(const CMigrationSnapshotItem& oldItem,
                                                                        const CMigrationSnapshotItem& newItem)
{
    // The new parent and sibling are taken here, so an update that also moves the item still
    // carries its new place.
    CMigrationLogItem item(MigrationAction::Update, newItem.m_uuid, newItem.m_parentUuid, newItem.m_siblingUuid,
                           newItem.m_type);
    for (const auto& property : oldItem.m_properties)
        if (newItem.m_properties.count(property.first) == 0)
            item.m_removedProperties.insert(property.first);
    for (const auto& property : newItem.m_properties)
    {
        const auto old = oldItem.m_properties.find(property.first);
        if (old == oldItem.m_properties.end() || !SameText(old->second, property.second))
            item.m_properties[property.first] = property.second;
    }
    if (item.m_properties.empty() && item.m_removedProperties.empty())
    {
        // A move to another parent can change the sibling too, so the parent is compared first and
        // the result is one reparent, not a reorder.
        if (!SameText(oldItem.m_parentUuid, newItem.m_parentUuid))
            item.m_action = MigrationAction::Reparent;
        else if (!SameText(oldItem.m_siblingUuid, newItem.m_siblingUuid))
            item.m_action = MigrationAction::Reorder;
    }
    return item;
}

CMigrationLogItem CMigrationSnapshotComparer::CreateMigrationAddItem(const CMigrationSnapshotItem& newItem)
{
    CMigrationLogItem item(MigrationAction::Add, newItem.m_uuid, newItem.m_parentUuid, newItem.m_siblingUuid,
                           newItem.m_type);
    item.m_properties = newItem.m_properties;
    return item;
}
} // namespace Migrations
} // namespace Logic
