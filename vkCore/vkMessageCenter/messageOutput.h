#pragma once

#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkMessageCenter/messageComponent.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

namespace Velkor
{
namespace MessageCenter
{

class IMessageChannel;

// The end of a pipe: writes the messages its filter let through.
class IMessageOutput : public IMessageComponentBase
{
public:
    // serialise: every write takes the output's recursive lock.
    explicit IMessageOutput(bool serialise) : m_serialise(serialise) {}

    virtual void WriteMessage(const IMessage& message, const IMessageChannel& channel);

protected:
    virtual void onWriteMessage(const IMessage& message, const IMessageChannel& channel) = 0;

private:
    bool m_serialise;
    Velkor::Synchronization::CMutexRecursiveLock m_lock;
};

// Collects message texts in a string, appended (or replacing the buffer with the replace flag).
class CMessageOutputStringBuffer : public IMessageOutput
{
public:
    explicit CMessageOutputStringBuffer(bool replace = false) : IMessageOutput(true), m_replace(replace), m_buffer("")
    {
    }

    const XString& GetBuffer() const { return m_buffer; }
    void ClearBuffer() { m_buffer = XString(""); }

protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override;

    bool m_replace;
    XString m_buffer;
};

// Appends "file(line) function: " and the text of code-location messages.
class CMessageOutputStringBufferWithCodeLocation : public CMessageOutputStringBuffer
{
public:
    CMessageOutputStringBufferWithCodeLocation() = default;

protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override;
};

// Writes message texts to the console: those of the error and exception channels to standard
// error, the others to standard output. Before an error text, standard output is flushed, so that
// both keep the order they were written in when they go to one place (a terminal, `2>&1`). With
// the newline flag a line feed is added to a text that does not end with one.
class CMessageOutputStdConsole : public IMessageOutput
{
public:
    explicit CMessageOutputStdConsole(bool newLine) : IMessageOutput(true), m_newLine(newLine) {}

protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override;

private:
    bool m_newLine;
};

// Debugger output; this platform has none, so it writes nothing.
class CMessageOutputVisualStudioIde : public IMessageOutput
{
public:
    explicit CMessageOutputVisualStudioIde(bool newLine) : IMessageOutput(true), m_newLine(newLine) {}

protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override;

private:
    bool m_newLine;
};

} // namespace MessageCenter
} // namespace Velkor
