#pragma once

// A logger that hands each record to its targets: a text buffer, a callback, the "message"
// channel.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <vector>

namespace Velkor
{
namespace Logger
{

struct stLogRecord
{
    int code = 0;
    XString text;
};

class ILoggerTarget
{
public:
    virtual ~ILoggerTarget() = default;
    virtual void LogRecord(const stLogRecord& record) = 0;
};

class ILogger
{
public:
    virtual ~ILogger() = default;
    virtual void Log(const XString& text) = 0;
    virtual void Log(int code, const XString& text) = 0;
    virtual void LogRecord(const stLogRecord& record) const = 0;
};

class CLogger : public ILogger
{
public:
    CLogger() = default;
    ~CLogger() override = default;
    VK_NO_COPY(CLogger);

    void Log(const XString& text) override;
    void Log(int code, const XString& text) override;
    // printf-style forms ("%ts" takes an XString); at least one argument.
    template <class TArg, class... TArgs>
    void Log(const char* format, const TArg& arg, const TArgs&... args)
    {
        Log(0, XString(String::CSmartStringFormat::FromFormat(format, arg, args...)));
    }
    template <class TArg, class... TArgs>
    void Log(int code, const char* format, const TArg& arg, const TArgs&... args)
    {
        Log(code, XString(String::CSmartStringFormat::FromFormat(format, arg, args...)));
    }

    // Hands the record to every target in registration order, one record at a time. A target
    // must not log through this logger while it handles a record.
    void LogRecord(const stLogRecord& record) const override;

    // A target by reference stays the caller's; a shared one is owned with the logger.
    void AddLogTarget(ILoggerTarget& target);
    void AddLogTarget(const boost::shared_ptr<ILoggerTarget>& target);

private:
    mutable Synchronization::CMutexLock m_lock;
    std::vector<boost::shared_ptr<ILoggerTarget>> m_targets;
};

// Collects the record texts joined by line feeds.
class CLoggerTargetBuffer : public ILoggerTarget
{
public:
    explicit CLoggerTargetBuffer(CLogger& logger);
    void LogRecord(const stLogRecord& record) override;
    const XString& GetBuffer() const { return m_text; }

private:
    XString m_text;
};

// Calls a function with each record (nothing when the function is empty).
class CLoggerTargetCallback : public ILoggerTarget
{
public:
    typedef std::function<void(const stLogRecord&)> TCallback;

    CLoggerTargetCallback(CLogger& logger, TCallback callback);
    explicit CLoggerTargetCallback(TCallback callback);
    void LogRecord(const stLogRecord& record) override;

private:
    TCallback m_callback;
};

// Writes each record's text and a line feed to the "message" channel while it is active.
class CLoggerTargetXMessage : public ILoggerTarget
{
public:
    explicit CLoggerTargetXMessage(CLogger& logger);
    void LogRecord(const stLogRecord& record) override;
};

} // namespace Logger
} // namespace Velkor
