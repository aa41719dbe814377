#pragma once

// The universalObject serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerUniversalObject
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::UniversalObject,
                                       OrmModel::ProjectModel::UniversalObject::OwnerProjectId>
{
};

} // namespace Logic
