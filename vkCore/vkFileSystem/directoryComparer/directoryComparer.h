#pragma once

#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <list>
#include <set>

namespace Velkor
{

// Compares two folder trees by the relative paths and kinds of their entries (not contents)
// and sorts every entry of either side into a result list by its kind.
class CDirectoryComparer
{
public:
    struct stFoundFile
    {
        CFilePath fullPath;
        CFilePath relativePath;
        bool isFolder = false;

        bool operator<(const stFoundFile& other) const { return fullPath < other.fullPath; }
    };
    typedef std::set<stFoundFile> TFoundFiles;

    struct stFileStatus
    {
        CFilePath pathSource;      // empty: only in the destination
        CFilePath pathDestination; // empty: only in the source
        int nStatus = 0;           // 0 source only, 1 both alike, 2 destination only, 3 kinds differ
        int nKind = 0;             // 0 not a folder, 1 folder, 2 the kinds differ
    };
    typedef std::list<stFileStatus> TFileStatuses;

    CDirectoryComparer() = default;

    // Both must be folders; appends the results to the lists.
    bool CompareDirectories(CFilePath source, CFilePath destination);
    // One level, then depth first into folders; an empty folder stands for a missing side.
    bool InternalCompareDirectories(CFilePath sourceFolder, CFilePath destinationFolder, CFilePath sourceRoot,
                                    CFilePath destinationRoot);
    // Lists one folder into the set; false for an empty folder path.
    bool GetDirectoryContent(CFilePath folder, CFilePath root, TFoundFiles& files);
    bool CompareSetOfFiles(const TFoundFiles& sourceFiles, const TFoundFiles& destinationFiles, TFileStatuses& list);

    TFileStatuses m_listFileStatuses;
    TFileStatuses m_listDirectoryStatuses;
    TFileStatuses m_listKindMismatches;
};

} // namespace Velkor
