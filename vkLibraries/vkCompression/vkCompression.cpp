/*
 * Compresses strings with snappy and moves files in and out of zip archives through
 * Zip::CZipReader and Zip::CZipWriter. Both extractors step the reader from entry to entry and
 * turn each name into a path through Zip::GetEntryTarget, which throws for a name that leaves the
 * folder. They differ when an entry can't be written: one notes it and goes on, the other throws.
 * The throwing one also holds symbolic links back until the files are in place. Packing a folder
 * collects its paths first and then runs the same code as packing a given list.
 */
#include "vkLibraries/vkCompression/vkCompression.h"

#include "vkLibraries/vkCompression/zipArchive.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"

#include <snappy.h>

#include <map>
#include <string>
#include <utility>

namespace Velkor
{

namespace
{
// Longest link text read from an archive.
const size_t kMaxLinkText = 4096;

// A ".." after a named element may climb out of a folder reached through
// another link, which the elements alone cannot tell.
bool HasParentElementAfterName(const XString& linkText)
{
    // Leading ".." elements are accepted: "../../lib" gives false, while "lib/../x" gives true,
    // because "lib" has set the flag before ".." comes. A "." doesn't count as a name.
    bool named = false;
    for (const XString& element : String::CStringNameHelper::SplitWordUnderline(linkText, '/'))
    {
        if (element == "..")
        {
            if (named)
                return true;
        }
        else if (element != ".")
            named = true;
    }
    return false;
}
} // namespace

XString CCompressionHelper::CompressViaSnappy(const XString& data)
{
    XString result;
    // RawCompress doesn't check the size of its output buffer, so the buffer needs the worst-case
    // length. SetLength then cuts the string to the bytes written.
    const size_t maximum = snappy::MaxCompressedLength(data.GetLength());
    char* buffer = result.GetBuffer(maximum);
    size_t written = 0;
    snappy::RawCompress(data.GetString(), data.GetLength(), buffer, &written);
    result.SetLength(written);
    return result;
}

XString CCompressionHelper::DecompressViaSnappy(const XString& data)
{
    size_t length = 0;
    // The whole block is validated before its announced length is allocated.
    if (!snappy::GetUncompressedLength(data.GetString(), data.GetLength(), &length) ||
        !snappy::IsValidCompressedBuffer(data.GetString(), data.GetLength()))
        VK_THROW_EXCEPTION_MSG("Invalid compression string");
    // A valid block can announce length 0, as the one made from an empty string does; it needs no
    // buffer.
    if (length == 0)
        return XString("");
    XString result;
    char* buffer = result.GetBuffer(length);
    if (!snappy::RawUncompress(data.GetString(), data.GetLength(), buffer))
    {
        result.SetLength(0);
        VK_THROW_EXCEPTION_MSG("Invalid compression string");
    }
    result.SetLength(length);
    return result;
}

bool CCompressionHelper::ExtractZipArchive(vkPath archive, vkPath folder, TlistPaths* extracted, TlistPaths* failed)
{
    Zip::CZipReader reader;
    if (!reader.Open(archive))
        VK_THROW_EXCEPTION_MSG("Can't open zip file [%ts]", archive);

    bool allExtracted = true;
    for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry())
    {
        Zip::stZipEntry entry;
        if (!reader.GetCurrentEntry(entry))
        {
            // Without a readable entry there is no name to put in failed, so only the result tells
            // of it, and the walk ends.
            allExtracted = false;
            break;
        }
        const vkPath target = Zip::GetEntryTarget(folder, entry.m_name);
        bool written;
        if (entry.m_isDirectory)
            written = CDirectoryHelper::CreateDirectoryPath(target) || CDirectoryHelper::CheckIfDirectoryExists(target);
        else
        {
            // An archive may hold "a/b.txt" without an entry for "a/", and the temporary file is
            // made in the parent folder, which must exist by then.
            const vkPath parent = target.GetPath();
            if (!CDirectoryHelper::CheckIfDirectoryExists(parent))
                CDirectoryHelper::CreateDirectoryPath(parent);
            written = reader.ExtractCurrentToFile(target, entry);
        }
        if (written)
        {
            if (extracted)
                extracted->push_back(target);
        }
        else
        {
            allExtracted = false;
            // This list gets the name as the archive spells it, while extracted gets the joined
            // path.
            if (failed)
                failed->push_back(vkPath(entry.m_name));
        }
    }
    reader.Close();
    return allExtracted;
}

bool CCompressionHelper::ExtractZipArchiveEx(vkPath archive, vkPath folder, TlistPaths* extracted)
{
    Zip::CZipReader reader;
    if (!reader.Open(archive))
        VK_THROW_EXCEPTION_MSG("Can't initialize zip file [%s]", archive);

    // Link location -> (link text, resolved target)
    std::map<vkPath, std::pair<vkPath, vkPath>> links;

    for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry())
    {
        Zip::stZipEntry entry;
        if (!reader.GetCurrentEntry(entry))
            VK_THROW_EXCEPTION_MSG("Can't read zip file stat [%s]", archive);
        const vkPath target = Zip::GetEntryTarget(folder, entry.m_name);

        if (entry.m_isDirectory)
        {
            CDirectoryHelper::CreateDirectoryPath(target);
        }
        else if (entry.m_isSymlink)
        {
            XString linkText;
            // The text of a link is stored as the content of its entry. Text longer than
            // kMaxLinkText makes ReadCurrent return false and so ends here too.
            if (!reader.ReadCurrent(linkText, kMaxLinkText) || linkText.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Can't read symlink content from zip [%s]", archive);
            const vkPath link(linkText);
            // A relative link counts from the folder that holds it. For folder /out and entry a/l,
            // the text "../b" resolves to /out/b and is accepted; "../../b" resolves to /b and is
            // refused.
            const vkPath resolved = link.IsAbsolutePath() ? link : vkPath(target.GetPath(), link);
            if (!Zip::IsPathInsideFolder(resolved, folder) || HasParentElementAfterName(linkText))
                VK_THROW_EXCEPTION_MSG("Symbolic link [%s] in zip points outside the extraction folder", entry.m_name);
            links[target] = std::make_pair(link, resolved);
        }
        else
        {
            if (!reader.ExtractCurrentToFile(target, entry))
                VK_THROW_EXCEPTION_MSG("Can't extract file content from zip [%s]", archive);
            if (extracted)
                extracted->push_back(target);
        }
    }

    // Links last, so that their targets exist; a link to a link waits for it.
    auto it = links.begin();
    // Creating a link restarts the walk, since an earlier link may have waited for it. With a -> b
    // and b -> file, a is skipped while b is absent, b is created, and the next walk creates a. A
    // restart always follows an erase, so the loop ends; links whose target never appears are not
    // created.
    while (it != links.end())
    {
        // Both references point into the map node, so the node may be erased only after the link
        // is created.
        const vkPath& location = it->first;
        const vkPath& linkText = it->second.first;
        const int type = CFileHelper::GetFileSystemElementType(it->second.second);
        if (type == CFileHelper::enmNotExists)
        {
            ++it;
            continue;
        }
        if (type == CFileHelper::enmRegularFile)
            CFileHelper::CreateSymlink(location, linkText);
        else if (type == CFileHelper::enmDirectory)
            CDirectoryHelper::CreateSymlink(location, linkText, true);
        links.erase(it);
        it = links.begin();
    }
    reader.Close();
    return true;
}

bool CCompressionHelper::CompressFilesToZipArchive(vkPath archive, TlistPaths& files, vkPath baseFolder)
{
    const vkPath parent = archive.GetPath();
    if (!parent.IsEmpty() && !CDirectoryHelper::CheckIfDirectoryExists(parent))
        CDirectoryHelper::CreateDirectoryPath(parent);

    // The old archive is replaced only once the new one is complete.
    Zip::CZipWriter writer;
    if (!writer.Create(archive))
        return false;
    for (const vkPath& file : files)
    {
        const vkPath name = baseFolder.IsEmpty() ? file : baseFolder.GetRelativePathDirectoryToFile(file);
        const bool added = writer.AddFile(name.GetPathInUniversalFormat(), file);
        // Leaving without Commit lets the destructor of writer delete the temporary file, so an
        // existing archive stays as it was.
        if (!VK_CHECK(added, "ZipAdd"))
            return false;
    }
    return writer.Commit();
}

bool CCompressionHelper::CompressDirectoryToZipArchive(vkPath archive, vkPath folder)
{
    CFileEnumerator enumerator;
    enumerator.SetRuleFileMask("*", true);
    enumerator.Enumerate(folder, true);
    // The list is complete before the writer makes its temporary file, so that file can't get into
    // it even when archive lies inside folder.
    TlistPaths files = enumerator.m_storageLists.m_listFiles;
    return CompressFilesToZipArchive(archive, files, folder);
}

} // namespace Velkor
