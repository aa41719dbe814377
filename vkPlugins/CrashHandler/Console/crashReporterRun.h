#pragma once

// The reporter run ("-crash-report"): what the crash-handler controller hands over after it has
// read the run's options, and the call that collects and sends one crash report.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <vector>

namespace Velkor
{
namespace DI
{
class CContainer;
}
} // namespace Velkor

namespace Services
{
struct stCrashReporterOptions
{
    // "-dump-directory"; empty: the default dump folder.
    Velkor::CFilePath dumpDirectory;
    // "-project-files", in command-line order; files that do not exist are skipped.
    std::vector<Velkor::CFilePath> projectFiles;
    // "-email".
    XString email;
    // "-command-line": the crashed run's command line, copied into the report ("password=" values
    // are masked again before it is sent).
    XString commandLine;
    // "-send-immediately": send without asking the user.
    bool sendImmediately = false;
    // The controller's ask-before-sending flag; without it nothing is read from standard input.
    bool askBeforeSending = true;
};

// The folder of the minidumps: the application's temporary folder joined with "dumps".
Velkor::CFilePath GetDefaultCrashDumpFolder();

// Collects the dumps and screenshots of the dump folder, the application-state files, the log
// files and the project files, and sends them through the crash-report and file-storage proxies
// registered in the container (with Orvane::IApplication and Orvane::IDeviceClient). A failed
// report is printed and leaves every file; a successful one deletes the dumps, logs and
// screenshots. Returns the reporter run's status, 0 in both cases; the caller restarts the
// crashed run afterwards when asked to.
long RunCrashReporter(Velkor::DI::CContainer& container, const stCrashReporterOptions& options);
} // namespace Services
