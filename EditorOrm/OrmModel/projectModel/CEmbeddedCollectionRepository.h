#pragma once

// The repository of the table EmbeddedCollection: an entity embedding a collection, matched by
// both ends and the aliases, alias conflicts of the from side and small look-ups.

#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CEmbeddedCollectionRepository
    : public CNotifyDeleteRepository<BaseObjects::CEmbeddedCollectionBaseRepository, CEmbeddedCollection>
{
public:
    XEmbeddedCollection GetOrCreateEmbeddedCollection(XEntity fromEntity, XCollection toCollection, XString ownerAlias,
                                                      XString inverseAlias);
    XEmbeddedCollection GetEmbeddedCollection(XEntity fromEntity, XCollection toCollection, XString ownerAlias,
                                              XString inverseAlias);
    XEmbeddedCollection CreateEmbeddedCollection(XEntity fromEntity, XCollection toCollection, XString ownerAlias,
                                                 XString inverseAlias);
    // The entity's name first, then the collection's.
    XEmbeddedCollection GetFirstEmbeddedCollectionBetweenEntityAndCollection(XString entityName,
                                                                             XString collectionName);
    long GetProjectId(long relationId);
    // A relation that starts at the entity with the inverse alias (without ASCII case).
    XEmbeddedCollection FindEmbeddedCollectionAliasConflictForEntity(long entityId, XString alias, long ignoredId);
    XEmbeddedCollection FindEmbeddedCollectionAliasConflictForEntity(XEntity entity, XString alias, long ignoredId);
};
} // namespace OrmModel
