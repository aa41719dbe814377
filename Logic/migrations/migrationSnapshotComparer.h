#pragma once

// The difference of two snapshots of one module as the ordered log items that lead from the
// old one to the new one: removals first, children before their parents; then additions and
// updates, parents before their children; then moves. The order of types comes from the item
// group priorities.

#include "Logic/migrations/migrationSnapshot.h"

namespace Logic
{
namespace Migrations
{
class CMigrationSnapshotComparer
{
public:
    TlstMigrationLogItems Compare(CMigrationSnapshot& oldSnapshot, CMigrationSnapshot& newSnapshot,
                                  const vkListString& priorities);

    CMigrationLogItem CreateMigrationRemoveItem(const CMigrationSnapshotItem& oldItem);
    // An "update" when a property changed, else "reparent" or "reorder" when the parent or
    // sibling changed, else an empty "update".
    CMigrationLogItem CreateMigrationUpdateItem(const CMigrationSnapshotItem& oldItem,
                                                const CMigrationSnapshotItem& newItem);
    CMigrationLogItem CreateMigrationAddItem(const CMigrationSnapshotItem& newItem);
};

// The groups of change items by type, and their order by the item group priorities (shared
// by the comparer and the log merger).
struct stMigrationItemGroups
{
    typedef std::mapEx<XString, TlstMigrationLogItems> TGroups;

    TGroups m_removed;
    TGroups m_addedOrUpdated;
    TGroups m_moved;

    // Files the item in the grouping of its action.
    void Add(const CMigrationLogItem& item);
    // Removals from the last priority to the first, then additions and updates and then moves
    // from the first to the last; groups of types without priority follow, each with the
    // warning (its format takes the type) on the "message" channel.
    void AppendInOrder(TlstMigrationLogItems& result, const vkListString& priorities, const char* warningFormat);
};
} // namespace Migrations
} // namespace Logic
