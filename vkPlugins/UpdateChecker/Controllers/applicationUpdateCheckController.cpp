/*
 * Carries an update through several runs of the same program, with the command-line options
 * deciding which part a run plays. A checking run asks the update server for the latest version,
 * and the checker's signal leads to the console flow. RunApplicationUpdate starts a second run
 * with the apply options, and SelfUpdateApplication swaps the files there. After a successful flow
 * another run is started with the completed option, which clears the set-aside files. m_restart
 * records that this start was made, so that the current run ends with status 0.
 */
#include "vkPlugins/UpdateChecker/Controllers/applicationUpdateCheckController.h"

#include "vkApplication/vkApp/application.h"
#include "vkApplication/vkControllers/applicationController.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkSettings/settingsObject.h"
#include "vkCore/vkString/Helpers/StringNumberHelper.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkLibraries/vkRemoteService/security/transportSecurity.h"
#include "vkLibraries/vkRemoteService/transport/rest/transportClient/transportRestClient.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/updateClient.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/updateServerProxy.h"
#include "vkPlugins/UpdateChecker/Console/consoleNewVersionAvailable.h"
#include "vkPlugins/UpdateChecker/Logic/applicationSelfUpdater.h"
#include "vkPlugins/UpdateChecker/Logic/updaterLog.h"
#include "vkPlugins/UpdateChecker/Logic/versionChecker.h"

#include <typeinfo>

using namespace Velkor;

namespace Services
{
namespace
{
// Written when a flow result names a version to ignore and read before the next flow starts, so
// both places must use this same key.
const char kSkipVersionSetting[] = "cfg/system/updaterSkipVersionCheckForVersion";
const char kMinimalVersionTypeSetting[] = "cfg/system/updaterCheckMinimalVersionType";

// A missing setting yields the default XString() instead of raising, unlike GetValueForce, which
// is used for the required server address.
XString Setting(ISettingsObject& settings, const char* key)
{
    return settings.GetValue(XString(key), XString());
}

// The first value of a named option; a missing one is the empty path.
CFilePath OptionPath(const ICommandLineParser& parser, const char* name)
{
    const XString value = parser.GetNammedValue(XString(name), 0);
    return CFilePath(value.IsNull() ? XString("") : value);
}

// Called by the starting run and again by the apply run: there the folders arrive as command-line
// text, and a wrong one has to stop the run before a file is renamed.
void RequireFolders(const CFilePath& appDir, const CFilePath& updateDir)
{
    if (!CDirectoryHelper::CheckIfDirectoryExists(appDir))
        VK_THROW_EXCEPTION_MSG("Can't find directory with application [%ts]", appDir);
    if (!CDirectoryHelper::CheckIfDirectoryExists(updateDir))
        VK_THROW_EXCEPTION_MSG("Can't find directory with updates [%ts]", updateDir);
}
} // namespace

// Members are built in declaration order and destroyed in reverse, so the order is a rule: proxy
// takes transport and security, and checker takes client. The checker goes first on destruction
// and waits there for its thread, which still uses the client.
struct stUpdateCheckControllerImpl
{
    explicit stUpdateCheckControllerImpl(DI::CContainer& container)
        : settings(container), transport(settings.Get().GetValueForce(XString("cfg/updateChecker/restServer"))),
          proxy(transport, security), client(container), checker(client, container)
    {
    }

    DI::CInjected<ISettingsObject, DI::InjectedRequired> settings;
    RemoteService::CNoSecurity security;
    RemoteService::CTransportRestClient transport;
    Orvane::RemoteService::CUpdateServerProxy proxy;
    Orvane::CUpdateClient client;
    CVersionChecker checker;
};

CApplicationUpdateCheckController::CApplicationUpdateCheckController(DI::CContainer& container)
    : IApplicationUpdateCheckController(container), m_container(container),
      m_impl(new stUpdateCheckControllerImpl(container))
{
    m_container.Store<Orvane::IUpdateServerPublic>(static_cast<Orvane::IUpdateServerPublic&>(m_impl->proxy));
    ISettingsObject& settings = m_impl->settings.Get();
    // A null port is passed on as kNullInteger, so the number conversion runs only on a port that
    // is set.
    const XString port = Setting(settings, "cfg/system/proxy-port");
    m_impl->transport.SetProxySettings(
        Setting(settings, "cfg/system/proxy-server"), port.IsNull() ? Velkor::kNullInteger : port.AsInt64(false),
        Setting(settings, "cfg/system/proxy-login"), Setting(settings, "cfg/system/proxy-pass"),
        Setting(settings, "cfg/system/proxy-login-pass"));
    // The default connection type decides at each emit. A check on the controller's own thread
    // calls the slot directly, before the check returns; a check on the worker thread queues it,
    // so the flow runs on the controller's thread once that thread's event loop gets to it.
    connect(&m_impl->checker, &CVersionChecker::onNewVersionAvailable, this,
            &CApplicationUpdateCheckController::onNewVersionAvailable);
}

CApplicationUpdateCheckController::~CApplicationUpdateCheckController()
{
    // Can block while a background check is still running, because the checker's destructor waits
    // for its thread.
    delete m_impl;
}

long CApplicationUpdateCheckController::InitializeController(DI::CContainer& container)
{
    CApplicationUpdateCheckController* created = new CApplicationUpdateCheckController(container);
    Velkor::Controllers::XController controller(created);
    // Registration comes before the option handling, so code that runs during an update can
    // already find this controller in the registry.
    CApplication::Instance().GetControllers().RegisterExistingController(
        controller, typeid(CApplicationUpdateCheckController).name(), typeid(IApplicationUpdateCheckController).name());
    return created->ProceedCommandLineParams();
}

CVersionChecker& CApplicationUpdateCheckController::GetVersionChecker()
{
    return m_impl->checker;
}

Orvane::CUpdateClient& CApplicationUpdateCheckController::GetUpdateClient()
{
    return m_impl->client;
}

// Returns 0 when the run has done its work and should end, or kApplicationStatusContinue when the
// program should go on to its own command. The order of the tests matters, since one command line
// may hold several of these options.
long CApplicationUpdateCheckController::ProceedCommandLineParams()
{
    ICommandLineParser& parser = m_container.Get<ICommandLineParser>();
    // The apply run receives the options of the run that started it, "application-update"
    // perhaps among them: it carries out the apply step and nothing else.
    if (parser.ExistOption(XString("application-update-apply")))
        return SelfUpdateApplication(OptionPath(parser, "app-dir"), OptionPath(parser, "update-dir"));
    // A completed run clears the set-aside files first, also when its options ask for a check.
    if (parser.ExistOption(XString("application-updated")) ||
        parser.ExistOption(XString("application-update-completed")))
        CleanupOldUpdateFiles();
    if (parser.ExistOption(XString("application-update")))
    {
        // The check is synchronous, so a flow it triggers has finished by the time this returns.
        // The run ends with 0 whether or not a newer version was found.
        CheckAndProceedNewVersion();
        return 0;
    }
    return m_restart ? 0 : kApplicationStatusContinue;
}

void CApplicationUpdateCheckController::CleanupOldUpdateFiles()
{
    CApplicationSelfUpdater::CleanUpUpdaterFiles(CApplication::Instance().GetApplicationMainDirectory());
}

// A newer version starts the update flow inside this call, through the checker's signal. An
// exception from the check or from that flow is caught and logged in CVersionCheckerThread::run
// and does not reach the caller.
bool CApplicationUpdateCheckController::CheckForNewVersion()
{
    const XString type = Setting(m_impl->settings.Get(), kMinimalVersionTypeSetting);
    m_impl->checker.CheckForNewVersion(type, false, false);
    return m_impl->checker.IsNewVersionAvailable();
}

bool CApplicationUpdateCheckController::CheckAndProceedNewVersion()
{
    // The client remembers a finished check, so a second call in the same run neither asks the
    // server nor starts the flow again.
    if (!m_impl->checker.IsLatestVersionAlreadyChecked())
        CheckForNewVersion();
    return true;
}

// Returns at once; the outcome arrives later through onNewVersionAvailable.
void CApplicationUpdateCheckController::CheckAndProceedNewVersionInThread()
{
    const XString type = Setting(m_impl->settings.Get(), kMinimalVersionTypeSetting);
    m_impl->checker.CheckForNewVersion(type, true, true);
}

void CApplicationUpdateCheckController::onNewVersionAvailable()
{
    const XString skip = Setting(m_impl->settings.Get(), kSkipVersionSetting);
    // A stored version equal to or above the latest one suppresses the flow. With 2.1.0 stored, a
    // latest version of 2.1.0 compares as 0 and is passed over, while a later 2.2.0 is announced
    // again.
    if (!skip.IsNullOrEmpty() &&
        String::CStringVersionHelper::CompareVersions(skip, m_impl->client.GetLatestAppVersion()) >= 0)
        return;
    VK_UPDATER_LOG("Executing update dialog");
    ShowNewVersionDialogIfAvailable();
}

void CApplicationUpdateCheckController::ShowNewVersionDialogIfAvailable()
{
    // The inner block destroys the flow, and with it its download objects, before a restart is
    // considered; the result outlives it.
    Velkor::Services::XDataCommandResult result;
    {
        CConsoleNewVersionAvailable flow;
        result = flow.exec();
    }
    if (result.IsEmpty())
        return;
    // Stored under the key that onNewVersionAvailable reads, so this version is passed over at the
    // next check.
    const XString ignore = result->GetValue(XString("ignore-version"));
    if (!ignore.IsNullOrEmpty())
        m_impl->settings.Get().SetValueString(XString(kSkipVersionSetting), ignore);
    // Any value other than "true", a missing one included, leaves the current run going. The
    // option given to the new run makes its ProceedCommandLineParams delete the files set aside by
    // the update.
    if (result->GetValue(XString("restart-app")) != XString("true"))
        return;
    // Set once the new version runs: a restart that fails to start leaves this run to its command.
    CApplication::Instance().GetControllers().GetController<::Controllers::CApplicationController>().RestartApp(
        XString("-application-update-completed"), false, false, true);
    m_restart = true;
}

int CApplicationUpdateCheckController::RunApplicationUpdate(CFilePath appDir, CFilePath updateDir)
{
    RequireFolders(appDir, updateDir);
    vkListString options;
    // Each path is a list element of its own, so one with spaces stays a single argument. The
    // quoted text below serves the log only.
    options.push_back(XString("-application-update-apply"));
    options.push_back(XString("-app-dir"));
    options.push_back(appDir.GetAsString());
    options.push_back(XString("-update-dir"));
    options.push_back(updateDir.GetAsString());
    VK_UPDATER_LOG("Running self-update app with params: %ts\n",
                   XString("-application-update-apply -app-dir \"") + appDir.GetAsString() +
                       XString("\" -update-dir \"") + updateDir.GetAsString() + XString("\""));

    // Whether elevation is needed is found by trying: if an empty file can be created in the
    // application folder, the apply run starts without it. If creation fails, elevation stays
    // true.
    const CFilePath probe(appDir, CFilePath("writeable.test"));
    bool elevation = true;
    if (CFileHelper::CreateEmptyFile(probe) && CFileHelper::CheckIfFileExists(probe))
    {
        CFileHelper::DeleteFile(probe, true);
        elevation = false;
    }
    // The files have been replaced when this returns 0; any other status becomes an exception, so
    // a caller can't take a failed apply run for an installed update.
    const int status =
        CApplication::Instance().GetControllers().GetController<::Controllers::CApplicationController>().RestartApp(
            options, true, elevation, true);
    if (status != 0)
        VK_THROW_EXCEPTION_MSG("Self-update apply run failed with status %d", status);
    return 0;
}

int CApplicationUpdateCheckController::SelfUpdateApplication(CFilePath appDir, CFilePath updateDir)
{
    RequireFolders(appDir, updateDir);
    // Derived from the folder itself, not passed as an option. The unpacking and backup must have
    // used the same mode, or the subfolders looked up below won't match.
    const bool includeApp = CApplicationSelfUpdater::IsApplicationBundle(appDir);
    VK_UPDATER_LOG("Executing updater.\n PathUpdate: %ts\n PathApp: %ts, IncludeAppDir: %d\n", updateDir, appDir,
                   includeApp ? 1 : 0);
    CApplicationSelfUpdater updater(updateDir, appDir, includeApp);
    VK_UPDATER_LOG("CleanUpUpdaterFiles");
    // The four steps depend on their order. Leftovers go first, so that the permissions step
    // doesn't pair old set-aside files with new ones. Renaming frees the names before the copy,
    // and permissions come last because they need both the set-aside file and its replacement. The
    // set-aside files stay until a completed run clears them.
    updater.CleanUpUpdaterFiles();
    VK_UPDATER_LOG("RenameAllExistingFilesToTemporary");
    updater.RenameAllExistingFilesToTemporary();
    VK_UPDATER_LOG("UpdateApplicationFromUpdateDirectory");
    updater.UpdateApplicationFromUpdateDirectory();
    VK_UPDATER_LOG("SetupNewFilesPermissionsBasedOnOriginalOnes");
    updater.SetupNewFilesPermissionsBasedOnOriginalOnes();
    return 0;
}
} // namespace Services
