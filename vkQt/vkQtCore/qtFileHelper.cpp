#include "vkQt/vkQtCore/qtFileHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkString/qtText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <climits>
#include <cstring>
#include <unistd.h>

namespace Velkor
{

QString GetStandardLocation(QStandardPaths::StandardLocation location)
{
    const QStringList folders = QStandardPaths::standardLocations(location);
    return folders.isEmpty() ? QString() : folders.first();
}

namespace QtExt
{

namespace
{
const int kStartTimeout = 30000;

QStringList ToQStringList(const vkListString& list)
{
    QStringList result;
    for (const XString& item : list)
        result.append(item.AsQString(true));
    return result;
}
} // namespace

void QDetachableProcess::detach()
{
    waitForStarted(kStartTimeout);
    setProcessState(QProcess::NotRunning);
}

// ---- folders -----------------------------------------------------------------------------

CFilePath CQtDirectoryHelper::GetUserDocumentsPath()
{
    return CFilePath(GetStandardLocation(QStandardPaths::DocumentsLocation));
}
CFilePath CQtDirectoryHelper::GetUserDesktopPath()
{
    return CFilePath(GetStandardLocation(QStandardPaths::DesktopLocation));
}
CFilePath CQtDirectoryHelper::GetTempPath()
{
    return CFilePath(GetStandardLocation(QStandardPaths::TempLocation));
}

CFilePath CQtDirectoryHelper::GetUserDataPath(bool)
{
    QString text = GetStandardLocation(QStandardPaths::AppDataLocation);
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const int organisationAt = organisation.isEmpty() ? -1 : text.indexOf(organisation);
    const int applicationAt = application.isEmpty() ? -1 : text.indexOf(application);
    if (organisationAt >= 0 && applicationAt >= 0)
        text.remove(organisationAt, applicationAt + application.length() + 1);
    else if (applicationAt >= 0 && text.endsWith(application))
        text.chop(application.length());
    return CFilePath(text);
}

bool CQtDirectoryHelper::SystemOpenUrl(XString url)
{
    return QDesktopServices::openUrl(QUrl(url.AsQString(), QUrl::TolerantMode));
}

CFilePath CQtDirectoryHelper::GetExecutableFullPath()
{
    // The link's bytes: a folder name that is not UTF-8 is kept as it is on disk, where Qt's
    // name would hold U+FFFD for its byte.
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return CFilePath(QCoreApplication::applicationFilePath());
    buffer[n] = 0;
    return CFilePath(buffer);
}
CFilePath CQtDirectoryHelper::GetExecutablePath()
{
    return GetExecutableFullPath().GetPath();
}

// ---- commands ----------------------------------------------------------------------------

CFilePath CQtFileHelper::GetExecutableFilePath()
{
    return CQtDirectoryHelper::GetExecutableFullPath();
}

stParsedCommand CQtFileHelper::ParseCommand(XString command, CFilePath folder)
{
    stParsedCommand result;
    CStringTokenizer tokenizer(command.GetString(), " ", "\"", true);
    const size_t count = tokenizer.GetItemsCount();
    XString program = count ? tokenizer.GetItem(0, "") : XString("");
    for (size_t i = 1; i < count; ++i)
        result.m_arguments.append(tokenizer.GetItem(i, "").AsQString(true));

    auto asPath = [&folder](const XString& text) {
        CFilePath path(text);
        if (!path.IsAbsolutePath() && !folder.IsEmpty())
            path = CFilePath(folder, path);
        return path;
    };
    const CFilePath programPath = asPath(program);
    result.m_workingFolder = folder.IsEmpty() ? programPath.GetPath().GetAsQString() : folder.GetAsQString();
    result.m_program = programPath.GetAsQString();
    result.m_programPath = result.m_program;
    result.m_commandPath = asPath(command).GetAsQString();
    return result;
}

namespace
{
// The start of standard error that a failure report carries.
const int kErrorStart = 4096;

XString UpToZero(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    const void* zero = std::memchr(data, 0, static_cast<size_t>(bytes.size()));
    const size_t length =
        zero ? static_cast<size_t>(static_cast<const char*>(zero) - data) : static_cast<size_t>(bytes.size());
    return XString(length ? data : "", length);
}
} // namespace

stCommandResult CQtFileHelper::RunProgram(XString program, const vkListString& arguments, CFilePath folder,
                                          unsigned long long timeLimit)
{
    QProcess process;
    if (!folder.IsEmpty())
        process.setWorkingDirectory(folder.GetAsQString());
    process.setProgram(program.AsQString());
    process.setArguments(ToQStringList(arguments));
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(kStartTimeout))
        VK_THROW_EXCEPTION_MSG("Can't start task [%ts]\n", program);
    // The program gets no input: it sees the end of its input at once.
    process.closeWriteChannel();

    QElapsedTimer timer;
    timer.start();
    bool finished = false;
    for (;;)
    {
        const unsigned long long elapsed = static_cast<unsigned long long>(timer.elapsed());
        if (elapsed >= timeLimit)
            break;
        const unsigned long long left = timeLimit - elapsed;
        if (process.waitForFinished(left > INT_MAX ? INT_MAX : static_cast<int>(left)))
        {
            finished = true;
            break;
        }
        if (process.state() == QProcess::NotRunning)
        {
            finished = true;
            break;
        }
    }
    if (!finished)
    {
        process.kill();
        process.waitForFinished(kStartTimeout);
        VK_THROW_EXCEPTION_MSG("Task [%ts] did not finish within %ts ms", program,
                               XString(XString::FromUnsignedInt64(timeLimit)));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        VK_THROW_EXCEPTION_MSG("Task [%ts] crashed", program);

    stCommandResult result;
    result.m_output = UpToZero(process.readAllStandardOutput());
    result.m_error = UpToZero(process.readAllStandardError().left(kErrorStart));
    result.m_exitCode = process.exitCode();
    return result;
}

XString CQtFileHelper::ExecuteCommand(XString program, const vkListString& arguments, CFilePath folder,
                                      unsigned long long timeLimit, int* exitCode, XString* error)
{
    const stCommandResult result = RunProgram(program, arguments, folder, timeLimit);
    if (error)
        *error = result.m_error;
    if (exitCode)
        *exitCode = result.m_exitCode;
    else if (result.m_exitCode != 0)
        VK_THROW_EXCEPTION_MSG("Task [%ts] failed with exit code %d", program, result.m_exitCode);
    return result.m_output;
}

XString CQtFileHelper::ExecuteCommand(XString command, CFilePath folder, unsigned long long timeLimit, int* exitCode,
                                      XString* error)
{
    const stParsedCommand parsed = ParseCommand(command, CFilePath());
    vkListString arguments;
    for (const QString& argument : parsed.m_arguments)
        arguments.push_back(String::FromQt(argument));
    // A bare program name is looked up on PATH; a path with a separator is taken relative to the folder.
    QString program = parsed.m_program;
    if (!program.contains(QLatin1Char('/')))
    {
        const QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty())
            VK_THROW_EXCEPTION_MSG("Can't start task [%ts]\n", String::FromQt(program));
        program = found;
    }
    else if (!CFilePath(program).IsAbsolutePath() && !folder.IsEmpty())
        program = CFilePath(folder, CFilePath(program)).GetAsQString();
    return ExecuteCommand(String::FromQt(program), arguments, folder, timeLimit, exitCode, error);
}

void CQtFileHelper::ExecuteCommandDetached(XString command, CFilePath folder)
{
    const stParsedCommand parsed = ParseCommand(command, folder);
    qint64 pid = 0;
    const bool started = QProcess::startDetached(parsed.m_program, parsed.m_arguments, parsed.m_workingFolder, &pid);
    if (!started || pid == 0)
        VK_THROW_EXCEPTION_MSG("Can't execute command [%ts] in directory [%ts]. pid=%d", command, folder,
                               static_cast<int>(pid));
}

void CQtFileHelper::ExecuteCommandDetached(XString program, const vkListString& arguments, CFilePath folder)
{
    qint64 pid = 0;
    const bool started =
        QProcess::startDetached(program.AsQString(true), ToQStringList(arguments), folder.GetAsQString(), &pid);
    if (!started || pid == 0)
        VK_THROW_EXCEPTION_MSG("Can't start task [%ts]\n", program);
}

// ---- permissions, filters, resources -----------------------------------------------------

void CQtFileHelper::SetFilePermissions(CFilePath path, long owner, long group, long others)
{
    if (!CFileHelper::CheckIfFileExists(path))
        VK_THROW_EXCEPTION_MSG("Can't find file [%ts]", path);
    QFileDevice::Permissions flags;
    if (owner & 4)
        flags |= QFileDevice::ReadOwner;
    if (owner & 2)
        flags |= QFileDevice::WriteOwner;
    if (owner & 1)
        flags |= QFileDevice::ExeOwner;
    if (group & 4)
        flags |= QFileDevice::ReadGroup;
    if (group & 2)
        flags |= QFileDevice::WriteGroup;
    if (group & 1)
        flags |= QFileDevice::ExeGroup;
    if (others & 4)
        flags |= QFileDevice::ReadOther;
    if (others & 2)
        flags |= QFileDevice::WriteOther;
    if (others & 1)
        flags |= QFileDevice::ExeOther;
    QFile::setPermissions(path.GetAsQString(), flags);
}

vkListString CQtFileHelper::GetExtensionsFromFileFilter(XString filter)
{
    vkListString result;
    std::string rest(filter.GetString(), filter.GetLength());
    const size_t open = rest.find('(');
    rest = open == std::string::npos ? std::string() : rest.substr(open + 1);
    const size_t close = rest.rfind(')');
    rest = close == std::string::npos ? std::string() : rest.substr(0, close);
    while (!rest.empty())
    {
        const size_t space = rest.find(' ');
        std::string item = space == std::string::npos ? rest : rest.substr(0, space);
        rest = item.size() + 1 >= rest.size() ? std::string() : rest.substr(item.size() + 1);
        if (item.empty())
            continue;
        if (item[0] == '*')
            item.erase(0, 1);
        if (item != ".*")
            result.push_back(XString(item.c_str()));
    }
    return result;
}

bool CQtFileHelper::HasExtensionsFromFileFilter(CFilePath path, XString filter)
{
    return HasExtensionsFromFileFilter(path, GetExtensionsFromFileFilter(filter));
}

bool CQtFileHelper::HasExtensionsFromFileFilter(CFilePath path, const vkListString& extensions)
{
    const XString nameText = path.GetFilename().GetAsString();
    const std::string name(nameText.GetString(), nameText.GetLength());
    for (const XString& extension : extensions)
    {
        const std::string ending(extension.GetString(), extension.GetLength());
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    }
    return false;
}

CFilePath CQtFileHelper::CheckAndAddExtensionsToFileNameBasedOnFileFilter(CFilePath path, XString filter,
                                                                          bool keepOwnExtension)
{
    const vkListString extensions = GetExtensionsFromFileFilter(filter);
    if (extensions.empty() || HasExtensionsFromFileFilter(path, extensions))
        return path;
    if (keepOwnExtension && !path.GetExtension(true).IsEmpty())
        return path;
    return CFilePath(path.GetAsString() + extensions.front());
}

XString CQtFileHelper::LoadStringFromResource(XString resourcePath)
{
    XAbstractFile file = CQtResourceFile::CreateQtResourceFile(CFilePath(resourcePath));
    if (!file)
        VK_THROW_EXCEPTION_MSG("Can't load Qt resource [%ts]", resourcePath);
    const size_t size = file->GetSize();
    XString result("");
    if (size)
    {
        char* buffer = result.GetBuffer(size);
        const size_t read = file->Read(buffer, size);
        result.SetLength(read);
    }
    return result;
}

// ---- lists and events --------------------------------------------------------------------

QStringList CQtHelper::ConvertStringList(const vkListString& list)
{
    return ToQStringList(list);
}

QStringList CQtHelper::ConvertPathList(const std::listEx<CFilePath>& list)
{
    QStringList result;
    for (const CFilePath& path : list)
        result.append(path.GetAsQString());
    return result;
}

void CQtHelper::ProceedAllEvents(QWidget*)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace QtExt
} // namespace Velkor
