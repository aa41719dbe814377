// Opening project files into sessions: the preloader joins and updates the documents, a session
// is made for the frameworks the root names, the loader writes the objects into the store and the
// project is marked unmodified.

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/xmlSerialization/projectConfigurator/projectConfigurator.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"
#include "Logic/xmlSerialization/projectSaver/projectSaver.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "Services/ProjectSession/sessionProjectSerializer.h"
#include "Services/ProjectSession/sessionServices.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"

using namespace Velkor;

#include <vector>

namespace Services
{
namespace
{
// Loads a project document into a session and its store, saves it back, and attaches further
// modules to a project that is already open. The load variants shown here preload the document
// first and end in LoadIntoSession, which picks between creating a project and filling the
// session's existing one. The save variants check the session through ProjectToSave, hand the
// project to the saver and only then reset the modified flag. Attaching strips the project-level
// data from the joined document before it goes down the same load path. The list of kept projects
// is shared by the whole process, not by one session.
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
    // The order is fixed by the constructors: the configuration lookup and the script object need
    // the environment, and the session needs the script and the configuration. The base structure
    // has to supply the entity manager, file access and locator.
    Logic::XProjectSessionEnvironment environment(new Logic::CProjectSessionEnvironment(
        base.m_entityManager, base.m_fileAccessManager, base.m_configurationLocator));
    // The handle was passed by value, so filling it here leaves the caller's own handle empty.
    // When a configuration was given, both names are ignored.
    if (projectCfg.IsEmpty())
        projectCfg = CProjectConfigurationService().LoadAndCreateProjectConfiguration(
            environment, ormName.IsNullOrEmpty() ? nullptr : ormName.GetString(),
            mvcName.IsNullOrEmpty() ? nullptr : mvcName.GetString());
    Logic::XProjectSessionScript script =
        CProjectSessionScriptService().CreateProjectSessionScript(environment, projectCfg);
    // The session starts with an empty project handle. LoadIntoSession replaces it through
    // SetProject once the loader has a project.
    Logic::XProjectSession session(new Logic::CProjectSession(script, projectCfg, OrmModel::XProject()));
    // Gives the session its own way to load and save: CSessionProjectSerializer passes such calls
    // back to CProjectSerializerService.
    session->SetProjectSerializer(std::make_shared<CSessionProjectSerializer>());
    return session;
}

// A failure of the open that names no file is the project file's.
void NameProjectFile(CException& exception, const CFilePath& projectFile)
{
    if (exception.GetLocationFile().IsNullOrEmpty())
        exception.SetLocationFile(projectFile.GetAsString());
}
} // namespace

// Preloads before there is a session, because the framework names that choose the configuration
// are known only from the document. The project comes back with its modified flag cleared.
Logic::XProjectSession CProjectSerializerService::LoadProject(stProjectSessionCfgBase& configuration,
                                                              CFilePath projectFile, bool updateFormat)
{
    try
    {
        XmlSerialization::CProjectPreloader preloader(updateFormat, XmlSerialization::enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(projectFile);
        Logic::XProjectSession session = CreateSessionWithoutProject(configuration, OrmModel::XProjectCfg(),
                                                                     preloader.m_ormName, preloader.m_mvcName);
        // The project in hand, not looked up again; the document goes with the preloader here.
        ResetProjectModifiedFlag(session, LoadIntoSession(session, preloader, true));
        return session;
    }
    catch (CException& exception)
    {
        // The exception is caught by reference and rethrown with a bare throw, so the caller gets
        // the same object with the file name added and its original type kept.
        NameProjectFile(exception, projectFile);
        throw;
    }
}

Logic::XProjectSession CProjectSerializerService::LoadProject(stProjectSessionCfgBase& configuration,
                                                              OrmModel::XProjectCfg projectCfg, CFilePath projectFile,
                                                              bool updateFormat)
{
    // The null names matter only when projectCfg is empty; the configuration service then gets a
    // null pointer for both frameworks. Names found in the project file don't replace the
    // configuration chosen here.
    Logic::XProjectSession session =
        CreateSessionWithoutProject(configuration, projectCfg, String::NullString(), String::NullString());
    // The empty last path means that no other file name is given to the preloader. This route
    // doesn't reset the modified flag.
    LoadProject(session, projectFile, updateFormat, CFilePath());
    return session;
}

bool CProjectSerializerService::LoadProject(Logic::XProjectSession session, CFilePath projectFile, bool updateFormat,
                                            CFilePath targetFileName)
{
    // Stands before the try block, so this error is raised without the project file as its
    // location.
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't load project [%ts] into a NULL project session", projectFile);
    try
    {
        // The parameter is taken out of the session as it is read, so it governs this one load and
        // has to be set again for the next. It is needed this early because the preloader takes
        // the setting in its constructor.
        const XmlSerialization::TenmProjectArrangerSettings setting =
            ArrangerSettingOf(session->GetAndRemoveCustomParam(XString(kNamespaceHandling)));
        XmlSerialization::CProjectPreloader preloader(updateFormat, setting);
        // Has to be set before PreloadZurnProject runs, since that call does the preloading.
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

namespace
{
bool g_keepLoadedProjects = false;

// Never destroyed: what it holds is the process's until the end.
std::vector<OrmModel::XProject>& KeptProjects()
{
    static std::vector<OrmModel::XProject>* kept = new std::vector<OrmModel::XProject>();
    return *kept;
}
} // namespace

void CProjectSerializerService::SetKeepLoadedProjectsToProcessEnd(bool keep)
{
    // Switching on affects later loads only; projects already loaded aren't added. Switching off
    // also drops the handles collected so far.
    g_keepLoadedProjects = keep;
    if (!keep)
        KeptProjects().clear();
}

void CProjectSerializerService::ReleaseKeptProjects()
{
    // Drops the handles but leaves the switch as it is, so with keeping on, the next load starts
    // filling the list again.
    KeptProjects().clear();
}

bool CProjectSerializerService::InternalLoadProject(Logic::XProjectSession session,
                                                    XmlSerialization::CProjectPreloader& preloader)
{
    LoadIntoSession(session, preloader);
    return true;
}

OrmModel::XProject CProjectSerializerService::LoadIntoSession(Logic::XProjectSession session,
                                                              XmlSerialization::CProjectPreloader& preloader,
                                                              bool closeDocument)
{
    // The loader works on the session's own entity manager, and its options have to be in place
    // before LoadProject is called below. Both strictness options come from one session setting: a
    // strict session gets the strict checks and no creation of missing attribute types, any other
    // session the reverse.
    XmlSerialization::CProjectLoader loader(session->GetEntityManager(), Serialization::enmLoaderModeProject);
    loader.m_closeDocumentBeforeFlush = closeDocument;
    loader.m_createMissingAttributeTypes = !session->IsStrictSession();
    loader.m_strictChecks = session->IsStrictSession();
    OrmModel::XProject project;
    // A session without a project id has the loader create the project from the configuration.
    // With an id, as when modules are attached to an open project, the document is loaded into the
    // project the session already holds.
    if (session->GetProjectId() == Logic::CProjectSession::s_nullId)
        project = loader.LoadProject(preloader, session->GetProjectCfg(), true);
    else
    {
        project = session->GetProject();
        loader.LoadProject(preloader, project, true);
    }
    // Needed for the newly created project; in the other branch it sets the same project again.
    // The session's project is in place before the document's control commands are stored as
    // custom parameters.
    session->SetProject(project);
    if (g_keepLoadedProjects && !project.IsEmpty())
        KeptProjects().push_back(project);
    // The preloader keeps one text per name, in ascending order of name.
    for (const auto& command : preloader.m_controlCommands)
        session->SetCustomParam(command.first, command.second);
    return project;
}

void CProjectSerializerService::ResetProjectModifiedFlag(Logic::XProjectSession session)
{
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't reset the modified flag of a NULL project session");
    // Looks the project up in the session. Callers that already hold the project use the other
    // overload and save that lookup.
    ResetProjectModifiedFlag(session, session->GetProject());
}

// Clears the flag in three places: the database row, the object's field and the change tracking of
// its data holder. A null session raises an error, while an empty project is passed over silently.
void CProjectSerializerService::ResetProjectModifiedFlag(Logic::XProjectSession session, OrmModel::XProject project)
{
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't reset the modified flag of a NULL project session");
    if (project.IsEmpty())
        return;
    Database::CConnection* connection = session->GetEntityManager().GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("Project session's entity manager has no database connection");
    // Written as a direct statement for this one project row, so no flush of the object is
    // involved.
    connection->ExecFmt("update Project set tmpModifiedFlag = 0 where Project.id = %d",
                        static_cast<long long>(project->GetId()));
    // The setter comes before the reset of the data holder, so that any change it records is
    // cleared as well and the object doesn't look modified because of its own flag.
    project->SetTmpModifiedFlag(0);
    project->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
}

// ---------------------------------------------------------------------------------------------
// Saving

namespace
{
OrmModel::XProject ProjectToSave(const Logic::XProjectSession& session, const CFilePath& file)
{
    // The file serves only the error texts, so callers without a target pass an empty path. On
    // return the project handle is never empty.
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't save project to [%ts] from a NULL project session", file);
    OrmModel::XProject project = session->GetProject();
    if (project.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't save project to [%ts]: the project session holds no project", file);
    return project;
}

// The option bit that accompanies a save after which the modified flag is reset.
const int kSaveOptionResetModifiedFlag = 0x10;
} // namespace

void CProjectSerializerService::SaveProjectToSpecificFile(Logic::XProjectSession session, CFilePath file,
                                                          bool saveAbsoluteExportPaths, bool allModulesInProjectFile,
                                                          bool saveVisualData, bool resetModifiedFlag)
{
    OrmModel::XProject project = ProjectToSave(session, file);
    // Each switch adds its own bit. SaveProject passes false, false, true, true: no export paths,
    // no inlined modules, visual data kept, so the only bit set is 0x10. Note that saveVisualData
    // works in reverse, as its bit is set when the argument is false.
    int options = 0;
    if (saveAbsoluteExportPaths)
        options |= XmlSerialization::SaveOptionExport;
    if (allModulesInProjectFile)
        options |= XmlSerialization::SaveOptionModulesInline;
    if (!saveVisualData)
        options |= XmlSerialization::SaveOptionNoVisualData;
    if (resetModifiedFlag)
        options |= kSaveOptionResetModifiedFlag;
    XmlSerialization::CProjectSaver saver(session->GetEntityManager(), options);
    saver.SaveToFolder(project, file);
    // Runs only after the saver has returned. If saving throws, the project stays marked as
    // modified.
    if (resetModifiedFlag)
        ResetProjectModifiedFlag(session, project);
}

bool CProjectSerializerService::SaveProject(Logic::XProjectSession session)
{
    OrmModel::XProject project = ProjectToSave(session, CFilePath());
    const XString file = project->GetFullFileName();
    // Saves to the file name the project itself carries; a project without one hands the saver an
    // empty path. Visual data is kept and the modified flag is reset.
    SaveProjectToSpecificFile(session, file.IsNullOrEmpty() ? CFilePath() : CFilePath(file), false, false, true, true);
    return true;
}

bool CProjectSerializerService::SaveProjectToXmlManipulator(Logic::XProjectSession session,
                                                            Velkor::CXmlManipulator& document, bool withoutVisualData)
{
    OrmModel::XProject project = ProjectToSave(session, CFilePath());
    XmlSerialization::CProjectSaver saver(session->GetEntityManager(),
                                          withoutVisualData ? XmlSerialization::SaveOptionNoVisualData : 0);
    saver.SaveToXmlManipulator(project, document);
    // Here the reset isn't optional: writing the project into a document counts as a save.
    ResetProjectModifiedFlag(session, project);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Attaching module files

bool CProjectSerializerService::AttachMarokaModuleFile(Logic::XProjectSession session, CFilePath moduleFile)
{
    // The other overload takes its list by non-const reference, hence the named local with a
    // single entry.
    Velkor::vkListPaths files;
    files.push_back(moduleFile);
    return AttachMarokaModuleFile(session, files);
}

// Checks everything before it loads: the frameworks of the joined modules, then each file on its
// own. A refused file therefore raises its error before InternalLoadProject has written anything
// into the session's project.
bool CProjectSerializerService::AttachMarokaModuleFile(Logic::XProjectSession session, Velkor::vkListPaths& moduleFiles)
{
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't attach module files to a NULL project session");
    XmlSerialization::CProjectPreloader preloader(true, XmlSerialization::enmNsForModuleRegionEntity);
    preloader.PreloadZurnModules(session->GetProjectFileName(), moduleFiles);
    OrmModel::XProjectCfg cfg = session->GetProjectCfg();
    // A session without a configuration, or a configuration without one of the frameworks, gives a
    // null name here instead of an error.
    OrmModel::XMvcFramework mvc = cfg.IsEmpty() ? OrmModel::XMvcFramework() : cfg->GetMvc(false);
    OrmModel::XOrmFramework orm = cfg.IsEmpty() ? OrmModel::XOrmFramework() : cfg->GetOrm(false);
    const XString projectMvc = mvc.IsEmpty() ? String::NullString() : mvc->GetName();
    const XString projectOrm = orm.IsEmpty() ? String::NullString() : orm->GetName();
    // A null name means the files don't state that framework, and it is then left out of the
    // comparison. With a project on ORM "A" and MVC "B", files that give ORM "A" and no MVC pass,
    // while files that give ORM "C" and no MVC are refused.
    const XString filesMvc = preloader.GetLoadedModulesMvc();
    const XString filesOrm = preloader.GetLoadedModulesOrm();
    // A file without one of the attributes still has the other compared.
    if ((!filesMvc.IsNull() && filesMvc != projectMvc) || (!filesOrm.IsNull() && filesOrm != projectOrm))
        vkThrowValidatorError(
            XString("mvc-orm"),
            "You're trying to attach a module with different ORM/MVC framework than your project is using.\n"
            "Module settings: ORM is [%ts] and MVC is [%ts]\nProject settings: ORM is [%ts] and MVC is [%ts]",
            filesOrm, filesMvc, projectOrm, projectMvc);
    // The files are opened again one by one, because the preloader holds them joined and the test
    // concerns the root of each separate file.
    for (const CFilePath& file : moduleFiles)
    {
        Velkor::CXmlManipulator document;
        document.LoadFromFile(file);
        // A name attribute on the root is what marks a complete project, and one such file among
        // several refuses the whole call.
        if (document.GetRootElement()->HasAttribute("name"))
            vkThrowValidatorError(
                XString("path"),
                "You're trying to attach complete Maroka project. This isn't allowed operation.\n"
                "If you want to share part of your model among multiple projects, you need to split \n"
                "your project to several modules first. Use Module settings->Files&Export->Store in External File.\n");
    }
    // Changes the preloader's document in place, so it has to come before InternalLoadProject,
    // which reads from the same preloader.
    AttachMarokaModuleHelper(preloader.m_document);
    InternalLoadProject(session, preloader);
    return true;
}

bool CProjectSerializerService::AttachMarokaModuleFile(Logic::XProjectSession session,
                                                       Velkor::CXmlManipulator& document, bool updateFormat)
{
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't attach modules to a NULL project session");
    // Takes modules from a document in memory. Neither the framework comparison nor the test for a
    // name attribute runs on this route; the root's attributes are simply removed.
    XmlSerialization::CProjectPreloader preloader(updateFormat, XmlSerialization::enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(document);
    AttachMarokaModuleHelper(preloader.m_document);
    InternalLoadProject(session, preloader);
    return true;
}

bool CProjectSerializerService::AttachMarokaModuleHelper(Velkor::CXmlManipulator& document)
{
    Velkor::XmlElement root = document.GetRootElement();
    if (!root)
        VK_THROW_EXCEPTION_MSG("Can't attach modules of a document without a root element");
    // The root describes the project the modules came from. Its attributes and its orm-attributes
    // child are dropped so that they don't reach the loader along with the modules for the open
    // project.
    root->RemoveAttributes();
    Velkor::XmlElement attributes = root->GetFirstChildElemenByTagName("orm-attributes");
    if (attributes)
        attributes->RemoveElement();
    // Takes the stored coordinates off the module entries under visual-data; the entries
    // themselves and their other attributes stay. The list may be null, hence the test before the
    // loop.
    Velkor::XmlElementList positions = document.GetXPathAsElements("//visual-data/module", {});
    if (positions)
        for (const Velkor::XmlElement& module : *positions)
        {
            module->RemoveAttribute("position-x");
            module->RemoveAttribute("position-y");
        }
    return true;
}

void CProjectSerializerService::ConfigureProjectViaSwitches(Logic::XProjectSession session,
                                                            const stProjectConfigureSwitches& switches)
{
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't configure a NULL project session");
    XmlSerialization::CProjectConfigurator configurator(session->GetEntityManager());
    if (switches.m_allModulesInProjectFile)
        configurator.SetStoragePathForAllModulesToProject(session->GetProject());
    // Runs even when no switch is set. The configurator's changes are written by this call, so any
    // further switch has to be handled above it.
    configurator.FlushAllChanges();
}
void CSessionProjectSerializer::LoadProject(Logic::XProjectSession session, Velkor::CFilePath projectFile,
                                            bool updateFormat, Velkor::CFilePath targetFileName)
{
    // The service is created for this one call, and its result is dropped: the load either returns
    // true or throws, so failures reach the caller as exceptions.
    CProjectSerializerService().LoadProject(session, projectFile, updateFormat, targetFileName);
}

void CSessionProjectSerializer::SaveProjectToSpecificFile(Logic::XProjectSession session, Velkor::CFilePath file,
                                                          bool saveAbsoluteExportPaths, bool allModulesInProjectFile,
                                                          bool saveVisualData, bool resetModifiedFlag)
{
    // The switches are passed on unchanged and in the same order; four neighbouring bool
    // parameters make a swap easy to miss.
    CProjectSerializerService().SaveProjectToSpecificFile(session, file, saveAbsoluteExportPaths,
                                                          allModulesInProjectFile, saveVisualData, resetModifiedFlag);
}
} // namespace Services
