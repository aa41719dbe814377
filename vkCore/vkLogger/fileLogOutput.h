#pragma once

// Message outputs that write to disk: the ".vklog" log file (one tab-separated line per
// message) and one ".log" file per message.

#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

namespace Velkor
{
namespace MessageCenter
{

// Appends every message with a non-empty text as one line of six tab-separated fields
// (thread, time, level, channel, code location, text) ended by CR LF. Tabs and line breaks
// inside the level and the text are escaped ("\t", "\r", "\n") and password values masked,
// so every message is exactly one line. The file is opened at the first line (created 0600,
// never through a link in its place) and each line is written at once; when it cannot be
// opened (or a write fails) that is reported once on the standard error.
class CMessageOutputFileLog : public IMessageOutput
{
public:
    // Creates the folder (one that can't be made is reported as the file is); a path whose extension is not ".vklog"
    // gets ".vklog" appended; deleteAtStart removes a file of an earlier run (raises when that fails).
    CMessageOutputFileLog(CFilePath path, bool deleteAtStart);
    ~CMessageOutputFileLog() override;

    const CFilePath& GetLogPath() const { return m_logPath; }

    // The level of a text ("#WORD:" at its start, else the channel's default) and, in
    // textStart, where the text field begins within the text.
    static XString GetLogLevel(const XString& text, const char*& textStart, const IMessageChannel& channel);

protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override;

private:
    void ReportFailure(const char* what);
    bool WriteAll(const char* data, size_t length);

    bool m_opened = false;
    bool m_reported = false;
    CFilePath m_logPath;
    int m_fd = -1;
    // The errno of making the folder, 0 when it was made.
    int m_folderError = 0;
};

// Writes every message with a non-empty text into a file of its own in the folder:
// "<header>-<time>.log" (or "<time>.log"), numbered when the name exists.
class CMessageOutputStandaloneFileLog : public IMessageOutput
{
public:
    explicit CMessageOutputStandaloneFileLog(CFilePath folder);

    const CFilePath& GetFolder() const { return m_folder; }

protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override;

private:
    CFilePath m_folder;
};

} // namespace MessageCenter
} // namespace Velkor
