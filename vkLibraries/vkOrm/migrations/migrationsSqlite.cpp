/*
 * Turns migration objects into SQLite statements and runs them. Entities and indexes map directly
 * to CREATE, ALTER and DROP statements. A field or foreign-key change instead reads the present
 * table back from the database as an entity, edits that entity in memory and rebuilds the table
 * from it. The rebuild drops a table that others may refer to, so it relies on foreign keys being
 * switched off by the begin call, and the commit call checks them before the changes are kept.
 */
#include "vkLibraries/vkOrm/migrations/migrationsSqlite.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkCore/vkExceptions/exception.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
namespace Migrations
{
using namespace MigrationObjects;

namespace
{
// Puts the separator only between items: a, b and c give a,b,c, and an empty list gives an empty
// string. The callback turns an item into its text.
template <class List, class Text>
XString Join(const List& list, Text text, const char* separator)
{
    XString result("");
    bool first = true;
    for (const auto& item : list)
    {
        if (!first)
            result += separator;
        result += text(item);
        first = false;
    }
    return result;
}

// The brackets let a name that is also an SQL keyword serve as a table or column name.
XString Bracketed(XString name)
{
    return XString("[") + CMigrations::GetDatabaseName(name) + "]";
}
} // namespace

void CMigrationsSqlite::BeginMigrationsTransaction() const
{
    m_connection.Exec("PRAGMA foreign_keys = OFF;");
    m_connection.BeginTransaction();
}

void CMigrationsSqlite::CommitMigrationsTransaction() const
{
    // Returns one row for each row that breaks a foreign key; no rows means that the data is
    // consistent.
    m_connection.Query("PRAGMA foreign_key_check");
    if (m_connection.GetRowsCount() > 0)
    {
        // The first column is the name of the table holding the broken row. It is copied before
        // the rollback, while the result is still at hand.
        const XString table = m_connection.GetRowData(0, static_cast<size_t>(0));
        m_connection.RollbackTransaction();
        m_connection.Exec("PRAGMA foreign_keys = ON;");
        VK_THROW_EXCEPTION_MSG("Migration rolled back: rows of table [%s] break a foreign key", table.GetString());
    }
    m_connection.CommitTransaction();
    m_connection.Exec("PRAGMA foreign_keys = ON;");
}

// Builds one column definition. A field count of type INTEGER that is not null and has the default
// 0 gives [count] INTEGER NOT NULL DEFAULT 0. The size is not written, so a length has to be part
// of the type text.
XString CMigrationsSqlite::GenerateQueryField(const CMigrationObjectField& field) const
{
    XString text = Bracketed(field.name);
    if (!field.type.IsNullOrEmpty())
        text += XString(" ") + field.type;
    switch (field.fieldType)
    {
    case FieldNotNull: text += " NOT NULL"; break;
    case FieldPrimaryKey: text += " PRIMARY KEY"; break;
    // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY column.
    case FieldPrimaryKeyAutoIncrement: text += " PRIMARY KEY AUTOINCREMENT"; break;
    default: break;
    }
    // The default goes into the SQL as it stands, so a text default must already carry its quotes.
    if (!field.defaultValue.IsNullOrEmpty())
        text += XString(" DEFAULT ") + field.defaultValue;
    return text;
}

// Both column lists come from the same pairs in the same order, so the n-th local column refers to
// the n-th referenced one. One pair ownerId and id to Owner gives FOREIGN KEY(ownerId) REFERENCES
// [Owner](id).
XString CMigrationsSqlite::GenerateQueryAssociation(const CMigrationObjectAssociation& association) const
{
    typedef std::shared_ptr<CMigrationObjectAssociationField> pair_type;
    XString text = XString("CONSTRAINT ") + GetDatabaseName(association.name) + " FOREIGN KEY(" +
                   Join(
                       association.fields, [](const pair_type& p) { return p->from; }, ",") +
                   ") REFERENCES " + Bracketed(association.referencedEntity) + "(" +
                   Join(
                       association.fields, [](const pair_type& p) { return p->to; }, ",") +
                   ")";
    if (!association.onDelete.IsNullOrEmpty())
        text += XString(" ON DELETE ") + association.onDelete;
    if (!association.onUpdate.IsNullOrEmpty())
        text += XString(" ON UPDATE ") + association.onUpdate;
    return text;
}

// Foreign keys go inside the parentheses after the columns, as SQLite takes table constraints
// there. Indexes follow as separate statements in the same text, because they need the finished
// table.
XString CMigrationsSqlite::GenerateQueryEntityAdd(const CMigrationObjectEntity& entity) const
{
    XString text = XString("CREATE TABLE ") + Bracketed(entity.name) + " (" +
                   Join(
                       entity.fields,
                       [this](const std::shared_ptr<CMigrationObjectField>& f) { return GenerateQueryField(*f); }, ",");
    if (!entity.associations.empty())
        text += XString(", ") + Join(
                                    entity.associations,
                                    [this](const std::shared_ptr<CMigrationObjectAssociation>& a) {
                                        return GenerateQueryAssociation(*a);
                                    },
                                    ",");
    text += ");";
    for (const auto& index : entity.indexes)
        text += XString(" ") + GenerateQueryIndexAdd(*index);
    return text;
}

// An entity update is a rename and nothing else; changed fields need objects of their own.
XString CMigrationsSqlite::GenerateQueryEntityUpdate(const CMigrationObjectEntity& entity) const
{
    return XString("ALTER TABLE ") + Bracketed(entity.previousName) + " RENAME TO " + Bracketed(entity.name) + ";";
}

XString CMigrationsSqlite::GenerateQueryEntityDelete(const CMigrationObjectEntity& entity) const
{
    return XString("DROP TABLE ") + Bracketed(entity.name) + ";";
}

XString CMigrationsSqlite::GenerateQueryIndexAdd(const CMigrationObjectIndex& index) const
{
    return XString("CREATE ") + (index.indexType == IndexUnique ? "UNIQUE " : "") + "INDEX " +
           GetDatabaseName(index.name) + " ON " + GetDatabaseName(index.entityName) + "(" +
           Join(
               index.fields, [](const XString& f) { return f; }, ",") +
           ");";
}

// During an update the index still has its previous name in the database, so that one is dropped
// when it is set. Otherwise the name itself is used.
XString CMigrationsSqlite::GenerateQueryIndexDelete(const CMigrationObjectIndex& index) const
{
    return XString("DROP INDEX ") +
           GetDatabaseName(index.previousName.IsNullOrEmpty() ? index.name : index.previousName) + ";";
}

// Each known operation returns from the switch, so the throw is reached only by an unknown one.
void CMigrationsSqlite::ProceedEntity(const CMigrationObjectEntity& entity) const
{
    switch (entity.operation)
    {
    case OperationAdd: return ExecuteMigrationQuery(GenerateQueryEntityAdd(entity));
    case OperationUpdate: return ExecuteMigrationQuery(GenerateQueryEntityUpdate(entity));
    case OperationRemove: return ExecuteMigrationQuery(GenerateQueryEntityDelete(entity));
    }
    VK_THROW_EXCEPTION_MSG("Unknown proceed entity action");
}

void CMigrationsSqlite::ProceedIndex(const CMigrationObjectIndex& index) const
{
    switch (index.operation)
    {
    case OperationAdd: return ExecuteMigrationQuery(GenerateQueryIndexAdd(index));
    // SQLite has no statement that alters an index, so an update is a drop followed by a create in
    // one text.
    case OperationUpdate: return ExecuteMigrationQuery(GenerateQueryIndexDelete(index) + GenerateQueryIndexAdd(index));
    case OperationRemove: return ExecuteMigrationQuery(GenerateQueryIndexDelete(index));
    }
    VK_THROW_EXCEPTION_MSG("Unknown proceed index action");
}

std::shared_ptr<Database::Adapters::stTableInfo> CMigrationsSqlite::GetCurrentDatabaseTableInfo(XString table) const
{
    return m_connection.GetConnectionAdapter().GetDatabaseTableInfo(&m_connection, nullptr, table);
}

// Rebuilds an entity from the catalog, with its columns, indexes and foreign keys. It is read anew
// for each change, so a later object in a revision sees what the earlier ones did.
std::shared_ptr<CMigrationObjectEntity> CMigrationsSqlite::GetCurrentDatabaseEntityInfo(XString table) const
{
    std::shared_ptr<Database::Adapters::stTableInfo> info = GetCurrentDatabaseTableInfo(table);
    if (!info)
        VK_THROW_EXCEPTION_MSG("Migration failed: the database has no table [%s]", table.GetString());
    auto entity = std::make_shared<CMigrationObjectEntity>(OperationAdd, info->name);
    for (const auto& column : info->columns)
    {
        // The key test comes first, so a key column that is also NOT NULL is taken as a key.
        const EnmFieldType type = column->primaryKey ? FieldPrimaryKeyAutoIncrement
                                  : column->notNull  ? FieldNotNull
                                                     : FieldNullable;
        // A null position appends the field, which keeps the column order of the table.
        CMigrationObjectField& field =
            entity->AddField(column->name, column->type, column->size, type, String::CStringBase::GetNullString());
        if (!column->defaultValue.IsNullOrEmpty())
            field.defaultValue = column->defaultValue;
    }
    for (const auto& index : info->indexes)
    {
        vkListString columns;
        columns.insert(columns.end(), index->columns.begin(), index->columns.end());
        entity->AddIndex(index->name, columns, index->unique ? IndexUnique : IndexPlain);
    }
    for (const auto& key : info->foreignKeys)
    {
        // The constraint gets a fresh generated name, so a key read back cannot be found by name.
        // RemoveAssociationByObject therefore compares the referenced entity and the column pairs.
        CMigrationObjectAssociation& association =
            entity->AddAssociation(XString("FK_") + CUuidHelper::GenerateUuidShortForm(), key->destination);
        association.onDelete = key->onDelete;
        association.onUpdate = key->onUpdate;
        for (const auto& pair : key->columns)
            association.AddField(pair.from, pair.to);
    }
    return entity;
}

XString CMigrationsSqlite::GetMigrationTemporaryEntityName(XString name)
{
    return name + "_migrationTemporary";
}

// Creates the changed table under the temporary name, copies the rows, drops the old table and
// renames the new one. The entity must already hold the wanted layout. The settings only tell
// which columns have no source or a differently named one. On return the entity is left marked as
// an update with the temporary name as its previous name.
void CMigrationsSqlite::RecreateTableWithNewSettings(std::shared_ptr<CMigrationObjectEntity> entity,
                                                     const stRecreateTableSettings& settings) const
{
    // A table needs at least one column, so with no fields left nothing runs and the table stays
    // as it is.
    if (entity->fields.empty())
        return;
    const XString temporaryName = GetMigrationTemporaryEntityName(entity->name);
    CMigrationObjectEntity temporary(OperationAdd, temporaryName);
    // The indexes are left out, because their names are still taken by those of the old table.
    temporary.AddFields(entity->fields);
    temporary.AddAssociations(entity->associations);
    ProceedEntity(temporary);

    // Two parallel lists: target[i] in the new table is filled from source[i] in the old one.
    std::vector<XString> target, source;
    for (const auto& field : temporary.fields)
    {
        // The old table has no such column. The copied rows get its default or NULL, so adding a
        // NOT NULL field without a default fails when the table has rows.
        if (field->name == settings.addedField)
            continue;
        // With id kept and name renamed to title, the targets are id,title and the sources
        // id,name. A removed field is already absent from the entity and so from both lists.
        if (!settings.newName.IsNullOrEmpty() && field->name == settings.newName)
        {
            target.push_back(settings.newName);
            source.push_back(settings.oldName);
            continue;
        }
        target.push_back(field->name);
        source.push_back(field->name);
    }
    const auto same = [](const XString& s) { return s; };
    m_connection.ExecFmt("INSERT INTO [%s](%s) SELECT %s FROM [%s]", GetDatabaseName(temporaryName).GetString(),
                         Join(target, same, ",").GetString(), Join(source, same, ",").GetString(),
                         GetDatabaseName(entity->name).GetString());

    // The old table may go only after the rows are copied, and it must go before the rename, which
    // needs the name to be free.
    entity->operation = OperationRemove;
    ProceedEntity(*entity);
    entity->operation = OperationUpdate;
    entity->previousName = temporaryName;
    ProceedEntity(*entity);
    // Dropping the old table also dropped its indexes. Those read back are marked as additions, so
    // this creates them again on the renamed table.
    for (const auto& index : entity->indexes)
        ProceedMigrationObject(*index);
}

void CMigrationsSqlite::ProceedField(const CMigrationObjectField& field) const
{
    // Backslashes are removed for the lookup because the table was created without them.
    std::shared_ptr<CMigrationObjectEntity> entity = GetCurrentDatabaseEntityInfo(GetDatabaseName(field.entityName));
    stRecreateTableSettings settings;
    switch (field.operation)
    {
    case OperationRemove: entity->RemoveFieldByName(GetDatabaseName(field.name)); break;
    case OperationUpdate:
        // ReplaceFieldByName throws when no field has the old name, so an update has to give the
        // previous name even if the name stays the same.
        settings.oldName = GetDatabaseName(field.previousName);
        settings.newName = GetDatabaseName(field.name);
        entity->ReplaceFieldByName(settings.oldName, field);
        break;
    case OperationAdd:
        settings.addedField = GetDatabaseName(field.name);
        entity->AddField(field);
        break;
    default: VK_THROW_EXCEPTION_MSG("Unknown proceed field action");
    }
    RecreateTableWithNewSettings(entity, settings);
}

// SQLite cannot add or drop a foreign key on an existing table, so each of the three operations
// rebuilds it. No column changes, hence the default settings.
void CMigrationsSqlite::ProceedAssociation(const CMigrationObjectAssociation& association) const
{
    std::shared_ptr<CMigrationObjectEntity> entity =
        GetCurrentDatabaseEntityInfo(GetDatabaseName(association.ownerEntity));
    switch (association.operation)
    {
    case OperationRemove: entity->RemoveAssociationByObject(association); break;
    case OperationUpdate:
        // The old key is found by its referenced entity and column pairs, so a changed ON DELETE
        // or ON UPDATE rule does not prevent the match.
        entity->RemoveAssociationByObject(association);
        entity->AddAssociation(association);
        break;
    case OperationAdd: entity->AddAssociation(association); break;
    default: VK_THROW_EXCEPTION_MSG("Unknown proceed association action");
    }
    RecreateTableWithNewSettings(entity, stRecreateTableSettings());
}
} // namespace Migrations
} // namespace Orm
} // namespace Velkor
