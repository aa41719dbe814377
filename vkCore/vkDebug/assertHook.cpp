#include "vkCore/vkDebug/assertHook.h"

// The platform assertion failure is declared only without NDEBUG.
#undef NDEBUG
#include <assert.h>

TCustomAssertHandler g_customAssertHandler = nullptr;
TCustomAssertHandler g_customXErrorChannelHandler = nullptr;

namespace Velkor
{
namespace
{
thread_local stFailedCheck t_lastFailedCheck = {nullptr, nullptr, 0};
}

const stFailedCheck& GetLastFailedCheck()
{
    return t_lastFailedCheck;
}

void ResetLastFailedCheck()
{
    t_lastFailedCheck = {nullptr, nullptr, 0};
}

namespace Debug
{
bool ReportFailedCheck(const char* name, const char* file, int line)
{
    t_lastFailedCheck = {name, file, line};
    TCustomAssertHandler handler = g_customAssertHandler;
    if (handler)
    {
        handler(false);
        return false;
    }
    __assert_fail("false", file ? file : "", static_cast<unsigned int>(line), name ? name : "");
}
} // namespace Debug
} // namespace Velkor
