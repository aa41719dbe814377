#pragma once

// The update-check plug-in: the update-server client and version checker, the options of the
// self-update cycle, and the console update flow when a newer release is found.

#include "vkPlugins/UpdateChecker/Controllers/iApplicationUpdateCheckController.h"

#include <QObject>

namespace Services
{
struct stUpdateCheckControllerImpl;

class CApplicationUpdateCheckController : public QObject, public IApplicationUpdateCheckController
{
    Q_OBJECT

public:
    // Raises "Missing value [%ts] in settings storage" without "cfg/updateChecker/restServer".
    explicit CApplicationUpdateCheckController(Velkor::DI::CContainer& container);
    ~CApplicationUpdateCheckController() override;

    // Creates and registers the controller; the status of its option handling.
    static long InitializeController(Velkor::DI::CContainer& container);

    CVersionChecker& GetVersionChecker() override;
    Orvane::CUpdateClient& GetUpdateClient() override;
    bool CheckForNewVersion() override;
    void CheckAndProceedNewVersionInThread() override;
    bool CheckAndProceedNewVersion() override;
    void ShowNewVersionDialogIfAvailable() override;
    int RunApplicationUpdate(Velkor::CFilePath appDir, Velkor::CFilePath updateDir) override;
    int SelfUpdateApplication(Velkor::CFilePath appDir, Velkor::CFilePath updateDir) override;
    bool IsRestartRequested() override { return m_restart; }

    long ProceedCommandLineParams() override;
    void CleanupOldUpdateFiles();

public slots:
    void onNewVersionAvailable();

private:
    Velkor::DI::CContainer& m_container;
    stUpdateCheckControllerImpl* m_impl;
    bool m_restart = false;
};
} // namespace Services
