/*
 * Builds the in-memory form of a change log: a log appends revisions, a revision appends items,
 * and both appenders return the new entry so that the caller can fill in its other fields. The
 * action names registered here serve both directions, from action to text and back. Uuids that are
 * not given start as the null string, which is kept distinct from the empty one.
 */
#include "Logic/migrations/migration.h"

#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <algorithm>

namespace Logic
{
namespace Migrations
{
bool SameText(const XString& a, const XString& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull();
    // The length test must come first: std::equal reads as many characters from b as a has and
    // would run past a shorter b.
    return a.GetLength() == b.GetLength() && std::equal(a.GetString(), a.GetString() + a.GetLength(), b.GetString());
}

void MigrationActionMeta::Register(Velkor::TEnumMetaData<MigrationAction, MigrationActionMeta>& meta)
{
    meta.Add(MigrationAction::Add, "add");
    meta.Add(MigrationAction::Update, "update");
    meta.Add(MigrationAction::Delete, "delete");
    meta.Add(MigrationAction::Reparent, "reparent");
    meta.Add(MigrationAction::Reorder, "reorder");
}

CMigrationLogItem::CMigrationLogItem(MigrationAction action)
    : m_uuid(String::NullString()), m_parentUuid(String::NullString()), m_module(String::NullString()),
      m_siblingUuid(String::NullString()), m_action(action)
{
}

CMigrationLogItem::CMigrationLogItem(MigrationAction action, XString uuid, XString parentUuid, XString siblingUuid,
                                     XString type)
    : m_uuid(std::move(uuid)), m_parentUuid(std::move(parentUuid)), m_module(String::NullString()),
      m_siblingUuid(std::move(siblingUuid)), m_type(std::move(type)), m_action(action)
{
}

XString CMigrationLogItem::GetPropertyValue(const XString& name) const
{
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? String::NullString() : found->second;
}

// A revision starts out exportable; the loader and the merger set the flag after AddRevision has
// returned.
CMigrationLogRevision::CMigrationLogRevision(XUuid uuid, Velkor::CTime time)
    : m_uuid(uuid.IsNullOrEmpty() ? Velkor::CUuidHelper::GenerateUuid() : std::move(uuid)), m_time(std::move(time)),
      m_exportable(true)
{
}

CMigrationLogItem& CMigrationLogRevision::AddItem(MigrationAction action)
{
    m_items.emplace_back(action);
    return m_items.back();
}

CMigrationLogRevision& CMigrationLog::AddRevision(XUuid uuid, Velkor::CTime time)
{
    emplace_back(std::move(uuid), std::move(time));
    return back();
}
} // namespace Migrations
} // namespace Logic
