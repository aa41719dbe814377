/*
 * Turns failed checks into exceptions once InstallRaisingAssertHandler has set the hook. The
 * handler reads the failure's name and place from the last failed check, then raises or, where
 * raising would end the process, writes to the error channel.
 */
#include "vkCore/vkExceptions/assertHandler.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/exceptionChannel.h"

#include <exception>

namespace Velkor
{
namespace
{
void RaisingAssertHandler(bool result)
{
    if (result)
        return;
    const auto& check = GetLastFailedCheck();
    // A null text must not reach the %s formats below.
    const char* name = check.name ? check.name : "(unknown)";
    const char* file = check.file ? check.file : "(unknown)";
    // Raising out of a destructor, or while an exception unwinds, ends the process.
    if (check.inDestructor || std::uncaught_exceptions() > 0)
    {
        XString text;
        text.Format("Check failed: %s (%s, line: %d)\n", name, file, static_cast<int>(check.line));
        WriteToErrorChannel(stLocationInfo(file, check.line, name), text);
        // The code after the failed check then goes on running.
        return;
    }
    VK_THROW_EXCEPTION_MSG("Check failed: %s (%s, line: %d)", name, file, static_cast<int>(check.line));
}
} // namespace

void InstallRaisingAssertHandler()
{
    g_customAssertHandler = &RaisingAssertHandler;
}
} // namespace Velkor
