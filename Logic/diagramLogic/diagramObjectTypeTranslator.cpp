/*
 * Maps the type number of a diagram object to the key under which the ORM knows its table, through
 * one switch without state. The keys are the type_info names of the model classes, the same form
 * the serializers use for their entity type.
 */
#include "Logic/diagramLogic/diagramObjectTypeTranslator.h"

#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "vkCore/vkExceptions/exception.h"

#include <typeinfo>

namespace Logic
{

// The result points at a name the runtime keeps for the program's lifetime, so callers do not free
// it.
Velkor::Orm::StaticObjectType CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(int type)
{
    switch (type)
    {
    // typeid needs a complete class, which is why the model headers are included above; a new
    // number needs both its case and its header.
    case 1: return typeid(OrmModel::ProjectModel::Project).name();
    case 2: return typeid(OrmModel::ProjectModel::Module).name();
    case 3: return typeid(OrmModel::ProjectModel::Region).name();
    case 4: return typeid(OrmModel::ProjectModel::Entity).name();
    case 5: return typeid(OrmModel::ProjectModel::Field).name();
    case 6: return typeid(OrmModel::ProjectModel::Index).name();
    // 7 yields the same key as CDiagramSerializerAssociation::GetEntityType, so both ways lead to
    // the same table.
    case 7: return typeid(OrmModel::ProjectModel::Association).name();
    case 8: return typeid(OrmModel::ProjectModel::AssociationCollection).name();
    case 9: return typeid(OrmModel::ProjectModel::Embedded).name();
    case 10: return typeid(OrmModel::ProjectModel::EmbeddedCollection).name();
    case 11: return typeid(OrmModel::ProjectModel::InheritanceChild).name();
    case 12: return typeid(OrmModel::ProjectModel::Comment).name();
    // 13 and 14 are different tables: the many-to-many association and its entity record. The same
    // holds for 16 and 17, the collection and its entity record.
    case 13: return typeid(OrmModel::ProjectModel::ManyToManyAssociation).name();
    case 14: return typeid(OrmModel::ProjectModel::ManyToManyAssociationEntity).name();
    case 15: return typeid(OrmModel::ProjectModel::UniversalObject).name();
    case 16: return typeid(OrmModel::ProjectModel::Collection).name();
    case 17: return typeid(OrmModel::ProjectModel::CollectionEntity).name();
    // 0, negative numbers and those from 18 up end here, so a caller gets an exception rather than
    // a null key.
    default: VK_THROW_EXCEPTION_MSG("Unknown diagram object type [%d]", type);
    }
}

} // namespace Logic
