#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"

#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/aliasRelationSupport.h"

namespace OrmModel
{
XEmbedded CEmbeddedRepository::GetOrCreateEmbedded(XEntity fromEntity, XEntity toEntity, XString ownerAlias,
                                                   XString inverseAlias)
{
    XEmbedded found = GetEmbedded(fromEntity, toEntity, ownerAlias, inverseAlias);
    if (!found.IsEmpty())
        return found;
    return CreateEmbedded(fromEntity, toEntity, ownerAlias, inverseAlias);
}

XEmbedded CEmbeddedRepository::GetEmbedded(XEntity fromEntity, XEntity toEntity, XString ownerAlias,
                                           XString inverseAlias)
{
    return AliasRelationSupport::FindByEndsAndAliases<XEmbedded>(
        fromEntity->GetFromEmbeddeds(false), toEntity, ownerAlias, inverseAlias,
        [](CEmbedded& relation) { return relation.GetToEntity(false); });
}

XEmbedded CEmbeddedRepository::CreateEmbedded(XEntity fromEntity, XEntity toEntity, XString ownerAlias,
                                              XString inverseAlias)
{
    return AliasRelationSupport::Create<XEmbedded>(
        GetEntityManager(), fromEntity, toEntity, ownerAlias, inverseAlias,
        [](CEmbedded& relation, XEntity target) { relation.SetToEntity(target); });
}

XEmbedded CEmbeddedRepository::GetFirstEmbeddedBetweenEntities(XString fromName, XString toName)
{
    using PM = ProjectModel;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("ass");
    builder.FromEntity<PM::Embedded>("ass");
    builder.JoinEntity<PM::Embedded::Associations::FromEntity>("fe", "ass");
    builder.JoinEntity<PM::Embedded::Associations::ToEntity>("te", "ass");
    builder.GetConditions().AddFieldCondition<PM::Entity::Name>("fe", fromName, Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<PM::Entity::Name>("te", toName, Velkor::Orm::enmOperatorEqual);
    return RelationSupport::Typed<XEmbedded>(builder.CreateQuery().GetSingleResult(false));
}

long CEmbeddedRepository::GetProjectId(long relationId)
{
    return AliasRelationSupport::GetProjectId<ProjectModel::Embedded>(GetEntityManager(), relationId);
}

XEmbedded CEmbeddedRepository::FindEmbeddedAliasConflictForEntity(long entityId, XString alias, long ignoredId)
{
    using PM = ProjectModel;
    if (alias.IsNullOrEmpty())
        return XEmbedded();
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("a");
    builder.FromEntity<PM::Embedded>("a");
    builder.GetConditions().ChangeGroupOperator(Velkor::Orm::enmGroupOperatorOr);
    AliasRelationSupport::AddConflictGroup<PM::Embedded::FromEntityId, PM::Embedded::InverseAlias, PM::Embedded::Id>(
        builder.GetConditions(), entityId, alias, ignoredId);
    AliasRelationSupport::AddConflictGroup<PM::Embedded::ToEntityId, PM::Embedded::OwnerAlias, PM::Embedded::Id>(
        builder.GetConditions(), entityId, alias, ignoredId);
    return RelationSupport::Typed<XEmbedded>(builder.CreateQuery().GetSingleResult(true));
}

XEmbedded CEmbeddedRepository::FindEmbeddedAliasConflictForEntity(XEntity entity, XString alias, long ignoredId)
{
    return FindEmbeddedAliasConflictForEntity(static_cast<long>(entity->GetId()), alias, ignoredId);
}
} // namespace OrmModel
