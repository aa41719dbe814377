#include "vkApplication/vkApp/application.h"

#include "vkApplication/vkApp/applicationContextBase.h"
#include "vkApplication/vkApp/qtApplication.h"
#include "vkApplication/vkAppComponents/appComponentsController.h"
#include "vkApplication/vkControllers/exceptionHandler.h"
#include "vkApplication/vkControllers/validatorResolverController.h"
#include "vkCore/vkUnitTask/launchers/commandLineLauncher.h"
#include "vkCore/vkApplication/crashReportFiles.h"
#include "vkCore/vkApplication/vkRuntime.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkString/qtText.h"
#include "vkQt/vkQtCore/qtFileHelper.h"
#include "vkPlugins/CrashHandler/Controllers/iApplicationCrashHandlerController.h"
#include "vkQt/vkQtCore/settingsStorageQt.h"

#include <boost/exception/diagnostic_information.hpp>
#include <boost/shared_ptr.hpp>

#include <QCoreApplication>
#include <QtGlobal>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <typeinfo>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velkor
{
using MessageCenter::g_channelMessage;

namespace
{
bool g_leaveQtApplicationToProcessEnd = false;

boost::shared_ptr<CApplication>& RunningApplication()
{
    static boost::shared_ptr<CApplication> running;
    return running;
}

// Reports of what went wrong go to the error channel (standard error).
void AppWriteError(const char* text)
{
    VK_TRACE(MessageCenter::g_channelError, "%s", text);
}

// The banner and diagnostic of an exception nothing caught on the error channel, then the
// handler told.
template <class TException, class TDiagnostic>
void ReportUnhandled(IApplicationExceptionHandler* handler, TException& exception, const char* stars, const char* title,
                     const char* format, const TDiagnostic& diagnostic)
{
    AppWriteError(stars);
    AppWriteError(title);
    AppWriteError("*** Exception information:\n");
    VK_TRACE(MessageCenter::g_channelError, format, diagnostic);
    AppWriteError("\n\n");
    if (handler)
        handler->onException(exception, nullptr, nullptr);
}
} // namespace

struct CApplication::stApplicationImpl
{
    CFileAccessManager fileAccessManager;
    CApplicationExceptionHandlerDefault defaultHandler;
    std::deque<IApplicationExceptionHandler*> handlers;
    std::vector<IVelkorApplicationProgressHandler*> progressHandlers;
    int progressCounter = 0;
};

CApplication::CApplication(int& argc, char** argv)
    : QObject(nullptr), CApplicationLogging(), m_parser(argc, argv, true),
      m_qtApplication(new CVelkorApplicationQtApp(*this, argc, argv)), m_pImpl(new stApplicationImpl()),
      m_settingsFileMode(0), m_container(DI::CContainer::ConfigurationDeferred)
{
    m_pImpl->handlers.push_back(&m_pImpl->defaultHandler);
    m_pImpl->fileAccessManager.RegisterDefaultPrefixHandler(new CDiskFilePrefixHandler(XString("file://")), true);
    IVelkorApplication::m_ptrApplication = this;
    m_container.Store<ICommandLineParser>(m_parser);
    // Files the lower layers attach to crash reports reach the crash handler controller once
    // one stands in the container.
    CCrashReportFiles::SetRegistration([this](const CFilePath& path, const XString& type) {
        const XString key(typeid(Services::IApplicationCrashHandlerController).name());
        if (!GetDiContainer().GetContainerObject(key, false))
            return;
        GetControllers().GetController<Services::IApplicationCrashHandlerController>().RegisterNewCrashReportFile(path,
                                                                                                                  type);
    });
}

CApplication::~CApplication()
{
    CCrashReportFiles::SetRegistration(nullptr);
    // A store that can no longer be written must not end the shut-down: an exception may not
    // leave a destructor.
    try
    {
        if (m_container.Exists<ISettingsObject>())
        {
            ISettingsObject& settings = m_container.Get<ISettingsObject>();
            try
            {
                settings.FlushStorages();
            }
            catch (CException& exception)
            {
                // The run's work is done: a store that cannot keep its changes is a warning.
                VK_TRACE(MessageCenter::g_channelError, "Warning: %ts; the settings of this run are not kept\n",
                         exception.GetMessage());
            }
            settings.RemoveStorages();
        }
    }
    catch (...)
    {
        VK_TRACE(MessageCenter::g_channelError, "Error: the settings could not be released\n");
    }
    if (IVelkorApplication::m_ptrApplication == this)
        IVelkorApplication::m_ptrApplication = nullptr;
    delete m_pImpl;
    m_pImpl = nullptr;
    if (g_leaveQtApplicationToProcessEnd)
        (void)m_qtApplication.release();
}

void CApplication::SetLeaveQtApplicationToProcessEnd(bool leave)
{
    g_leaveQtApplicationToProcessEnd = leave;
}

CApplication& CApplication::Instance()
{
    if (!RunningApplication())
        VK_THROW_EXCEPTION_MSG("Velkor Application isn't initialized");
    return *RunningApplication();
}

bool CApplication::HasInstance()
{
    return static_cast<bool>(RunningApplication());
}

void CApplication::ReportCurrentException(IApplicationExceptionHandler* handler)
{
    try
    {
        throw;
    }
    catch (XValidatorResult& result)
    {
        ReportUnhandled(handler, result, "*************************************\n",
                        "*** Unhandled Velkor Validator result\n", "%s",
                        boost::current_exception_diagnostic_information(true).c_str());
    }
    catch (CException& exception)
    {
        ReportUnhandled(handler, exception, "*****************************\n", "*** Unhandled Velkor exception\n",
                        "%ts", exception.GetDiagnosticInformation());
    }
    catch (boost::exception& exception)
    {
        ReportUnhandled(handler, exception, "*****************************\n", "*** Unhandled boost exception\n", "%s",
                        boost::diagnostic_information(exception, true).c_str());
    }
    catch (std::exception& exception)
    {
        ReportUnhandled(handler, exception, "*****************************\n", "*** Unhandled std exception\n", "%s",
                        exception.what());
    }
    catch (...)
    {
        AppWriteError("UNKNOWN unhandled exception\n");
        if (handler)
            handler->onUnknownException(nullptr, nullptr);
    }
}

long CApplication::ExecuteApplication(CApplication* application, bool keep)
{
    RunningApplication().reset(application);
    long status = kApplicationStatusContinue;
    try
    {
        VK_TRACE(g_channelMessage, "%ts version %ts\n", application->GetApplicationBuildInformation(),
                 application->GetApplicationVersion());
        const XString qtLine = XString("Qt libraries: loaded: ") + qVersion() + " (compiled: " + QT_VERSION_STR + ")";
        VK_TRACE(g_channelMessage, "%s\n", qtLine.GetString());
        VK_TRACE(MessageCenter::g_channelTrace, "Debug trace turned on\n");
        QCoreApplication::addLibraryPath(application->GetApplicationExecutablePath(false).GetAsQString());

        status = application->InitApplication();
        if (status == kApplicationStatusContinue)
            status = application->Execute();
        else
            VK_TRACE(MessageCenter::g_channelError, "Initialization application failed. Exiting app...\n");
    }
    catch (...)
    {
        ReportCurrentException(&application->GetExceptionHandler());
        status = 999;
    }
    if (!keep)
    {
        RunningApplication().reset();
    }
    else
    {
        // A kept application goes at process exit, before the singletons it uses.
        static const bool releaseAtExit = [] {
            std::atexit([] { RunningApplication().reset(); });
            return true;
        }();
        (void)releaseAtExit;
    }
    return status;
}

void CApplication::OnGlobalExceptionSkipped() {}

// ---- metadata ----------------------------------------------------------------------------

XString CApplication::GetCompanyName()
{
    return XString("Tribolt s.r.o.");
}
XString CApplication::GetApplicationVersion()
{
    return XString(VkApplicationVersion());
}
XString CApplication::GetApplicationReleaseDate()
{
    return XString(VkApplicationReleaseDate());
}
XString CApplication::GetOperationSystemInfo()
{
    return XString("Unknown OS");
}
XString CApplication::GetApplicationName()
{
    return XString("Velkor application");
}

XString CApplication::GetApplicationCodeName()
{
    XString name = GetApplicationName();
    name.Replace(" ", "");
    return name;
}

XString CApplication::GetApplicationCode()
{
    return GetApplicationCodeName();
}
XString CApplication::GetApplicationOs()
{
    // The platform the binary was built for.
#if defined(__APPLE__)
    return XString("mac");
#elif defined(_WIN32)
    return XString("windows");
#elif defined(__linux__)
    return XString("linux");
#else
    return XString("unix");
#endif
}
XString CApplication::GetApplicationOsBit()
{
    return XString::FromFormat("%d", static_cast<int>(sizeof(void*) * 8));
}
XString CApplication::GetApplicationOsVersion()
{
    return XString("000000");
}

XString CApplication::GetApplicationBuildInformation()
{
    XString version = GetApplicationOsVersion();
    if (version == "000000")
        version = XString("");
    if (!version.IsEmpty())
        version = XString("(ver: ") + version + ")";
    return XString(XString::FromFormat("%ts for %ts %ts-bit%ts", GetApplicationName(), GetApplicationOs(),
                                       GetApplicationOsBit(), version));
}

XString CApplication::GetApplicationSupportEmail()
{
    return XString("support@velkor.invalid");
}
XString CApplication::GetApplicationWebUrl(XString)
{
    return XString("https://www.velkor.invalid/");
}
XString CApplication::GetApplicationSupportUrl(XString source, XString, XString)
{
    return GetApplicationWebUrl(source);
}
XString CApplication::GetApplicationContactUsUrl(XString source)
{
    return GetApplicationWebUrl(source);
}

CFilePath CApplication::GetApplicationExecutablePath(bool full)
{
    return full ? QtExt::CQtDirectoryHelper::GetExecutableFullPath() : QtExt::CQtDirectoryHelper::GetExecutablePath();
}

CFilePath CApplication::GetApplicationMainDirectory()
{
    const CFilePath folder = QtExt::CQtDirectoryHelper::GetExecutablePath();
    if (folder.GetFilename().GetAsString() == "MacOS")
        return folder.GetPath().GetPath();
    return folder;
}

CFilePath CApplication::GetApplicationUserDataPath(bool flag)
{
    return CFilePath(QtExt::CQtDirectoryHelper::GetUserDataPath(flag), CFilePath(GetApplicationCodeName()));
}

CFilePath CApplication::GetApplicationUserDocuments()
{
    return QtExt::CQtDirectoryHelper::GetUserDocumentsPath();
}

namespace
{
// Whether the folder is a folder of this user's that no one else may enter (made when missing).
bool IsPrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

struct stFallbackRoot
{
    std::mutex lock;
    std::string wanted;
    std::string path;
};

stFallbackRoot& FallbackRoot()
{
    static stFallbackRoot root;
    return root;
}

// What the run leaves in its fallback folder stays (a log, a dump); an empty one goes.
void RemoveEmptyFallbackRoot()
{
    stFallbackRoot& root = FallbackRoot();
    std::lock_guard<std::mutex> hold(root.lock);
    if (root.path.empty())
        return;
    DIR* folder = ::opendir(root.path.c_str());
    if (!folder)
        return;
    std::vector<std::string> children;
    while (const dirent* entry = ::readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            children.push_back(root.path + "/" + entry->d_name);
    ::closedir(folder);
    for (const std::string& child : children)
        ::rmdir(child.c_str());
    ::rmdir(root.path.c_str());
}
} // namespace

CFilePath CApplication::GetPrivateTemporaryRoot()
{
    const CFilePath wanted(
        Velkor::GetTempPath(),
        CFilePath(XString(XString::FromFormat("%ts-%d", GetApplicationCode(), static_cast<int>(::getuid())))));
    const std::string wantedText(wanted.GetAsPCXSTR());
    if (IsPrivateFolder(wantedText))
        return wanted;
    // Another user may have made the folder first (or a link, or a file of that name): it is
    // never used, and the run takes a fresh private folder of its own instead.
    stFallbackRoot& root = FallbackRoot();
    std::lock_guard<std::mutex> hold(root.lock);
    if (root.wanted != wantedText || root.path.empty())
    {
        std::string pattern = wantedText + "-XXXXXX";
        if (!::mkdtemp(&pattern[0]))
            VK_THROW_EXCEPTION_MSG("Temporary folder [%ts] is not private to this user, and no private one could be "
                                   "made beside it: %s",
                                   wanted, std::strerror(errno));
        const bool first = root.path.empty();
        root.wanted = wantedText;
        root.path = pattern;
        if (first)
            std::atexit(RemoveEmptyFallbackRoot);
        VK_TRACE(MessageCenter::g_channelError,
                 "Warning: Temporary folder [%s] is not private to this user; this run uses [%s]\n", wantedText.c_str(),
                 root.path.c_str());
    }
    return CFilePath(XString(root.path.c_str()));
}

CFilePath CApplication::GetApplicationTemporaryPath()
{
    return CFilePath(GetPrivateTemporaryRoot(), CFilePath(GetApplicationCodeName()));
}

CFilePath CApplication::GetApplicationStateStoragePath()
{
    return CFilePath(GetApplicationTemporaryPath(), CFilePath(GetApplicationName()), CFilePath("ApplicationState"));
}

bool CApplication::ExistsStoredApplicationState()
{
    return CDirectoryHelper::CheckIfDirectoryExists(GetApplicationStateStoragePath());
}

void CApplication::BackupApplicationState()
{
    const CFilePath folder = GetApplicationStateStoragePath();
    CDirectoryHelper::CreateDirectoryPath(folder);
    GetApplicationContextBase().BackupApplicationContext(folder);
}

void CApplication::RestoreApplicationState()
{
    const CFilePath folder = GetApplicationStateStoragePath();
    if (CDirectoryHelper::CheckIfDirectoryExists(folder))
        GetApplicationContextBase().RestoreApplicationContext(folder);
}

void CApplication::ClearStoredApplicationState()
{
    CDirectoryHelper::RemoveDirectory(GetApplicationStateStoragePath());
}

void CApplication::CrashHandlerSendCurrentMinidump(bool)
{
    AppWriteError("No crash handler installed.....\n");
}

// ---- the chain ---------------------------------------------------------------------------

void CApplication::InitializeApplicationLocale()
{
    // No Linux system has a locale named "UTF-8" alone: the UTF-8 forms come first, "C" last.
    if (std::setlocale(LC_ALL, "en_US.UTF-8"))
        return;
    if (std::setlocale(LC_ALL, "C.UTF-8"))
        return;
    VK_CHECK(std::setlocale(LC_ALL, "C") != nullptr, "ApplicationLocale");
}

long CApplication::InitApplication()
{
    QCoreApplication::setOrganizationName(String::ToQt(GetCompanyName()));
    QCoreApplication::setApplicationName(String::ToQt(GetApplicationName()));
    QCoreApplication::setApplicationVersion(String::ToQt(GetApplicationVersion()));
    m_qtApplication->InitApplication();
    const long status = CheckAndInitializeComputerEnvironment();
    if (status != kApplicationStatusContinue)
        return status;
    InitializeApplicationLocale();

    CSettings& settingsObject = CSettingsSingleton::Instance();
    m_container.Store<ISettingsObject>(settingsObject);
    ISettingsObject& settings = m_container.Get<ISettingsObject>();
    if (boost::shared_ptr<QSettings> user = m_qtApplication->GetQtSettings())
        settings.AddStorage(new QtExt::CSettingsStorageQt(user), true, false, ISettingsObject::enmPriorityHigh);
    else
    {
        // A device, FIFO or socket in the settings' place is left as it is, and a user without a home
        // folder has no place for them: the run's settings live in memory.
        const QString place = m_qtApplication->GetUserSettingsFile();
        if (place.isEmpty())
            VK_TRACE(MessageCenter::g_channelError,
                     "Warning: Can't keep settings: HOME is not set and the user has no home folder; the settings "
                     "of this run are not kept\n");
        else
            VK_TRACE(MessageCenter::g_channelError,
                     "Warning: Can't use settings [%ts]: it is no regular file; the settings of this run are not "
                     "kept\n",
                     String::FromQt(place));
        settings.AddStorage(new CSettingsStorageMemory(), true, false, ISettingsObject::enmPriorityHigh);
    }
    // The installation's own file is read under the user's, as defaults, and never written.
    if (boost::shared_ptr<QSettings> defaults = m_qtApplication->GetQtDefaultSettings())
        settings.AddStorage(new QtExt::CSettingsStorageQt(defaults), true, true, ISettingsObject::enmPriorityLow);
    else if (GetSettingsFileMode() != 0)
        VK_TRACE(MessageCenter::g_channelError,
                 "Warning: Can't use default settings [%ts]: it is no regular file; they are not read\n",
                 String::FromQt(m_qtApplication->GetDefaultSettingsFile()));
    // The built-in defaults come after the stored settings, so that a stored value wins.
    CSettingsStorageMemory* memory = new CSettingsStorageMemory();
    settings.AddStorage(memory, true, true, ISettingsObject::enmPriorityLow);
    InitApplicationConfigurations(memory);
    InitApplicationLogging(m_parser, m_qtApplication->GetQtSettings());
    m_qtApplication->InitApplicationThemes();
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
    return status;
}

long CApplication::CheckAndInitializeComputerEnvironment()
{
    return kApplicationStatusContinue;
}

long CApplication::InitApplicationConfigurations(ISettingsStorage*)
{
    return kApplicationStatusContinue;
}

long CApplication::Execute()
{
    const long status = ExecuteUnitTasksAndTests();
    if (status != kApplicationStatusContinue)
        return status;
    SetupApplicationContext(enmContextOperationCreate);
    const long controllers = InitApplicationControllers();
    if (controllers == kApplicationStatusContinue)
        return ExecuteMainApplication();
    return controllers;
}

long CApplication::ExecuteUnitTasksAndTests()
{
    if (m_parser.ExistOption(XString("unittask")))
        return ExecuteUnitTasks();
    return kApplicationStatusContinue;
}

long CApplication::ExecuteUnitTasks()
{
    UnitTask::CCommandLineLauncher launcher;
    return static_cast<long>(launcher.ExecuteByCommandLine(m_parser));
}

long CApplication::InitApplicationControllers()
{
    Controllers::RegisterControllers(GetApplicationContextBase().GetControllers());
    return kApplicationStatusContinue;
}

Controllers::CControllerCollection& CApplication::GetControllers()
{
    return GetApplicationContextBase().GetControllers();
}

DI::CContainer& CApplication::GetDiContainer()
{
    return GetApplicationContextBase().GetDI();
}

MessageBroker::CMessageBroker& CApplication::GetMessageBroker()
{
    return GetApplicationContextBase().GetMB();
}

CFileAccessManager& CApplication::GetFileAccessManager()
{
    return m_pImpl->fileAccessManager;
}

// ---- exception handlers ------------------------------------------------------------------

void CApplication::PushAlternativeExceptionHandler(IApplicationExceptionHandler& handler)
{
    m_pImpl->handlers.push_back(&handler);
}

void CApplication::PopAlternativeExceptionHandler()
{
    if (!VK_CHECK(m_pImpl->handlers.size() > 1, "PopDefaultExceptionHandler"))
        return;
    m_pImpl->handlers.pop_back();
}

IApplicationExceptionHandler& CApplication::GetExceptionHandler()
{
    return *m_pImpl->handlers.back();
}

void CApplication::SetSendApplicationExceptionWithoutFluffyDialog(bool value)
{
    m_pImpl->defaultHandler.SetSendWithoutFluffyDialog(value);
}

// ---- progress tasks ----------------------------------------------------------------------

void CApplication::RegisterProgressHandler(IVelkorApplicationProgressHandler& handler)
{
    m_pImpl->progressHandlers.push_back(&handler);
}

void CApplication::StartProgressTask(XString text)
{
    for (IVelkorApplicationProgressHandler* handler : m_pImpl->progressHandlers)
        handler->onStartProgressTask(XString(text));
    ++m_pImpl->progressCounter;
}

void CApplication::EndProgressTask()
{
    const int before = m_pImpl->progressCounter--;
    if (before <= 1)
    {
        m_pImpl->progressCounter = 0;
        for (IVelkorApplicationProgressHandler* handler : m_pImpl->progressHandlers)
            handler->onEndProgressTask();
    }
}

void CApplication::HideProgressTask()
{
    if (m_pImpl->progressCounter < 1)
        return;
    for (IVelkorApplicationProgressHandler* handler : m_pImpl->progressHandlers)
        handler->onHideProgressTask();
}

void CApplication::UnHideProgressTask()
{
    if (m_pImpl->progressCounter < 1)
        return;
    for (IVelkorApplicationProgressHandler* handler : m_pImpl->progressHandlers)
        handler->onUnHideProgressTask();
}

bool CApplication::IsProgressActive()
{
    return m_pImpl->progressCounter > 0;
}

void CApplication::ModifyProgressTaskCounter(long delta)
{
    m_pImpl->progressCounter = static_cast<int>(static_cast<int>(m_pImpl->progressCounter) + static_cast<int>(delta));
    if (m_pImpl->progressCounter == 0)
        for (IVelkorApplicationProgressHandler* handler : m_pImpl->progressHandlers)
            handler->onEndProgressTask();
}

struct IVelkorApplicationProgressHandler::stPrivate
{
};

IVelkorApplicationProgressHandler::IVelkorApplicationProgressHandler() : m_pImpl(new stPrivate()) {}
IVelkorApplicationProgressHandler::~IVelkorApplicationProgressHandler()
{
    delete m_pImpl;
}

CProgressTaskHelper::CProgressTaskHelper(const char* name)
{
    CApplication::Instance().StartProgressTask(XString(name));
}

CProgressTaskHelper::~CProgressTaskHelper() noexcept
{
    EndTask();
}

void CProgressTaskHelper::EndTask()
{
    if (m_ended)
        return;
    m_ended = true;
    CApplication::Instance().EndProgressTask();
}

CProgressTaskHidderHelper::CProgressTaskHidderHelper()
{
    CApplication::Instance().HideProgressTask();
}
CProgressTaskHidderHelper::~CProgressTaskHidderHelper() noexcept
{
    CApplication::Instance().UnHideProgressTask();
}
CProgressTaskKeepAliveHandler::CProgressTaskKeepAliveHandler()
{
    CApplication::Instance().ModifyProgressTaskCounter(1);
}
CProgressTaskKeepAliveHandler::~CProgressTaskKeepAliveHandler() noexcept
{
    CApplication::Instance().ModifyProgressTaskCounter(-1);
}

namespace Controllers
{
void RegisterControllers(CControllerCollection& collection)
{
    XController components(new CAppComponentsController(CApplication::Instance().GetDiContainer()));
    collection.RegisterExistingController(components, typeid(CAppComponentsController).name());
    XController resolver(new CValidatorResolverController());
    collection.RegisterExistingController(resolver, typeid(CValidatorResolverController).name());
}
} // namespace Controllers

} // namespace Velkor
