#pragma once

// The collectionEntity serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerCollectionEntity
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::CollectionEntity,
                                       OrmModel::ProjectModel::CollectionEntity::OwnerProjectId>
{
};

} // namespace Logic
