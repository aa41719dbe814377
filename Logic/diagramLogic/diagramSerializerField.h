#pragma once

// The field serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerField
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Field, OrmModel::ProjectModel::Field::OwnerProjectId>
{
};

} // namespace Logic
