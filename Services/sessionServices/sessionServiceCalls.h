#pragma once

// The session-service operations the application's controllers call, one method each with the
// parameters of the service method it stands for. The services stand beside the controllers'
// layer, not below it: the tool's start-up installs the calls that reach them
// (Services::InstallSessionServices, Services/sessionServices/forwarding/forwardingServiceCalls.h),
// and the controllers' tests install a recording double.

#include "Services/sessionServices/sessionServices.h"

namespace Services
{
class ISessionServiceCalls
{
public:
    virtual ~ISessionServiceCalls() = default;

    // CZurnCfgModelService
    virtual bool GenerateAvailableOrmDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                              Velkor::CDatapack& datapack, long mvcFrameworkId,
                                              TenmOrmMvcFilterType filter) = 0;
    virtual bool GenerateAvailableMvcDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                              Velkor::CDatapack& datapack, long ormFrameworkId,
                                              TenmOrmMvcFilterType filter) = 0;

    // CProjectConfigurationService
    virtual void InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager& entityManager) = 0;
    virtual void LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager& entityManager,
                                              const XmlSerialization::IConfigurationLocator& locator) = 0;

    // CProjectDatabaseImportersService
    virtual bool ImportDatabaseStructureToToXmlFile(XString engine, XString connectionString,
                                                    Velkor::CFilePath file) = 0;

    // CProjectExternalImportersService
    virtual bool GenerateAvailableImportersDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                    Velkor::CDatapack& datapack) = 0;

    // CProjectSerializerService
    virtual Logic::XProjectSession LoadProject(stProjectSessionCfgBase& configuration, Velkor::CFilePath projectFile,
                                               bool updateFormat) = 0;
    virtual void SaveProjectToSpecificFile(Logic::XProjectSession session, Velkor::CFilePath file,
                                           bool saveAbsoluteExportPaths, bool allModulesInProjectFile,
                                           bool saveVisualData, bool resetModifiedFlag) = 0;

    // CProjectSessionScriptService
    virtual void RequireImportFunction(Logic::XProjectSession session) = 0;
    virtual bool ScanForOrmSchemaFiles(Logic::XProjectSessionScript script, Velkor::CFilePath folder,
                                       TlistFiles& files) = 0;
    virtual bool ImportProject(Logic::XProjectSession session, TlistFiles& files) = 0;
    virtual bool ImportProjectFromDatabase(Logic::XProjectSession session, XString engine,
                                           Velkor::CFilePath structureFile) = 0;

    // CProjectSessionService
    virtual Logic::XProjectSession CreateProjectSessionWithoutProjectObject(stProjectSessionCfg& configuration) = 0;
    virtual Logic::XProjectSession CreateProjectSessionWithDefaultProjectTemplate(stProjectSessionCfg& configuration,
                                                                                  stProjectCreatorParams* params) = 0;

    // CDiagramGeneratorController, made over the entity manager
    virtual void GenerateDiagram(Velkor::Orm::IOrmEntityManager& entityManager, Logic::XProjectSession session,
                                 Velkor::CFilePath output, stGenerateDiagramSettings& settings) = 0;
    virtual void GenerateDemoDiagram() = 0;
};

// Installs the calls (the caller keeps them alive; null removes them).
void InstallSessionServiceCalls(ISessionServiceCalls* calls);
// The installed calls, or null.
ISessionServiceCalls* InstalledSessionServiceCalls();
// The installed calls; raises when none are installed.
ISessionServiceCalls& SessionServiceCalls();
} // namespace Services
