#pragma once

// The files a crash report attaches, as the lower layers name them: the application frame
// installs the registration of its crash handler; without one a registration does nothing.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <functional>

namespace Velkor
{
class CCrashReportFiles
{
public:
    typedef std::function<void(const CFilePath& path, const XString& type)> TRegistration;

    // Replaces the registration (an empty one removes it).
    static void SetRegistration(TRegistration registration);
    // Attaches the file with its type to the crash reports, through the installed registration.
    static void Register(const CFilePath& path, const XString& type);
};
} // namespace Velkor
