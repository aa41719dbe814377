/*
 * Looks up model objects by a type known only at run time and by UID, and drains a project's
 * deleted-object records. Both look-ups prefer the entity's "Uid" index, which can answer from the
 * identity map, and fall back to a built query on the "uid" field when the entity has no such
 * index. The deleted-object function reads the records through the query builder and then removes
 * them with a direct SQL statement on the same entity manager's connection.
 */
#include "Logic/diagramLogic/diagramModelObjects.h"

#include "EditorBase/OrmModel/DeletedObject.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkLibraries/vkOrm/repository/repositoryParamList.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <string>
#include <typeinfo>

namespace Logic
{
namespace DiagramModelObjects
{
namespace
{
// The type is a run-time key, so the templated field conditions cannot be used; the field's own
// key is found through the static map by its name "uid".
Velkor::Orm::StaticObjectType UidField(Velkor::Orm::IOrmEntityManager& entityManager,
                                       Velkor::Orm::StaticObjectType type)
{
    return entityManager.GetStaticMap()
        .GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(type)
        .GetFieldByName("uid")
        .GetStaticObjectType();
}
} // namespace

Velkor::Orm::XOrmObjectBase GetModelObjectByTypeAndUid(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       Velkor::Orm::StaticObjectType type, long uid)
{
    const auto& entity = entityManager.GetStaticMap().GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(type);
    // The unique index on uid answers from the identity map before it queries.
    if (entity.GetIndexes().count(XString("Uid")))
    {
        Velkor::Orm::IOrmObjectRepository& repository = entityManager.GetRepositoriesMap().GetRepositoryInterface(type);
        // The repository comes from a shared map, so it is tied to this entity manager before the
        // look-up.
        repository.SetEntityManager(&entityManager);
        Velkor::Orm::CRepositoryParamList params;
        params.AddParam(Velkor::VariantValue(static_cast<int>(uid)));
        return repository.GetByUniqueIndex(entity.GetIndexByName("Uid").GetStaticObjectType(), params, false);
    }
    Velkor::Orm::CQueryBuilder builder = entityManager.GetQueryBuilder();
    builder.SelectEntity("o");
    builder.FromEntity(type, "o");
    builder.GetConditions().AddFieldCondition(UidField(entityManager, type), "o", XString::FromLong(uid),
                                              Velkor::Orm::enmOperatorEqual);
    // An entity without the index goes through the query. As in the index branch, the false
    // argument goes with the contract that a missing object is returned as an empty handle.
    return builder.CreateQuery().GetSingleResult(false);
}

Velkor::Orm::XOrmObjectBaseArray GetModelObjectsByTypeAndUids(Velkor::Orm::IOrmEntityManager& entityManager,
                                                              Velkor::Orm::StaticObjectType type,
                                                              const std::set<long>& uids)
{
    // An empty set would otherwise lead to an "in set" condition with nothing in it.
    if (uids.empty())
        return Velkor::Orm::XOrmObjectBaseArray();
    // The objects the identity map holds (a load has just written them) are taken from it; only
    // the others are read.
    Velkor::Orm::XOrmObjectBaseArray result;
    // Collects the UIDs the query still has to read. With UIDs 3, 7 and 9 and only 7 in the
    // identity map, it ends as 3 and 9, the condition text becomes "3,9", and the result holds 7
    // followed by the rows read.
    std::set<long> missing;
    const auto& entity = entityManager.GetStaticMap().GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(type);
    if (entity.GetIndexes().count(XString("Uid")))
    {
        Velkor::Orm::IOrmObjectRepository& repository = entityManager.GetRepositoriesMap().GetRepositoryInterface(type);
        repository.SetEntityManager(&entityManager);
        const Velkor::Orm::StaticObjectType index = entity.GetIndexByName("Uid").GetStaticObjectType();
        for (long uid : uids)
        {
            Velkor::Orm::CRepositoryParamList params;
            params.AddParam(Velkor::VariantValue(static_cast<int>(uid)));
            // The true argument differs from the single look-up: an empty answer here means only
            // that the object is not held, not that it does not exist, so the UID is passed on to
            // the query.
            Velkor::Orm::XOrmObjectBase held = repository.GetByUniqueIndex(index, params, true);
            if (held.IsEmpty())
                missing.insert(uid);
            else
                result->Add(held.GetPtr());
        }
    }
    else
        missing = uids;
    // When the identity map held every requested object, no query is run.
    if (missing.empty())
        return result;
    const Velkor::Orm::StaticObjectType uidField = UidField(entityManager, type);
    // One "in set" condition: a chain of OR terms outgrows SQLite's expression depth (1000).
    std::string set;
    for (long uid : missing)
    {
        // The comma goes before every UID but the first, so the list has no trailing separator.
        if (!set.empty())
            set += ',';
        set += std::to_string(uid);
    }
    Velkor::Orm::CQueryBuilder builder = entityManager.GetQueryBuilder();
    builder.SelectEntity("o");
    builder.FromEntity(type, "o");
    builder.GetConditions().AddFieldCondition(uidField, "o", XString(set.c_str()), Velkor::Orm::enmOperatorInSet);
    Velkor::Orm::XOrmObjectBaseArray read = builder.CreateQuery().GetResult();
    // Held objects come first, in ascending UID order, and the read ones follow in the order of a
    // query that sets none. Callers must not rely on the order, nor on getting one object per UID,
    // since a UID without a row is simply left out.
    if (result->IsEmpty())
        return read;
    for (Velkor::Orm::IOrmObject* object : *read)
        result->Add(object);
    return result;
}

void GetAndClearListOfDeletedObjectUids(Velkor::Orm::IOrmEntityManager& entityManager, std::list<long>& uids,
                                        long projectId)
{
    using PMI = OrmModel::ProjectModelInternals;
    Velkor::Orm::CQueryBuilder builder = entityManager.GetQueryBuilder();
    builder.SelectField<PMI::DeletedObject::ObjectUid>("d", "uid");
    builder.FromEntity<PMI::DeletedObject>("d");
    builder.GetConditions().AddFieldCondition<PMI::DeletedObject::OwnerProjectId>("d", projectId,
                                                                                  Velkor::Orm::enmOperatorEqual);
    // Sorting by the record's id keeps the order in which the header promises the UIDs.
    builder.AddOrderBy<PMI::DeletedObject::Id>("d", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    Velkor::Orm::XArrayResult rows = builder.CreateQuery().GetArrayResult(Velkor::kNullInteger);
    // The column name must match the alias given to SelectField above. A missing result counts as
    // no rows, and entries already in the caller's list are kept.
    for (size_t i = 0; rows.Get() && i < rows->GetRowsCount(); ++i)
        uids.push_back(rows->GetRowData(i, "uid").AsLong(true));
    Velkor::Database::CConnection* connection = entityManager.GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("The entity manager has no database connection");
    // The delete must follow the read, as the rows are the only source of the UIDs. It filters by
    // project like the query, so other projects' records stay. The table and column are spelled
    // out here and have to follow a rename in the model. When this raises, the caller's list
    // already holds the UIDs.
    if (!connection->ExecFmt("DELETE FROM [DeletedObject] WHERE OwnerProject_id = %d", projectId))
        VK_THROW_EXCEPTION_MSG("Removing the deleted-object records of project [%d] failed", projectId);
}
} // namespace DiagramModelObjects
} // namespace Logic
