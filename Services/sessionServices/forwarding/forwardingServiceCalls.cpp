/*
 * Carries calls made through the ISessionServiceCalls interface to the service classes that do the
 * work. Each method makes a temporary service object, hands its arguments over in the same order
 * and returns the result, so nothing is kept here between calls and exceptions pass straight to
 * the caller. InstallSessionServices connects the two sides by registering one shared object for
 * the whole process.
 */
#include "Services/sessionServices/forwarding/forwardingServiceCalls.h"

#include "Services/sessionServices/sessionServiceCalls.h"

namespace Services
{
namespace
{
class CForwardingServiceCalls final : public ISessionServiceCalls
{
public:
    bool GenerateAvailableOrmDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long mvcFrameworkId, TenmOrmMvcFilterType filter) override
    {
        return CZurnCfgModelService().GenerateAvailableOrmDatapack(entityManager, datapack, mvcFrameworkId, filter);
    }
    bool GenerateAvailableMvcDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long ormFrameworkId, TenmOrmMvcFilterType filter) override
    {
        return CZurnCfgModelService().GenerateAvailableMvcDatapack(entityManager, datapack, ormFrameworkId, filter);
    }

    void InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager& entityManager) override
    {
        // Goes through the configuration service, which hands over to XmlSerialization. The
        // built-in frameworks come first and the documents from the locator second, but these two
        // methods do not enforce that order, so the caller has to keep it.
        CProjectConfigurationService().InitMarokaStaticConfigurations(entityManager);
    }
    void LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager& entityManager,
                                      const XmlSerialization::IConfigurationLocator& locator) override
    {
        CProjectConfigurationService().LoadMarokaCoreConfigurations(entityManager, locator);
    }

    bool ImportDatabaseStructureToToXmlFile(XString engine, XString connectionString, Velkor::CFilePath file) override
    {
        return CProjectDatabaseImportersService().ImportDatabaseStructureToToXmlFile(engine, connectionString, file);
    }

    bool GenerateAvailableImportersDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                            Velkor::CDatapack& datapack) override
    {
        return CProjectExternalImportersService().GenerateAvailableImportersDatapack(entityManager, datapack);
    }

    Logic::XProjectSession LoadProject(stProjectSessionCfgBase& configuration, Velkor::CFilePath projectFile,
                                       bool updateFormat) override
    {
        return CProjectSerializerService().LoadProject(configuration, projectFile, updateFormat);
    }
    void SaveProjectToSpecificFile(Logic::XProjectSession session, Velkor::CFilePath file, bool saveAbsoluteExportPaths,
                                   bool allModulesInProjectFile, bool saveVisualData, bool resetModifiedFlag) override
    {
        // Four flags of the same type follow each other, so the compiler would accept two of them
        // swapped. Keep this order in step with the service's signature when either side changes.
        CProjectSerializerService().SaveProjectToSpecificFile(
            session, file, saveAbsoluteExportPaths, allModulesInProjectFile, saveVisualData, resetModifiedFlag);
    }

    void RequireImportFunction(Logic::XProjectSession session) override
    {
        CProjectSessionScriptService().RequireImportFunction(session);
    }
    bool ScanForOrmSchemaFiles(Logic::XProjectSessionScript script, Velkor::CFilePath folder,
                               TlistFiles& files) override
    {
        return CProjectSessionScriptService().ScanForOrmSchemaFiles(script, folder, files);
    }
    bool ImportProject(Logic::XProjectSession session, TlistFiles& files) override
    {
        // The list is passed on by reference without a copy, so any change the service makes to it
        // is seen by the caller.
        return CProjectSessionScriptService().ImportProject(session, files);
    }
    bool ImportProjectFromDatabase(Logic::XProjectSession session, XString engine,
                                   Velkor::CFilePath structureFile) override
    {
        return CProjectSessionScriptService().ImportProjectFromDatabase(session, engine, structureFile);
    }

    Logic::XProjectSession CreateProjectSessionWithoutProjectObject(stProjectSessionCfg& configuration) override
    {
        return CProjectSessionService().CreateProjectSessionWithoutProjectObject(configuration);
    }
    Logic::XProjectSession CreateProjectSessionWithDefaultProjectTemplate(stProjectSessionCfg& configuration,
                                                                          stProjectCreatorParams* params) override
    {
        return CProjectSessionService().CreateProjectSessionWithDefaultProjectTemplate(configuration, params);
    }

    void GenerateDiagram(Velkor::Orm::IOrmEntityManager& entityManager, Logic::XProjectSession session,
                         Velkor::CFilePath output, stGenerateDiagramSettings& settings) override
    {
        // Unlike the services above, the controller is bound to an entity manager when it is made,
        // so that argument goes to the constructor and not to the call.
        CDiagramGeneratorController(entityManager).GenerateDiagram(session, output, settings);
    }
    // A static call, as the demo needs neither a session nor an entity manager from the caller.
    void GenerateDemoDiagram() override { CDiagramGeneratorController::GenerateDemoDiagram(); }
};
} // namespace

void InstallSessionServices()
{
    // Being static, the object is made on the first call and lives until the program ends, so the
    // registered pointer stays valid after this function returns. Calling it again registers the
    // same object.
    static CForwardingServiceCalls calls;
    InstallSessionServiceCalls(&calls);
}
} // namespace Services
