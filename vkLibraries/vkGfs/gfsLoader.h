#pragma once

// The reader of a packed file store: the header check, the entry table, look-ups
// and filtered lists of "gfs://" paths. A store file is memory-mapped while it
// is loaded; every read of it is bounded by the file's length and the decoded
// table's length.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkGfs/gfsFormat.h"
#include "vkLibraries/vkGfs/gfsTransformation.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/Utils/containersEx.h"
#include "vkCore/vkTime/time/time.h"

#include <map>

namespace Velkor
{

class CGfsLoader
{
public:
    enum TenmMode
    {
        enmModeNone = 0,
        enmModeStore = 1,
        enmModeDescriptor = 2
    };

    explicit CGfsLoader(const IGfsEncoderDecoder& transformation);
    VK_NO_COPY(CGfsLoader);

    // Loads a store file: a missing file and a bad header raise; a descriptor
    // table that cannot be decoded or does not fit gives false and adds nothing.
    bool LoadFromGfs(CFilePath storeFile);
    // The same over bytes in memory (the store's container path stays as it was).
    bool LoadFromGfsData(const char* data, size_t size);
    // Serves the files an XML build descriptor names straight from the disk.
    bool LoadFromDescriptor(CFilePath descriptor);

    bool ExistsFile(CFilePath path);
    bool GetGfsFileInfo(CFilePath path, size_t& plainSize, size_t& storedSize, size_t& offset, CFilePath& container);
    std::listEx<CFilePath> GetFilteredListOfFiles(XString mask);
    XString GetInnerFileList();
    CTime GetCreatedAt();
    uint32_t GetGfsVersion();
    bool IsEmpty() const;
    CFilePath GetFullHddPath(CFilePath path);

    static XString GetTrimmedGfsPath(CFilePath path);
    static bool IsGfsFileName(CFilePath path);

    const IGfsEncoderDecoder& GetTransformation() const { return m_transformation; }
    int GetMode() const { return m_mode; }
    // The GFS file a store-mode loader read (empty for one loaded from memory), or the root folder
    // of a descriptor-mode loader.
    const CFilePath& GetContainerPath() const { return m_containerPath; }
    const gfsHeader& GetHeader() const { return m_header; }

private:
    void CheckHeader(const char* data, size_t size);
    bool ReadDescriptorTable(const char* data, size_t size);

    gfsHeader m_header;
    std::map<XString, gfsFileInfo> m_files;
    const IGfsEncoderDecoder& m_transformation;
    CFilePath m_containerPath;
    int m_mode;
};

} // namespace Velkor
