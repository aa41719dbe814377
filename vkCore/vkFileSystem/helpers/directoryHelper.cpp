#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"
#include "vkCore/vkFileSystem/filePath/pathText.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkTime/time/time.h"

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <vector>

namespace fs = boost::filesystem;

namespace Velkor
{

using FsText::Str;

bool CDirectoryHelper::IsDirectory(CFilePath path)
{
    if (path.IsEmpty())
        return false;
    return fs::is_directory(fs::status(path.GetAsBoostPath()));
}

bool CDirectoryHelper::CheckIfDirectoryExists(CFilePath path)
{
    return IsDirectory(path);
}

bool CDirectoryHelper::CreateDirectoryPath(CFilePath path)
{
    if (path.IsEmpty() || IsDirectory(path))
        return true;
    return fs::create_directories(path.GetAsBoostPath());
}

bool CDirectoryHelper::RemoveDirectory(CFilePath path)
{
    if (path.IsEmpty())
        return false;
    return fs::remove_all(path.GetAsBoostPath()) > 0;
}

bool CDirectoryHelper::CopyDirectory(CFilePath source, CFilePath target, bool overwrite, bool copyWhenSizeDiffers)
{
    if (!IsDirectory(source))
        VK_THROW_EXCEPTION_MSG("Source directory [%ts] doesn't exist", source);
    const CFilePath parent = target.GetPath();
    if (!parent.IsEmpty() && !IsDirectory(parent))
        VK_THROW_EXCEPTION_MSG("Destination directory [%ts] doesn't exist", parent);
    if (!IsDirectory(target))
        fs::create_directory(target.GetAsBoostPath());

    for (fs::directory_iterator it(source.GetAsBoostPath()), end; it != end; ++it)
    {
        const fs::path entry = it->path();
        const CFilePath entryPath(entry);
        const CFilePath place(target, entryPath.GetFilename());
        const fs::file_status linkStatus = fs::symlink_status(entry);
        if (fs::is_symlink(linkStatus))
        {
            const fs::path content = fs::read_symlink(entry);
            const bool exists = CFileHelper::CheckIfPathExists(place) || CFileHelper::CheckIfFileIsSymlink(place);
            if (exists && !overwrite)
                continue;
            if (exists)
                fs::remove(place.GetAsBoostPath());
            boost::system::error_code ec;
            if (fs::is_directory(entry, ec))
                fs::create_directory_symlink(content, place.GetAsBoostPath());
            else
                fs::create_symlink(content, place.GetAsBoostPath());
        }
        else if (fs::is_directory(fs::status(entry)))
        {
            CopyDirectory(entryPath, place, overwrite, copyWhenSizeDiffers);
        }
        else
        {
            const bool exists = CFileHelper::CheckIfFileExists(place);
            if (!exists || overwrite ||
                (copyWhenSizeDiffers && CFileHelper::GetFileSize(entryPath) != CFileHelper::GetFileSize(place)))
                CFileHelper::CopyFile(entryPath, place);
        }
    }
    return true;
}

bool CDirectoryHelper::RenameDirectory(CFilePath source, CFilePath target)
{
    if (!IsDirectory(source))
        VK_THROW_EXCEPTION_MSG("Source directory [%ts] doesn't exist", source);
    if (IsDirectory(target))
        VK_THROW_EXCEPTION_MSG("Destination directory [%ts] already exist", target);
    fs::rename(source.GetAsBoostPath(), target.GetAsBoostPath());
    return true;
}

bool CDirectoryHelper::CreateSymlink(CFilePath link, CFilePath target, bool folderLink)
{
    if (IsDirectory(link))
        VK_THROW_EXCEPTION_MSG("Source directory [%ts] already exist", link);
    if (folderLink)
        fs::create_directory_symlink(target.GetAsBoostPath(), link.GetAsBoostPath());
    else
        fs::create_hard_link(target.GetAsBoostPath(), link.GetAsBoostPath());
    return true;
}

namespace
{

void ListFilesOfFolder(CFileEnumerator& enumerator, const CFilePath& folder)
{
    enumerator.SetRuleFileMask(XString("*.*"), true);
    enumerator.m_nMaxDepth = 0;
    enumerator.Enumerate(folder, true);
}

} // namespace

bool CDirectoryHelper::CopyFiles(CFilePath source, CFilePath target)
{
    CFileEnumerator enumerator;
    ListFilesOfFolder(enumerator, source);
    for (const CFilePath& file : enumerator.m_storageLists.m_listFiles)
        CFileHelper::CopyFile(file, CFilePath(target, file.GetFilename()));
    return true;
}

bool CDirectoryHelper::DeleteFiles(CFilePath folder)
{
    CFileEnumerator enumerator;
    ListFilesOfFolder(enumerator, folder);
    for (const CFilePath& file : enumerator.m_storageLists.m_listFiles)
        CFileHelper::DeleteFile(file, true);
    return true;
}

CFilePath CDirectoryHelper::GetTempPath()
{
    return CFilePath(fs::temp_directory_path()).GetLongPath();
}

CFilePath CDirectoryHelper::GetCurrentPath()
{
    return CFilePath(fs::current_path());
}

CFilePath CDirectoryHelper::GetInitialPath()
{
    // The working folder at the first call, kept for the process's life.
    static const CFilePath initial(fs::initial_path());
    return initial;
}

CFilePath CDirectoryHelper::GetUniqueDirectory(CFilePath parent, XString prefix)
{
    for (;;)
    {
        const XString stamp = CTime::GetNow().ToString("%Y%m%d-%H%M%S%F");
        XString name;
        if (prefix.IsNull())
            name.Format("%ts", stamp);
        else
            name.Format("%ts-%ts", prefix, stamp);
        const CFilePath candidate(parent, CFilePath(name));
        if (!IsDirectory(candidate))
            return CFilePath(candidate.GetAsString());
    }
}

CFilePath CDirectoryHelper::CreateUniqueDirectory(CFilePath parent, XString prefix)
{
    CreateDirectoryPath(parent);
    const XString name = prefix.IsNullOrEmpty() ? XString("tmp") : prefix;
    const std::string pattern = Str(CFilePath(parent, CFilePath(name)).GetAsString()) + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (!::mkdtemp(buffer.data()))
        VK_THROW_EXCEPTION_MSG("Can't create new directory [%ts].", CFilePath(pattern.c_str()));
    return CFilePath(buffer.data());
}

} // namespace Velkor
