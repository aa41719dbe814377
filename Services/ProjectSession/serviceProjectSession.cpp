// Project sessions: the environment, the project configuration, the script object, the project
// by its source, and the session over them.

#include "Services/ProjectSession/serviceProjectCreator.h"
#include "Services/ProjectSession/sessionProjectSerializer.h"
#include "Services/ProjectSession/sessionServices.h"

#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace Services
{
namespace
{
// Builds a project session in a fixed chain of steps, each using what the one before it made. The
// four public variants only pick a project source and hand over to CreateProjectSession, which
// makes the environment, settles the configuration, creates the script object, gets the project
// and joins them in the session. Failures pass straight to the caller, so no half-built session is
// ever returned.
const char* Name(const XString& name)
{
    // A null string becomes a null pointer, while an empty one stays an empty text. The pointer
    // belongs to the string, so it may be used only while the configuration record lives.
    return name.IsNull() ? nullptr : name.GetString();
}
} // namespace

Logic::XProjectSessionEnvironment CProjectSessionEnvironmentService::CreateProjectSessionEnvironment(
    Velkor::Orm::IOrmEntityManager& entityManager, const Velkor::IFileAccessManager& fileAccessManager,
    const XmlSerialization::IConfigurationLocator& locator)
{
    return Logic::XProjectSessionEnvironment(
        new Logic::CProjectSessionEnvironment(entityManager, fileAccessManager, locator));
}

Logic::XProjectSession
CProjectSessionService::CreateProjectSessionWithoutProjectObject(stProjectSessionCfg& configuration)
{
    // The null params are fine here, because this source creates no project and so never reads
    // them.
    stInternalSessionCfg internal{stInternalSessionCfg::WithoutProjectObject};
    return CreateProjectSession(configuration, internal, nullptr);
}

Logic::XProjectSession CProjectSessionService::CreateProjectSessionWithEmptyProject(stProjectSessionCfg& configuration,
                                                                                    stProjectCreatorParams* params)
{
    stInternalSessionCfg internal{stInternalSessionCfg::EmptyProject};
    return CreateProjectSession(configuration, internal, params);
}

Logic::XProjectSession
CProjectSessionService::CreateProjectSessionWithDefaultProjectTemplate(stProjectSessionCfg& configuration,
                                                                       stProjectCreatorParams* params)
{
    stInternalSessionCfg internal{stInternalSessionCfg::DefaultProjectTemplate};
    return CreateProjectSession(configuration, internal, params);
}

Logic::XProjectSession
CProjectSessionService::CreateProjectSessionWithPassedProjectObject(stProjectSessionCfg& configuration,
                                                                    stProjectCreatorParams* params)
{
    // The params travel along but have no effect for this source; only the two cases that create a
    // project read them.
    stInternalSessionCfg internal{stInternalSessionCfg::PassedProjectObject};
    return CreateProjectSession(configuration, internal, params);
}

// A passed project is flushed like a new one, and the flush goes through the project's own entity
// manager, not the one in the record.
Logic::XProjectSession CProjectSessionService::CreateProjectSession(stProjectSessionCfg& configuration,
                                                                    stInternalSessionCfg& internal,
                                                                    stProjectCreatorParams* params)
{
    Logic::XProjectSessionEnvironment environment = CProjectSessionEnvironmentService().CreateProjectSessionEnvironment(
        configuration.m_entityManager, configuration.m_fileAccessManager, configuration.m_configurationLocator);
    OrmModel::XProjectCfg projectCfg = configuration.m_projectCfg;
    if (projectCfg.IsEmpty())
        projectCfg = CProjectConfigurationService().LoadAndCreateProjectConfiguration(
            environment, Name(configuration.m_ormName), Name(configuration.m_mvcName));
    Logic::XProjectSessionScript script =
        CProjectSessionScriptService().CreateProjectSessionScript(environment, projectCfg);

    OrmModel::XProject project;
    // There is no default branch: a value outside the four cases leaves the project empty and
    // gives the same session as WithoutProjectObject.
    switch (internal.m_projectSource)
    {
    case stInternalSessionCfg::WithoutProjectObject: break;
    case stInternalSessionCfg::EmptyProject:
        // The second argument is the only difference between the two creating cases: false for an
        // empty project, true for one filled from the template.
        project = CProjectCreatorService().CreateNewProject(projectCfg, false, params);
        break;
    case stInternalSessionCfg::DefaultProjectTemplate:
        project = CProjectCreatorService().CreateNewProject(projectCfg, true, params);
        break;
    case stInternalSessionCfg::PassedProjectObject: project = configuration.m_project; break;
    }
    // The project row and what its template made are in the store before the session exists.
    if (!project.IsEmpty())
        project->GetOwnerEntityManagerRef().Flush();
    // The environment is not passed on its own; the session gets it through the script object,
    // which was created with it. The project handle may be empty here.
    Logic::XProjectSession session(new Logic::CProjectSession(script, projectCfg, project));
    session->SetProjectSerializer(std::make_shared<CSessionProjectSerializer>());
    return session;
}
} // namespace Services
