#pragma once

#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace Velkor
{

// Static helpers for folders.
class CDirectoryHelper
{
public:
    CDirectoryHelper() = delete;

    static bool IsDirectory(CFilePath path);
    static bool CheckIfDirectoryExists(CFilePath path);
    static bool CreateDirectoryPath(CFilePath path);
    static bool RemoveDirectory(CFilePath path);
    static bool CopyDirectory(CFilePath source, CFilePath target, bool overwrite, bool copyWhenSizeDiffers);
    static bool RenameDirectory(CFilePath source, CFilePath target);
    static bool CreateSymlink(CFilePath link, CFilePath target, bool folderLink);
    static bool CopyFiles(CFilePath source, CFilePath target);
    static bool DeleteFiles(CFilePath folder);
    static CFilePath GetTempPath();
    static CFilePath GetCurrentPath();
    static CFilePath GetInitialPath();
    // A name for a new folder below parent that does not exist yet (not created).
    static CFilePath GetUniqueDirectory(CFilePath parent, XString prefix);
    // A new folder (mode 0700) with an unpredictable name below parent, created
    // exclusively: an existing folder is never taken over.
    static CFilePath CreateUniqueDirectory(CFilePath parent, XString prefix);
};

} // namespace Velkor
