#pragma once

// The session services that the application's controllers call, over the configuration locators:
// the project configuration, the importers, the serializer, the session scripts, the sessions and
// the diagram generator. Every service is a stateless object made for one call.

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/projectSession/projectSession.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/gfsConfigurationLocator.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/zurnConfigurationLocator.h"
#include "Services/ModelObjects/serviceConfigurationModels.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/Utils/containersEx.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrmFacade/ormFacade.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace XmlSerialization
{
class CProjectPreloader;
}

namespace Velkor
{
class CXmlManipulator;
namespace Database
{
class IConnectionParams;
}
} // namespace Velkor

namespace Services
{
// Centre entities horizontally, vertically; varied colours of association-type lines and of
// inheritance lines; border; banner.
struct stGenerateDiagramSettings
{
    bool m_centerEntitiesHorizontally = false;
    bool m_centerEntitiesVertically = false;
    bool m_variedRelationColors = true;
    bool m_variedInheritanceColors = true;
    bool m_border = true;
    bool m_banner = true;
    // The model objects in memory are let go before the diagram is read from the store (a run that
    // only exports: nothing uses them afterwards); see DiagramGenerator::ReleaseModelObjects.
    bool m_releaseModelObjects = false;
};

// The schema files of an import.
typedef Velkor::vkListPaths TlistFiles;

// The caller's wishes for a new project: its name (null or empty keeps the default name), the
// folder of its file (empty: the user's documents folder) and whether it gets a file name.
struct stProjectCreatorParams
{
    stProjectCreatorParams(XString projectName, Velkor::CFilePath projectFolder, bool generateUniqueFileName)
        : m_projectName(projectName), m_projectFolder(projectFolder), m_generateUniqueFileName(generateUniqueFileName)
    {
    }
    XString m_projectName;
    Velkor::CFilePath m_projectFolder;
    bool m_generateUniqueFileName;
};

// What every session needs, as references: the caller keeps the entity manager and the file
// access manager alive while a session made from the record lives.
struct stProjectSessionCfgBase
{
    stProjectSessionCfgBase(Velkor::Orm::IOrmEntityManager& entityManager,
                            const XmlSerialization::IConfigurationLocator& configurationLocator,
                            const Velkor::IFileAccessManager& fileAccessManager)
        : m_entityManager(entityManager), m_configurationLocator(configurationLocator),
          m_fileAccessManager(fileAccessManager)
    {
    }
    virtual ~stProjectSessionCfgBase() {}
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    const XmlSerialization::IConfigurationLocator& m_configurationLocator;
    const Velkor::IFileAccessManager& m_fileAccessManager;
};

// The parameters of a new session: the frameworks by name, or a project configuration (then the
// names are not read), and the project handed to a session made with a passed project.
struct stProjectSessionCfg : public stProjectSessionCfgBase
{
    stProjectSessionCfg(const stProjectSessionCfgBase& base, XString ormName, XString mvcName)
        : stProjectSessionCfgBase(base), m_ormName(ormName), m_mvcName(mvcName)
    {
    }
    stProjectSessionCfg(Velkor::Orm::IOrmEntityManager& entityManager,
                        const XmlSerialization::IConfigurationLocator& configurationLocator,
                        const Velkor::IFileAccessManager& fileAccessManager, XString ormName, XString mvcName)
        : stProjectSessionCfgBase(entityManager, configurationLocator, fileAccessManager), m_ormName(ormName),
          m_mvcName(mvcName)
    {
    }
    stProjectSessionCfg(Velkor::Orm::IOrmEntityManager& entityManager,
                        const XmlSerialization::IConfigurationLocator& configurationLocator,
                        const Velkor::IFileAccessManager& fileAccessManager, OrmModel::XProjectCfg projectCfg,
                        OrmModel::XProject project = OrmModel::XProject())
        : stProjectSessionCfgBase(entityManager, configurationLocator, fileAccessManager), m_projectCfg(projectCfg),
          m_project(project)
    {
    }
    stProjectSessionCfg(const stProjectSessionCfgBase& base, OrmModel::XProjectCfg projectCfg,
                        OrmModel::XProject project = OrmModel::XProject())
        : stProjectSessionCfgBase(base), m_projectCfg(projectCfg), m_project(project)
    {
    }
    XString m_ormName;
    XString m_mvcName;
    OrmModel::XProjectCfg m_projectCfg;
    OrmModel::XProject m_project;
};

class CProjectConfigurationService
{
public:
    void InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager& entityManager);
    void LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager& entityManager,
                                      const XmlSerialization::IConfigurationLocator& locator);
    // A new configuration row of the pair, filled from every document of the session's locator
    // and flushed. Null or empty names are "Without ORM" and "Without MVC".
    OrmModel::XProjectCfg LoadAndCreateProjectConfiguration(Logic::XProjectSessionEnvironment environment,
                                                            const char* ormName, const char* mvcName);
    OrmModel::XProjectCfg LoadAndCreateProjectConfiguration(Logic::XProjectSessionEnvironment environment,
                                                            OrmModel::XOrmFramework orm, OrmModel::XMvcFramework mvc);
    OrmModel::XProjectCfg LoadAndCreateProjectConfiguration(Logic::XProjectSessionEnvironment environment, long ormId,
                                                            long mvcId);
};

// The database engines that can be imported, and the structure of a live database written to
// the catalogue document that the "Database" importer reads.
class CProjectDatabaseImportersService
{
public:
    virtual ~CProjectDatabaseImportersService() {}
    // Three rows: sqlite, mysql and postgres.
    bool GenerateAvailableEnginesDatapack(Velkor::CDatapack& datapack);
    // Raises "Unknown database class [%s]" for an engine other than "sqlite", "mysql" and
    // "postgres"; failures to connect, read or write pass unchanged.
    bool ImportDatabaseStructureToToXmlFile(XString engine, XString connectionString, Velkor::CFilePath file);
    // The parameters stay as given: an SQLite database is read through a read-only copy of them.
    bool ImportDatabaseStructureToToXmlFile(XString engine, Velkor::Database::IConnectionParams& parameters,
                                            Velkor::CFilePath file);
    // The database a connection string of the engine reads, as a failure names it: the SQLite
    // file, "MySQL catalog [c]", "PostgreSQL database [d], schema [s]".
    static XString DatabaseNamed(XString engine, XString connectionString);
    static XString DatabaseNamed(const Velkor::Database::IConnectionParams& connection);
};

// The external importers of the application configuration, for an editor that offers them.
class CProjectExternalImportersService
{
public:
    virtual ~CProjectExternalImportersService() {}
    // One row per importer, in name order.
    bool GenerateAvailableImportersDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack);
};

// The switches that ConfigureProjectViaSwitches applies to a loaded project.
struct stProjectConfigureSwitches
{
    // Every module is stored in the project file itself from the next save on.
    bool m_allModulesInProjectFile = false;
};

class CProjectSerializerService
{
public:
    virtual ~CProjectSerializerService() = default;
    // When set, every project a load makes stays in memory until the process ends: a run that
    // exports and exits does not collect the loaded object graph only to read it back. Clearing
    // it lets go of the projects kept so far.
    static void SetKeepLoadedProjectsToProcessEnd(bool keep);
    // Lets go of the projects kept so far; later loads are kept as the setting says.
    static void ReleaseKeptProjects();
    // A new session for the project file, over the configuration of the frameworks its root
    // names; the loaded project is unmodified in the store and in memory.
    Logic::XProjectSession LoadProject(stProjectSessionCfgBase& configuration, Velkor::CFilePath projectFile,
                                       bool updateFormat);
    // A new session over the given configuration, whatever frameworks the file names.
    Logic::XProjectSession LoadProject(stProjectSessionCfgBase& configuration, OrmModel::XProjectCfg projectCfg,
                                       Velkor::CFilePath projectFile, bool updateFormat);
    // Loads the file into the session (format updates when updateFormat); a non-empty
    // targetFileName becomes the loaded project's file name. Always true.
    bool LoadProject(Logic::XProjectSession session, Velkor::CFilePath projectFile, bool updateFormat,
                     Velkor::CFilePath targetFileName);
    // The session script service's import and export.
    bool ImportProject(Logic::XProjectSession session, Velkor::vkListPaths& files);
    bool ExportProject(Logic::XProjectSession session, Velkor::CFilePath exportFolder, bool flag,
                       Velkor::CDatapack* results);
    // The framework's test, then at least one module with an export format and path; without
    // such a module false with offerExportSettings true.
    bool TestIfProjectCanBeExported(Logic::XProjectSession session, XString& message, bool& offerExportSettings);
    // Cleared, with the five columns of the export's result rows.
    void PrepareExportResultsDatapack(Velkor::CDatapack& datapack);
    // The preloaded documents into the session's project (made when the session has none), the
    // control commands into the session's custom parameters. Always true.
    bool InternalLoadProject(Logic::XProjectSession session, XmlSerialization::CProjectPreloader& preloader);
    void ResetProjectModifiedFlag(Logic::XProjectSession session);
    // The same for the session's project that the caller holds, without looking it up.
    void ResetProjectModifiedFlag(Logic::XProjectSession session, OrmModel::XProject project);
    // Writes the project file and one file per module kept apart, with ".bak" copies while it
    // writes; the modified flag is reset afterwards when asked.
    void SaveProjectToSpecificFile(Logic::XProjectSession session, Velkor::CFilePath file, bool saveAbsoluteExportPaths,
                                   bool allModulesInProjectFile, bool saveVisualData, bool resetModifiedFlag);
    // To the project's own file, with its visual data, the modified flag reset. Always true.
    bool SaveProject(Logic::XProjectSession session);
    // The whole project as one document in memory; the project is marked unmodified. Always true.
    bool SaveProjectToXmlManipulator(Logic::XProjectSession session, Velkor::CXmlManipulator& document,
                                     bool withoutVisualData);
    // Attaches module files (or the modules of a document in memory) to the session's project;
    // a file of other frameworks or a whole project is refused on the fields "mvc-orm" and
    // "path". Always true.
    bool AttachMarokaModuleFile(Logic::XProjectSession session, Velkor::CFilePath moduleFile);
    bool AttachMarokaModuleFile(Logic::XProjectSession session, Velkor::vkListPaths& moduleFiles);
    bool AttachMarokaModuleFile(Logic::XProjectSession session, Velkor::CXmlManipulator& document, bool updateFormat);
    // Strips a preloaded document of what must not overwrite the open project. Always true.
    bool AttachMarokaModuleHelper(Velkor::CXmlManipulator& document);
    // Applies the switches to the session's project and flushes the store, switches set or not.
    void ConfigureProjectViaSwitches(Logic::XProjectSession session, const stProjectConfigureSwitches& switches);

private:
    // InternalLoadProject's work, the loaded project returned; closeDocument lets the preloader's
    // document go before the flush (a caller that reads nothing of it afterwards).
    OrmModel::XProject LoadIntoSession(Logic::XProjectSession session, XmlSerialization::CProjectPreloader& preloader,
                                       bool closeDocument = false);
};

class CProjectSessionScriptService
{
public:
    // The script object of a new session: the configuration's function names and hooks; its
    // script files are evaluated in order when its engine is first used.
    Logic::XProjectSessionScript CreateProjectSessionScript(Logic::XProjectSessionEnvironment environment,
                                                            OrmModel::XProjectCfg configuration);
    void LoadMarokaFunctionsAndHooks(Logic::XProjectSessionScript script, OrmModel::XProjectCfg configuration);
    // A file that cannot be read, fails the syntax check or throws stops the loading with an
    // exception naming the file.
    void LoadMarokaScriptFiles(Logic::XProjectSessionScript script, OrmModel::XProjectCfg configuration);
    // The same for the files of a list (their names as the configuration gives them).
    void EvaluateMarokaScriptFiles(Logic::XProjectSessionScript script, const std::vector<XString>& files);
    // The global "gMarokaHooks": per hook type the array of its functions in name order.
    void FillScriptGlobalVariableWithScriptHooks(Logic::XProjectSessionScript script);
    // Calls the global function with the hooks published; whatever the script throws (an Error
    // or any other value) and every framework failure of its bindings, also one the script
    // caught, ends the call with an exception.
    QScriptValue ExecuteScriptFunction(Logic::XProjectSessionScript script, XString name,
                                       QList<QScriptValue>& arguments);
    QScriptValue ExecuteScriptFunction(Logic::XProjectSessionScript script, XString name);
    QScriptValue ExecuteScriptFunction(Logic::XProjectSessionScript script, Logic::TenmScriptType type);
    // The module-information function on the two paths, its result's properties into the map
    // (not cleared first). Always true.
    bool ExecuteGetModuleInfoFromFile(Logic::XProjectSessionScript script, Velkor::CFilePath first,
                                      Velkor::CFilePath second, std::mapEx<XString, XString>& result);

    // The file-scanner function on the folder; the list cleared, then filled from its result.
    bool ScanForOrmSchemaFiles(Logic::XProjectSessionScript script, Velkor::CFilePath folder, TlistFiles& files);
    // The import function on the session's project object and the files. A validator failure on
    // "orm" when the configuration names none; an exception when the session has no project
    // afterwards. A project file name the session had before is set back and flushed.
    bool ImportProject(Logic::XProjectSession session, TlistFiles& files);
    // The validator failure on "orm" when the session's configuration names no import function:
    // callers check before a scan, so a framework without import reports that, not its scan.
    void RequireImportFunction(Logic::XProjectSession session);
    // The named importer's import function on the session's project object and the input file;
    // raises "Can't execute [%ts] importer, missing import function value." without one.
    bool ImportProjectFromExternal(Logic::XProjectSession session, XString importer, Velkor::CFilePath input);
    // The importer "Database", whatever the engine.
    bool ImportProjectFromDatabase(Logic::XProjectSession session, XString engine, Velkor::CFilePath structureFile);

    // The export function on the session's project object, the export folder and the flag; its
    // records of exported files appended to the results datapack when one is given. Always true.
    bool ExportProject(Logic::XProjectSession session, Velkor::CFilePath exportFolder, bool flag,
                       Velkor::CDatapack* results);
    // One row per object value of the result ("status" and "filename"), paths relative to the
    // export folder, captions, sort order and colours by status; other values add no row.
    void ConvertExportScriptResultToDatapack(Velkor::CFilePath exportFolder, QScriptValue& result,
                                             Velkor::CDatapack& datapack);
    // False, with the message and offerExportSettings false, when the configuration has no export
    // function; otherwise true and neither out-parameter touched.
    bool TestIfProjectCanBeExported(Logic::XProjectSession session, XString& message, bool& offerExportSettings);
};

// Sessions made in one order: environment, project configuration (the record's, else loaded by
// the two names), script object, project by its source, flush, session. Nothing is caught.
class CProjectSessionService
{
public:
    struct stInternalSessionCfg
    {
        enum TenmSessionProjectSource : int32_t
        {
            // The project is set later, when a file is loaded or imported into the session.
            WithoutProjectObject = 0,
            EmptyProject = 1,
            // A new project filled from the configuration's new-project template.
            DefaultProjectTemplate = 2,
            // The record's project, as it is.
            PassedProjectObject = 3,
        };
        TenmSessionProjectSource m_projectSource;
    };

    virtual ~CProjectSessionService() {}
    Logic::XProjectSession CreateProjectSessionWithoutProjectObject(stProjectSessionCfg& configuration);
    Logic::XProjectSession CreateProjectSessionWithEmptyProject(stProjectSessionCfg& configuration,
                                                                stProjectCreatorParams* params);
    Logic::XProjectSession CreateProjectSessionWithDefaultProjectTemplate(stProjectSessionCfg& configuration,
                                                                          stProjectCreatorParams* params);
    Logic::XProjectSession CreateProjectSessionWithPassedProjectObject(stProjectSessionCfg& configuration,
                                                                       stProjectCreatorParams* params);
    Logic::XProjectSession CreateProjectSession(stProjectSessionCfg& configuration, stInternalSessionCfg& internal,
                                                stProjectCreatorParams* params);

    // The files the session's project is stored in, appended: the project file (when
    // includeProjectFile), then each module's own file in the project's module order; modules
    // kept in the project file have none. With onlyExisting only regular files that exist.
    void GetListOfStorageFiles(Logic::XProjectSession session, Velkor::vkListPaths& files, bool includeProjectFile,
                               bool onlyExisting);
    // Each module's absolute export path, normalised, appended to filePaths for a file format
    // and to folderPaths otherwise (also without a format); modules without export path add none.
    void GetListOfImportExportPaths(Logic::XProjectSession session, Velkor::vkListPaths& filePaths,
                                    Velkor::vkListPaths& folderPaths);
};

class CProjectSessionEnvironmentService
{
public:
    virtual ~CProjectSessionEnvironmentService() {}
    Logic::XProjectSessionEnvironment
    CreateProjectSessionEnvironment(Velkor::Orm::IOrmEntityManager& entityManager,
                                    const Velkor::IFileAccessManager& fileAccessManager,
                                    const XmlSerialization::IConfigurationLocator& locator);
};

// A service, not a registered controller.
class CDiagramGeneratorController
{
public:
    explicit CDiagramGeneratorController(Velkor::Orm::IOrmEntityManager& entityManager);
    void GenerateDiagram(Logic::XProjectSession session, Velkor::CFilePath output, stGenerateDiagramSettings& settings);
    static void GenerateDemoDiagram();

private:
    Velkor::Orm::IOrmEntityManager& m_entityManager;
};
} // namespace Services
