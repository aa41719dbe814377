#pragma once

// The steps that the alias-matched relation repositories (association collections, embedded
// relations and embedded collections) share: matching by both ends and the aliases, creation,
// the alias-conflict query and the look-up by the names of both ends; the last two serve the
// association repository too.

#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/relationRepositorySupport.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

namespace OrmModel
{
namespace AliasRelationSupport
{
// The first relation of the list whose to end is the very object given, whose ownerAlias
// equals a given owner alias and whose inverseAlias equals a given inverse alias (byte for
// byte; a null or empty alias matches any value).
template <class THandle, class TList, class TTarget, class TGetTarget>
THandle FindByEndsAndAliases(TList list, const TTarget& target, const XString& ownerAlias, const XString& inverseAlias,
                             TGetTarget getTarget)
{
    for (auto* relation : *list)
    {
        if (getTarget(*relation).GetPtr() != target.GetPtr())
            continue;
        if (!ownerAlias.IsNullOrEmpty() && !RelationSupport::SameText(relation->GetOwnerAlias(), ownerAlias))
            continue;
        if (!inverseAlias.IsNullOrEmpty() && !RelationSupport::SameText(relation->GetInverseAlias(), inverseAlias))
            continue;
        THandle result;
        result.Attach(relation);
        return result;
    }
    return THandle();
}

// A new relation from the entity (taking its owner project) with the given to end and aliases,
// persisted.
template <class THandle, class TTarget, class TSetTarget>
THandle Create(Velkor::Orm::IOrmEntityManager& manager, XEntity fromEntity, const TTarget& target,
               const XString& ownerAlias, const XString& inverseAlias, TSetTarget setTarget)
{
    THandle relation;
    relation->SetFromEntity(fromEntity);
    setTarget(*relation, target);
    relation->SetOwnerAlias(ownerAlias);
    relation->SetInverseAlias(inverseAlias);
    manager.Persist(relation.GetPtr());
    return relation;
}

// One AND group of the alias-conflict query: the end column equals the entity, the alias column
// the alias, and the id is not the ignored one (0x7FFFFFFE ignores none).
template <class TEndColumn, class TAliasColumn, class TIdColumn>
void AddConflictGroup(Velkor::Orm::CQueryBuilderGroup& root, long entityId, const XString& alias, long ignoredId)
{
    Velkor::Orm::CQueryBuilderGroup& group = root.AddSubGroup(Velkor::Orm::enmGroupOperatorAnd);
    group.AddFieldCondition<TEndColumn>("a", RelationSupport::IdText(entityId), Velkor::Orm::enmOperatorEqual);
    group.AddFieldCondition<TAliasColumn>("a", alias, Velkor::Orm::enmOperatorEqual);
    if (ignoredId != RelationSupport::kNullId)
        group.AddFieldCondition<TIdColumn>("a", RelationSupport::IdText(ignoredId), Velkor::Orm::enmOperatorNotEqual);
}

// A relation of the table that starts at the entity with the inverse alias or, for a table whose
// to end is an entity too, ends at it with the owner alias (without ASCII case); the relation
// with the ignored id is left out (0x7FFFFFFE leaves none out). An empty alias finds nothing.
template <class THandle, class TTable, bool toEntityToo>
THandle FindAliasConflict(Velkor::Orm::IOrmEntityManager& manager, long entityId, const XString& alias, long ignoredId)
{
    if (alias.IsNullOrEmpty())
        return THandle();
    Velkor::Orm::CQueryBuilder builder(manager);
    builder.SelectEntity("a");
    builder.FromEntity<TTable>("a");
    builder.GetConditions().ChangeGroupOperator(Velkor::Orm::enmGroupOperatorOr);
    AddConflictGroup<typename TTable::FromEntityId, typename TTable::InverseAlias, typename TTable::Id>(
        builder.GetConditions(), entityId, alias, ignoredId);
    if constexpr (toEntityToo)
        AddConflictGroup<typename TTable::ToEntityId, typename TTable::OwnerAlias, typename TTable::Id>(
            builder.GetConditions(), entityId, alias, ignoredId);
    return RelationSupport::Typed<THandle>(builder.CreateQuery().GetSingleResult(true));
}

// The first relation of the table from the entity of the one name to the end (reached through the
// TToLink association, named in its TToName column) of the other name.
template <class THandle, class TTable, class TToLink, class TToName>
THandle FirstBetween(Velkor::Orm::IOrmEntityManager& manager, const XString& entityName, const XString& toName)
{
    Velkor::Orm::CQueryBuilder builder(manager);
    builder.SelectEntity("ass");
    builder.FromEntity<TTable>("ass");
    builder.JoinEntity<typename TTable::Associations::FromEntity>("fe", "ass");
    builder.JoinEntity<TToLink>("te", "ass");
    builder.GetConditions().AddFieldCondition<ProjectModel::Entity::Name>("fe", entityName,
                                                                          Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<TToName>("te", toName, Velkor::Orm::enmOperatorEqual);
    return RelationSupport::Typed<THandle>(builder.CreateQuery().GetSingleResult(false));
}

// The owner project id of the row with the id, 0x7FFFFFFE when there is none.
template <class TTable>
long GetProjectId(Velkor::Orm::IOrmEntityManager& manager, long id)
{
    return RelationSupport::RowColumnId<TTable, typename TTable::OwnerProjectId>(manager, id);
}
} // namespace AliasRelationSupport
} // namespace OrmModel
