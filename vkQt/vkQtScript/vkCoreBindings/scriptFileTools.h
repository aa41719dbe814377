#pragma once

// The global "FileTools": copying, deleting, appending, reading and comparing files, path arithmetic and
// the extraction of zip archives. Paths are taken as given.

#include <QObject>
#include <QScriptable>
#include <QStringList>
#include <QVariantMap>

class QScriptEngine;

namespace Velkor
{
namespace QtScript
{
class CFileToolsPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);

public slots:
    void CopyFile(QString strInputFileName, QString strOutputFileName);
    void DeleteFile(QString strFileName);
    void AppendFile(QString strInputFileName, QString strAppendToFileName);
    void AppendString(QString strContent, QString strAppendToFileName);
    void ReplaceFileContent(QString strInputFileName, QString strOutputFileName);
    // The file's text, read as UTF-8 (a byte that is no UTF-8 becomes U+FFFD); a file that can't
    // be read fails the call.
    QString ReadTextFile(QString strFileName);
    // For a script that goes on without a file it can't read: { text, failure }, the failure's
    // message (empty when the file was read) instead of a script error, which would end the run.
    QVariantMap TryReadTextFile(QString strFileName);
    // Any number of arguments, joined with single slashes; empty ones are skipped.
    QString CreateFilePath();
    bool IsAbsolutePath(QString strFileName);
    QString GetFileExtension(QString strFileName);
    QString GetPathFromFullFileName(QString strFileName);
    QString GetFileNameFromFullFileName(QString strFileName, bool bWithExtension = true);
    QString GetRelativePathDirToFile(QString strStartDirectory, QString strToFile);
    QString GetRelativePathDirToDir(QString strStartDirectory, QString strToDirectory,
                                    bool bReturnDotInsteadEmpty = false);
    QString ConcatPaths(QString strPath1, QString strPath2);
    // The written targets in archive order; entries that would land outside the folder (".."
    // steps, absolute names) and symbolic links are neither written nor listed.
    QStringList ExtractZipFile(QString strZipFile, QString strExtractDirectory);
    QString ConvertPathToUniversalFormat(QString strPath);
    QString GetNormalizedPath(QString strPath);
    bool CompareFiles(QString strFile1, QString strFile2);
    bool ExistsFile(QString strFile);
    bool ExistsDirectory(QString strFile);
};
} // namespace QtScript
} // namespace Velkor
