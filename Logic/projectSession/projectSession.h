#pragma once

// The session of one open project: the ids of its project configuration and project in the
// model store, the configuration's application settings, and the shared environment and script.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "Logic/projectCfgSettingsStorage/projectCfgSettingsStorage.h"
#include "Logic/projectSession/projectSerializer.h"
#include "Logic/projectSession/projectSessionScript.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/nullInteger.h"

#include <boost/shared_ptr.hpp>

namespace Logic
{
class CProjectSession
{
public:
    // The key of "no project" (and, after DetachProject, of "no configuration").
    static const long long s_nullId = Velkor::kNullInteger;

    // Raises "Missing project sessions script/environment param" without a script and
    // "Missing ProjectCfg in CZurnProjectSession constructor" without a configuration; an empty
    // project handle makes a session without project.
    CProjectSession(XProjectSessionScript script, OrmModel::XProjectCfg cfg, OrmModel::XProject project);
    CProjectSession(const CProjectSession&) = delete;
    CProjectSession& operator=(const CProjectSession&) = delete;
    ~CProjectSession();

    XProjectSessionScript GetScriptSession() const { return m_script; }
    XProjectSessionEnvironment GetSessionEnvironment() const { return m_environment; }
    Velkor::Orm::IOrmEntityManager& GetEntityManager() const;
    const Velkor::IFileAccessManager& GetFileAccessManager() const;

    // Read from the store on every call; empty when there is none.
    OrmModel::XProject GetProject() const;
    OrmModel::XProjectCfg GetProjectCfg() const;
    // The same project is accepted again; another one raises "Can't change Project in Project
    // session" while the session has a project.
    void SetProject(OrmModel::XProject project);
    void DetachProject();
    long long GetProjectId() const { return m_projectId; }
    long long GetProjectCfgId() const { return m_projectCfgId; }

    // The project's full file name; empty without project row.
    Velkor::CFilePath GetProjectFileName() const;
    Velkor::CFilePath GetProjectRootPath() const;

    CProjectCfgSettingsStorage& GetSettingsStorage() { return m_settings; }

    void SetCustomParam(XString name, XString value);
    bool HasCustomParam(XString name) const;
    XString GetAndRemoveCustomParam(XString name);
    bool IsStrictSession() const;

    // The serializer the session's project object loads and saves through (handed in by the
    // services that make the session); GetProjectSerializer raises "The project session has no
    // project serializer" without one.
    void SetProjectSerializer(XProjectSerializer serializer) { m_serializer = std::move(serializer); }
    IProjectSerializer& GetProjectSerializer() const;

private:
    CProjectCfgSettingsStorage m_settings;
    XProjectSerializer m_serializer;
    XProjectSessionEnvironment m_environment;
    XProjectSessionScript m_script;
    long long m_projectCfgId;
    long long m_projectId;
};
typedef boost::shared_ptr<CProjectSession> XProjectSession;
} // namespace Logic
