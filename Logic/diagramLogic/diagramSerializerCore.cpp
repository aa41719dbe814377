/*
 * Keeps one serializer object per model type and hands it out by type key. Constructing a core
 * fills the static map on the first occasion and later constructions reuse it, while lookups are
 * static and need no instance. The map must therefore be filled, by a constructor or by
 * InitObjectSerializers, before the first lookup.
 */
#include "Logic/diagramLogic/diagramSerializerCore.h"

#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "Logic/diagramLogic/diagramSerializerBoxes.h"
#include "Logic/diagramLogic/diagramSerializerField.h"
#include "Logic/diagramLogic/diagramSerializerFieldInherited.h"
#include "Logic/diagramLogic/diagramSerializerLines.h"
#include "Logic/diagramLogic/diagramSerializerManyToMany.h"
#include "Logic/diagramLogic/diagramSerializerModule.h"
#include "Logic/diagramLogic/diagramSerializerProject.h"
#include "Logic/diagramLogic/diagramSerializerRegion.h"
#include "vkCore/vkExceptions/exception.h"

#include <typeinfo>

namespace Logic
{

CDiagramSerializerCore::TSerializerMap CDiagramSerializerCore::s_mapSerializers;
bool CDiagramSerializerCore::s_bSerializersInitialized = false;

namespace
{
// The map entry owns the new serializer. Registering a table type a second time replaces the
// earlier entry, because the assignment goes through the subscript operator.
template <class TTable, class TSerializer>
void Register(CDiagramSerializerCore::TSerializerMap& map)
{
    map[typeid(TTable).name()] = boost::shared_ptr<CDiagramSerializerObjectBase>(new TSerializer());
}
} // namespace

CDiagramSerializerCore::CDiagramSerializerCore(Velkor::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager)
{
    InitObjectSerializers();
}

void CDiagramSerializerCore::InitObjectSerializers()
{
    // Later calls return here, so pointers handed out earlier stay valid: the entries are not
    // replaced by new objects.
    if (s_bSerializersInitialized)
        return;
    s_bSerializersInitialized = true;
    TSerializerMap& map = s_mapSerializers;
    Register<OrmModel::ProjectModel::Project, CDiagramSerializerProject>(map);
    Register<OrmModel::ProjectModel::Module, CDiagramSerializerModule>(map);
    Register<OrmModel::ProjectModel::Region, CDiagramSerializerRegion>(map);
    Register<OrmModel::ProjectModel::Comment, CDiagramSerializerComment>(map);
    Register<OrmModel::ProjectModel::UniversalObject, CDiagramSerializerUniversalObject>(map);
    Register<OrmModel::ProjectModel::Entity, CDiagramSerializerEntity>(map);
    Register<OrmModel::ProjectModel::Field, CDiagramSerializerField>(map);
    Register<OrmModel::ProjectModel::ManyToManyAssociation, CDiagramSerializerManyToMany>(map);
    Register<OrmModel::ProjectModel::Collection, CDiagramSerializerCollection>(map);
    // Inherited field rows have no table type to serve as key, so an empty marker struct supplies
    // one. The entity serializer lists the same key among its children.
    Register<CustomSerializers::VirtualDerivedField, CDiagramSerializerFieldInherited>(map);
    RegisterLineSerializers(map);
}

// The returned pointer still belongs to the map, so callers must not delete it. The same object
// serves each load, so a serializer must not keep state that belongs to one load.
CDiagramSerializerObjectBase* CDiagramSerializerCore::GetSerializerForObject(Velkor::Orm::StaticObjectType type)
{
    auto found = s_mapSerializers.find(type);
    // Keys are compared as addresses and their text is not read, so a null key is simply not
    // found. The message then prints "(null)" in its place.
    if (found == s_mapSerializers.end())
        VK_THROW_EXCEPTION_MSG("ORM object type [%s] isn't registered in map of serialization objects",
                               type ? type : "(null)");
    return found->second.get();
}

} // namespace Logic
