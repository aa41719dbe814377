#pragma once

// The manyToManyAssociation serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerManyToManyAssociation
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::ManyToManyAssociationEntity,
                                       OrmModel::ProjectModel::ManyToManyAssociationEntity::OwnerProjectId>
{
};

} // namespace Logic
