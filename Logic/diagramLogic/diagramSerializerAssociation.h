#pragma once

// The association serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerAssociation
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Association,
                                       OrmModel::ProjectModel::Association::OwnerProjectId>
{
};

} // namespace Logic
