/*
 * Passes each log record to the registered targets. The text forms of Log build a record and go
 * through LogRecord, which holds the lock that also guards adding targets. The targets taking a
 * logger register themselves by reference.
 */
#include "vkCore/vkLogger/logger.h"

#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

namespace Velkor
{
namespace Logger
{

void CLogger::Log(const XString& text)
{
    Log(0, text);
}

void CLogger::Log(int code, const XString& text)
{
    stLogRecord record;
    record.code = code;
    record.text = text;
    LogRecord(record);
}

void CLogger::LogRecord(const stLogRecord& record) const
{
    Synchronization::CMutexLockGuard guard(m_lock);
    // The lock is held through the loop, so the list cannot change under it.
    for (const boost::shared_ptr<ILoggerTarget>& target : m_targets)
        target->LogRecord(record);
}

void CLogger::AddLogTarget(ILoggerTarget& target)
{
    // The deallocator leaves the target alone, so the caller must keep it alive as long as the
    // logger may use it.
    AddLogTarget(boost::shared_ptr<ILoggerTarget>(&target, KeepAliveDeallocator()));
}

void CLogger::AddLogTarget(const boost::shared_ptr<ILoggerTarget>& target)
{
    // Dropping null here lets LogRecord call each target unchecked.
    if (!target)
        return;
    Synchronization::CMutexLockGuard guard(m_lock);
    m_targets.push_back(target);
}

CLoggerTargetBuffer::CLoggerTargetBuffer(CLogger& logger) : m_text("")
{
    logger.AddLogTarget(*this);
}

void CLoggerTargetBuffer::LogRecord(const stLogRecord& record)
{
    m_text.AppendWithDelimiter(record.text.GetString(), "\n", String::CSmartStringManipulation::AppendModeJoin);
}

CLoggerTargetCallback::CLoggerTargetCallback(CLogger& logger, TCallback callback)
{
    logger.AddLogTarget(*this);
    m_callback = std::move(callback);
}

// This form registers nowhere; the caller adds it to a logger.
CLoggerTargetCallback::CLoggerTargetCallback(TCallback callback) : m_callback(std::move(callback)) {}

void CLoggerTargetCallback::LogRecord(const stLogRecord& record)
{
    if (m_callback)
        m_callback(record);
}

CLoggerTargetXMessage::CLoggerTargetXMessage(CLogger& logger)
{
    logger.AddLogTarget(*this);
}

void CLoggerTargetXMessage::LogRecord(const stLogRecord& record)
{
    // The text is an argument and not the format, so percent signs in it stay plain.
    VK_TRACE(MessageCenter::g_channelMessage, "%s\n", record.text.GetString());
}

} // namespace Logger
} // namespace Velkor
