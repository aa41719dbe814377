// Opening project files into sessions: the preloader joins and updates the documents, a session
// is made for the frameworks the root names, the loader writes the objects into the store and the
// project is marked unmodified.

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"
#include "Services/sessionServices/sessionServices.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"

using namespace Velkor;

namespace Services
{
namespace
{
const char kNamespaceHandling[] = "namespace-handling";

// "NS_FOR_MODULE_REGION_ENTITY", a missing value and any other text give the default.
XmlSerialization::TenmProjectArrangerSettings ArrangerSettingOf(const XString& value)
{
    if (value == "NS_FOR_MODULE_ENTITY")
        return XmlSerialization::enmNsForModuleEntity;
    if (value == "NS_FOR_REGION_ENTITY")
        return XmlSerialization::enmNsForRegionEntity;
    if (value == "NS_FOR_ENTITY")
        return XmlSerialization::enmNsForEntity;
    return XmlSerialization::enmNsForModuleRegionEntity;
}

// A session without a project: environment, the given configuration or else the one of the two
// frameworks (a null or empty name stands for the framework's absence), script object with the
// configuration's functions, hooks and script files, session. The session service's variant
// without a project object takes this over once it is built.
Logic::XProjectSession CreateSessionWithoutProject(stProjectSessionCfgBase& base, OrmModel::XProjectCfg projectCfg,
                                                   const XString& ormName, const XString& mvcName)
{
    Logic::XProjectSessionEnvironment environment(new Logic::CProjectSessionEnvironment(
        base.m_entityManager, base.m_fileAccessManager, base.m_configurationLocator));
    if (projectCfg.IsEmpty())
        projectCfg = CProjectConfigurationService().LoadAndCreateProjectConfiguration(
            environment, ormName.IsNullOrEmpty() ? nullptr : ormName.GetString(),
            mvcName.IsNullOrEmpty() ? nullptr : mvcName.GetString());
    Logic::XProjectSessionScript script =
        CProjectSessionScriptService().CreateProjectSessionScript(environment, projectCfg);
    return Logic::XProjectSession(new Logic::CProjectSession(script, projectCfg, OrmModel::XProject()));
}

// A failure of the open that names no file is the project file's.
void NameProjectFile(CException& exception, const CFilePath& projectFile)
{
    if (exception.GetLocationFile().IsNullOrEmpty())
        exception.SetLocationFile(projectFile.GetAsString());
}
} // namespace

Logic::XProjectSession CProjectSerializerService::LoadProject(stProjectSessionCfgBase& configuration,
                                                              CFilePath projectFile, bool updateFormat)
{
    try
    {
        XmlSerialization::CProjectPreloader preloader(updateFormat, XmlSerialization::enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(projectFile);
        Logic::XProjectSession session = CreateSessionWithoutProject(configuration, OrmModel::XProjectCfg(),
                                                                     preloader.m_ormName, preloader.m_mvcName);
        InternalLoadProject(session, preloader);
        ResetProjectModifiedFlag(session);
        return session;
    }
    catch (CException& exception)
    {
        NameProjectFile(exception, projectFile);
        throw;
    }
}

Logic::XProjectSession CProjectSerializerService::LoadProject(stProjectSessionCfgBase& configuration,
                                                              OrmModel::XProjectCfg projectCfg, CFilePath projectFile,
                                                              bool updateFormat)
{
    Logic::XProjectSession session =
        CreateSessionWithoutProject(configuration, projectCfg, String::NullString(), String::NullString());
    LoadProject(session, projectFile, updateFormat, CFilePath());
    return session;
}

bool CProjectSerializerService::LoadProject(Logic::XProjectSession session, CFilePath projectFile, bool updateFormat,
                                            CFilePath targetFileName)
{
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't load project [%ts] into a NULL project session", projectFile);
    try
    {
        const XmlSerialization::TenmProjectArrangerSettings setting =
            ArrangerSettingOf(session->GetAndRemoveCustomParam(XString(kNamespaceHandling)));
        XmlSerialization::CProjectPreloader preloader(updateFormat, setting);
        preloader.m_projectFileNameOverride = targetFileName;
        preloader.PreloadZurnProject(projectFile);
        InternalLoadProject(session, preloader);
    }
    catch (CException& exception)
    {
        NameProjectFile(exception, projectFile);
        throw;
    }
    return true;
}

bool CProjectSerializerService::InternalLoadProject(Logic::XProjectSession session,
                                                    XmlSerialization::CProjectPreloader& preloader)
{
    XmlSerialization::CProjectLoader loader(session->GetEntityManager(), Serialization::enmLoaderModeProject);
    loader.m_createMissingAttributeTypes = !session->IsStrictSession();
    loader.m_strictChecks = session->IsStrictSession();
    OrmModel::XProject project;
    if (session->GetProjectId() == Logic::CProjectSession::s_nullId)
        project = loader.LoadProject(preloader, session->GetProjectCfg(), true);
    else
    {
        project = session->GetProject();
        loader.LoadProject(preloader, project, true);
    }
    session->SetProject(project);
    // The preloader keeps one text per name, in ascending order of name.
    for (const auto& command : preloader.m_controlCommands)
        session->SetCustomParam(command.first, command.second);
    return true;
}

void CProjectSerializerService::ResetProjectModifiedFlag(Logic::XProjectSession session)
{
    OrmModel::XProject project = session->GetProject();
    if (project.IsEmpty())
        return;
    Database::CConnection* connection = session->GetEntityManager().GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("Project session's entity manager has no database connection");
    connection->ExecFmt("update Project set tmpModifiedFlag = 0 where Project.id = %d",
                        static_cast<long long>(project->GetId()));
    project->SetTmpModifiedFlag(0);
    project->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
}
} // namespace Services
