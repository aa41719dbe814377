#include "EditorBase/OrmModel/Behaviors/iUndoRedoAble.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "vkCore/vkCommon/cachedDynamicCast.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

namespace Logic
{
namespace
{
const long kUndoNullInteger = Velkor::kNullInteger;

long KeyAsLong(const Velkor::Orm::IOrmObjectPrimaryKey* key)
{
    if (!key || key->IsNull())
        return kUndoNullInteger;
    return key->GetPropertyList().GetHolder(size_t(0)).GetValueAsString(Velkor::Orm::SerializationCurrent).AsLong(true);
}

// The key of the project that owns a managed object (its own key for a project).
long OwnerProjectId(Velkor::Orm::IOrmObject& object)
{
    const Velkor::Orm::ModelMap::IModelStaticMap& map = object.GetOwnerEntityManager()->GetStaticMap();
    const auto& objectMap = map.GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(object.GetStaticObjectType());
    const auto& projectMap = map.GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(
        OrmModel::ProjectModel::Project::Get().GetStaticObjectType());
    if (objectMap.GetStaticObjectType() == projectMap.GetStaticObjectType())
        return KeyAsLong(object.GetPrimaryKeyInterface());
    const Velkor::Orm::ModelMap::CAssociationMap& association = objectMap.GetFirstAssociationByDestination(projectMap);
    Velkor::Orm::IOrmObjectAssociation& link = object.GetDataHolder().GetAssociationList().GetAssociationHolder(
        association.GetInverseAlias().GetStaticObjectType());
    return KeyAsLong(link.GetPrimaryKey(Velkor::Orm::SerializationCurrent));
}
} // namespace

Velkor::Orm::IOrmObject& IUndoRedoAble::ManagedObject()
{
    Velkor::Orm::IOrmObject* object = Velkor::CachedDynamicCast<Velkor::Orm::IOrmObject>(this);
    if (!object)
        VK_THROW_EXCEPTION_MSG("Integrity error. can't cast behavior to IOrmObject");
    if (!object->GetOwnerEntityManager())
        VK_THROW_EXCEPTION_MSG("Can't get entity manager from unassigned object");
    return *object;
}

long IUndoRedoAble::InternalGetOwnerProjectId()
{
    return OwnerProjectId(ManagedObject());
}

void IUndoRedoAble::Notify(int action)
{
    OrmModel::IModelHooks* hooks = OrmModel::GetModelHooks();
    if (!hooks)
        return;
    // An unmanaged object fails whether or not anything records; the owner project's association
    // is read only when some project records.
    Velkor::Orm::IOrmObject& object = ManagedObject();
    if (!hooks->IsUndoRedoRecordingAny())
        return;
    const long projectId = OwnerProjectId(object);
    if (!hooks->IsUndoRedoRecordingFor(projectId))
        return;
    hooks->SaveUndoRedoObjectState(&object, projectId, action);
}

void IUndoRedoAble::onInsert()
{
    Notify(0);
}

void IUndoRedoAble::onUpdate()
{
    Notify(1);
}

void IUndoRedoAble::onDelete()
{
    Notify(2);
}
} // namespace Logic
