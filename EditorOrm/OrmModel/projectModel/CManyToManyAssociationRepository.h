#pragma once

// The repository of the table ManyToManyAssociation: find-or-create by the join, owner and
// inverse entities, the owner project and alias conflicts of the sides.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CManyToManyAssociationRepository
    : public CNotifyDeleteRepository<BaseObjects::CManyToManyAssociationBaseRepository, CManyToManyAssociation>
{
public:
    XManyToManyAssociation GetOrCreate(XEntity manyToManyEntity, XEntity ownerEntity, XEntity inverseEntity);
    long GetProjectId(long associationId);
    // Another many-to-many association in which the entity is the destination of one side while
    // its other side uses the alias (without ASCII case); excludedId 0x7FFFFFFE excludes none.
    XManyToManyAssociation FindAssociationAliasConflictForEntity(long entityId, XString alias, long excludedId);
    XManyToManyAssociation FindAssociationAliasConflictForEntity(XEntity entity, XString alias, long excludedId);
};
} // namespace OrmModel
