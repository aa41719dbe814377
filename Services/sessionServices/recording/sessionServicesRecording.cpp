/*
 * Stands in for the session services by writing each call into one process-wide recorder and
 * answering from what the test stored there. An operation first saves any details a test may
 * inspect, then goes through Record, which logs the call and may raise, and only then looks up its
 * answer or fills its datapack. State carries over from one test to the next until Reset is
 * called.
 */
#include "Services/sessionServices/recording/recorder.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"

#include <QDir>

namespace Services
{
namespace Recording
{
stRecorder& Recorder()
{
    // Built on first use and kept for the process; Reset assigns over it, so references to it stay
    // valid.
    static stRecorder recorder;
    return recorder;
}

bool stRecorder::Called(const std::string& prefix) const
{
    // Matches by prefix only: "ImportProject" also finds a recorded
    // "ImportProjectFromDatabase(...)", while "ImportProject(" misses the bare "ImportProject",
    // which is logged without arguments. An empty prefix matches any recorded call.
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

namespace
{
void Record(const std::string& name, const std::string& arguments = std::string())
{
    // Logged before the raise check, so a call that raises still appears in the list. Empty
    // arguments drop the parentheses: LoadProject with an empty path is logged as plain
    // "LoadProject".
    Recorder().calls.push_back(arguments.empty() ? name : name + "(" + arguments + ")");
    auto it = Recorder().raises.find(name);
    if (it != Recorder().raises.end())
        VK_THROW_EXCEPTION_MSG("%s", it->second.c_str());
}

Logic::XProjectSession Session(const std::string& name)
{
    // Uses find, as operator[] would add an entry to the test's map for a missing name.
    auto it = Recorder().sessions.find(name);
    return it == Recorder().sessions.end() ? Logic::XProjectSession() : it->second;
}

bool Result(const std::string& name)
{
    auto it = Recorder().results.find(name);
    return it == Recorder().results.end() ? true : it->second;
}

void FillNames(Velkor::CDatapack& datapack, const std::vector<std::string>& names)
{
    // The column is made before the rows, so an empty name list still yields a datapack with its
    // "name" column.
    datapack.GetOrCreateColumnDefinition(XString("name"));
    for (const std::string& name : names)
        datapack.AddRow()->SetValueString(XString("name"), XString(name.c_str()));
}

std::string Text(const XString& text)
{
    return text.GetString();
}

std::string Flag(bool flag)
{
    return flag ? "true" : "false";
}

void RecordImportFolders()
{
    const QDir temporary(QString::fromUtf8(Velkor::CDirectoryHelper::GetTempPath().GetAsPCXSTR()));
    // Appends without clearing: after two session creations the list holds both snapshots, each in
    // name order, and a folder present at both appears twice.
    for (const QString& name : temporary.entryList({"vantor-import-*"}, QDir::Dirs, QDir::Name))
        Recorder().importFolders.push_back(temporary.filePath(name).toStdString());
}
} // namespace

bool CRecordingServiceCalls::GenerateAvailableOrmDatapack(Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack& datapack,
                                                          long id, TenmOrmMvcFilterType filter)
{
    // The filter is logged as its number: id 3 with enmOrmMvcFilterAll gives
    // "GenerateAvailableOrmDatapack(3,0)".
    Record("GenerateAvailableOrmDatapack", std::to_string(id) + "," + std::to_string(static_cast<int>(filter)));
    FillNames(datapack, Recorder().ormNames);
    return true;
}
bool CRecordingServiceCalls::GenerateAvailableMvcDatapack(Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack& datapack,
                                                          long id, TenmOrmMvcFilterType filter)
{
    Record("GenerateAvailableMvcDatapack", std::to_string(id) + "," + std::to_string(static_cast<int>(filter)));
    FillNames(datapack, Recorder().mvcNames);
    return true;
}

void CRecordingServiceCalls::InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager&)
{
    Record("InitMarokaStaticConfigurations");
}
void CRecordingServiceCalls::LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager&,
                                                          const XmlSerialization::IConfigurationLocator&)
{
    Record("LoadMarokaCoreConfigurations");
}

bool CRecordingServiceCalls::ImportDatabaseStructureToToXmlFile(XString type, XString connectionString,
                                                                Velkor::CFilePath file)
{
    // Kept ahead of Record so that a test can check the path even when this operation is set to
    // raise.
    Recorder().structureFile = file;
    Record("ImportDatabaseStructureToToXmlFile", Text(type) + "," + Text(connectionString));
    // The results map is not consulted here; only an entry in raises makes this call fail.
    return true;
}

bool CRecordingServiceCalls::GenerateAvailableImportersDatapack(Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack&)
{
    Record("GenerateAvailableImportersDatapack");
    return Result("GenerateAvailableImportersDatapack");
}

Logic::XProjectSession CRecordingServiceCalls::LoadProject(stProjectSessionCfgBase&, Velkor::CFilePath file, bool)
{
    Record("LoadProject", Text(file.GetAsString()));
    return Session("LoadProject");
}
void CRecordingServiceCalls::SaveProjectToSpecificFile(Logic::XProjectSession, Velkor::CFilePath file, bool b1, bool b2,
                                                       bool b3, bool b4)
{
    // The flags follow the interface's order: absolute export paths, all modules in the project
    // file, visual data, reset of the modified flag. A call may read
    // "SaveProjectToSpecificFile(a.xml,true,false,true,false)".
    Record("SaveProjectToSpecificFile",
           Text(file.GetAsString()) + "," + Flag(b1) + "," + Flag(b2) + "," + Flag(b3) + "," + Flag(b4));
}

void CRecordingServiceCalls::RequireImportFunction(Logic::XProjectSession)
{
    Record("RequireImportFunction");
}
bool CRecordingServiceCalls::ScanForOrmSchemaFiles(Logic::XProjectSessionScript, Velkor::CFilePath folder, TlistFiles&)
{
    Record("ScanForOrmSchemaFiles", Text(folder.GetAsString()));
    // Leaves the file list as the caller passed it, so a scan finds nothing by itself.
    return true;
}
bool CRecordingServiceCalls::ImportProject(Logic::XProjectSession, TlistFiles&)
{
    Record("ImportProject");
    return true;
}
bool CRecordingServiceCalls::ImportProjectFromDatabase(Logic::XProjectSession, XString type, Velkor::CFilePath)
{
    Record("ImportProjectFromDatabase", Text(type));
    return Result("ImportProjectFromDatabase");
}

Logic::XProjectSession
CRecordingServiceCalls::CreateProjectSessionWithoutProjectObject(stProjectSessionCfg& configuration)
{
    // Taken before Record, which may raise, so the folders are captured for a failing creation
    // too.
    RecordImportFolders();
    Record("CreateProjectSessionWithoutProjectObject",
           Text(configuration.m_ormName) + "," + Text(configuration.m_mvcName));
    return Session("CreateProjectSessionWithoutProjectObject");
}
Logic::XProjectSession
CRecordingServiceCalls::CreateProjectSessionWithDefaultProjectTemplate(stProjectSessionCfg& configuration,
                                                                       stProjectCreatorParams*)
{
    RecordImportFolders();
    Record("CreateProjectSessionWithDefaultProjectTemplate",
           Text(configuration.m_ormName) + "," + Text(configuration.m_mvcName));
    return Session("CreateProjectSessionWithDefaultProjectTemplate");
}

void CRecordingServiceCalls::GenerateDiagram(Velkor::Orm::IOrmEntityManager&, Logic::XProjectSession session,
                                             Velkor::CFilePath output, stGenerateDiagramSettings& settings)
{
    Recorder().exportedSession = session;
    Recorder().exportedPath = output;
    // A copy, so changes the caller makes to its settings afterwards do not show here.
    Recorder().exportedSettings = settings;
    Record("GenerateDiagram", Text(output.GetAsString()));
}
void CRecordingServiceCalls::GenerateDemoDiagram()
{
    Record("GenerateDemoDiagram");
}
} // namespace Recording
} // namespace Services
