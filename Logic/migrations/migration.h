#pragma once

// The migration log of a module: revisions of dated changes, each change (a log item) naming one
// model element by its uuid and the properties that changed.

#include "vkCore/vkString/Utils/enumMetaData.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTime/time/time.h"

#include <memory>

namespace Logic
{
namespace Migrations
{
typedef XString XUuid;

// Texts compared byte by byte; the null string equals only the null string.
bool SameText(const XString& a, const XString& b);

// Kinds of change; their names in the log are "add", "update", "delete", "reparent" and "reorder".
enum class MigrationAction : int
{
    Add = 0,
    Update = 1,
    Delete = 2,
    Reparent = 3,
    Reorder = 4,
};

struct MigrationActionMeta
{
    static void Register(Velkor::TEnumMetaData<MigrationAction, MigrationActionMeta>& meta);
};
typedef Velkor::TEnumMetaData<MigrationAction, MigrationActionMeta> TMigrationActionMetaData;

class CMigrationLogItem
{
public:
    explicit CMigrationLogItem(MigrationAction action);
    CMigrationLogItem(MigrationAction action, XString uuid, XString parentUuid, XString siblingUuid, XString type);

    // The value set under name, or the null string.
    XString GetPropertyValue(const XString& name) const;

    XUuid m_uuid;
    XString m_parentUuid;
    // Key of the module log the item belongs to; not part of the log's XML form.
    XString m_module;
    XString m_siblingUuid;
    XString m_type;
    MigrationAction m_action;
    std::mapEx<XString, XString> m_properties;
    std::setEx<XString> m_removedProperties;
};

typedef std::listEx<CMigrationLogItem> TlstMigrationLogItems;

class CMigrationLogRevision
{
public:
    // A null or empty uuid is replaced by a new random one.
    CMigrationLogRevision(XUuid uuid, Velkor::CTime time);

    CMigrationLogItem& AddItem(MigrationAction action);

    XUuid m_uuid;
    Velkor::CTime m_time;
    TlstMigrationLogItems m_items;
    XString m_beforeQuery;
    XString m_afterQuery;
    bool m_exportable;
};

// Revisions oldest first, in the order of appending.
class CMigrationLog : public std::listEx<CMigrationLogRevision>
{
public:
    CMigrationLogRevision& AddRevision(XUuid uuid, Velkor::CTime time);
};

typedef std::shared_ptr<CMigrationLog> XMigrationLog;
} // namespace Migrations
} // namespace Logic
