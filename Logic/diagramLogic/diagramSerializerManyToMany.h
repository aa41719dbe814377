#pragma once

// The manyToMany serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerManyToMany
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::ManyToManyAssociation,
                                       OrmModel::ProjectModel::ManyToManyAssociation::OwnerProjectId>
{
public:
    void FillListOfChildSerializers(std::list<const char*>& children) override
    {
        children.push_back(typeid(OrmModel::ProjectModel::ManyToManyAssociationEntity).name());
    }
};

} // namespace Logic
