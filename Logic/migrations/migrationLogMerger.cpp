/*
 * Merges several logs by moving one cursor through each of them. Every round finds the earliest
 * time under the cursors, takes the revisions of that time and advances their cursors, then
 * appends one merged revision to the result. With times 1 and 3 in one log and 1 and 2 in another,
 * the result has revisions 1, 2 and 3, the first with the items of both. Each log must already be
 * in time order, since just its current revision is looked at.
 */
#include "Logic/migrations/migrationLogMerger.h"

#include "Logic/migrations/migrationSnapshotComparer.h"

#include "vkCore/vkDebug/assertHook.h"

namespace Logic
{
namespace Migrations
{
XMigrationLog CMigrationLogMerger::Merge(const std::listEx<XMigrationLog>& logs, const vkListString& priorities)
{
    stMergeContext context;
    PrepareMergeContext(logs, priorities, context);
    while (true)
    {
        // Each round advances at least the cursors it took from; an empty round ends the merge.
        stMergeContextRevisions revisions = GetNextRevisionsToMerge(context);
        if (revisions.revisions.empty())
            break;
        MergeRevisionsToResultOne(revisions, context);
    }
    return context.resultLog;
}

void CMigrationLogMerger::PrepareMergeContext(const std::listEx<XMigrationLog>& logs, const vkListString& priorities,
                                              stMergeContext& context)
{
    context.resultLog = std::make_shared<CMigrationLog>();
    context.priorities = priorities;
    context.logs.clear();
    // Pointers in the list must not be null. The cursor keeps a shared pointer next to its
    // iterators, so the log lives as long as they are used.
    for (const XMigrationLog& log : logs)
    {
        const CMigrationLog& revisions = *log;
        context.logs.push_back(stMergeContextLog{log, revisions.begin(), revisions.end()});
    }
}

stMergeContextRevisions CMigrationLogMerger::GetNextRevisionsToMerge(stMergeContext& context)
{
    const CMigrationLogRevision* candidate = nullptr;
    for (const stMergeContextLog& cursor : context.logs)
    {
        if (cursor.current == cursor.end)
            continue;
        // A null candidate time gives way to any other; among equal times the first log wins.
        if (!candidate || !candidate->m_time.IsValid() || candidate->m_time > cursor.current->m_time)
            candidate = &*cursor.current;
    }
    stMergeContextRevisions result;
    if (!candidate)
        return result;
    result.time = candidate->m_time;
    result.uuid = candidate->m_uuid;
    for (stMergeContextLog& cursor : context.logs)
    {
        if (cursor.current == cursor.end || !(cursor.current->m_time == result.time))
            continue;
        const CMigrationLogRevision& revision = *cursor.current;
        VK_CHECK(SameText(revision.m_uuid, result.uuid), "Migration revisions of one time share their uuid");
        // Takes one revision per log. A second one of the same time in the same log waits for the
        // next round and becomes a separate merged revision.
        result.revisions.push_back(stMergeContextRevision{&revision, revision.m_items.begin(), revision.m_items.end()});
        // One revision that is not exportable makes the merged one not exportable.
        if (!revision.m_exportable)
            result.exportable = false;
        // Queries are joined in the order of the logs with no separator between them.
        if (!revision.m_beforeQuery.IsNull())
            result.beforeQuery += revision.m_beforeQuery;
        if (!revision.m_afterQuery.IsNull())
            result.afterQuery += revision.m_afterQuery;
        ++cursor.current;
    }
    return result;
}

void CMigrationLogMerger::MergeRevisionsToResultOne(stMergeContextRevisions& revisions, stMergeContext& context)
{
    CMigrationLogRevision& merged = context.resultLog->AddRevision(revisions.uuid, revisions.time);
    merged.m_beforeQuery = revisions.beforeQuery;
    merged.m_afterQuery = revisions.afterQuery;
    merged.m_exportable = revisions.exportable;
    stMigrationItemGroups groups;
    for (stMergeContextRevision& entry : revisions.revisions)
        for (; entry.current != entry.end; ++entry.current)
            groups.Add(*entry.current);
    // Groups of types without priority follow the others: no change is lost.
    groups.AppendInOrder(merged.m_items, context.priorities,
                         "#WARNING: CMigrationLogMerger::Merge, found item group without defined priority [%s]\n");
}
} // namespace Migrations
} // namespace Logic
