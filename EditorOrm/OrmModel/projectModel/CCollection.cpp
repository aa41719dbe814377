#include "EditorOrm/OrmModel/projectModel/CCollection.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"

namespace OrmModel
{
CCollection::CCollection() {}

CCollection::~CCollection() {}

void CCollection::SetModule(XModule module)
{
    TakeOwnerProjectOf(module);
    BaseObjects::CBaseCollection::SetModule(module);
}

Velkor::Orm::XOrmObjectBase CCollection::GetModelDirectParent()
{
    if (HasRegion())
        return Detail::AsObjectHandle(GetRegion(false));
    return Detail::AsObjectHandle(GetModule(false));
}

XString CCollection::GetParentNamespace()
{
    if (HasRegion())
        return GetRegion(false)->GetNamespace();
    return GetModule(false)->GetNamespace();
}

XString CCollection::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Collection", GetName());
}

void CCollection::onObjectDuplicated()
{
    ResetVisualPosition();
}

void CCollection::ApplyNamespaceLogic(int action)
{
    if (IModelHooks* hooks = GetModelHooks())
        hooks->OnCollectionNamespace(this, action);
}
} // namespace OrmModel
