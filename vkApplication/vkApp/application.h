#pragma once

// The framework's application object: owns the command-line parser, the Qt application
// object, the file-access manager, the exception-handler stack and the root container, and
// runs the start-up chain. Every step returns a status: 0x7FFFFFFE continues, any other value
// ends start-up and becomes the result.

#include "vkApplication/vkApp/applicationLogging.h"
#include "vkApplication/vkApp/progressTasks.h"
#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkControllers/controller/controllerCollection.h"
#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"

#include <QObject>

#include <memory>

namespace Velkor
{
class CApplicationContextBase;
class CFileAccessManager;
class CVelkorApplicationQtApp;
class IApplicationExceptionHandler;
class ISettingsStorage;
namespace MessageBroker
{
class CMessageBroker;
}

const long kApplicationStatusContinue = Velkor::kNullInteger;

class CApplication : public QObject, public CApplicationLogging, public IVelkorApplication
{
public:
    enum EnmContextOperation
    {
        enmContextOperationCreate = 0,
        enmContextOperationCreateUnknown = 1,
    };

    CApplication(int& argc, char** argv);
    ~CApplication() override;

    // The running application; "Velkor Application isn't initialized" before ExecuteApplication.
    static CApplication& Instance();
    static bool HasInstance();
    // Runs the chain; every escaping exception becomes 999. With keep false the application is
    // released (and destroyed) before the call returns.
    static long ExecuteApplication(CApplication* application, bool keep);
    // Writes the banner of the exception being handled (inside a catch block) and asks the top
    // handler; used by the chain and by main.
    static void ReportCurrentException(IApplicationExceptionHandler* handler);
    // With true, the Qt application object outlives every application object: the process end
    // takes it, and the platform plug-in's shut-down (which reads the font configuration when
    // no font was used) never runs.
    static void SetLeaveQtApplicationToProcessEnd(bool leave);

    virtual void OnGlobalExceptionSkipped();

    XString GetCompanyName() override;
    XString GetApplicationVersion() override;
    XString GetApplicationReleaseDate() override;
    XString GetOperationSystemInfo() override;
    XString GetApplicationName() override;
    XString GetApplicationCodeName() override;
    XString GetApplicationCode() override;
    XString GetApplicationOs() override;
    XString GetApplicationOsBit() override;
    XString GetApplicationOsVersion() override;
    XString GetApplicationBuildInformation() override;
    XString GetApplicationSupportEmail() override;
    XString GetApplicationWebUrl(XString source) override;
    XString GetApplicationSupportUrl(XString source, XString path, XString content) override;
    XString GetApplicationContactUsUrl(XString source) override;
    CFilePath GetApplicationExecutablePath(bool full) override;
    CFilePath GetApplicationMainDirectory() override;
    CFilePath GetApplicationUserDataPath(bool flag) override;
    CFilePath GetApplicationUserDocuments() override;
    // <system temp>/<code>-<uid>/<code name>; the per-user parent is created 0700 and refused
    // when it is a link, belongs to another user or is open to others.
    CFilePath GetApplicationTemporaryPath() override;
    // <system temp>/<code>-<uid>, the private parent of the temporary path; nothing is made.
    CFilePath GetPrivateTemporaryRoot();
    CFilePath GetApplicationStateStoragePath() override;

    virtual void CrashHandlerSendCurrentMinidump(bool flag);

    virtual long InitApplication();
    virtual long InitApplicationControllers();
    virtual long InitApplicationConfigurations(ISettingsStorage* storage);
    virtual long CheckAndInitializeComputerEnvironment();
    virtual long ExecuteMainApplication() = 0;
    virtual CApplicationContextBase& GetApplicationContextBase() = 0;
    virtual CApplicationContextBase& SetupApplicationContext(EnmContextOperation operation) = 0;
    virtual void RemoveApplicationContext() = 0;
    virtual long Execute();
    virtual long ExecuteUnitTasks();
    virtual long ExecuteUnitTasksAndTests();

    void InitializeApplicationLocale();

    Controllers::CControllerCollection& GetControllers();
    DI::CContainer& GetDiContainer();
    MessageBroker::CMessageBroker& GetMessageBroker();
    // The application's own (root) container.
    DI::CContainer& GetRootDiContainer() { return m_container; }
    CFileAccessManager& GetFileAccessManager();
    CCommandLineParser& GetCommandLineParser() { return m_parser; }
    CVelkorApplicationQtApp& GetQtApplication() { return *m_qtApplication; }

    void PushAlternativeExceptionHandler(IApplicationExceptionHandler& handler);
    void PopAlternativeExceptionHandler();
    IApplicationExceptionHandler& GetExceptionHandler();
    void SetSendApplicationExceptionWithoutFluffyDialog(bool value);

    // 0: the platform's store; other values: an INI file next to the executable.
    int GetSettingsFileMode() const { return m_settingsFileMode; }
    void SetSettingsFileMode(int mode) { m_settingsFileMode = mode; }

    bool ExistsStoredApplicationState();
    void BackupApplicationState();
    void RestoreApplicationState();
    void ClearStoredApplicationState();

    void RegisterProgressHandler(IVelkorApplicationProgressHandler& handler);
    void StartProgressTask(XString text);
    void EndProgressTask();
    void HideProgressTask();
    void UnHideProgressTask();
    bool IsProgressActive();
    void ModifyProgressTaskCounter(long delta);

private:
    struct stApplicationImpl;

    CCommandLineParser m_parser;
    std::unique_ptr<CVelkorApplicationQtApp> m_qtApplication;
    stApplicationImpl* m_pImpl;
    int m_settingsFileMode;
    DI::CContainer m_container;
};

namespace Controllers
{
// The framework's default controllers: the application-components controller and the
// validator resolver.
void RegisterControllers(CControllerCollection& collection);
} // namespace Controllers

} // namespace Velkor
