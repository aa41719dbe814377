#pragma once

// The embeddedCollection serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerEmbeddedCollection
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::EmbeddedCollection,
                                       OrmModel::ProjectModel::EmbeddedCollection::OwnerProjectId>
{
};

} // namespace Logic
