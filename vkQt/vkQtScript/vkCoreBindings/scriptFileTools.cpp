/*
 * Publishes a global script object whose slots do file work, path arithmetic and zip extraction on
 * names given by a script. A slot first turns its strings into CFilePath values, then hands them
 * to the file, directory or zip helpers, and text results go back as QString. Where a helper
 * reports failure by returning false, the slot throws an exception naming the paths, inside a
 * VK_SCRIPT_SLOT or VK_SCRIPT_VOID_SLOT body. Reading text is the exception to this: ReadText
 * returns its failure as a string, so that one slot can throw it and another can hand it to the
 * script as data. The object keeps no state between calls.
 */
#include "vkQt/vkQtScript/vkCoreBindings/scriptFileTools.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/qtText.h"
#include "vkLibraries/vkCompression/zipArchive.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"

#include <QFile>
#include <QScriptContext>
#include <QScriptEngine>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Velkor
{
namespace QtScript
{
namespace
{
// The callers set errno to 0 just before the operation, so a 0 here means the helper failed
// without a system call setting a reason; "unknown error" then stands in for strerror's text for
// 0, which would read like success.
XString ErrnoText(int error)
{
    return XString(error ? std::strerror(error) : "unknown error");
}

// The file's text as UTF-8 in `text`; the reason it can't be read, naming the file, or empty.
// Only a regular file is read: a FIFO would block the open and a device never end. The file is
// opened by its bytes (Qt's own open would write a name that is not UTF-8 as another).
QString ReadText(const QString& name, QString& text)
{
    const CFilePath path = PathFromScript(name);
    const std::string bytes = path.GetPathOnDisk();
    // A failing stat is not reported here: a missing file goes on to open, whose errno gives the
    // reason. stat follows symbolic links, so a link to a regular file is read and a link to a
    // folder is refused.
    struct stat status;
    if (::stat(bytes.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return QString("Can't read file [%1]. Error: %2")
            .arg(path.GetAsQString(), S_ISDIR(status.st_mode) ? "it is a folder" : "not a regular file");
    const int descriptor = ::open(bytes.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return QString("Can't read file [%1]. Error: %2")
            .arg(path.GetAsQString(), QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    // With AutoCloseHandle the QFile closes the descriptor once it has opened it; when this open
    // fails the descriptor still belongs to this function, hence the close in the else branch.
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        // readAll gives back what it got even when reading breaks off, so only file.error() tells
        // a complete text from a partial one. `text` is set on success alone; an empty file is a
        // success with an empty text.
        const QByteArray content = file.readAll();
        if (file.error() == QFileDevice::NoError)
        {
            text = QString::fromUtf8(content);
            return QString();
        }
    }
    else
        ::close(descriptor);
    // Reached from both a refused open and a broken read; in either case the QFile holds the
    // reason.
    return QString("Can't read file [%1]. Error: %2").arg(path.GetAsQString(), file.errorString());
}
} // namespace

void CFileToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    // ScriptOwnership leaves deletion to the engine's garbage collector; the property of the
    // global object keeps the tools reachable until a script overwrites it.
    engine->globalObject().setProperty("FileTools",
                                       engine->newQObject(new CFileToolsPrototype(), QScriptEngine::ScriptOwnership));
}

void CFileToolsPrototype::CopyFile(QString strInputFileName, QString strOutputFileName)
{
    // The output's folder is created first, and its result is not looked at: if the folder is
    // still missing, the copy fails and reports it. errno is cleared after that step, so that a
    // value left by creating the folder is not given as the reason of the copy.
    VK_SCRIPT_VOID_SLOT({
        const CFilePath input = PathFromScript(strInputFileName);
        const CFilePath output = PathFromScript(strOutputFileName);
        CDirectoryHelper::CreateDirectoryPath(output.GetPath());
        errno = 0;
        if (!CFileHelper::CopyFile(input, output))
            VK_THROW_EXCEPTION_MSG("Can't copy file [%ts] to [%ts]. Error: %ts", input, output, ErrnoText(errno));
    });
}

void CFileToolsPrototype::DeleteFile(QString strFileName)
{
    // Deleting a file that is not there is no error: the call fails only when the deletion did not
    // succeed and the path still exists afterwards.
    VK_SCRIPT_VOID_SLOT({
        const CFilePath path = PathFromScript(strFileName);
        errno = 0;
        if (!CFileHelper::DeleteFile(path, true) && CFileHelper::CheckIfPathExists(path))
            VK_THROW_EXCEPTION_MSG("Can't delete file [%ts]. Error: %ts", path, ErrnoText(errno));
    });
}

void CFileToolsPrototype::AppendFile(QString strInputFileName, QString strAppendToFileName)
{
    // A missing input ends the call quietly before the target is touched, so scripts can append
    // optional files without a check of their own. Once the input exists, a failed append is an
    // error.
    VK_SCRIPT_VOID_SLOT({
        const CFilePath input = PathFromScript(strInputFileName);
        if (!CFileHelper::CheckIfFileExists(input))
            return;
        const CFilePath target = PathFromScript(strAppendToFileName);
        if (!CFileHelper::AppendFile(input, target))
            VK_THROW_EXCEPTION_MSG("Can't append file [%ts] to [%ts]", input, target);
    });
}

void CFileToolsPrototype::AppendString(QString strContent, QString strAppendToFileName)
{
    VK_SCRIPT_VOID_SLOT({
        const CFilePath target = PathFromScript(strAppendToFileName);
        if (!CFileHelper::AppendStringToFile(target, DocumentTextFromScript(strContent)))
            VK_THROW_EXCEPTION_MSG("Can't append text to file [%ts]", target);
    });
}

QString CFileToolsPrototype::ReadTextFile(QString strFileName)
{
    // The message is passed as an argument of "%ts" and not as the format itself, because it holds
    // the file's name, and a percent sign in that name would be read as a placeholder.
    return VK_SCRIPT_SLOT(QString(), {
        QString text;
        const QString failure = ReadText(strFileName, text);
        if (!failure.isEmpty())
            VK_THROW_EXCEPTION_MSG("%ts", String::FromQt(failure));
        return text;
    });
}

QVariantMap CFileToolsPrototype::TryReadTextFile(QString strFileName)
{
    // Both keys are present in the result whatever happens. The script has to look at "failure",
    // not at "text": an empty file gives { text: "", failure: "" }, while an unreadable one gives
    // an empty text with a message.
    QString text;
    const QString failure = ReadText(strFileName, text);
    QVariantMap result;
    result.insert("text", failure.isEmpty() ? text : QString(""));
    result.insert("failure", failure);
    return result;
}

void CFileToolsPrototype::ReplaceFileContent(QString strInputFileName, QString strOutputFileName)
{
    VK_SCRIPT_VOID_SLOT(
        { CFileHelper::ReplaceFileContent(PathFromScript(strInputFileName), PathFromScript(strOutputFileName)); });
}

QString CFileToolsPrototype::CreateFilePath()
{
    // The slot declares no parameters and reads them from the script call's context, which is how
    // it takes any number of them; without such a context the count is 0. For example, ("a", "",
    // "b") appends "a" and "b" and gives "a/b".
    return VK_SCRIPT_SLOT(QString(), {
        CFilePath path;
        QScriptContext* call = context();
        const int count = call ? call->argumentCount() : 0;
        for (int i = 0; i < count; ++i)
        {
            // toString converts values of other types too: the number 3 becomes the part "3", and
            // undefined becomes the text "undefined", which is not empty and so is not skipped.
            const QString part = call->argument(i).toString();
            if (part.isEmpty())
                continue;
            path.AppendFilePath(FromScript(part), true);
        }
        path.NormalizePath();
        return path.GetAsQString();
    });
}

bool CFileToolsPrototype::IsAbsolutePath(QString strFileName)
{
    return VK_SCRIPT_SLOT(false, { return PathFromScript(strFileName).IsAbsolutePath(); });
}

QString CFileToolsPrototype::GetFileExtension(QString strFileName)
{
    // An extension that is null is tested first, since a null XString has no characters to
    // convert; the script then gets an empty string.
    return VK_SCRIPT_SLOT(QString(), {
        const XString extension = PathFromScript(strFileName).GetExtension(true);
        return extension.IsNull() ? QString() : QString::fromUtf8(extension.GetString());
    });
}

QString CFileToolsPrototype::GetPathFromFullFileName(QString strFileName)
{
    return VK_SCRIPT_SLOT(QString(), { return PathFromScript(strFileName).GetPath().GetAsQString(); });
}

QString CFileToolsPrototype::GetFileNameFromFullFileName(QString strFileName, bool bWithExtension)
{
    return VK_SCRIPT_SLOT(QString(), {
        const CFilePath path = PathFromScript(strFileName);
        return (bWithExtension ? path.GetFilename() : path.GetFilenameWithoutExtension()).GetAsQString();
    });
}

QString CFileToolsPrototype::GetRelativePathDirToFile(QString strStartDirectory, QString strToFile)
{
    return VK_SCRIPT_SLOT(QString(), {
        return PathFromScript(strStartDirectory)
            .GetRelativePathDirectoryToFile(PathFromScript(strToFile))
            .GetAsQString();
    });
}

QString CFileToolsPrototype::GetRelativePathDirToDir(QString strStartDirectory, QString strToDirectory,
                                                     bool bReturnDotInsteadEmpty)
{
    return VK_SCRIPT_SLOT(QString(), {
        return PathFromScript(strStartDirectory)
            .GetRelativePathDirectoryToDirectory(PathFromScript(strToDirectory), bReturnDotInsteadEmpty)
            .GetAsQString();
    });
}

QString CFileToolsPrototype::ConcatPaths(QString strPath1, QString strPath2)
{
    return VK_SCRIPT_SLOT(QString(),
                          { return CFilePath(PathFromScript(strPath1), PathFromScript(strPath2)).GetAsQString(); });
}

QStringList CFileToolsPrototype::ExtractZipFile(QString strZipFile, QString strExtractDirectory)
{
    // Entries are written one by one while the archive is walked. An exception part way leaves the
    // files already written in place, and the script gets no list of them.
    return VK_SCRIPT_SLOT(QStringList(), {
        const CFilePath archive = PathFromScript(strZipFile);
        const CFilePath folder = PathFromScript(strExtractDirectory);
        Zip::CZipReader reader;
        if (!reader.Open(archive))
            VK_THROW_EXCEPTION_MSG("Can't open zip file [%ts]", archive);
        QStringList extracted;
        for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry())
        {
            Zip::stZipEntry entry;
            if (!reader.GetCurrentEntry(entry))
                VK_THROW_EXCEPTION_MSG("Can't read the entries of zip file [%ts]", archive);
            // Names that climb out of the folder or are absolute, and links (a later entry
            // could be written through one), are left out.
            if (entry.m_isSymlink || !Zip::IsSafeEntryName(entry.m_name))
                continue;
            const CFilePath target(folder, CFilePath(entry.m_name));
            // The joined target is checked once more against the folder, in addition to the check
            // on the bare entry name; an entry that fails either is passed over without an error.
            if (!Zip::IsPathInsideFolder(target, folder))
                continue;
            if (entry.m_isDirectory)
            {
                // A false from the creation counts as a failure only if the folder is not there
                // afterwards, so extracting over an existing tree works.
                if (!CDirectoryHelper::CreateDirectoryPath(target) && !CDirectoryHelper::CheckIfDirectoryExists(target))
                    VK_THROW_EXCEPTION_MSG("Can't extract [%ts] from zip file [%ts]", entry.m_name, archive);
            }
            else
            {
                // An archive need not hold entries for its folders: for "a/b.txt" alone, "a" is
                // created here from the file's own target. A failure to create it shows up in the
                // extraction that follows.
                CDirectoryHelper::CreateDirectoryPath(target.GetPath());
                if (!reader.ExtractCurrentToFile(target, entry))
                    VK_THROW_EXCEPTION_MSG("Can't extract [%ts] from zip file [%ts]", entry.m_name, archive);
            }
            // Folder entries are listed as well as files.
            extracted << target.GetAsQString();
        }
        return extracted;
    });
}

QString CFileToolsPrototype::ConvertPathToUniversalFormat(QString strPath)
{
    return VK_SCRIPT_SLOT(QString(), { return ToScript(PathFromScript(strPath).GetPathInUniversalFormat()); });
}

QString CFileToolsPrototype::GetNormalizedPath(QString strPath)
{
    return VK_SCRIPT_SLOT(QString(), { return PathFromScript(strPath).GetNormalizedPath().GetAsQString(); });
}

bool CFileToolsPrototype::CompareFiles(QString strFile1, QString strFile2)
{
    return VK_SCRIPT_SLOT(false,
                          { return CFileHelper::CompareFiles(PathFromScript(strFile1), PathFromScript(strFile2)); });
}

bool CFileToolsPrototype::ExistsFile(QString strFile)
{
    return VK_SCRIPT_SLOT(false, { return CFileHelper::CheckIfFileExists(PathFromScript(strFile)); });
}

bool CFileToolsPrototype::ExistsDirectory(QString strFile)
{
    return VK_SCRIPT_SLOT(false, { return CDirectoryHelper::CheckIfDirectoryExists(PathFromScript(strFile)); });
}
} // namespace QtScript
} // namespace Velkor
