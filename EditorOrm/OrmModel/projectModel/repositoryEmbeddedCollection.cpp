#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionRepository.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/aliasRelationSupport.h"

namespace OrmModel
{
XEmbeddedCollection CEmbeddedCollectionRepository::GetOrCreateEmbeddedCollection(XEntity fromEntity,
                                                                                 XCollection toCollection,
                                                                                 XString ownerAlias,
                                                                                 XString inverseAlias)
{
    XEmbeddedCollection found = GetEmbeddedCollection(fromEntity, toCollection, ownerAlias, inverseAlias);
    if (!found.IsEmpty())
        return found;
    return CreateEmbeddedCollection(fromEntity, toCollection, ownerAlias, inverseAlias);
}

XEmbeddedCollection CEmbeddedCollectionRepository::GetEmbeddedCollection(XEntity fromEntity, XCollection toCollection,
                                                                         XString ownerAlias, XString inverseAlias)
{
    return AliasRelationSupport::FindByEndsAndAliases<XEmbeddedCollection>(
        fromEntity->GetFromEmbeddedCollections(false), toCollection, ownerAlias, inverseAlias,
        [](CEmbeddedCollection& relation) { return relation.GetToCollection(false); });
}

XEmbeddedCollection CEmbeddedCollectionRepository::CreateEmbeddedCollection(XEntity fromEntity,
                                                                            XCollection toCollection,
                                                                            XString ownerAlias, XString inverseAlias)
{
    return AliasRelationSupport::Create<XEmbeddedCollection>(
        GetEntityManager(), fromEntity, toCollection, ownerAlias, inverseAlias,
        [](CEmbeddedCollection& relation, XCollection target) { relation.SetToCollection(target); });
}

XEmbeddedCollection
CEmbeddedCollectionRepository::GetFirstEmbeddedCollectionBetweenEntityAndCollection(XString entityName,
                                                                                    XString collectionName)
{
    using PM = ProjectModel;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("ass");
    builder.FromEntity<PM::EmbeddedCollection>("ass");
    builder.JoinEntity<PM::EmbeddedCollection::Associations::FromEntity>("fe", "ass");
    builder.JoinEntity<PM::EmbeddedCollection::Associations::ToCollection>("tc", "ass");
    builder.GetConditions().AddFieldCondition<PM::Entity::Name>("fe", entityName, Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<PM::Collection::Name>("tc", collectionName,
                                                                    Velkor::Orm::enmOperatorEqual);
    return RelationSupport::Typed<XEmbeddedCollection>(builder.CreateQuery().GetSingleResult(false));
}

long CEmbeddedCollectionRepository::GetProjectId(long relationId)
{
    return AliasRelationSupport::GetProjectId<ProjectModel::EmbeddedCollection>(GetEntityManager(), relationId);
}

XEmbeddedCollection CEmbeddedCollectionRepository::FindEmbeddedCollectionAliasConflictForEntity(long entityId,
                                                                                                XString alias,
                                                                                                long ignoredId)
{
    using PM = ProjectModel;
    if (alias.IsNullOrEmpty())
        return XEmbeddedCollection();
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("a");
    builder.FromEntity<PM::EmbeddedCollection>("a");
    builder.GetConditions().ChangeGroupOperator(Velkor::Orm::enmGroupOperatorOr);
    AliasRelationSupport::AddConflictGroup<PM::EmbeddedCollection::FromEntityId, PM::EmbeddedCollection::InverseAlias,
                                           PM::EmbeddedCollection::Id>(builder.GetConditions(), entityId, alias,
                                                                       ignoredId);
    return RelationSupport::Typed<XEmbeddedCollection>(builder.CreateQuery().GetSingleResult(true));
}

XEmbeddedCollection CEmbeddedCollectionRepository::FindEmbeddedCollectionAliasConflictForEntity(XEntity entity,
                                                                                                XString alias,
                                                                                                long ignoredId)
{
    return FindEmbeddedCollectionAliasConflictForEntity(static_cast<long>(entity->GetId()), alias, ignoredId);
}
} // namespace OrmModel
