#pragma once

// The crash-handler plug-in. In an ordinary run it installs the crash handler, whose crash
// starts this executable again as the reporter run ("-crash-report"); in that run it hands the
// options to the console reporter and may restart the crashed command line.

#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkOrvane/OrvaneApplication/crashHandler/crashHandler.h"
#include "vkPlugins/ApplicationEnvironment/applicationEnvironmentController.h"
#include "vkPlugins/CrashHandler/Controllers/iApplicationCrashHandlerController.h"

#include <memory>
#include <string>
#include <vector>

namespace Services
{
struct stCrashHandlerControllerImpl;

class CApplicationCrashHandlerController : public IPluginControllerBase,
                                           public IApplicationCrashHandlerController,
                                           public Orvane::ICrashHandlerEvent
{
public:
    // Builds the crash-report and file-storage proxies over one REST transport at
    // "cfg/crashHandler/restServer" and registers them in the container.
    explicit CApplicationCrashHandlerController(Velkor::DI::CContainer& container);
    ~CApplicationCrashHandlerController() override;

    // Registers the controller; the reporter run's status (0) with "-crash-report", else the
    // crash handler is installed and start-up goes on (0x7FFFFFFE).
    static long InitializeController(Velkor::DI::CContainer& container);

    // Installs the crash handler for the dump folder and prepares the reporter's arguments.
    long ExecuteCrashHandler();
    long ExecuteCrashReporter(Velkor::ICommandLineParser& parser);

    void RegisterNewCrashReportFile(Velkor::CFilePath path, XString type) override;
    bool SendCurrentMinidump(bool sendImmediately) override;
    void SetAskBeforeSending(bool value) override { m_askBeforeSending = value; }
    void SetRestartApplication(bool value) override;
    // A dump written on request: starts the reporter run detached.
    void onCrashReportGenerated(Velkor::CFilePath dumpFile) override;

    // The registered files of one type, each in double quotes and followed by a blank.
    XString GetListOfAttachedReportFilesByType(XString type);
    // The reporter run's arguments, the program first: "-crash-report", "-dump-directory" and
    // the folder, "-project-files" and each project file, "-command-line=" with the crashed
    // run's arguments (quoted, passwords masked), then the two flags.
    std::vector<std::string> GetCrashReporterArguments() const;

private:
    void UpdateCrashReporterCommand();

    Velkor::DI::CContainer& m_container;
    std::unique_ptr<stCrashHandlerControllerImpl> m_data;
    bool m_askBeforeSending;
    bool m_restartApplication;
};
} // namespace Services
