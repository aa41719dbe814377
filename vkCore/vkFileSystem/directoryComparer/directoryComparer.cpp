/*
 * Compares two folder trees level by level and sorts the outcome into the three result lists. Each
 * level is read into two sorted sets, which are merged into one list of statuses. Files and kind
 * mismatches are stored at once, while folders are stored and then entered. The full paths for the
 * next level are rebuilt from the roots and the relative paths in the statuses. A side that lacks
 * a folder is passed on as an empty path, so all entries below it come out as one-sided.
 */
#include "vkCore/vkFileSystem/directoryComparer/directoryComparer.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <boost/filesystem.hpp>

namespace fs = boost::filesystem;

namespace Velkor
{

namespace
{
// A file found on one side only: status 0 with its source path, or 2 with its destination path.
CDirectoryComparer::stFileStatus OneSided(const CDirectoryComparer::stFoundFile& file, bool inSource)
{
    // The path of the other side stays empty, which is how a one-sided entry is recognised besides
    // its status.
    CDirectoryComparer::stFileStatus status;
    (inSource ? status.pathSource : status.pathDestination) = file.relativePath;
    status.nStatus = inSource ? 0 : 2;
    status.nKind = file.isFolder ? 1 : 0;
    return status;
}

CDirectoryComparer::stFileStatus SourceOnly(const CDirectoryComparer::stFoundFile& file)
{
    return OneSided(file, true);
}

CDirectoryComparer::stFileStatus DestinationOnly(const CDirectoryComparer::stFoundFile& file)
{
    return OneSided(file, false);
}
} // namespace

bool CDirectoryComparer::CompareDirectories(CFilePath source, CFilePath destination)
{
    // Existence is checked only here, at the top. Deeper levels pass empty paths for a missing
    // side on purpose and would fail this check.
    if (!CDirectoryHelper::CheckIfDirectoryExists(source))
        VK_THROW_EXCEPTION_MSG("Source Directory %ts for enumeration doesn't exists.", source);
    if (!CDirectoryHelper::CheckIfDirectoryExists(destination))
        VK_THROW_EXCEPTION_MSG("Destination Directory %ts for enumeration doesn't exists.", destination);
    return InternalCompareDirectories(source, destination, source, destination);
}

bool CDirectoryComparer::InternalCompareDirectories(CFilePath sourceFolder, CFilePath destinationFolder,
                                                    CFilePath sourceRoot, CFilePath destinationRoot)
{
    TFoundFiles sourceFiles;
    TFoundFiles destinationFiles;
    GetDirectoryContent(sourceFolder, sourceRoot, sourceFiles);
    GetDirectoryContent(destinationFolder, destinationRoot, destinationFiles);

    TFileStatuses merged;
    CompareSetOfFiles(sourceFiles, destinationFiles, merged);
    for (const stFileStatus& status : merged)
    {
        // An entry whose kinds differ is not entered, even if one side is a folder, so the
        // contents of that folder are not listed.
        if (status.nKind == 2)
        {
            m_listKindMismatches.push_back(status);
        }
        else if (status.nKind == 0)
        {
            m_listFileStatuses.push_back(status);
        }
        else
        {
            m_listDirectoryStatuses.push_back(status);
            // If the source has a/b.txt and the destination has no a, then a gets status 0 and is
            // entered with an empty destination, so a/b.txt gets status 0 as well.
            if (status.nStatus == 0)
                InternalCompareDirectories(CFilePath(sourceRoot, status.pathSource), CFilePath(), sourceRoot,
                                           CFilePath());
            else if (status.nStatus == 2)
                InternalCompareDirectories(CFilePath(), CFilePath(destinationRoot, status.pathDestination), CFilePath(),
                                           destinationRoot);
            else
                InternalCompareDirectories(CFilePath(sourceRoot, status.pathSource),
                                           CFilePath(destinationRoot, status.pathDestination), sourceRoot,
                                           destinationRoot);
        }
    }
    return true;
}

bool CDirectoryComparer::GetDirectoryContent(CFilePath folder, CFilePath root, TFoundFiles& files)
{
    // Leaves the set empty. The recursion ignores the result and depends on this to treat a
    // missing side as having no entries.
    if (folder.IsEmpty())
        return false;
    for (fs::directory_iterator it(folder.GetAsBoostPath()), end; it != end; ++it)
    {
        stFoundFile file;
        file.fullPath = CFilePath(it->path());
        // Taken from the root and not from the folder being read, so nested entries keep their
        // parent folders, as in a/b.txt, and both trees can be compared.
        file.relativePath = root.GetRelativePathDirectoryToFile(file.fullPath);
        // fs::status follows symbolic links, so a link to a folder counts as a folder here.
        file.isFolder = fs::is_directory(fs::status(it->path()));
        files.insert(file);
    }
    return true;
}

bool CDirectoryComparer::CompareSetOfFiles(const TFoundFiles& sourceFiles, const TFoundFiles& destinationFiles,
                                           TFileStatuses& list)
{
    // Walks both sets in step, which needs both to run in ascending order of relative path. With a
    // and b in the source and b and c in the destination, a gets status 0, b gets 1 and c gets 2.
    auto source = sourceFiles.begin();
    auto destination = destinationFiles.begin();
    while (source != sourceFiles.end() && destination != destinationFiles.end())
    {
        if (source->relativePath == destination->relativePath)
        {
            stFileStatus status;
            status.pathSource = source->relativePath;
            status.pathDestination = destination->relativePath;
            // Entries with equal paths agree only if the folder flag, the element type and the
            // symlink state all match. A file x against a folder x gives status 3 and kind 2.
            const bool agree = source->isFolder == destination->isFolder &&
                               CFileHelper::GetFileSystemElementType(source->fullPath) ==
                                   CFileHelper::GetFileSystemElementType(destination->fullPath) &&
                               CFileHelper::CheckIfFileIsSymlink(source->fullPath) ==
                                   CFileHelper::CheckIfFileIsSymlink(destination->fullPath);
            status.nStatus = agree ? 1 : 3;
            status.nKind = agree ? (source->isFolder ? 1 : 0) : 2;
            list.push_back(status);
            ++source;
            ++destination;
        }
        else if (source->relativePath < destination->relativePath)
        {
            list.push_back(SourceOnly(*source));
            ++source;
        }
        else
        {
            list.push_back(DestinationOnly(*destination));
            ++destination;
        }
    }
    // One side is used up by now, so at most one of these two loops adds entries.
    for (; source != sourceFiles.end(); ++source)
        list.push_back(SourceOnly(*source));
    for (; destination != destinationFiles.end(); ++destination)
        list.push_back(DestinationOnly(*destination));
    return true;
}

} // namespace Velkor
