#include "EditorOrm/OrmModel/projectModel/CEntity.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"

namespace OrmModel
{
CEntity::CEntity() {}

CEntity::~CEntity() {}

void CEntity::SetModule(XModule module)
{
    TakeOwnerProjectOf(module);
    BaseObjects::CBaseEntity::SetModule(module);
}

Velkor::Orm::XOrmObjectBase CEntity::GetModelDirectParent()
{
    if (HasRegion())
        return Detail::AsObjectHandle(GetRegion(false));
    return Detail::AsObjectHandle(GetModule(false));
}

XString CEntity::GetParentNamespace()
{
    if (HasRegion())
        return GetRegion(false)->GetNamespace();
    return GetModule(false)->GetNamespace();
}

XString CEntity::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Entity", GetName());
}

void CEntity::onObjectDuplicated()
{
    ResetVisualPosition();
}

void CEntity::ApplyNamespaceLogic(int action)
{
    if (IModelHooks* hooks = GetModelHooks())
        hooks->OnEntityNamespace(this, action);
}
} // namespace OrmModel
