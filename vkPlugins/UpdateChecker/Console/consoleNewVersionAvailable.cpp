#include "vkPlugins/UpdateChecker/Console/consoleNewVersionAvailable.h"

#include "vkApplication/vkApp/application.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkTranslation/translatedMessages.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/updateClient.h"
#include "vkPlugins/UpdateChecker/Controllers/iApplicationUpdateCheckController.h"
#include "vkPlugins/UpdateChecker/Logic/applicationSelfUpdater.h"
#include "vkQt/vkQtNetwork/httpProtocol/httpProtocol.h"

#include <boost/current_function.hpp>

#include <exception>

using namespace Velkor;

namespace Services
{
namespace
{

// Separator and progress dots are not translated.
void PrintPlain(const char* text)
{
    if (IsChannelActive(MessageCenter::g_channelMessage))
        VK_TRACE(MessageCenter::g_channelMessage, "%s", text);
}

IApplicationUpdateCheckController& UpdateCheckController()
{
    return CApplication::Instance().GetControllers().GetController<IApplicationUpdateCheckController>();
}

// Runs the step; false with the reason as the console shows it when it fails.
template <class TStep>
bool Succeeds(TStep step, XString& error)
{
    try
    {
        step();
        return true;
    }
    catch (const CException& exception)
    {
        error = exception.GetMessage();
    }
    catch (const std::exception& exception)
    {
        error = XString(exception.what());
    }
    catch (...)
    {
    }
    if (error.IsNullOrEmpty())
        error = CTranslations::Instance().Translate(VK_TR_HERE, "Unknown error during application update");
    return false;
}
} // namespace

CConsoleNewVersionAvailable::CConsoleNewVersionAvailable()
    : m_http(new QtExt::CHttpProtocol()), m_client(UpdateCheckController().GetUpdateClient())
{
    m_workDir = CFilePath(CApplication::Instance().GetApplicationUserDataPath(false), CFilePath("updater"));
    CDirectoryHelper::CreateDirectoryPath(m_workDir);
    m_archive = CFilePath(m_workDir, CFilePath("update.zip"));
    CFileHelper::DeleteFile(m_archive, true);
    m_appDir = CApplication::Instance().GetApplicationMainDirectory();
    m_http->m_bUserInteract = true;
    connect(m_http.get(), &QtExt::CHttpProtocol::onHttpDownload, this, &CConsoleNewVersionAvailable::onHttpDownload);
    connect(m_http.get(), &QtExt::CHttpProtocol::onHttpDownloadComplete, this,
            &CConsoleNewVersionAvailable::onHttpDownloadComplete);
    connect(m_http.get(), &QtExt::CHttpProtocol::onHttpDownloadAborted, this,
            &CConsoleNewVersionAvailable::onHttpDownloadAborted);
}

CConsoleNewVersionAvailable::~CConsoleNewVersionAvailable() = default;

Velkor::Services::XDataCommandResult CConsoleNewVersionAvailable::exec()
{
    PrintPlain("\n------------------------------------------------\n");
    VK_TRACE_TR(MessageCenter::g_channelMessage, "New version [%ts] found.\n", m_client.GetLatestAppVersion());
    VK_TRACE_TR(MessageCenter::g_channelMessage, "ChangeLog:\n\n%ts\n", m_client.GetChangeLog());
    VK_TRACE_TR(MessageCenter::g_channelMessage, "Starting with auto update...\n");
    Velkor::Services::XDataCommandResult result;
    if (DownloadUpdate() && UpdateApplication())
        result->SetValue(XString("restart-app"), XString("true"));
    return result;
}

bool CConsoleNewVersionAvailable::DownloadUpdate()
{
    const XString url = m_client.GetDownloadPortable();
    if (url.IsNullOrEmpty())
    {
        VK_TRACE_TR(MessageCenter::g_channelMessage,
                    "This release doesn't contain automatic update file. Please use manual download.\n");
        return false;
    }
    VK_TRACE_TR(MessageCenter::g_channelMessage, "\nDownloading update file...\n");
    VK_TRACE_TR(MessageCenter::g_channelMessage, "Release file    : %ts\n", url);
    VK_TRACE_TR(MessageCenter::g_channelMessage, "Storage location: %ts\n", m_archive);
    VK_TRACE_TR(MessageCenter::g_channelMessage, "Progress        : ");
    m_progress = 0;
    XString error;
    const bool downloaded = Succeeds(
        [&] {
            QtExt::CHttpProtocol::TmapHttpHeaders headers;
            m_http->GetToFile(url, m_archive, headers, nullptr);
        },
        error);
    if (downloaded)
        return true;
    VK_TRACE_TR(MessageCenter::g_channelMessage, "Error downloading latest version:\n%ts\n", error);
    return false;
}

void CConsoleNewVersionAvailable::onHttpDownload(qint64 bytesRead, qint64 bytesTotal)
{
    if (bytesTotal <= 0)
        return;
    const int progress = static_cast<int>(static_cast<double>(bytesRead) / static_cast<double>(bytesTotal) * 50.0);
    if (progress <= m_progress)
        return;
    m_progress = progress;
    PrintPlain(".");
}

void CConsoleNewVersionAvailable::onHttpDownloadComplete()
{
    VK_TRACE_TR(MessageCenter::g_channelMessage, "done.\n");
}

void CConsoleNewVersionAvailable::onHttpDownloadAborted()
{
    VK_TRACE_TR(MessageCenter::g_channelMessage, "\nDownload aborted.\n");
}

bool CConsoleNewVersionAvailable::UpdateApplication()
{
    if (!CFileHelper::CheckIfFileExists(m_archive))
    {
        VK_TRACE_TR(MessageCenter::g_channelMessage, "Can't find downloaded update file. Aborting update...\n");
        return false;
    }
    const bool includeApp = CApplicationSelfUpdater::IsApplicationBundle(m_appDir);
    CApplicationSelfUpdater updater(m_workDir, m_appDir, includeApp);
    IApplicationUpdateCheckController& controller = UpdateCheckController();
    XString error;
    const bool installed = Succeeds(
        [&] {
            VK_TRACE_TR(MessageCenter::g_channelMessage, "\nInstalling update...\n");
            VK_TRACE_TR(MessageCenter::g_channelMessage, "Extracting update file : %s\n", m_archive);
            const XString key =
                CSettingsSingleton::Instance().GetValue(XString("cfg/updateChecker/signingPublicKey"), XString(""));
            updater.ExtractZipWithApplication(m_archive, m_client.GetZipArchiveSignature(), key);
            VK_TRACE_TR(MessageCenter::g_channelMessage, "Backing current version: %s\n", m_appDir);
            updater.BackupApplication();
            VK_TRACE_TR(MessageCenter::g_channelMessage, "Updating to new version: %s\n", m_workDir);
            controller.RunApplicationUpdate(m_appDir, m_workDir);
        },
        error);
    if (installed)
    {
        VK_TRACE_TR(MessageCenter::g_channelMessage, "\nDONE.\n");
        VK_TRACE_TR(MessageCenter::g_channelMessage,
                    "Successfully updated to latest version. Application is now restarting.\n\n");
        return true;
    }
    VK_TRACE_TR(MessageCenter::g_channelMessage, "Error updating to latest version.\n%ts\n", error);
    updater.RevertBackToExistingVersion();
    return false;
}
} // namespace Services
