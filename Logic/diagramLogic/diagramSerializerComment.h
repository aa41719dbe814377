#pragma once

// The comment serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerComment
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Comment, OrmModel::ProjectModel::Comment::OwnerProjectId>
{
};

} // namespace Logic
