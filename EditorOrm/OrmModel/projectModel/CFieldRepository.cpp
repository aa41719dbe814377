/*
 * Finds, creates and lists the fields of an entity, treating names inherited from base entities as
 * already present. GetOrCreate and CreateUnique both rest on FindInChain, so a name used anywhere
 * up the chain is reused by the first and avoided by the second. The remaining methods look at one
 * entity's own fields or at given field ids, mostly through queries on the store.
 */
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"

#include "EditorBase/OrmModel/ormModelHolders.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/relationRepositorySupport.h"
#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <string>

namespace OrmModel
{
namespace
{
long ScalarAsLong(Velkor::Orm::CQueryBuilder& builder)
{
    return builder.CreateQuery().GetScalarResult().AsLong(true);
}
} // namespace

// Searches from the entity upward, so a field of the entity itself wins over one of the same name
// in a base entity. An empty entity gives an empty field.
XField CFieldRepository::FindInChain(XEntity entity, const XString& name)
{
    // Chains are short: the entities passed are few and kept without a tree.
    boost::container::small_vector<CEntity*, 4> visited;
    XEntity current = entity;
    // An entity met again ends the loop, so a cyclic chain terminates. The linear search suits the
    // small list, which holds four pointers inline and moves to the heap only beyond that.
    while (!current.IsEmpty() && std::find(visited.begin(), visited.end(), current.GetPtr()) == visited.end())
    {
        visited.push_back(current.GetPtr());
        XField found = GetByNameAndEntity(name, current);
        if (!found.IsEmpty())
            return found;
        // The back link is read (and loaded when it was not yet) rather than tested.
        XInheritanceChild child = current->GetInheritanceChild(false);
        XInheritanceParent parent = child.IsEmpty() ? XInheritanceParent() : child->GetInheritanceParent(false);
        current = parent.IsEmpty() ? XEntity() : parent->GetBaseEntity(false);
    }
    return XField();
}

// The field returned may belong to a base entity, so callers must not assume that its parent is
// the entity they passed.
XField CFieldRepository::GetOrCreate(XEntity entity, XString name, bool* created)
{
    XField found = FindInChain(entity, name);
    // Taken from the search result alone, before anything is persisted: true means that no field
    // of this name was found in the chain.
    if (created)
        *created = found.IsEmpty();
    return RepositoryLoadHelper::FoundOrPersisted(GetEntityManager(), found, [&](XField& field) {
        field->SetName(name);
        field->SetEntity(entity);
    });
}

XField CFieldRepository::CreateUnique(XEntity entity, XString name)
{
    // If the entity has "code" and its base has "code2", the free name is "code3". GetOrCreate
    // then repeats the chain search, finds nothing and makes the field.
    return GetOrCreate(entity, RepositoryLoadHelper::FreeName(name, [&](const XString& candidate) {
                           return !FindInChain(entity, candidate).IsEmpty();
                       }));
}

XFieldArray CFieldRepository::GetPrimaryKeyFields(XEntity entity)
{
    // An entity without an id has no rows that could refer to it, so its keys are picked from the
    // field list in memory. With an id, the store is queried instead. Both ways cover the entity's
    // own fields only, not inherited ones.
    if (entity->GetId() == Velkor::kNullInteger)
    {
        XFieldArray result;
        result.Get();
        XFieldArray fields = entity->GetFields(false);
        for (size_t i = 0; i < fields->GetCount(); ++i)
            if (fields->GetAt(i)->GetPrimaryKey())
                result->Add(fields->GetAt(i));
        return result;
    }
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectEntity("f");
    builder.FromEntity<ProjectModel::Field>("f");
    builder.GetConditions().AddFieldCondition<ProjectModel::Field::EntityId>("f", entity->GetId(),
                                                                             Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<ProjectModel::Field::PrimaryKey>("f", 1, Velkor::Orm::enmOperatorEqual);
    return Detail::ToTypedArray<XFieldArray>(builder.CreateQuery().GetResult());
}

// Fields with an equal sort order come in no fixed order, as there is no second sort key. There is
// no in-memory path here, unlike in GetPrimaryKeyFields.
XFieldArray CFieldRepository::GetFieldsOrderedBySortOrder(XEntity entity)
{
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectEntity("f");
    builder.FromEntity<ProjectModel::Field>("f");
    builder.GetConditions().AddFieldCondition<ProjectModel::Field::EntityId>("f", entity->GetId(),
                                                                             Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<ProjectModel::Field::SortOrder>("f", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    return Detail::ToTypedArray<XFieldArray>(builder.CreateQuery().GetResult());
}

bool CFieldRepository::CheckNameUniqueness(long objectId, long entityId, XString name)
{
    // With neither id set there is nothing to compare against, so the name passes without a query.
    if (objectId == Velkor::kNullInteger && entityId == Velkor::kNullInteger)
        return true;
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectExpression("count(*)", "cnt");
    builder.FromEntity<ProjectModel::Entity>("e");
    // The join reaches the entity's own fields only; a field of the same name in a base entity is
    // not counted here, though CreateUnique would avoid that name.
    builder.JoinEntity<ProjectModel::Entity::Associations::Fields>("f", "e");
    builder.GetConditions().AddFieldCondition<ProjectModel::Entity::Id>("e", entityId, Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<ProjectModel::Field::Name>("f", name, Velkor::Orm::enmOperatorEqual);
    return ScalarAsLong(builder) == 0;
}

long CFieldRepository::GetProjectId(long fieldId)
{
    using Table = ProjectModel::Field;
    return RelationSupport::RowColumnId<Table, Table::OwnerProjectId>(GetEntityManager(), fieldId);
}

long CFieldRepository::GetOwnerEntityId(long fieldId)
{
    using Table = ProjectModel::Field;
    return RelationSupport::RowColumnId<Table, Table::EntityId>(GetEntityManager(), fieldId);
}

XString CFieldRepository::GetFieldNamesByIds(const std::set<long>& ids)
{
    // An empty set would leave the IN list below without members.
    if (ids.empty())
        return XString("");
    std::string joined;
    // The set is ordered, so the ids 7 and 2 give the condition "f.id IN (2, 7)". The names
    // themselves come back in no promised order.
    for (long id : ids)
        joined += (joined.empty() ? "" : ", ") + std::to_string(id);
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectExpression("group_concat(f.name)", "names");
    builder.FromEntity<ProjectModel::Field>("f");
    builder.GetConditions().AddExpressionCondition(XString(("f.id IN (" + joined + ")").c_str()));
    return builder.CreateQuery().GetScalarResult("names");
}
} // namespace OrmModel
