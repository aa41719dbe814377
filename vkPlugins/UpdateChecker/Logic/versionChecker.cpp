/*
 * Asks the update client for the latest version, either on the calling thread or in the
 * background, and signals when a newer one is found. Both ways execute the same run() body, and
 * the answer is kept in the client, where the availability test reads it. The checker owns at most
 * one thread object and deletes it after a direct run, at the next check or in its destructor.
 */
#include "vkPlugins/UpdateChecker/Logic/versionChecker.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNumberHelper.h"
#include "vkPlugins/UpdateChecker/Logic/updaterLog.h"

#include <strings.h>

#include <string>

namespace Services
{
using Orvane::IApplicationServerPublic;

CVersionCheckerThread::CVersionCheckerThread(CVersionChecker& checker, IApplicationServerPublic::TenmVersionType type)
    : m_checker(checker), m_type(type)
{
}

// No exception may leave this method, since one escaping a thread's body would end the program. A
// failed check is therefore only logged, and the signals after the failing step are not sent.
void CVersionCheckerThread::run()
{
    try
    {
        VK_UPDATER_LOG("Running version checker thread");
        VK_UPDATER_LOG("Getting latest available version");
        m_checker.GetUpdateClient().CheckForNewVersion(m_type);
        // Sent after the client holds the answer, so receivers can query it. The signals belong to
        // the checker but are emitted on the thread that executes run().
        emit m_checker.onNewVersionChecked();
        if (m_checker.IsNewVersionAvailable())
            emit m_checker.onNewVersionAvailable();
    }
    catch (const Velkor::CException& exception)
    {
        VK_UPDATER_LOG("Exception occurred during latest version checking: %ts", exception.GetDiagnosticInformation());
    }
    catch (...)
    {
        VK_UPDATER_LOG("Unknown exception occurred during latest version checking");
    }
    VK_UPDATER_LOG("Version checker thread end.");
}

CVersionChecker::CVersionChecker(Orvane::CUpdateClient& client, const Velkor::DI::CContainer& container)
    : m_client(client), m_container(container), m_application(container)
{
}

CVersionChecker::~CVersionChecker()
{
    if (!m_checkerThread)
        return;
    VK_UPDATER_LOG("Destroying version checker and pCheckerThread pointer is valid.\n");
    if (m_checkerThread->isRunning())
    {
        VK_UPDATER_LOG("Thread is running, waiting max 30sec to exit\n");
        // False means the 30 seconds passed. The second wait has no limit, because a QThread must
        // not be deleted while it is still running.
        if (!m_checkerThread->wait(30000))
        {
            VK_UPDATER_LOG("Thread is still active, killing the thread\n");
            m_checkerThread->terminate();
            m_checkerThread->wait();
        }
        else
            VK_UPDATER_LOG("Checker thread successfully exited\n");
    }
    delete m_checkerThread;
}

IApplicationServerPublic::TenmVersionType CVersionChecker::VersionTypeFromText(const XString& text)
{
    const std::string type = text.IsNullOrEmpty() ? std::string() : std::string(text.GetString(), text.GetLength());
    // Case is ignored, so "BETA" selects beta. An empty or unknown text falls through to full
    // versions.
    auto is = [&](const char* word) { return strcasecmp(type.c_str(), word) == 0; };
    if (is("beta"))
        return IApplicationServerPublic::VersionTypeBeta;
    if (is("alpha"))
        return IApplicationServerPublic::VersionTypeAlpha;
    return IApplicationServerPublic::VersionTypeFull;
}

void CVersionChecker::CheckForNewVersion(XString minimalVersionType, bool connectDownloadSignal, bool inThread)
{
    VK_UPDATER_LOG("Check for new version\n");
    // One check at a time: while a background check runs, a further call returns without checking,
    // even a synchronous one. A finished thread is deleted here.
    if (m_checkerThread)
    {
        // The earlier thread is kept until it has ended: the destructor waits for it.
        if (m_checkerThread->isRunning())
        {
            VK_UPDATER_LOG("Version check already running\n");
            return;
        }
        delete m_checkerThread;
        m_checkerThread = nullptr;
    }

    m_checkerThread = new CVersionCheckerThread(*this, VersionTypeFromText(minimalVersionType));
    if (connectDownloadSignal)
        connect(m_checkerThread, &CVersionCheckerThread::DownloadComplete, this,
                &CVersionChecker::onVersionInfoDownloaded);
    if (inThread)
    {
        m_checkerThread->start(QThread::InheritPriority);
        return;
    }
    // Calling run() directly starts no thread, so the object can be deleted right after it.
    // Directly connected slots have finished by then too.
    m_checkerThread->run();
    delete m_checkerThread;
    m_checkerThread = nullptr;
}

bool CVersionChecker::IsLatestVersionAlreadyChecked()
{
    return m_client.IsNewVersionChecked();
}

bool CVersionChecker::IsNewVersionAvailable()
{
    // Before a completed check there is no version to compare, so the answer is false.
    if (!m_client.IsNewVersionChecked())
        return false;
    const XString running = m_application.Get().GetApplicationVersion();
    const XString latest = m_client.GetLatestAppVersion();
    VK_UPDATER_LOG("Is new version available? [%ts > %ts]\n", latest, running);
    if (latest.IsNullOrEmpty())
        return false;
    // Parsed versions are compared because plain text would put 1.10 below 1.9. An equal version
    // is not newer.
    return String::CStringVersionHelper::ParseVersionString(latest) >
           String::CStringVersionHelper::ParseVersionString(running);
}
} // namespace Services
