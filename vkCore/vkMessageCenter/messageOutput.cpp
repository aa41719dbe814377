#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/secretMask.h"

#include <cstdio>
#include <cstring>

namespace Velkor
{
namespace MessageCenter
{

void IMessageOutput::WriteMessage(const IMessage& message, const IMessageChannel& channel)
{
    if (!m_serialise)
    {
        onWriteMessage(message, channel);
        return;
    }
    Velkor::Synchronization::CMutexLockGuard guard(m_lock);
    onWriteMessage(message, channel);
}

void CMessageOutputStringBuffer::onWriteMessage(const IMessage& message, const IMessageChannel& channel)
{
    XString text = MaskSecretsInMessage(message);
    if (m_replace)
        m_buffer = text;
    else
        m_buffer += text;
}

void CMessageOutputStringBufferWithCodeLocation::onWriteMessage(const IMessage& message, const IMessageChannel& channel)
{
    const Velkor::stLocationInfo& location = message.GetAs<IMessageCodeLocation>().GetCodeLocation();
    XString prefix(
        String::CSmartStringFormat::FromFormat("%s(%d) %s: ", location.file, location.line, location.function));
    XString text = MaskSecretsInMessage(message);
    m_buffer += prefix;
    m_buffer += text;
}

void CMessageOutputStdConsole::onWriteMessage(const IMessage& message, const IMessageChannel& channel)
{
    XString text = MaskSecretsInMessage(message);
    const char* characters = text.GetString();
    const size_t length = std::strlen(characters);
    // A text that carries the warning level is a warning whatever its channel: it goes beside the
    // errors, not among the progress.
    const bool error =
        &channel == g_channelError || &channel == g_channelException || std::strncmp(characters, "#WARNING:", 9) == 0;
    FILE* stream = error ? stderr : stdout;
    // What standard output holds comes first, as on a terminal when both streams go to one place.
    if (error)
        std::fflush(stdout);
    std::fwrite(characters, 1, length, stream);
    if (m_newLine && (length == 0 || characters[length - 1] != '\n'))
        std::fputc('\n', stream);
    if (error)
        std::fflush(stderr);
}

void CMessageOutputVisualStudioIde::onWriteMessage(const IMessage& message, const IMessageChannel& channel) {}

} // namespace MessageCenter
} // namespace Velkor
