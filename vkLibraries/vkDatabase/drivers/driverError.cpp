/*
 * Turns connection failures and unanswered statements into exceptions, and measures waits against
 * a time limit in seconds. Both Throw functions build the place's name with Where, write to the
 * log and then throw, so the failure is logged even if a caller swallows the exception. A time-out
 * is marked by the dynamic parameter "timeout", the one thing IsTimeout looks at.
 */
#include "vkLibraries/vkDatabase/drivers/driverError.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsSingleton.h"

#include <algorithm>

namespace Velkor
{
namespace Database
{
CException& AttachEngineReason(CException& exception, const char* text)
{
    // A null text counts as empty, and a text of nothing but blanks sets no reason, so the
    // exception stays as it was.
    XString reason(text ? text : "");
    reason.TrimRight();
    if (!reason.IsEmpty())
        exception.SetDynamicParam(XString(kReasonParam), reason);
    return exception;
}

namespace Drivers
{
const char* const ServerTimeoutKey = "cfg/database/server-timeout";

namespace
{
const char* const TimeoutParam = "timeout";

XString TimeoutReason(long timeoutSeconds)
{
    return XString(
        String::CSmartStringFormat::FromFormat("no answer within %d s (setting %s)", timeoutSeconds, ServerTimeoutKey));
}

XString Where(const XString& host, long port, const std::string& socket)
{
    // A socket path wins over host and port, which then don't appear; without a socket, a null or
    // empty host is shown as localhost.
    if (!socket.empty())
        return XString(String::CSmartStringFormat::FromFormat("socket %s", socket.c_str()));
    return XString(String::CSmartStringFormat::FromFormat("host %ts, port %d",
                                                          host.IsNullOrEmpty() ? XString("localhost") : host, port));
}

void LogFailure(const char* engine, const XString& what, long errorNumber, const char* serverText)
{
    if (!IsChannelActive(MessageCenter::g_channelLog))
        return;
    // Built once and shared by all calls: the log line points to this function, not to the driver
    // that failed.
    static const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    vkTraceFileLineCategoryWritter(*MessageCenter::g_channelLog, location)
        .WriteC("vkDatabase", "%s: %ts (error %d): %s\n", engine, what, errorNumber, serverText ? serverText : "");
}
} // namespace

long ServerTimeoutSeconds()
{
    CSettings& settings = CSettingsSingleton::Instance();
    const long seconds = settings.HasStorage() ? settings.GetLong(XString(ServerTimeoutKey), 30) : 30;
    // Limits the setting to 1 second up to one day: 0 gives 1, 100000 gives 86400. The upper end
    // also keeps the limit in milliseconds (86400000) within the int that RemainingMilliseconds
    // returns.
    return std::max(1L, std::min(seconds, 86400L));
}

bool CServerWait::TimedOut() const
{
    // The client libraries count whole seconds; a wait that ends a little early still counts.
    return std::chrono::steady_clock::now() - m_start >= std::chrono::milliseconds(m_timeout * 1000 - 250);
}

int CServerWait::RemainingMilliseconds() const
{
    const auto used = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
    // Measured against the full limit, without the 250 ms that TimedOut allows: 29800 ms into a
    // limit of 30 s this gives 200 while TimedOut is already true.
    return int(std::max<long long>(0, m_timeout * 1000LL - used.count()));
}

void ThrowConnectFailure(const char* engine, const XString& host, long port, long errorNumber, const char* serverText,
                         long timeoutSeconds, bool timedOut, const std::string& socket)
{
    const XString where = Where(host, port, socket);
    LogFailure(engine, XString(String::CSmartStringFormat::FromFormat("connection to %ts failed", where)), errorNumber,
               serverText);
    CException exception;
    // Error code and trace data take the server's text whole; only the reason set below is
    // trimmed.
    exception << exception_formatted_message("%s connection failed (%ts)", engine, where)
              << exception_error_code(XString(serverText ? serverText : "")) << exception_error_number(errorNumber)
              << exception_trace_data(XString(serverText ? serverText : ""));
    // On a time-out the limit becomes the reason in place of the server's text, which stays in the
    // error code and trace data. Otherwise "timeout" must stay unset, or IsTimeout would take a
    // refused connection for a time-out.
    if (timedOut)
    {
        exception.SetDynamicParam(XString(TimeoutParam),
                                  XString(String::CSmartStringFormat::FromFormat("%d", timeoutSeconds)));
        exception.SetDynamicParam(XString(kReasonParam), TimeoutReason(timeoutSeconds));
    }
    else
        AttachEngineReason(exception, serverText);
    VK_THROW_EXCEPTION(exception);
}

void ThrowAnswerTimeout(const char* engine, const XString& host, long port, long errorNumber, const XString& query,
                        long timeoutSeconds, const std::string& socket)
{
    const XString where = Where(host, port, socket);
    LogFailure(engine, XString(String::CSmartStringFormat::FromFormat("no answer from %ts", where)), errorNumber,
               TimeoutReason(timeoutSeconds).GetString());
    CException exception;
    // There is no server text to pass on, so the sentence about the limit serves as error code,
    // trace data and reason alike. The statement itself travels as debug data.
    exception << exception_formatted_message("%s server did not answer (%ts)", engine, where)
              << exception_error_code(TimeoutReason(timeoutSeconds)) << exception_error_number(errorNumber)
              << exception_debug_data(query) << exception_trace_data(TimeoutReason(timeoutSeconds));
    exception.SetDynamicParam(XString(TimeoutParam),
                              XString(String::CSmartStringFormat::FromFormat("%d", timeoutSeconds)));
    exception.SetDynamicParam(XString(kReasonParam), TimeoutReason(timeoutSeconds));
    VK_THROW_EXCEPTION(exception);
}

bool IsTimeout(const CException& exception)
{
    // Whether the parameter has a value decides, not which: both Throw functions store the seconds
    // as digits, so it is not empty after a time-out.
    return !exception.GetDynamicParam(XString(TimeoutParam)).IsNullOrEmpty();
}
} // namespace Drivers
} // namespace Database
} // namespace Velkor
