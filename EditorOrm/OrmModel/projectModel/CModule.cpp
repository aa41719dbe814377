/*
 * Models a module of a project: its link to the project, the objects lying directly in it, and its
 * file and export paths. Paths are stored relative to the project folder and joined with it on
 * each call, so the path methods need the project link to be set. The object lists are not kept
 * here but fetched through the module repository with the module's id.
 */
#include "EditorOrm/OrmModel/projectModel/CModule.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"

namespace OrmModel
{
void CModule::SetProject(XProject project)
{
    // The owner project and the parent project are separate links. Queries filter on either one,
    // so both must name the same project.
    BaseObjects::CBaseModule::SetOwnerProject(project);
    BaseObjects::CBaseModule::SetProject(project);
}

namespace
{
// Binds the repository to this module's entity manager before handing it out, since its queries
// run on the manager set there.
CModuleRepository& ModuleRepositoryOf(CModule& module)
{
    Velkor::Orm::IOrmEntityManager& manager = module.GetOwnerEntityManagerRef();
    CModuleRepository& repository = manager.GetRepositoriesMap().GetRepository<CModuleRepository>();
    repository.SetEntityManager(&manager);
    return repository;
}
} // namespace

XEntityArray CModule::GetEntitiesInModule()
{
    return ModuleRepositoryOf(*this).GetDirectModuleEntities(GetId());
}

XCollectionArray CModule::GetCollectionsInModule()
{
    return ModuleRepositoryOf(*this).GetDirectModuleCollections(GetId());
}

XUniversalObjectArray CModule::GetUniversalObjectsInModule()
{
    return ModuleRepositoryOf(*this).GetDirectModuleUniversalObjects(GetId());
}

Velkor::CFilePath CModule::GetAbsoluteStoragePath()
{
    const Velkor::CFilePath root = GetProject(false)->GetRootDirectory();
    const XString relative = GetRelativeStoragePath();
    // The check uses normalized paths, so "sub/../../x.xml" is judged by where it ends up, one
    // level above the project folder, and raises. An empty relative path skips the check.
    const Velkor::CFilePath path(root, Velkor::CFilePath(relative));
    // The storage path comes from a project document: it must not lead out of the project.
    if (!relative.IsNullOrEmpty() && !path.GetNormalizedPath().HasParentPath(root.GetNormalizedPath()))
        VK_THROW_EXCEPTION_MSG("Storage path [%ts] of module [%ts] leaves the project folder [%ts]", relative,
                               GetName(), root.GetAsString());
    return path;
}

Velkor::CFilePath CModule::GetAbsoluteParentExportPath()
{
    const Velkor::CFilePath root = GetProject(false)->GetRootDirectory();
    Velkor::CFilePath relative(GetRelativeStoragePath());
    // GetPath drops the file name: "config/Blog.xml" becomes "config", so the result is that
    // folder under the project root. An empty storage path leaves the root itself.
    if (!relative.IsEmpty())
        relative = relative.GetPath();
    return Velkor::CFilePath(root, relative);
}

Velkor::CFilePath CModule::GetAbsoluteExportPath()
{
    const Velkor::CFilePath relative(GetRelativeImportExportPath());
    // An absolute export path is used as it stands. A relative one such as "src/Model" with the
    // module file in "config" ends as "config/src/Model" under the project folder.
    if (relative.IsAbsolutePath())
        return relative;
    return Velkor::CFilePath(GetAbsoluteParentExportPath(), relative);
}

void CModule::SetAbsoluteStoragePath(Velkor::CFilePath path)
{
    // An empty path is stored as null and returns before the project is asked for its folder.
    if (path.IsEmpty())
    {
        SetRelativeStoragePath(String::NullString());
        return;
    }
    SetRelativeStoragePath(GetProject(false)->GetRootDirectory().GetRelativePathDirectoryToFile(path).GetAsString());
}

Velkor::Orm::XOrmObjectBase CModule::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetProject(false));
}

XString CModule::GetParentNamespace()
{
    // The literal is a single backslash, the root namespace.
    return XString("\\");
}

XString CModule::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("{{Module}}", GetName());
}

void CModule::onObjectDuplicated()
{
    // Keeps the copy from holding on to the visual position of its source.
    ResetVisualPosition();
}

void CModule::ApplyNamespaceLogic(int action)
{
    // Without installed hooks the namespace step does nothing.
    if (IModelHooks* hooks = GetModelHooks())
        hooks->OnModuleNamespace(this, action);
}
} // namespace OrmModel
