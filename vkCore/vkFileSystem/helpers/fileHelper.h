#pragma once

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace Velkor
{

class CTime;

// Static helpers for single files. Files are written to a temporary file in
// the same folder and renamed over the target, so a failed write never loses
// the old content.
class CFileHelper
{
public:
    enum TenmFileSystemElementType
    {
        enmRegularFile = 0,
        enmDirectory = 1,
        enmNotExists = 3,
        enmOther = 4
    };

    // Whether a path reads as a file, and if not, why.
    enum TenmReadability
    {
        enmReadable = 0,
        enmMissing,        // nothing of that name
        enmUnderNonFolder, // an element before the last is no folder
        enmDanglingLink,   // a link to nothing
        enmFolder,
        enmNotRegularFile, // a device, pipe, socket...
        enmUnresolvable,   // the system can't resolve the path (no search permission, a loop of links...)
        enmNotOpenable     // a regular file that does not open for reading
    };
    struct stReadability
    {
        TenmReadability kind;
        int error; // the system's error number behind the kind, 0 for none
    };

    CFileHelper() = delete;

    // Tests and facts
    static bool CheckIfFileExists(CFilePath path);
    static bool CheckIfPathExists(CFilePath path);
    static bool CheckIfFileIsSymlink(CFilePath path);
    static int GetFileSystemElementType(CFilePath path);
    // Resolves links; opens a regular file to test that it reads.
    static stReadability GetReadability(CFilePath path);
    static unsigned long GetFileSize(CFilePath path);
    static bool CompareFiles(CFilePath path1, CFilePath path2);
    static CTime GetLastModifiedTime(CFilePath path);
    static void SetLastModifiedTime(CFilePath path, const CTime& time);

    // Copying and moving: true, or a raised failure; the target is replaced
    // only once the new content is complete.
    static bool CopyFile(CFilePath source, CFilePath target);
    static bool MoveFile(CFilePath source, CFilePath target);
    static bool RenameFile(CFilePath source, CFilePath target);
    static bool AppendFile(CFilePath source, CFilePath target);
    static void ReplaceFileContent(CFilePath source, CFilePath destination);
    static bool DeleteFile(CFilePath path, bool raiseOnError);

    // Creation
    static bool CreateEmptyFile(CFilePath path);
    static bool CreateNullFile(CFilePath path, unsigned long size);
    static bool CreateSymlink(CFilePath link, CFilePath target);
    // Flags per class of user: 1 read, 2 write, 4 execute.
    static void SetFilePermissions(CFilePath path, int owner, int group, int others);
    // False when the content could not be written completely.
    static bool SaveBufferToFile(CFilePath path, const char* buffer, unsigned long length);

    // Names
    static CFilePath CreateFileName(CFilePath folder, XString name, XString extension);
    static CFilePath GetUniqueFileOrdered(CFilePath folder, XString name, XString extension);
    static CFilePath GetUniqueFile(CFilePath folder, XString name, XString extension);
    // Create the file exclusively (never an existing one).
    static CFilePath CreateUniqueFileOrdered(CFilePath folder, XString name, XString extension);
    static CFilePath CreateUniqueFile(CFilePath folder, XString name, XString extension);
    // A new file (mode 0600) with an unpredictable name in the system temporary folder.
    static CFilePath CreateUniqueTemporaryFile(XString prefix, XString extension);
    static XString GenerateTimeStamp();

    // Raises "Error loading KIND file [path], file not found" where the path names no file, and
    // "Can't read KIND file [path]: <reason>" where the file can't be opened for reading.
    static void RequireReadableFile(CFilePath path, const char* kind);

    // Text loading and saving
    static XString LoadStringFromFileA(CFilePath path, unsigned long length = (unsigned long)-1);
    static XString LoadStringFromFileA2W(CFilePath path, const char* codePage,
                                         unsigned long length = (unsigned long)-1);
    static XString LoadStringFromFileUTF8(CFilePath path, unsigned long length = (unsigned long)-1);
    static XString LoadStringFromFileANSI(CFilePath path, unsigned long length = (unsigned long)-1);
    static XString LoadStringFromFileA2W(XAbstractFile file, const char* codePage,
                                         unsigned long length = (unsigned long)-1);
    static XString LoadStringFromFileUTF8(XAbstractFile file, unsigned long length = (unsigned long)-1);
    static XString LoadStringFromFileANSI(XAbstractFile file, unsigned long length = (unsigned long)-1);
    static XString LoadStringFromFileUnicode(CFilePath path);
    static bool SaveStringToFileA(CFilePath path, const XString& text);
    static bool SaveStringToFileANSI(CFilePath path, const XString& text);
    static bool SaveStringToFileUTF8(CFilePath path, const XString& text);
    static bool SaveStringToFileUnicode(CFilePath path, const XString& text, bool writeByteOrderMark);
    static bool AppendStringToFile(CFilePath path, const XString& text);

    // Search paths
    static std::listEx<CFilePath> ParseEnvironemntSearchPaths(const XString& text);
    static CFilePath FindRelativeFileNameInSearchPaths(CFilePath name, const std::listEx<CFilePath>& paths);
};

} // namespace Velkor
