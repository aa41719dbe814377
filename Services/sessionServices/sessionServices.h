#pragma once

// The project session and the session services that the application's controllers compose,
// over the configuration locators. Every service is a stateless object made for one call.

#include "Logic/projectSession/projectSession.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/gfsConfigurationLocator.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/zurnConfigurationLocator.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/Utils/containersEx.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrmStandIn/ormStandIn.h"

#include <boost/shared_ptr.hpp>

namespace XmlSerialization
{
class CProjectPreloader;
}

namespace Services
{
enum TenmOrmMvcFilterType
{
    enmOrmMvcFilterAll = 0,
};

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
};

struct stProjectCreatorParams
{
    stProjectCreatorParams(XString name, Velkor::CFilePath folder, bool uniqueFileName)
        : m_name(name), m_folder(folder), m_uniqueFileName(uniqueFileName)
    {
    }
    XString m_name;
    Velkor::CFilePath m_folder;
    bool m_uniqueFileName;
};

struct stProjectSessionCfgBase
{
    stProjectSessionCfgBase(Velkor::Orm::IOrmEntityManager& entityManager,
                            const XmlSerialization::IConfigurationLocator& locator,
                            const Velkor::IFileAccessManager& fileAccessManager)
        : m_entityManager(entityManager), m_locator(locator), m_fileAccessManager(fileAccessManager)
    {
    }
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    const XmlSerialization::IConfigurationLocator& m_locator;
    const Velkor::IFileAccessManager& m_fileAccessManager;
};

struct stProjectSessionCfg : public stProjectSessionCfgBase
{
    stProjectSessionCfg(Velkor::Orm::IOrmEntityManager& entityManager,
                        const XmlSerialization::IConfigurationLocator& locator,
                        const Velkor::IFileAccessManager& fileAccessManager, XString orm, XString mvc)
        : stProjectSessionCfgBase(entityManager, locator, fileAccessManager), m_orm(orm), m_mvc(mvc)
    {
    }
    XString m_orm;
    XString m_mvc;
};

class CZurnCfgModelService
{
public:
    void GenerateAvailableOrmDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long id, TenmOrmMvcFilterType filter);
    void GenerateAvailableMvcDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long id, TenmOrmMvcFilterType filter);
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

class CProjectDatabaseImportersService
{
public:
    void ImportDatabaseStructureToToXmlFile(XString type, XString connectionString, Velkor::CFilePath file);
};

class CProjectExternalImportersService
{
public:
    bool GenerateAvailableImportersDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack);
};

class CProjectSerializerService
{
public:
    virtual ~CProjectSerializerService() = default;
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
    // The preloaded documents into the session's project (made when the session has none), the
    // control commands into the session's custom parameters. Always true.
    bool InternalLoadProject(Logic::XProjectSession session, XmlSerialization::CProjectPreloader& preloader);
    void ResetProjectModifiedFlag(Logic::XProjectSession session);
    void SaveProjectToSpecificFile(Logic::XProjectSession session, Velkor::CFilePath file, bool flag1, bool flag2,
                                   bool flag3, bool flag4);
};

class CProjectSessionScriptService
{
public:
    // The script object of a new session: the configuration's function names and hooks, then its
    // script files evaluated in order.
    Logic::XProjectSessionScript CreateProjectSessionScript(Logic::XProjectSessionEnvironment environment,
                                                            OrmModel::XProjectCfg configuration);
    void LoadMarokaFunctionsAndHooks(Logic::XProjectSessionScript script, OrmModel::XProjectCfg configuration);
    // A file that cannot be read, fails the syntax check or throws stops the loading with an
    // exception naming the file.
    void LoadMarokaScriptFiles(Logic::XProjectSessionScript script, OrmModel::XProjectCfg configuration);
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

    void ScanForOrmSchemaFiles(boost::shared_ptr<Logic::CProjectSessionScript> script, Velkor::CFilePath folder,
                               Velkor::vkListPaths& files);
    void ImportProject(Logic::XProjectSession session, Velkor::vkListPaths& files);
    bool ImportProjectFromDatabase(Logic::XProjectSession session, XString type, Velkor::CFilePath structureFile);
};

class CProjectSessionService
{
public:
    Logic::XProjectSession CreateProjectSessionWithoutProjectObject(stProjectSessionCfg& configuration);
    Logic::XProjectSession CreateProjectSessionWithDefaultProjectTemplate(stProjectSessionCfg& configuration,
                                                                          stProjectCreatorParams* parameters);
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
