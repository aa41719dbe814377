#pragma once

// The embedded serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerEmbedded : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Embedded,
                                                                    OrmModel::ProjectModel::Embedded::OwnerProjectId>
{
};

} // namespace Logic
