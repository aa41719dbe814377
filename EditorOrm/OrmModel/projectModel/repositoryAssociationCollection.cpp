/*
 * Finds, makes and queries the relations that lead from an entity to a collection, identified by
 * their two ends and their aliases. The logic sits in the AliasRelationSupport templates; this
 * class supplies the handle and table types, the entity's own list of relations, and small lambdas
 * that read or set the collection end. Finding starts from that list on the entity, while the
 * lookups by name, project and alias conflict go through the entity manager.
 */
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionRepository.h"

#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/aliasRelationSupport.h"

namespace OrmModel
{
// A relation that is found comes back as it stands, and creation gets the same four arguments.
// Unlike GetOrCreateAssociation, there is no flag telling the caller which of the two happened.
XAssociationCollection CAssociationCollectionRepository::GetOrCreateAssociationCollection(XEntity fromEntity,
                                                                                          XCollection toCollection,
                                                                                          XString ownerAlias,
                                                                                          XString inverseAlias)
{
    XAssociationCollection found = GetAssociationCollection(fromEntity, toCollection, ownerAlias, inverseAlias);
    if (!found.IsEmpty())
        return found;
    return CreateAssociationCollection(fromEntity, toCollection, ownerAlias, inverseAlias);
}

// The lambda hands the shared search the far end of each relation, since the getter's name differs
// between relation classes. Only relations listed on the from entity are candidates.
XAssociationCollection CAssociationCollectionRepository::GetAssociationCollection(XEntity fromEntity,
                                                                                  XCollection toCollection,
                                                                                  XString ownerAlias,
                                                                                  XString inverseAlias)
{
    return AliasRelationSupport::FindByEndsAndAliases<XAssociationCollection>(
        fromEntity->GetFromAssociationCollections(false), toCollection, ownerAlias, inverseAlias,
        [](CAssociationCollection& relation) { return relation.GetToCollection(false); });
}

// This method does no search of its own; callers that want an existing relation reused go through
// GetOrCreateAssociationCollection. The lambda sets the collection end, the one step that depends
// on the relation class.
XAssociationCollection CAssociationCollectionRepository::CreateAssociationCollection(XEntity fromEntity,
                                                                                     XCollection toCollection,
                                                                                     XString ownerAlias,
                                                                                     XString inverseAlias)
{
    return AliasRelationSupport::Create<XAssociationCollection>(
        GetEntityManager(), fromEntity, toCollection, ownerAlias, inverseAlias,
        [](CAssociationCollection& relation, XCollection target) { relation.SetToCollection(target); });
}

// The collection name comes first here, but the helper takes the entity name first, so the two are
// passed on in reverse. CEmbeddedCollectionRepository has its counterpart with the entity name
// first; as both are plain strings, a mix-up compiles.
XAssociationCollection
CAssociationCollectionRepository::GetFirstAssociationBetweenEntityAndCollection(XString collectionName,
                                                                                XString entityName)
{
    using PM = ProjectModel;
    return AliasRelationSupport::FirstBetween<XAssociationCollection, PM::AssociationCollection,
                                              PM::AssociationCollection::Associations::ToCollection,
                                              PM::Collection::Name>(GetEntityManager(), entityName, collectionName);
}

// The id is that of the relation itself, not of the entity or the collection at its ends.
long CAssociationCollectionRepository::GetProjectId(long relationId)
{
    return AliasRelationSupport::GetProjectId<ProjectModel::AssociationCollection>(GetEntityManager(), relationId);
}

// The `false` marks the relation as one not ending in an entity; the association and embedded
// repositories, whose far end is an entity, pass true.
XAssociationCollection CAssociationCollectionRepository::FindAssociationCollectionAliasConflictForEntity(long entityId,
                                                                                                         XString alias,
                                                                                                         long ignoredId)
{
    return AliasRelationSupport::FindAliasConflict<XAssociationCollection, ProjectModel::AssociationCollection, false>(
        GetEntityManager(), entityId, alias, ignoredId);
}

// Reduces the entity to its id and defers to the overload above, so both share one query.
XAssociationCollection CAssociationCollectionRepository::FindAssociationCollectionAliasConflictForEntity(XEntity entity,
                                                                                                         XString alias,
                                                                                                         long ignoredId)
{
    return FindAssociationCollectionAliasConflictForEntity(static_cast<long>(entity->GetId()), alias, ignoredId);
}
} // namespace OrmModel
