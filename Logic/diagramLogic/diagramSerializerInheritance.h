#pragma once

// The inheritance serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerInheritance
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::InheritanceChild,
                                       OrmModel::ProjectModel::InheritanceChild::OwnerProjectId>
{
};

} // namespace Logic
