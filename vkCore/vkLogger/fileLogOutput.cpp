/*
 * Writes messages to disk, either as lines of one log file or as a file for each message. For a
 * log line the text is trimmed, masked, split into level and rest, and escaped before it is joined
 * with the other fields. The constructor only prepares folder and path; the first message with
 * text opens the file, and the outcome is kept in the object so that later messages neither retry
 * the open nor repeat the report.
 */
#include "vkCore/vkLogger/fileLogOutput.h"

#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkLogger/logText.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkCore/vkTime/time/time.h"

#include <boost/filesystem.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace Velkor
{
namespace MessageCenter
{

namespace
{
// Streaming the id as a pointer gives hexadecimal with a leading 0x.
XString ThreadField()
{
    const pthread_t self = pthread_self();
    if (!self)
        return XString("{Not-any-thread}");
    std::ostringstream out;
    out << reinterpret_cast<const void*>(self);
    return XString(out.str().c_str());
}

// Picks the most telling location available: the function name, else file and line such as
// "vkCore/y.cpp, line: 42", else an empty field. Null and empty strings count alike as absent.
XString LocationField(const IMessage& message)
{
    const IMessageCodeLocation* located = dynamic_cast<const IMessageCodeLocation*>(&message);
    if (!located)
        return XString("no-location");
    const stLocationInfo& location = located->GetCodeLocation();
    if (location.function && *location.function)
        return CCodeLocationHelper::GetFunctionWithClassWithNamespace(location);
    if (location.file && *location.file)
        return XString(String::CSmartStringFormat::FromFormat("%s, line: %d", location.file, location.line));
    return XString("");
}
} // namespace

CMessageOutputFileLog::CMessageOutputFileLog(CFilePath path, bool deleteAtStart) : IMessageOutput(true)
{
    // A folder that can't be made loses the log, not the run: the first line reports it.
    try
    {
        CDirectoryHelper::CreateDirectoryPath(path.GetPath());
    }
    catch (const boost::filesystem::filesystem_error& error)
    {
        // Zero in m_folderError means that the folder was made, so an error without a code is
        // stored as EIO to keep the failure visible.
        m_folderError = error.code().value();
        if (m_folderError == 0)
            m_folderError = EIO;
    }
    // The comparison is case-sensitive: "run.VKLOG" becomes "run.VKLOG.vklog".
    if (std::strcmp(path.GetExtension(true).GetString(), ".vklog") != 0)
        path = CFilePath(path.GetAsStringRef() + ".vklog");
    // This has to follow the extension step, so that the file removed is the one that will be
    // opened.
    if (deleteAtStart)
        CFileHelper::DeleteFile(path, true);
    m_logPath = path;
}

CMessageOutputFileLog::~CMessageOutputFileLog()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Needs an open descriptor. write may take only part of the data: if 60 of 100 bytes go out, the
// next round starts at byte 60 with 40 left. On failure errno is left for ReportFailure.
bool CMessageOutputFileLog::WriteAll(const char* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = ::write(m_fd, data, length);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// For "#WARNING: low memory" the level is "WARNING" and textStart points at "low memory". A lone
// "#" gives an empty level and an empty rest. textStart points into the buffer of text, so it
// holds only while that string lives unchanged.
XString CMessageOutputFileLog::GetLogLevel(const XString& text, const char*& textStart, const IMessageChannel& channel)
{
    const char* characters = text.GetString();
    textStart = characters;
    if (*characters == '#')
    {
        const char* wordEnd = characters + 1;
        while (*wordEnd && *wordEnd != ' ' && *wordEnd != ':')
            ++wordEnd;
        XString level(characters + 1, static_cast<size_t>(wordEnd - characters - 1));
        while (*wordEnd == ' ' || *wordEnd == ':')
            ++wordEnd;
        textStart = wordEnd;
        return level;
    }
    const XString& name = channel.GetName();
    if (name == "error")
        return XString("ERROR");
    if (name == "message")
        return XString("INFO");
    return XString("DEBUG");
}

// Reads errno for the reason, so callers must reach it with errno still set by the failed step.
void CMessageOutputFileLog::ReportFailure(const char* what)
{
    if (m_reported)
        return;
    m_reported = true;
    std::fprintf(stderr, "Can't %s log file [%s]: %s. Its messages are lost.\n", what, m_logPath.GetAsPCXSTR(),
                 errno ? std::strerror(errno) : "unknown error");
    std::fflush(stderr);
}

void CMessageOutputFileLog::onWriteMessage(const IMessage& message, const IMessageChannel& channel)
{
    XString text = message.GetText();
    if (text.IsEmpty())
        return;
    // Trailing line ends are dropped after the empty check, so "\n" alone still makes a line, with
    // an empty text field.
    size_t length = text.GetLength();
    while (length > 0 && (text.GetString()[length - 1] == '\r' || text.GetString()[length - 1] == '\n'))
        --length;
    // Masking comes before escaping, while a tab or line break after a password value is still a
    // real character that ends it.
    text = MaskSecretsInText(XString(text.GetString(), length));

    const char* textStart = nullptr;
    const XString level = GetLogLevel(text, textStart, channel);
    const XString field = EscapeLogField(XString(textStart));

    XString prefix(String::CSmartStringFormat::FromFormat("%s\t", ThreadField().GetString()));
    prefix += CTime::GetNow().ToString("%Y-%m-%d %H:%M:%S%F");
    prefix += '\t';
    prefix += EscapeLogField(level);
    prefix += '\t';
    prefix += channel.GetName();
    prefix += '\t';
    prefix += LocationField(message);
    prefix += '\t';

    if (!m_opened && m_folderError != 0)
    {
        // Marking the file as opened while m_fd stays -1 skips the open below and drops this and
        // later messages.
        m_opened = true;
        errno = m_folderError;
        ReportFailure("make the folder of");
    }
    if (!m_opened)
    {
        m_opened = true;
        errno = 0;
        // Private to the user, and never through a link planted in the log's place.
        m_fd = ::open(m_logPath.GetAsPCXSTR(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            ReportFailure("open");
    }
    if (m_fd < 0)
        return;
    // The whole line is one buffer, so with O_APPEND a write that takes it all puts it at the end
    // of the file in one piece.
    const XString line = prefix + field + "\r\n";
    // The descriptor stays open after a failed write, so the next message is tried again.
    if (!WriteAll(line.GetString(), line.GetLength()))
        ReportFailure("write to");
}

CMessageOutputStandaloneFileLog::CMessageOutputStandaloneFileLog(CFilePath folder)
    : IMessageOutput(true), m_folder(folder)
{
    // Unlike in the log file output, an error in making the folder is not caught here and reaches
    // the caller.
    CDirectoryHelper::CreateDirectoryPath(m_folder);
}

void CMessageOutputStandaloneFileLog::onWriteMessage(const IMessage& message, const IMessageChannel& channel)
{
    const XString text = message.GetText();
    if (text.IsEmpty())
        return;
    XString name("");
    if (const IMessageHeader* header = dynamic_cast<const IMessageHeader*>(&message))
    {
        name = header->GetHeader();
        name += "-";
    }
    name += CTime::GetNow().ToString("%Y%m%d-%H%M%S%F");
    // Colons come from the header: "Import: model" starts the file name as "Import- model-".
    name.Replace(':', '-');
    const CFilePath path = CFileHelper::GetUniqueFileOrdered(m_folder, name, XString(".log"));
    // The text is masked but neither trimmed nor escaped, so its line breaks stay.
    CFileHelper::SaveStringToFileUTF8(path, MaskSecretsInText(text));
}

} // namespace MessageCenter
} // namespace Velkor
