/*
 * Keeps a session's project and configuration as ids and fetches the rows through the
 * environment's entity manager on request, so no row handle is held between calls. The constructor
 * takes the environment from the script and fills the settings from the configuration; the project
 * may follow later through SetProject. File name and root path are derived from the project row,
 * and custom parameters, strictness and file access are passed on to the shared environment.
 */
#include "Logic/projectSession/projectSession.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "vkCore/vkExceptions/exception.h"

namespace Logic
{
IProjectSerializer& CProjectSession::GetProjectSerializer() const
{
    // The serializer is not a constructor parameter: a new session has none until
    // SetProjectSerializer is called.
    if (!m_serializer)
        VK_THROW_EXCEPTION_MSG("The project session has no project serializer");
    return *m_serializer;
}

CProjectSession::CProjectSession(XProjectSessionScript script, OrmModel::XProjectCfg cfg, OrmModel::XProject project)
    : m_projectCfgId(s_nullId), m_projectId(s_nullId)
{
    if (!script)
        VK_THROW_EXCEPTION_MSG("Missing project sessions script/environment param");
    if (cfg.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Missing ProjectCfg in CZurnProjectSession constructor");
    // The script's constructor refuses an empty environment, which is why the methods below use
    // the pointer without a check.
    m_environment = script->GetEnvironment();
    m_script = script;
    m_settings.InitStorageFromDatabase(cfg);
    m_projectCfgId = cfg->GetId();
    if (!project.IsEmpty())
        m_projectId = project->GetId();
}

CProjectSession::~CProjectSession() {}

Velkor::Orm::IOrmEntityManager& CProjectSession::GetEntityManager() const
{
    return m_environment->GetEntityManager();
}

const Velkor::IFileAccessManager& CProjectSession::GetFileAccessManager() const
{
    return m_environment->GetFileAccessManager();
}

OrmModel::XProject CProjectSession::GetProject() const
{
    // Answers without a query and keeps the null key away from the narrowing to int, the key type
    // the repository is given.
    if (m_projectId == s_nullId)
        return OrmModel::XProject();
    return OrmModel::RepositoryList(GetEntityManager()).GetProjectRepository().GetById(static_cast<int>(m_projectId));
}

OrmModel::XProjectCfg CProjectSession::GetProjectCfg() const
{
    return OrmModel::RepositoryList(GetEntityManager())
        .GetProjectCfgRepository()
        .GetById(static_cast<int>(m_projectCfgId));
}

void CProjectSession::SetProject(OrmModel::XProject project)
{
    // With project 7 set, passing 7 again returns early, while 8 or an empty handle raises. A
    // session without project accepts 7, and an empty handle changes nothing there.
    const long long id = project.IsEmpty() ? s_nullId : static_cast<long long>(project->GetId());
    if (id == m_projectId)
        return;
    if (m_projectId != s_nullId)
        VK_THROW_EXCEPTION_MSG("Can't change Project in Project session");
    m_projectId = id;
}

// Clears the two ids only; settings, script, environment and serializer stay. From then on
// GetProject gives an empty handle, and file name and root path are empty too.
void CProjectSession::DetachProject()
{
    m_projectId = s_nullId;
    m_projectCfgId = s_nullId;
}

Velkor::CFilePath CProjectSession::GetProjectFileName() const
{
    OrmModel::XProject project = GetProject();
    if (project.IsEmpty())
        return Velkor::CFilePath();
    const XString fileName = project->GetFullFileName();
    if (fileName.IsNullOrEmpty())
        return Velkor::CFilePath();
    return Velkor::CFilePath(fileName);
}

Velkor::CFilePath CProjectSession::GetProjectRootPath() const
{
    const Velkor::CFilePath fileName = GetProjectFileName();
    if (fileName.IsEmpty())
        return Velkor::CFilePath();
    return fileName.GetPath();
}

void CProjectSession::SetCustomParam(XString name, XString value)
{
    // The value is stored in the environment, so everyone who shares that environment sees it, and
    // removing it removes it for all of them.
    m_environment->SetCustomParam(name, value);
}

bool CProjectSession::HasCustomParam(XString name) const
{
    return m_environment->HasCustomParam(name);
}

XString CProjectSession::GetAndRemoveCustomParam(XString name)
{
    return m_environment->GetAndRemoveCustomParam(name);
}

bool CProjectSession::IsStrictSession() const
{
    return m_environment->IsStrict();
}
} // namespace Logic
