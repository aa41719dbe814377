#include "vkCore/vkApplication/crashReportFiles.h"

#include <mutex>

namespace Velkor
{
namespace
{
std::mutex& RegistrationLock()
{
    static std::mutex lock;
    return lock;
}

CCrashReportFiles::TRegistration& Registration()
{
    static CCrashReportFiles::TRegistration registration;
    return registration;
}
} // namespace

void CCrashReportFiles::SetRegistration(TRegistration registration)
{
    std::lock_guard<std::mutex> guard(RegistrationLock());
    Registration() = std::move(registration);
}

void CCrashReportFiles::Register(const CFilePath& path, const XString& type)
{
    TRegistration registration;
    {
        std::lock_guard<std::mutex> guard(RegistrationLock());
        registration = Registration();
    }
    if (registration)
        registration(path, type);
}
} // namespace Velkor
