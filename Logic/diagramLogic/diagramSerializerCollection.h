#pragma once

// The collection serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerCollection
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Collection,
                                       OrmModel::ProjectModel::Collection::OwnerProjectId>
{
public:
    void FillListOfChildSerializers(std::list<const char*>& children) override
    {
        children.push_back(typeid(OrmModel::ProjectModel::CollectionEntity).name());
    }
};

} // namespace Logic
