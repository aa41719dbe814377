#pragma once

// The update-check plug-in as the application and the console update flow see it.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkPlugins/ApplicationEnvironment/applicationEnvironmentController.h"

namespace Orvane
{
class CUpdateClient;
}

namespace Services
{
class CVersionChecker;

class IApplicationUpdateCheckController : public IPluginControllerBase, public Velkor::Controllers::ICommandLineHandler
{
public:
    using IPluginControllerBase::IPluginControllerBase;

    virtual CVersionChecker& GetVersionChecker() = 0;
    virtual Orvane::CUpdateClient& GetUpdateClient() = 0;
    // One check now; true when a newer version is known.
    virtual bool CheckForNewVersion() = 0;
    virtual void CheckAndProceedNewVersionInThread() = 0;
    // Checks once per run and proceeds with a newer version that is not skipped; always true.
    virtual bool CheckAndProceedNewVersion() = 0;
    virtual void ShowNewVersionDialogIfAvailable() = 0;
    // Runs the apply run of the tool and waits for it; raises "Self-update apply run failed with
    // status %d" when it ends otherwise than with 0.
    virtual int RunApplicationUpdate(Velkor::CFilePath appDir, Velkor::CFilePath updateDir) = 0;
    // The apply step, inside the apply run.
    virtual int SelfUpdateApplication(Velkor::CFilePath appDir, Velkor::CFilePath updateDir) = 0;
    // True once an update is installed and the new version started: this run then does nothing
    // more and ends with status 0.
    virtual bool IsRestartRequested() = 0;
};
} // namespace Services
