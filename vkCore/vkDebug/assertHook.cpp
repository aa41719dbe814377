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
thread_local stFailedCheck t_lastFailedCheck = {nullptr, nullptr, 0, false};
thread_local int t_destructorDepth = 0;

bool Report(const stFailedCheck& check)
{
    t_lastFailedCheck = check;
    TCustomAssertHandler handler = g_customAssertHandler;
    if (handler)
    {
        handler(false);
        return false;
    }
    __assert_fail("false", check.file ? check.file : "", static_cast<unsigned int>(check.line),
                  check.name ? check.name : "");
}
} // namespace

const stFailedCheck& GetLastFailedCheck()
{
    return t_lastFailedCheck;
}

void ResetLastFailedCheck()
{
    t_lastFailedCheck = {nullptr, nullptr, 0, false};
}

namespace Debug
{
bool ReportFailedCheck(const char* name, const char* file, int line)
{
    return Report({name, file, line, t_destructorDepth > 0});
}

CDestructorScope::CDestructorScope()
{
    ++t_destructorDepth;
}

CDestructorScope::~CDestructorScope()
{
    --t_destructorDepth;
}

bool ReportFailedCheckInDestructor(const char* name, const char* file, int line)
{
    return Report({name, file, line, true});
}
} // namespace Debug
} // namespace Velkor
