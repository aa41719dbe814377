#pragma once

// The crash-handler controller as the rest of the system sees it: the files attached to a crash
// report, minidumps on demand and the reporter's two flags.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

namespace Services
{
class IApplicationCrashHandlerController
{
public:
    virtual ~IApplicationCrashHandlerController() = default;
    // Adds the file with its type to the crash-report attachments, unless the path is there
    // already (whatever its type).
    virtual void RegisterNewCrashReportFile(Velkor::CFilePath path, XString type) = 0;
    // Writes a dump of the running process now and starts a reporter run for it; false without
    // an installed crash handler.
    virtual bool SendCurrentMinidump(bool sendImmediately) = 0;
    virtual void SetAskBeforeSending(bool value) = 0;
    virtual void SetRestartApplication(bool value) = 0;
};
} // namespace Services
