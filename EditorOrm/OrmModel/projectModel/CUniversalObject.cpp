#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"

namespace OrmModel
{
CUniversalObject::CUniversalObject() {}

CUniversalObject::~CUniversalObject() {}

void CUniversalObject::SetModule(XModule module)
{
    TakeOwnerProjectOf(module);
    BaseObjects::CBaseUniversalObject::SetModule(module);
}

Velkor::Orm::XOrmObjectBase CUniversalObject::GetModelDirectParent()
{
    if (HasRegion())
        return Detail::AsObjectHandle(GetRegion(false));
    return Detail::AsObjectHandle(GetModule(false));
}

XString CUniversalObject::GetParentNamespace()
{
    if (HasRegion())
        return GetRegion(false)->GetNamespace();
    return GetModule(false)->GetNamespace();
}

XString CUniversalObject::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("UniversalObject", GetName());
}

void CUniversalObject::onObjectDuplicated()
{
    ResetVisualPosition();
}

void CUniversalObject::ApplyNamespaceLogic(int action)
{
    if (IModelHooks* hooks = GetModelHooks())
        hooks->OnUniversalObjectNamespace(this, action);
}
} // namespace OrmModel
