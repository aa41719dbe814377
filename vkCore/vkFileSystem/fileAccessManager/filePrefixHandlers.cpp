/*
 * Implements the handlers that turn prefixed paths into files on disk. The basic handler strips
 * the prefix and then opens the file or enumerates its folder; the default-folder handler first
 * resolves the path with GetComputedFullPath and passes the result to the basic one.
 */
#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"
#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"
#include "vkCore/vkFileSystem/filePath/pathText.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{

namespace
{

XString DropPrefixMark(const XString& prefix)
{
    if (prefix.IsNull())
        return prefix;
    std::string text = FsText::Str(prefix);
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "://") == 0)
        text.erase(text.size() - 3);
    return FsText::X(text);
}

} // namespace

IFilePrefixHandler::IFilePrefixHandler(XString prefix) : m_prefix(DropPrefixMark(prefix)) {}

IFilePrefixHandler::~IFilePrefixHandler() = default;

XString IFilePrefixHandler::GetPrefix()
{
    return m_prefix;
}

CDiskFilePrefixHandler::CDiskFilePrefixHandler(XString prefix) : IFilePrefixHandler(prefix) {}

XAbstractFile CDiskFilePrefixHandler::OpenFileForRead(CFilePath path) const
{
    const CFilePath local = path.GetPathWithoutUriPrefix();
    XAbstractFile file = CDiskFile::CreateDiskFile(local, CAbstractFile::enmRead);
    // A file that didn't open is turned into an empty pointer, so callers need only one test.
    if (!file || !file->IsOpen())
        return XAbstractFile();
    return file;
}

vkListPaths CDiskFilePrefixHandler::EnumerateFiles(CFilePath path, int flags) const
{
    const CFilePath local = path.GetPathWithoutUriPrefix();
    CFilePath folder = local.GetPath();
    if (folder.IsEmpty())
        folder = CFilePath(".");
    CFileEnumeratorStorageContainer<vkListPaths> storage;
    CFileEnumeratorBase enumerator(storage);
    enumerator.SetRuleFileMask(local.GetFilename().GetAsString(), true);
    // Depth 0 stays in the folder itself; all ones means no limit.
    enumerator.m_nMaxDepth = (flags & 1) ? uint64_t(-1) : 0;
    enumerator.Enumerate(folder, true);
    return storage.m_listFiles;
}

CDiskFileDefaultPathPrefixHandler::CDiskFileDefaultPathPrefixHandler(XString prefix, CFilePath defaultFolder)
    : CDiskFilePrefixHandler(prefix), m_defaultFolder(defaultFolder)
{
}

CFilePath CDiskFileDefaultPathPrefixHandler::GetComputedFullPath(CFilePath path) const
{
    if (path.HasUriPrefix())
    {
        // Read before the next line strips it from the path; it is needed for the check and the
        // message.
        const XString prefix = path.GetUriPrefix();
        path = path.GetPathWithoutUriPrefix();
        if (!(prefix == m_prefix))
            VK_THROW_EXCEPTION_MSG("Invalid file prefix. Supported [%s] different than passed [%s]", m_prefix, prefix);
    }
    // The default folder applies to relative paths only; an absolute path is returned as it is,
    // even if it lies outside that folder.
    if (path.IsAbsolutePath())
        return path;
    return CFilePath(m_defaultFolder, path);
}

XAbstractFile CDiskFileDefaultPathPrefixHandler::OpenFileForRead(CFilePath path) const
{
    return CDiskFilePrefixHandler::OpenFileForRead(GetComputedFullPath(path));
}

vkListPaths CDiskFileDefaultPathPrefixHandler::EnumerateFiles(CFilePath path, int flags) const
{
    return CDiskFilePrefixHandler::EnumerateFiles(GetComputedFullPath(path), flags);
}

} // namespace Velkor
