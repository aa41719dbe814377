/*
 * Joins a name and a time to a set of schema changes. The constructor announces the revision to
 * its log, and the changes are filled in afterwards through the non-const GetRevisionObjects.
 */
#pragma once

// A migration revision of a module: registers itself in its module's log.

#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMap.h"
#include "vkLibraries/vkOrm/modelMap/migrations/migrationObjects/migrationObjects.h"

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class CMigrationRevisionMap : public IModelMapObject
{
public:
    CMigrationRevisionMap(const CMigrationLogMap& log, XString name, CTime time)
        : m_log(log), m_name(name), m_time(time)
    {
        // At this point m_objects is still empty and no derived constructor has run, so the log
        // can keep the reference but finds no changes in it yet.
        log.onRegisterRevision(*this);
    }
    TenmObjectType GetObjectType() const override { return ObjectTypeMigrationRevision; }
    XString GetName() const override { return m_name; }
    const CMigrationLogMap& GetLog() const { return m_log; }
    const CTime& GetTime() const { return m_time; }
    MigrationObjects::CMigrationObjectRevision& GetRevisionObjects() { return m_objects; }
    const MigrationObjects::CMigrationObjectRevision& GetRevisionObjects() const { return m_objects; }

private:
    // Kept by reference: the log has to outlive the revision.
    const CMigrationLogMap& m_log;
    XString m_name;
    CTime m_time;
    MigrationObjects::CMigrationObjectRevision m_objects;
};
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
