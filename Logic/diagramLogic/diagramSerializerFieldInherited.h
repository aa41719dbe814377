#pragma once

// The serializer of inherited field rows, which have no table of their own; until the rows are
// drawn it reads the field rows of the project and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerFieldInherited
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Field, OrmModel::ProjectModel::Field::OwnerProjectId>
{
public:
    // The rows have no table of their own: nothing to reset.
    void ResetDirtyFlag(Velkor::Orm::IOrmEntityManager& entityManager, long projectId) override {}
};

} // namespace Logic
