/*
 * Moves modules into the project file by clearing their storage paths and rebasing their relative
 * export paths. The changes are only persisted on the entity manager until FlushAllChanges is
 * called.
 */
#include "Logic/xmlSerialization/projectConfigurator/projectConfigurator.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace XmlSerialization
{
CProjectConfigurator::CProjectConfigurator(Velkor::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager)
{
}

CProjectConfigurator::~CProjectConfigurator() = default;

void CProjectConfigurator::SetStoragePathForAllModulesToProject(OrmModel::XProject project)
{
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t i = 0; i < modules->GetCount(); ++i)
    {
        OrmModel::XModule module;
        module.Attach(modules->GetAt(i));
        // Read before the storage path is cleared below, since its folder is needed to rebase the
        // export path.
        Velkor::CFilePath const storage(module->GetRelativeStoragePath());
        Velkor::CFilePath const exportPath(module->GetRelativeImportExportPath());
        module->SetRelativeStoragePath(String::NullString());
        // An absolute export path does not depend on the storage folder. An empty storage path
        // means the module is already inline, so a second run does not prefix the folder again.
        if (!exportPath.IsAbsolutePath() && !storage.IsEmpty())
        {
            Velkor::CFilePath moved(storage.GetPath(), exportPath);
            moved.NormalizePath();
            module->SetRelativeImportExportPath(moved.GetAsString());
        }
        m_entityManager.Persist(module.GetPtr());
    }
}

void CProjectConfigurator::FlushAllChanges()
{
    m_entityManager.Flush();
}
} // namespace XmlSerialization
