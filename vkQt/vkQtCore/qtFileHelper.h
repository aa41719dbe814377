#pragma once

// Qt-based helpers: standard folders, running programs, file permissions,
// file-dialog filter extensions, Qt resources and list conversions.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

class QWidget;

namespace Velkor
{

// The first folder Qt lists for the location, or an empty text.
QString GetStandardLocation(QStandardPaths::StandardLocation location);

namespace QtExt
{

// A process whose program outlives the object that started it.
class QDetachableProcess : public QProcess
{
public:
    using QProcess::QProcess;
    // Waits up to 30 s for the start, then forgets the program.
    void detach();
};

struct stParsedCommand
{
    QStringList m_arguments;
    QString m_workingFolder;
    QString m_program;
    QString m_programPath;
    QString m_commandPath;
};

// What a finished program left behind.
struct stCommandResult
{
    XString m_output; // standard output up to its first zero byte
    XString m_error;  // the start of standard error (at most 4 KB), up to its first zero byte
    int m_exitCode = 0;
};

class CQtDirectoryHelper
{
public:
    static CFilePath GetUserDocumentsPath();
    static CFilePath GetUserDesktopPath();
    static CFilePath GetTempPath();
    // The per-user data folder without the organisation and application parts (ends with "/").
    static CFilePath GetUserDataPath(bool create = false);
    static bool SystemOpenUrl(XString url);
    static CFilePath GetExecutableFullPath();
    static CFilePath GetExecutablePath();

    CQtDirectoryHelper() = delete;
};

class CQtFileHelper
{
public:
    // Ten minutes: the limit of a program run when the caller names none.
    static const unsigned long long s_defaultCommandTimeLimit = 10ull * 60 * 1000;

    static CFilePath GetExecutableFilePath();

    // Splits at spaces outside double quotes; the program is joined to folder
    // unless it is absolute (no search on the system path).
    static stParsedCommand ParseCommand(XString command, CFilePath folder);

    // Runs the program with its arguments (no shell) in folder (empty: the
    // current one) and waits at most timeLimit ms. Raises "Can't start task [%ts]\n"
    // when it does not start, and when it crashes or exceeds the limit (it is
    // killed then). The result holds its output and exit code.
    static stCommandResult RunProgram(XString program, const vkListString& arguments, CFilePath folder,
                                      unsigned long long timeLimit = s_defaultCommandTimeLimit);
    // The output of RunProgram; a non-zero exit code raises
    // "Task [%ts] failed with exit code %d" unless exitCode is given to receive it; error receives
    // the start of standard error.
    static XString ExecuteCommand(XString program, const vkListString& arguments, CFilePath folder,
                                  unsigned long long timeLimit = s_defaultCommandTimeLimit, int* exitCode = nullptr,
                                  XString* error = nullptr);
    // The command text split by ParseCommand, then as above. A program name without a
    // separator is looked up on PATH; one with a separator is taken relative to folder.
    static XString ExecuteCommand(XString command, CFilePath folder,
                                  unsigned long long timeLimit = s_defaultCommandTimeLimit, int* exitCode = nullptr,
                                  XString* error = nullptr);
    static void ExecuteCommandDetached(XString command, CFilePath folder);
    // Starts the program with its arguments (no shell) in folder and does not wait; raises
    // "Can't start task [%ts]\n" when it does not start.
    static void ExecuteCommandDetached(XString program, const vkListString& arguments, CFilePath folder);

    // Unix-style digits: 4 read, 2 write, 1 execute.
    static void SetFilePermissions(CFilePath path, long owner, long group, long others);

    static vkListString GetExtensionsFromFileFilter(XString filter);
    static bool HasExtensionsFromFileFilter(CFilePath path, XString filter);
    static bool HasExtensionsFromFileFilter(CFilePath path, const vkListString& extensions);
    // A filter without extensions leaves the path unchanged.
    static CFilePath CheckAndAddExtensionsToFileNameBasedOnFileFilter(CFilePath path, XString filter,
                                                                      bool keepOwnExtension);

    static XString LoadStringFromResource(XString resourcePath);

    CQtFileHelper() = delete;
};

class CQtHelper
{
public:
    static QStringList ConvertStringList(const vkListString& list);
    static QStringList ConvertPathList(const std::listEx<CFilePath>& list);
    static void ProceedAllEvents(QWidget* widget);

    CQtHelper() = delete;
};

} // namespace QtExt
} // namespace Velkor
