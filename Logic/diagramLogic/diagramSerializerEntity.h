#pragma once

// The entity serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "Logic/diagramLogic/diagramSerializerCore.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerEntity
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Entity, OrmModel::ProjectModel::Entity::OwnerProjectId>
{
public:
    void FillListOfChildSerializers(std::list<const char*>& children) override
    {
        children.push_back(typeid(CustomSerializers::VirtualDerivedField).name());
        children.push_back(typeid(OrmModel::ProjectModel::Field).name());
    }
};

} // namespace Logic
