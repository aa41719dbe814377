#pragma once

// The logs of several modules merged into one history: revisions of one time become one
// revision, taken in time order, their items regrouped by the item group priorities.

#include "Logic/migrations/migration.h"

namespace Logic
{
namespace Migrations
{
struct stMergeContextLog
{
    XMigrationLog log;
    CMigrationLog::const_iterator current;
    CMigrationLog::const_iterator end;
};

struct stMergeContext
{
    XMigrationLog resultLog;
    std::listEx<stMergeContextLog> logs;
    vkListString priorities;
};

struct stMergeContextRevision
{
    const CMigrationLogRevision* revision;
    TlstMigrationLogItems::const_iterator current;
    TlstMigrationLogItems::const_iterator end;
};

struct stMergeContextRevisions
{
    Velkor::CTime time;
    XString uuid;
    bool exportable = true;
    XString beforeQuery;
    XString afterQuery;
    std::listEx<stMergeContextRevision> revisions;
};

class CMigrationLogMerger
{
public:
    // A new log; the input logs are left as they are.
    static XMigrationLog Merge(const std::listEx<XMigrationLog>& logs, const vkListString& priorities);

    static void PrepareMergeContext(const std::listEx<XMigrationLog>& logs, const vkListString& priorities,
                                    stMergeContext& context);
    // The revisions of the earliest time not merged yet, one per log at most; none at the end.
    static stMergeContextRevisions GetNextRevisionsToMerge(stMergeContext& context);
    static void MergeRevisionsToResultOne(stMergeContextRevisions& revisions, stMergeContext& context);
};
} // namespace Migrations
} // namespace Logic
