#pragma once

// The repository of the table AssociationCollection: relations from an entity to a collection,
// matched by both ends and the aliases, alias conflicts of the from side and small look-ups.

#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CAssociationCollectionRepository
    : public CNotifyDeleteRepository<BaseObjects::CAssociationCollectionBaseRepository, CAssociationCollection>
{
public:
    XAssociationCollection GetOrCreateAssociationCollection(XEntity fromEntity, XCollection toCollection,
                                                            XString ownerAlias, XString inverseAlias);
    // The first relation of the entity to the very collection whose aliases equal the given
    // ones (byte for byte; a null or empty alias matches any).
    XAssociationCollection GetAssociationCollection(XEntity fromEntity, XCollection toCollection, XString ownerAlias,
                                                    XString inverseAlias);
    XAssociationCollection CreateAssociationCollection(XEntity fromEntity, XCollection toCollection, XString ownerAlias,
                                                       XString inverseAlias);
    XAssociationCollection GetFirstAssociationBetweenEntityAndCollection(XString collectionName, XString entityName);
    long GetProjectId(long relationId);
    // A relation that starts at the entity with the inverse alias (without ASCII case).
    XAssociationCollection FindAssociationCollectionAliasConflictForEntity(long entityId, XString alias,
                                                                           long ignoredId);
    XAssociationCollection FindAssociationCollectionAliasConflictForEntity(XEntity entity, XString alias,
                                                                           long ignoredId);
};
} // namespace OrmModel
