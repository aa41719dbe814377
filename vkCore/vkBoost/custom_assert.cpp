#include "vkCore/vkBoost/custom_assert.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/assert.hpp>

// The platform assertion failure is declared only without NDEBUG.
#undef NDEBUG
#include <assert.h>

namespace
{
const char kSourcePath[] = "vkCore/vkBoost/custom_assert";

void ConsultHook(const char* expression, const char* file, long line, const char* handlerName, unsigned handlerLine)
{
    if (g_customAssertHandler)
    {
        // Records the assertion as the last failed check, then calls the hook with false.
        Velkor::Debug::ReportFailedCheck(expression, file, static_cast<int>(line));
        return;
    }
    __assert_fail("false", kSourcePath, handlerLine, handlerName);
}
} // namespace

namespace boost
{
void assertion_failed_impl(const char* expression, const char* function, const char* file, long line)
{
    const Velkor::stLocationInfo location(file, static_cast<int>(line), function);
    if (Velkor::IsChannelActive(Velkor::MessageCenter::g_channelMessage))
        Velkor::vkTraceFileLineCategoryWritter(*Velkor::MessageCenter::g_channelMessage, location)
            .Write("BOOST ASSERTION FAILED [%s] at file %s, line: %d, func: %s\n", expression, file,
                   static_cast<int>(line), function);
    ConsultHook(expression, file, line, "assertion_failed_impl", __LINE__);
}

void assertion_failed_msg_impl(const char* expression, const char* message, const char* function, const char* file,
                               long line)
{
    const Velkor::stLocationInfo location(file, static_cast<int>(line), function);
    if (Velkor::IsChannelActive(Velkor::MessageCenter::g_channelMessage))
        Velkor::vkTraceFileLineCategoryWritter(*Velkor::MessageCenter::g_channelMessage, location)
            .Write("BOOST ASSERTION FAILED [%s] with message [%s]\n", expression, message);
    ConsultHook(expression, file, line, "assertion_failed_msg_impl", __LINE__);
}

// Boost's entry points (BOOST_ENABLE_ASSERT_HANDLER).
void assertion_failed(char const* expr, char const* function, char const* file, long line)
{
    assertion_failed_impl(expr, function, file, line);
}

void assertion_failed_msg(char const* expr, char const* msg, char const* function, char const* file, long line)
{
    assertion_failed_msg_impl(expr, msg, function, file, line);
}
} // namespace boost
