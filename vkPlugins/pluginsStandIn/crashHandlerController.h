#pragma once

// The crash handler's controller as the rest of the system sees it: minidumps on demand and the
// files attached to a crash report.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

namespace Services
{
class IApplicationCrashHandlerController
{
public:
    virtual ~IApplicationCrashHandlerController() = default;
    virtual void SendCurrentMinidump(bool flag) = 0;
    // Adds the file with its type to the crash-report attachments, unless the path is there
    // already.
    virtual void RegisterNewCrashReportFile(Velkor::CFilePath path, XString type) = 0;
};
} // namespace Services
