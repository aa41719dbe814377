/*
 * Finds, makes and queries the relations by which an entity embeds a collection. It has the same
 * shape as the repository of associations to collections: the AliasRelationSupport templates do
 * the work, and this class gives them the types, the entity's list of embedded collections and
 * access to the collection end. A change to the matching or creation rules in those templates
 * therefore affects all the relation repositories that use them.
 */
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionRepository.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/aliasRelationSupport.h"

namespace OrmModel
{
// Creation is reached only when the search comes back empty, and it receives the ends and aliases
// unchanged, so the new relation carries what was searched for.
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

// The search covers the from entity's embedded collections only; a plain association to the same
// collection lives in another list and is not found here.
XEmbeddedCollection CEmbeddedCollectionRepository::GetEmbeddedCollection(XEntity fromEntity, XCollection toCollection,
                                                                         XString ownerAlias, XString inverseAlias)
{
    return AliasRelationSupport::FindByEndsAndAliases<XEmbeddedCollection>(
        fromEntity->GetFromEmbeddedCollections(false), toCollection, ownerAlias, inverseAlias,
        [](CEmbeddedCollection& relation) { return relation.GetToCollection(false); });
}

// Called directly, this goes straight to creation without consulting GetEmbeddedCollection first.
XEmbeddedCollection CEmbeddedCollectionRepository::CreateEmbeddedCollection(XEntity fromEntity,
                                                                            XCollection toCollection,
                                                                            XString ownerAlias, XString inverseAlias)
{
    return AliasRelationSupport::Create<XEmbeddedCollection>(
        GetEntityManager(), fromEntity, toCollection, ownerAlias, inverseAlias,
        [](CEmbeddedCollection& relation, XCollection target) { relation.SetToCollection(target); });
}

// The names go to the helper in the order they arrive, entity first. The template arguments say
// which link is followed to the target and which of its columns is compared with the collection
// name.
XEmbeddedCollection
CEmbeddedCollectionRepository::GetFirstEmbeddedCollectionBetweenEntityAndCollection(XString entityName,
                                                                                    XString collectionName)
{
    using PM = ProjectModel;
    return AliasRelationSupport::FirstBetween<XEmbeddedCollection, PM::EmbeddedCollection,
                                              PM::EmbeddedCollection::Associations::ToCollection, PM::Collection::Name>(
        GetEntityManager(), entityName, collectionName);
}

long CEmbeddedCollectionRepository::GetProjectId(long relationId)
{
    return AliasRelationSupport::GetProjectId<ProjectModel::EmbeddedCollection>(GetEntityManager(), relationId);
}

// The `false` is the choice for relations to a collection. The search is bound to the
// EmbeddedCollection table, so each kind of relation has its own conflict lookup.
XEmbeddedCollection CEmbeddedCollectionRepository::FindEmbeddedCollectionAliasConflictForEntity(long entityId,
                                                                                                XString alias,
                                                                                                long ignoredId)
{
    return AliasRelationSupport::FindAliasConflict<XEmbeddedCollection, ProjectModel::EmbeddedCollection, false>(
        GetEntityManager(), entityId, alias, ignoredId);
}

// A convenience for callers holding the entity; the id is cast to long to select the overload
// above.
XEmbeddedCollection CEmbeddedCollectionRepository::FindEmbeddedCollectionAliasConflictForEntity(XEntity entity,
                                                                                                XString alias,
                                                                                                long ignoredId)
{
    return FindEmbeddedCollectionAliasConflictForEntity(static_cast<long>(entity->GetId()), alias, ignoredId);
}
} // namespace OrmModel
