#pragma once

// The SQLite migrator: a field or foreign-key change re-creates the whole table under a
// temporary name, copies the rows and renames it back.

#include "vkLibraries/vkOrm/migrations/migrations.h"
#include "vkLibraries/vkDatabase/adapter/catalogInfo.h"

namespace Velkor
{
namespace Orm
{
namespace Migrations
{
class CMigrationsSqlite : public CMigrations
{
public:
    struct stRecreateTableSettings
    {
        XString addedField = XString("");
        XString oldName = XString("");
        XString newName = XString("");
    };

    using CMigrations::CMigrations;

    // Foreign keys stay off from the begin until the commit; the commit refuses rows that
    // break a foreign key, naming the table, and leaves the transaction to the caller.
    void BeginMigrationsTransaction() const override;
    void CommitMigrationsTransaction() const override;
    void ProceedEntity(const MigrationObjects::CMigrationObjectEntity& entity) const override;
    void ProceedField(const MigrationObjects::CMigrationObjectField& field) const override;
    void ProceedAssociation(const MigrationObjects::CMigrationObjectAssociation& association) const override;
    void ProceedIndex(const MigrationObjects::CMigrationObjectIndex& index) const override;

    XString GenerateQueryEntityAdd(const MigrationObjects::CMigrationObjectEntity& entity) const;
    XString GenerateQueryEntityUpdate(const MigrationObjects::CMigrationObjectEntity& entity) const;
    XString GenerateQueryEntityDelete(const MigrationObjects::CMigrationObjectEntity& entity) const;
    XString GenerateQueryField(const MigrationObjects::CMigrationObjectField& field) const;
    XString GenerateQueryAssociation(const MigrationObjects::CMigrationObjectAssociation& association) const;
    XString GenerateQueryIndexAdd(const MigrationObjects::CMigrationObjectIndex& index) const;
    XString GenerateQueryIndexDelete(const MigrationObjects::CMigrationObjectIndex& index) const;

    std::shared_ptr<Database::Adapters::stTableInfo> GetCurrentDatabaseTableInfo(XString table) const;
    std::shared_ptr<MigrationObjects::CMigrationObjectEntity> GetCurrentDatabaseEntityInfo(XString table) const;
    void RecreateTableWithNewSettings(std::shared_ptr<MigrationObjects::CMigrationObjectEntity> entity,
                                      const stRecreateTableSettings& settings) const;
    static XString GetMigrationTemporaryEntityName(XString name);
};
} // namespace Migrations
} // namespace Orm
} // namespace Velkor
