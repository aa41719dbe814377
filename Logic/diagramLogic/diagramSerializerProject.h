#pragma once

// The project serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerProject
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Project, OrmModel::ProjectModel::Project::Id>
{
public:
    void FillListOfChildSerializers(std::list<const char*>& children) override
    {
        children.push_back(typeid(OrmModel::ProjectModel::Module).name());
    }
};

} // namespace Logic
