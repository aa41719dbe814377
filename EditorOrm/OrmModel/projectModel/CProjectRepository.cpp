/*
 * Gives access to model objects whose table is known only at run time by a type key, and runs
 * project-wide statements on the database. The look-ups by type go from the key to the entity map
 * or repository of that table and return base handles. The summaries, flag updates and deletes
 * send SQL straight to the connection instead, so they work on rows, not on loaded objects. Each
 * database method uses the result of its query before it issues the next one on the same
 * connection.
 */
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"

#include "EditorOrm/OrmModel/projectModel/ProjectModel.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <string>
#include <vector>

namespace OrmModel
{
namespace
{
using Velkor::Orm::ModelMap::CEntityMap;

const CEntityMap& EntityMapOf(Velkor::Orm::IOrmEntityManager& manager, const char* type)
{
    return manager.GetStaticMap().GetModelElementByType<CEntityMap>(type);
}

// The repository comes from the manager's shared map, so it is bound to this manager before any
// look-up.
Velkor::Orm::IOrmObjectRepository& RepositoryOf(Velkor::Orm::IOrmEntityManager& manager, const char* type)
{
    Velkor::Orm::IOrmObjectRepository& repository = manager.GetRepositoriesMap().GetRepositoryInterface(type);
    repository.SetEntityManager(&manager);
    return repository;
}

// Every entity map of the project model, in the module map's order of table names.
std::vector<const CEntityMap*> ProjectModelTables()
{
    std::vector<const CEntityMap*> tables;
    for (const auto& entry : ProjectModel::Get().GetEntities())
        tables.push_back(entry.second);
    return tables;
}

// Turns a missing connection into an exception, so the callers can use the reference without a
// test of their own.
Velkor::Database::CConnection& ConnectionOf(Velkor::Orm::IOrmEntityManager& manager)
{
    Velkor::Database::CConnection* connection = manager.GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("The entity manager has no database connection");
    return *connection;
}
} // namespace

Velkor::Orm::XOrmObjectBaseArray CProjectRepository::GetModelObjectsByTypeAndUids(const char* type,
                                                                                  std::set<long>& uids)
{
    // An empty set returns an empty array at once, without building a set condition that has no
    // values.
    if (uids.empty())
    {
        Velkor::Orm::XOrmObjectBaseArray empty;
        empty.Get();
        return empty;
    }
    Velkor::Orm::IOrmEntityManager& manager = GetEntityManager();
    const Velkor::Orm::ModelMap::CFieldMap& uid = EntityMapOf(manager, type).GetFieldByName("uid");
    // A set is sorted and free of duplicates, so the uids 12, 3 and 7 become "3,7,12". The whole
    // list is passed as one string to the in-set condition.
    std::string joined;
    for (long value : uids)
        joined += (joined.empty() ? "" : ",") + std::to_string(static_cast<int>(value));
    Velkor::Orm::CQueryBuilder builder = manager.GetQueryBuilder();
    builder.SelectEntity("e");
    builder.FromEntity(type, "e");
    builder.GetConditions().AddFieldCondition(uid.GetStaticObjectType(), "e", XString(joined.c_str()),
                                              Velkor::Orm::enmOperatorInSet);
    return builder.CreateQuery().GetResult();
}

Velkor::Orm::XOrmObjectBase CProjectRepository::GetModelObjectByTypeAndUid(const char* type, long uid)
{
    Velkor::Orm::IOrmEntityManager& manager = GetEntityManager();
    // The table of the type must have an index named "Uid"; its type key tells the repository
    // which unique index the single parameter belongs to.
    const Velkor::Orm::ModelMap::CIndexMap& index = EntityMapOf(manager, type).GetIndexByName("Uid");
    Velkor::Orm::CRepositoryParamList params;
    params.AddParam(Velkor::VariantValue(static_cast<int>(uid)));
    return RepositoryOf(manager, type).GetByUniqueIndex(index.GetStaticObjectType(), params, false);
}

Velkor::Orm::XOrmObjectBase CProjectRepository::GetModelObjectByTypeAndId(const char* type, long id)
{
    Velkor::Orm::IOrmEntityManager& manager = GetEntityManager();
    Velkor::Orm::CRepositoryParamList params;
    // One parameter is passed, which fits tables whose key is a single id column.
    params.AddParam(Velkor::VariantValue(static_cast<int>(id)));
    return RepositoryOf(manager, type).GetByIdParams(params, false);
}

Velkor::Orm::XOrmObjectBase CProjectRepository::GetRefferedModelObject(Velkor::Orm::IOrmObject* object,
                                                                       const char* type)
{
    const CEntityMap& map = EntityMapOf(GetEntityManager(), object->GetStaticObjectType());
    // Walks the associations owned by the object's table and follows the first one that leads to
    // the wanted type. If two associations lead to the same table, the later one is never reached.
    // Type keys are compared by address.
    for (const Velkor::Orm::ModelMap::CAssociationMap* association : map.GetOwnedAssociations())
    {
        if (association->GetInverseEntity().GetStaticObjectType() != type)
            continue;
        Velkor::Orm::IOrmObjectAssociation& link = object->GetDataHolder().GetAssociationList().GetAssociationHolder(
            association->GetInverseAlias().GetStaticObjectType());
        return link.GetAssociatedBaseObject(false, false);
    }
    // No owned association leads to that type.
    return Velkor::Orm::XOrmObjectBase();
}

bool CProjectRepository::RemoveObjectByTypeAndId(const char* type, long id)
{
    // Loads the object first so that the removal goes through the entity manager, unlike
    // DeleteProject, which deletes the row directly.
    Velkor::Orm::XOrmObjectBase object = GetModelObjectByTypeAndId(type, id);
    GetEntityManager().Remove(object.GetPtr());
    return true;
}

XString CProjectRepository::GetAllEntityNamesCsv(long projectId, XString separator)
{
    Velkor::Database::CConnection& connection = ConnectionOf(GetEntityManager());
    // The separator is bound as a parameter, so a quote or other special character in it cannot
    // change the statement. A null separator is replaced by an empty string, which joins the names
    // without a gap. The query sets no order for the names.
    connection.QueryBound("SELECT group_concat(name, ?) AS names FROM Entity WHERE ownerProject_id = ?",
                          {separator.IsNull() ? XString("") : separator, XString::FromLong(projectId)});
    if (connection.GetRowsCount() == 0)
        return String::NullString();
    return connection.GetRowData(0, "names");
}

bool CProjectRepository::GetProjectQuickSummary(long projectId, stProjectSummary& summary)
{
    Velkor::Database::CConnection& connection = ConnectionOf(GetEntityManager());
    // The left joins keep the project's row even when it has no configuration or the configuration
    // has no framework; the orm name is then null. The two counts are subqueries, so they do not
    // multiply the joined row.
    connection.QueryFmt("SELECT\t\tproject.name,\t\tormFramework.name as orm,\t\t(SELECT count(id) from module where "
                        "ownerProject_id = project.id) as moduleCount,\t\t(SELECT count(id) from entity where "
                        "ownerProject_id = project.id) as entityCount\tFROM\t\tproject\t\tleft join projectCfg on "
                        "projectCfg.id = project.projectCfg_id\t\tleft join ormFramework on "
                        "projectCfg.ormFramework_id = ormFramework.id\tWHERE\t\tproject.id = %d;",
                        static_cast<int>(projectId));
    summary.entityCount = connection.GetRowData("entityCount").AsLong(true);
    summary.moduleCount = connection.GetRowData("moduleCount").AsLong(true);
    summary.name = connection.GetRowData("name");
    summary.orm = connection.GetRowData("orm");
    return true;
}

std::list<long> CProjectRepository::GetProjectIdsForRecovery()
{
    Velkor::Database::CConnection& connection = ConnectionOf(GetEntityManager());
    // A project whose isClosed is null does not match this comparison and is left out.
    connection.Query("SELECT id FROM Project where isClosed=0");
    std::list<long> ids;
    for (size_t row = 0; row < connection.GetRowsCount(); ++row)
        ids.push_back(connection.GetRowData(row, "id").AsLong(true));
    return ids;
}

void CProjectRepository::InvalidateAllDirtyFlags()
{
    Velkor::Database::CConnection& connection = ConnectionOf(GetEntityManager());
    // Marks the rows of all projects, not just one. Tables without the flag column are skipped,
    // since the update would fail on them.
    for (const CEntityMap* table : ProjectModelTables())
        if (table->ExistsFieldByName("tmpDirtyFlag"))
            connection.ExecFmt("UPDATE [%s] SET tmpDirtyFlag=1", table->GetName().GetString());
}

// Takes the highest uid over all tables that have one, whichever project the rows belong to. With
// table maxima of 40, 95 and 60 the result is 95; it stays 0 if no table has a larger value.
std::uint64_t CProjectRepository::GetMaximumUidFromWholeDatabase()
{
    Velkor::Database::CConnection& connection = ConnectionOf(GetEntityManager());
    std::uint64_t maximum = 0;
    for (const CEntityMap* table : ProjectModelTables())
    {
        if (!table->ExistsFieldByName("uid"))
            continue;
        connection.QueryFmt("SELECT max(uid) as m FROM [%s]", table->GetName().GetString());
        const std::uint64_t value = connection.GetRowData("m").AsUnsignedLong(false);
        if (value > maximum)
            maximum = value;
    }
    return maximum;
}

void CProjectRepository::DeleteProjectCfg(long id)
{
    // Runs as plain SQL, so no onPreRemove hook of a model object is called. What becomes of rows
    // that refer to the configuration is up to the database schema.
    ConnectionOf(GetEntityManager()).ExecFmt("DELETE FROM [ProjectCfg] WHERE [id] = %d", static_cast<int>(id));
}

void CProjectRepository::DeleteProject(long id)
{
    // As with the configuration, only the row is addressed: project objects already loaded are not
    // told of the delete.
    ConnectionOf(GetEntityManager()).ExecFmt("DELETE FROM [Project] WHERE [id] = %d", static_cast<int>(id));
}
} // namespace OrmModel
