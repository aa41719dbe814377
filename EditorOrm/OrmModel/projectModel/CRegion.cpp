/*
 * Places a region in the model tree, where an owner region, if there is one, takes precedence over
 * the module as direct parent, as source of the parent namespace and as base of the export path.
 * The export path is resolved by climbing the owner regions, each calling the next one up, until
 * an absolute path or the module ends the climb.
 */
#include "EditorOrm/OrmModel/projectModel/CRegion.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"

namespace OrmModel
{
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
    if (IModelHooks* hooks = GetModelHooks())
        hooks->OnRegionNamespace(this, action);
}

Velkor::CFilePath CRegion::GetAbsoluteExportPath()
{
    // An absolute path is returned as it is, and the parents are not asked.
    const Velkor::CFilePath path(GetRelativeImportExportPath());
    if (path.IsAbsolutePath())
        return path;
    return Velkor::CFilePath(GetAbsoluteParentExportPath(), path);
}

Velkor::CFilePath CRegion::GetAbsoluteParentExportPath()
{
    if (HasOwnerRegion())
        return GetOwnerRegion(false)->GetAbsoluteExportPath();
    return GetModule(false)->GetAbsoluteExportPath();
}
} // namespace OrmModel
