#pragma once

#include "vkCore/vkExceptions/exception.h"

#include <chrono>
#include <string>

namespace Velkor
{
namespace Database
{
// Gives an engine's failure the engine's own words as the exception's "reason" (trailing
// blanks and line ends dropped), which the command line prints after the message.
CException& AttachEngineReason(CException& exception, const char* text);

namespace Drivers
{
// The longest wait on a database server, in seconds, for connecting and for each read and
// write: the setting "cfg/database/server-timeout" (default 30; values below 1 count as 1).
extern const char* const ServerTimeoutKey;
long ServerTimeoutSeconds();

// A wait on a server, started at construction: whether it lasted the whole time limit.
class CServerWait
{
public:
    explicit CServerWait(long timeoutSeconds) : m_timeout(timeoutSeconds), m_start(std::chrono::steady_clock::now()) {}
    bool TimedOut() const;
    // What is left of the limit, in milliseconds (0 when it is over).
    int RemainingMilliseconds() const;

private:
    long m_timeout;
    std::chrono::steady_clock::time_point m_start;
};

// A connection that could not be opened: "ENGINE connection failed (host H, port P)", or
// "(socket PATH)" where the client library went through a local socket, the server's own words
// as the reason, or the time-out when the server did not answer in time. The engine's error
// number and whole text are written to the "log" channel.
[[noreturn]] void ThrowConnectFailure(const char* engine, const XString& host, long port, long errorNumber,
                                      const char* serverText, long timeoutSeconds, bool timedOut,
                                      const std::string& socket = std::string());

// A statement whose answer did not come within the time limit: "ENGINE server did not answer
// (host H, port P)", or "(socket PATH)" for a connection through a local socket, with the limit
// as the reason; the exception carries the dynamic parameter "timeout" (the seconds), so it is
// not retried.
[[noreturn]] void ThrowAnswerTimeout(const char* engine, const XString& host, long port, long errorNumber,
                                     const XString& query, long timeoutSeconds,
                                     const std::string& socket = std::string());

// Whether an exception reports a time-out of ThrowConnectFailure or ThrowAnswerTimeout.
bool IsTimeout(const CException& exception);
} // namespace Drivers
} // namespace Database
} // namespace Velkor
