#pragma once

// The steps that the alias-matched relation repositories (association collections, embedded
// relations and embedded collections) share: matching by both ends and the aliases, creation
// and the alias-conflict query.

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

// The owner project id of the row with the id, 0x7FFFFFFE when there is none.
template <class TTable>
long GetProjectId(Velkor::Orm::IOrmEntityManager& manager, long id)
{
    Velkor::Orm::CQueryBuilder builder(manager);
    builder.SelectField<typename TTable::OwnerProjectId>("a", String::NullString());
    builder.FromEntity<TTable>("a");
    builder.GetConditions().AddFieldCondition<typename TTable::Id>("a", RelationSupport::IdText(id),
                                                                   Velkor::Orm::enmOperatorEqual);
    return RelationSupport::ScalarId(builder.CreateQuery().GetScalarResult());
}
} // namespace AliasRelationSupport
} // namespace OrmModel
