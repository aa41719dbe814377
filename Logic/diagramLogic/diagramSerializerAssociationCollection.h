#pragma once

// The associationCollection serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerAssociationCollection
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::AssociationCollection,
                                       OrmModel::ProjectModel::AssociationCollection::OwnerProjectId>
{
};

} // namespace Logic
