/*
 * Finds, makes and queries the embedded relations between two entities, told apart by their ends
 * and aliases. Each method binds the AliasRelationSupport templates to the embedded types, with
 * lambdas reaching the to entity.
 */
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"

#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/aliasRelationSupport.h"

namespace OrmModel
{
// The search runs first, so a relation already matching the ends and aliases is reused and no
// second one is made.
XEmbedded CEmbeddedRepository::GetOrCreateEmbedded(XEntity fromEntity, XEntity toEntity, XString ownerAlias,
                                                   XString inverseAlias)
{
    XEmbedded found = GetEmbedded(fromEntity, toEntity, ownerAlias, inverseAlias);
    if (!found.IsEmpty())
        return found;
    return CreateEmbedded(fromEntity, toEntity, ownerAlias, inverseAlias);
}

// Candidates come from the from entity's own list, so a relation running the opposite way is not
// among them.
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

// From comes before to here, the reverse of GetFirstAssociationBetweenEntities, so calls can't be
// carried over between the two unchanged.
XEmbedded CEmbeddedRepository::GetFirstEmbeddedBetweenEntities(XString fromName, XString toName)
{
    using PM = ProjectModel;
    return AliasRelationSupport::FirstBetween<XEmbedded, PM::Embedded, PM::Embedded::Associations::ToEntity,
                                              PM::Entity::Name>(GetEntityManager(), fromName, toName);
}

long CEmbeddedRepository::GetProjectId(long relationId)
{
    return AliasRelationSupport::GetProjectId<ProjectModel::Embedded>(GetEntityManager(), relationId);
}

// As with associations, `true` is passed because the far end is an entity.
XEmbedded CEmbeddedRepository::FindEmbeddedAliasConflictForEntity(long entityId, XString alias, long ignoredId)
{
    return AliasRelationSupport::FindAliasConflict<XEmbedded, ProjectModel::Embedded, true>(GetEntityManager(),
                                                                                            entityId, alias, ignoredId);
}

// Only the entity's id reaches the search.
XEmbedded CEmbeddedRepository::FindEmbeddedAliasConflictForEntity(XEntity entity, XString alias, long ignoredId)
{
    return FindEmbeddedAliasConflictForEntity(static_cast<long>(entity->GetId()), alias, ignoredId);
}
} // namespace OrmModel
