#pragma once

// The region serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerRegion
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Region, OrmModel::ProjectModel::Region::OwnerProjectId>
{
};

} // namespace Logic
