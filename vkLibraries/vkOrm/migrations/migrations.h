/*
 * Declares the migrator in two layers: the base class walks log, revision and object and keeps the
 * version bookkeeping, while a derived class supplies the transaction and the SQL for the four
 * kinds of object. The adapter picks the derived class for a connection.
 */
#pragma once

// Applies the revisions of the model's migration log that are newer than each module's
// latest applied version, which the database keeps as JSON in its version table.

#include "vkLibraries/vkOrm/modelMap/migrations/migrationObjects/migrationObjects.h"
#include "vkCore/vkTime/time/time.h"

#include <map>
#include <memory>

namespace Velkor
{
namespace Database
{
class CConnection;
}
namespace Orm
{
namespace ModelMap
{
class CMigrationGlobalLogMap;
class CMigrationRevisionMap;
} // namespace ModelMap
namespace Migrations
{
// Orders module names by the string's own less-than, which makes them usable as map keys.
struct stModuleNameLess
{
    bool operator()(const XString& a, const XString& b) const { return a < b; }
};
// Maps a module name to the time of its latest applied revision.
typedef std::map<XString, CTime, stModuleNameLess> module_versions_type;

class CMigrations
{
public:
    explicit CMigrations(Database::CConnection& connection) : m_connection(connection) {}
    virtual ~CMigrations() {}

    // Begin comes before the log is processed and commit after it; ProceedMigrationLog calls
    // neither.
    virtual void BeginMigrationsTransaction() const = 0;
    virtual void CommitMigrationsTransaction() const = 0;
    // ProceedMigrationObject calls these four handlers, and each has to deal with add, update and
    // remove itself.
    virtual void ProceedEntity(const MigrationObjects::CMigrationObjectEntity& entity) const = 0;
    virtual void ProceedField(const MigrationObjects::CMigrationObjectField& field) const = 0;
    virtual void ProceedAssociation(const MigrationObjects::CMigrationObjectAssociation& association) const = 0;
    virtual void ProceedIndex(const MigrationObjects::CMigrationObjectIndex& index) const = 0;
    virtual void ExecuteMigrationQuery(XString query) const;

    void ProceedMigrationLog(const ModelMap::CMigrationGlobalLogMap& log) const;
    void ProceedMigrationRevision(const ModelMap::CMigrationRevisionMap& revision) const;
    void ProceedMigrationObject(const MigrationObjects::CMigrationObject& object) const;

    // The name without its backslashes.
    static XString GetDatabaseName(XString name);
    module_versions_type GetModuleLatestVersion() const;
    void SetModuleLatestVersions(const module_versions_type& versions) const;

    static const char* const LatestVersionsKey;

protected:
    // Held by reference and not owned, so the connection must outlive the migrator.
    Database::CConnection& m_connection;
};

typedef std::shared_ptr<CMigrations> XMigrations;

class CMigrationsAdapter
{
public:
    static XMigrations CreateMigrationForDatabaseConnection(Database::CConnection& connection);
};
} // namespace Migrations
} // namespace Orm
} // namespace Velkor
