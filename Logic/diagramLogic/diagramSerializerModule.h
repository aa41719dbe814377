#pragma once

// The module serializer; until its kind is drawn it reads the kind's rows and fills nothing.

#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "Logic/diagramLogic/diagramSerializerStandIn.h"

namespace Logic
{

class CDiagramSerializerModule
    : public CDiagramSerializerStandIn<OrmModel::ProjectModel::Module, OrmModel::ProjectModel::Module::OwnerProjectId>
{
public:
    void FillListOfChildSerializers(std::list<const char*>& children) override
    {
        children.push_back(typeid(OrmModel::ProjectModel::Region).name());
        children.push_back(typeid(OrmModel::ProjectModel::Comment).name());
        children.push_back(typeid(OrmModel::ProjectModel::UniversalObject).name());
        children.push_back(typeid(OrmModel::ProjectModel::Entity).name());
        children.push_back(typeid(OrmModel::ProjectModel::Collection).name());
        children.push_back(typeid(OrmModel::ProjectModel::Association).name());
        children.push_back(typeid(OrmModel::ProjectModel::AssociationCollection).name());
        children.push_back(typeid(OrmModel::ProjectModel::ManyToManyAssociation).name());
        children.push_back(typeid(OrmModel::ProjectModel::InheritanceChild).name());
        children.push_back(typeid(OrmModel::ProjectModel::Embedded).name());
        children.push_back(typeid(OrmModel::ProjectModel::EmbeddedCollection).name());
    }
};

} // namespace Logic
