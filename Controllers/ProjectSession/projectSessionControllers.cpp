#include "Controllers/ProjectSession/projectSessionControllers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkFileSystem/helpers/temporaryCleanup.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/xmlText.h"
#include "vkCore/vkTranslation/translatedMessages.h"

#include <boost/current_function.hpp>

#include <cstring>
#include <string>

using namespace Velkor;

namespace Services
{
namespace
{
XString FromCText(const char* text)
{
    // A missing framework arrives as the null string's text.
    if (!text || std::strcmp(text, XString::GetNullString().GetString()) == 0)
        return XString(XString::GetNullString());
    return XString(text);
}

// The documents a database import goes through are the run's temporaries, made in the system
// temporary folder (a script's may be released before its failure arrives here).
bool IsTemporaryDocument(const XString& file)
{
    if (file.IsNullOrEmpty())
        return false;
    return TemporaryCleanup::IsRunTemporary(file.GetString()) ||
           CFilePath(file).GetPath() == CDirectoryHelper::GetTempPath();
}
} // namespace

CNewProjectSessionController::CNewProjectSessionController(Orm::IOrmEntityManager& entityManager,
                                                           const IFileAccessManager& fileAccessManager,
                                                           CGfsLoader& gfsLoader)
    : CVkOrmControllerBase(entityManager), m_fileAccessManager(fileAccessManager), m_gfsLoader(gfsLoader)
{
}

Logic::XProjectSession CNewProjectSessionController::InitializeEmptyProject(const char* orm, const char* mvc,
                                                                            CFilePath folder, XString name,
                                                                            bool withDefaultProject)
{
    XmlSerialization::CGfsConfigurationLocator locator(m_gfsLoader);
    return InitializeEmptyProject(locator, orm, mvc, folder, name, withDefaultProject);
}

Logic::XProjectSession
CNewProjectSessionController::InitializeEmptyProject(XmlSerialization::IConfigurationLocator& locator, const char* orm,
                                                     const char* mvc, CFilePath folder, XString name,
                                                     bool withDefaultProject)
{
    locator.AddSearchableDirectory(folder);
    stProjectCreatorParams parameters(name, folder, true);
    stProjectSessionCfg configuration(GetEntityManager(), locator, m_fileAccessManager, FromCText(orm), FromCText(mvc));
    CProjectSessionService sessions;
    if (withDefaultProject)
        return sessions.CreateProjectSessionWithDefaultProjectTemplate(configuration, &parameters);
    return sessions.CreateProjectSessionWithoutProjectObject(configuration);
}

Logic::XProjectSession CNewProjectSessionController::ImportProjectFromDirectory(const char* orm, const char* mvc,
                                                                                CFilePath folder)
{
    const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    const XString mvcText = FromCText(mvc);
    TraceTranslated(MessageCenter::g_channelMessage, location, "Importing %ts", FromCText(orm));
    if (!mvcText.IsNullOrEmpty())
        TraceTranslated(MessageCenter::g_channelMessage, location, "+%ts", mvcText);
    const XString& given = folder.GetAsStringRef();
    TraceTranslated(MessageCenter::g_channelMessage, location, " project from directory:\n%s\n",
                    String::ShownName(given.GetString(), given.IsNull() ? 0 : size_t(given.GetLength())).c_str());
    TraceTranslated(MessageCenter::g_channelMessage, location, "Initializing project...\n");

    // A path that is there but is neither a folder nor a file (a pipe, a device) is named with its
    // kind, and one that can't be resolved with the system's reason: the scan would call it missing.
    // (Asked of the system without throwing: a link loop or an over-long name is a reason too.)
    const CFileHelper::stReadability readability = CFileHelper::GetReadability(folder);
    if (readability.kind == CFileHelper::enmNotRegularFile)
        VK_THROW_EXCEPTION_MSG("Project directory [%ts] is no folder", folder.GetAsString());
    if (readability.kind == CFileHelper::enmUnresolvable)
        VK_THROW_EXCEPTION_MSG("Can't read project directory [%ts]: %s", folder.GetAsString(),
                               std::strerror(readability.error));
    const XString name = folder.GetFilename().GetAsString();
    Logic::XProjectSession session = InitializeEmptyProject(orm, mvc, folder, name, false);

    CProjectSessionScriptService scripts;
    scripts.RequireImportFunction(session);
    TraceTranslated(MessageCenter::g_channelMessage, location, "Scanning for files...\n");
    vkListPaths files;
    scripts.ScanForOrmSchemaFiles(
        session ? session->GetScriptSession() : boost::shared_ptr<Logic::CProjectSessionScript>(), folder, files);
    // The scanned sources are inputs of the run, which no export may overwrite.
    for (const CFilePath& file : files)
        CRunInputs::Register(file);
    TraceTranslated(MessageCenter::g_channelMessage, location, "Importing files...\n");
    scripts.ImportProject(session, files);
    return session;
}

bool CNewProjectSessionController::ImportExternalDatabaseToProject(Logic::XProjectSession session, XString type,
                                                                   XString connectionString)
{
    CTemporaryFile structure(XString("tmp"), XString(".tmp"), XString(XString::GetNullString()));
    CProjectDatabaseImportersService().ImportDatabaseStructureToToXmlFile(type, connectionString,
                                                                          structure.GetFileName());
    // The documents the structure goes through are the run's own temporaries, gone after it: a
    // failure that names one names the database instead. A failure in a file that stays (a
    // script or stylesheet of the configuration) keeps its place.
    try
    {
        return CProjectSessionScriptService().ImportProjectFromDatabase(session, type, structure.GetFileName());
    }
    catch (CException& exception)
    {
        const XString database = CProjectDatabaseImportersService::DatabaseNamed(type, connectionString);
        if (IsTemporaryDocument(exception.GetLocationFile()))
        {
            exception.SetLocationFile(database);
            exception.SetLocationLine(0);
        }
        // A message that names the catalogue file names the database it was read from.
        const std::string catalogue = structure.GetFileName().GetAsString().GetString();
        std::string message = exception.GetMessage().IsNull() ? std::string() : exception.GetMessage().GetString();
        bool named = false;
        for (size_t at = message.find(catalogue); !catalogue.empty() && at != std::string::npos;
             at = message.find(catalogue, at + database.GetLength()))
        {
            message.replace(at, catalogue.size(), database.GetString());
            named = true;
        }
        if (named)
            exception.SetMessage(XString(message.c_str()));
        throw;
    }
}

Logic::XProjectSession CNewProjectSessionController::LoadProject(XString file)
{
    return LoadProject(CFilePath(file));
}

Logic::XProjectSession CNewProjectSessionController::LoadProject(const CFilePath& path)
{
    const XString file = path.GetAsString();
    if (!CFileHelper::CheckIfFileExists(path))
    {
        // A path that is there but cannot be resolved is named with the system's reason, one that is no
        // regular file with its kind.
        const CFileHelper::stReadability readability = CFileHelper::GetReadability(path);
        if (readability.kind == CFileHelper::enmUnresolvable)
            VK_THROW_EXCEPTION_MSG("Can't read project [%ts]: %s", file, std::strerror(readability.error));
        if (readability.kind == CFileHelper::enmFolder)
            VK_THROW_EXCEPTION_MSG("Project [%ts] is a folder, not a project file", file);
        if (readability.kind == CFileHelper::enmNotRegularFile)
            VK_THROW_EXCEPTION_MSG("Project [%ts] is no regular file", file);
        VK_THROW_EXCEPTION_MSG("Can't find project [%ts]", file);
    }
    XmlSerialization::CGfsConfigurationLocator locator(m_gfsLoader);
    stProjectSessionCfgBase configuration(GetEntityManager(), locator, m_fileAccessManager);
    return CProjectSerializerService().LoadProject(configuration, path, true);
}

void CNewProjectSessionController::SaveProject(Logic::XProjectSession session, CFilePath file)
{
    CProjectSerializerService().SaveProjectToSpecificFile(session, file, false, true, true, true);
}

CProjectSessionController::CProjectSessionController(Orm::IOrmEntityManager& entityManager)
    : CVkOrmControllerBase(entityManager)
{
}

} // namespace Services
