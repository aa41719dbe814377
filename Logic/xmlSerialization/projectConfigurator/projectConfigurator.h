#pragma once

// CProjectConfigurator applies configuration switches to a project in the model store: it can
// move every module into the project file, so that the next save writes them all inline.

#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

namespace XmlSerialization
{
class CProjectConfigurator
{
public:
    // The entity manager must outlive the configurator.
    explicit CProjectConfigurator(Velkor::Orm::IOrmEntityManager& entityManager);
    ~CProjectConfigurator();

    // Clears every module's storage path; a relative export path that counted from the folder
    // of the module's own file then counts from the project file's folder. Persists every
    // module; does not flush.
    void SetStoragePathForAllModulesToProject(OrmModel::XProject project);
    // Writes the pending changes into the model store.
    void FlushAllChanges();

private:
    Velkor::Orm::IOrmEntityManager& m_entityManager;
};
} // namespace XmlSerialization
