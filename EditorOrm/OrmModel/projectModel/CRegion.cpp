#include "EditorOrm/OrmModel/projectModel/CRegion.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "Logic/modelLogic/namespaceLogic.h"

namespace OrmModel
{
CRegion::CRegion() {}

CRegion::~CRegion() {}

void CRegion::SetModule(XModule module)
{
    TakeOwnerProjectOf(module);
    BaseObjects::CBaseRegion::SetModule(module);
}

Velkor::Orm::XOrmObjectBase CRegion::GetModelDirectParent()
{
    if (HasOwnerRegion())
        return Detail::AsObjectHandle(GetOwnerRegion(false));
    return Detail::AsObjectHandle(GetModule(false));
}

XString CRegion::GetParentNamespace()
{
    if (HasOwnerRegion())
        return GetOwnerRegion(false)->GetNamespace();
    return GetModule(false)->GetNamespace();
}

XString CRegion::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Region", GetCaption());
}

void CRegion::onObjectDuplicated()
{
    ResetVisualPosition();
}

void CRegion::ApplyNamespaceLogic(int action)
{
    Logic::CNamespaceLogic::onRegionNamespace(this, static_cast<Logic::TenmNamespaceAction>(action));
}
} // namespace OrmModel
