// Listings over a session's project: the files it is stored in, and its modules' import and
// export paths.

#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

namespace Services
{
// Walks the modules of a session's project and appends paths to lists that the caller owns.
// Neither function clears its lists, so results of several calls can be gathered in one, and a
// session without a project adds nothing.
void CProjectSessionService::GetListOfStorageFiles(Logic::XProjectSession session, Velkor::vkListPaths& files,
                                                   bool includeProjectFile, bool onlyExisting)
{
    OrmModel::XProject project = session->GetProject();
    if (project.IsEmpty())
        return;
    // Empty paths are dropped in every case. The disk is asked only when onlyExisting is set,
    // because the test stops at the first part that decides.
    const auto listed = [onlyExisting](const Velkor::CFilePath& path) {
        return !path.IsEmpty() && (!onlyExisting || Velkor::CFileHelper::CheckIfFileExists(path));
    };
    if (includeProjectFile)
    {
        const Velkor::CFilePath projectFile(project->GetFullFileName());
        if (listed(projectFile))
            files.push_back(projectFile);
    }
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t i = 0; i < modules->size(); ++i)
    {
        OrmModel::CModule* module = modules->GetAt(i);
        // A module without a storage path of its own is written into the project file.
        if (module->GetRelativeStoragePath().IsNullOrEmpty())
            continue;
        // The relative path only decides whether the module has a file of its own; what goes into
        // the list is the absolute path.
        const Velkor::CFilePath path = module->GetAbsoluteStoragePath();
        if (listed(path))
            files.push_back(path);
    }
}

void CProjectSessionService::GetListOfImportExportPaths(Logic::XProjectSession session, Velkor::vkListPaths& filePaths,
                                                        Velkor::vkListPaths& folderPaths)
{
    OrmModel::XProject project = session->GetProject();
    if (project.IsEmpty())
        return;
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t i = 0; i < modules->size(); ++i)
    {
        OrmModel::CModule* module = modules->GetAt(i);
        if (module->GetRelativeImportExportPath().IsNullOrEmpty())
            continue;
        // Unlike the storage listing, this one does not look at the disk, so a path that has not
        // been exported to yet is listed too.
        const Velkor::CFilePath path = module->GetAbsoluteExportPath().GetNormalizedPath();
        OrmModel::XImportExportFormat format = module->GetImportExportFormat(false);
        // The handle must be tested before GetIsFile is called through it, since a module may have
        // a path but no format.
        if (!format.IsEmpty() && format->GetIsFile())
            filePaths.push_back(path);
        else
            folderPaths.push_back(path);
    }
}
} // namespace Services
