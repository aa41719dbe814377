#pragma once

// The recording double of the session-service calls, for the controllers' tests: every call is
// recorded and answers what the test set.

#include "Services/sessionServices/sessionServiceCalls.h"

#include <map>
#include <string>
#include <vector>

namespace Services
{
namespace Recording
{

struct stRecorder
{
    // "Operation" or "Operation(argument,...)" per call, in order.
    std::vector<std::string> calls;
    // Sessions answered by "LoadProject", "CreateProjectSessionWithoutProjectObject" and
    // "CreateProjectSessionWithDefaultProjectTemplate" (missing: a null session).
    std::map<std::string, Logic::XProjectSession> sessions;
    // Answers of "ImportProjectFromDatabase" and "GenerateAvailableImportersDatapack" (missing: true).
    std::map<std::string, bool> results;
    // A message raised by the named operation instead of answering.
    std::map<std::string, std::string> raises;
    // The "name" rows of the framework datapacks.
    std::vector<std::string> ormNames;
    std::vector<std::string> mvcNames;
    // What the last export was asked.
    Logic::XProjectSession exportedSession;
    Velkor::CFilePath exportedPath;
    stGenerateDiagramSettings exportedSettings;
    // The structure file given to the database import (it must be gone after the call).
    Velkor::CFilePath structureFile;
    // The folders "vantor-import-*" of the temporary folder at each session's creation, in
    // name order (a session's private project folder is among them while it is made).
    std::vector<std::string> importFolders;

    void Reset() { *this = stRecorder(); }
    bool Called(const std::string& prefix) const;
};

stRecorder& Recorder();

// Records into Recorder(); the tests install it with InstallSessionServiceCalls.
class CRecordingServiceCalls final : public ISessionServiceCalls
{
public:
    bool GenerateAvailableOrmDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long mvcFrameworkId, TenmOrmMvcFilterType filter) override;
    bool GenerateAvailableMvcDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long ormFrameworkId, TenmOrmMvcFilterType filter) override;
    void InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager& entityManager) override;
    void LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager& entityManager,
                                      const XmlSerialization::IConfigurationLocator& locator) override;
    bool ImportDatabaseStructureToToXmlFile(XString engine, XString connectionString, Velkor::CFilePath file) override;
    bool GenerateAvailableImportersDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                            Velkor::CDatapack& datapack) override;
    Logic::XProjectSession LoadProject(stProjectSessionCfgBase& configuration, Velkor::CFilePath projectFile,
                                       bool updateFormat) override;
    void SaveProjectToSpecificFile(Logic::XProjectSession session, Velkor::CFilePath file, bool saveAbsoluteExportPaths,
                                   bool allModulesInProjectFile, bool saveVisualData, bool resetModifiedFlag) override;
    void RequireImportFunction(Logic::XProjectSession session) override;
    bool ScanForOrmSchemaFiles(Logic::XProjectSessionScript script, Velkor::CFilePath folder,
                               TlistFiles& files) override;
    bool ImportProject(Logic::XProjectSession session, TlistFiles& files) override;
    bool ImportProjectFromDatabase(Logic::XProjectSession session, XString engine,
                                   Velkor::CFilePath structureFile) override;
    Logic::XProjectSession CreateProjectSessionWithoutProjectObject(stProjectSessionCfg& configuration) override;
    Logic::XProjectSession CreateProjectSessionWithDefaultProjectTemplate(stProjectSessionCfg& configuration,
                                                                          stProjectCreatorParams* params) override;
    void GenerateDiagram(Velkor::Orm::IOrmEntityManager& entityManager, Logic::XProjectSession session,
                         Velkor::CFilePath output, stGenerateDiagramSettings& settings) override;
    void GenerateDemoDiagram() override;
};

} // namespace Recording
} // namespace Services
