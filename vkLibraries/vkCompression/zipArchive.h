#pragma once

// A small layer over minizip (zlib contrib) for reading and writing zip
// archives: entries with folders, files and symbolic links (Unix attributes).

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>

namespace Velkor
{
namespace Zip
{

struct stZipEntry
{
    XString m_name;      // the path inside the archive, as stored
    uint64_t m_size = 0; // uncompressed size
    uint64_t m_compressedSize = 0;
    bool m_isDirectory = false; // name ends with "/" or the DOS folder bit 0x10
    bool m_isSymlink = false;   // Unix file type 0xA in the upper attribute bits
    unsigned m_unixMode = 0;    // permission bits when the entry carries Unix attributes
    std::time_t m_modified = 0; // local time of the entry's DOS stamp
};

// An entry as it is stored: its compressed bytes and what is needed to write it again unchanged.
struct stZipRawEntry
{
    XString m_name;
    XString m_extraField; // the central directory's extra field, without its zip64 block
    XString m_comment;
    XString m_data; // the bytes as stored (compressed, and enciphered when the entry is)
    unsigned long m_versionMadeBy = 0;
    unsigned long m_flag = 0;
    int m_method = 0;
    unsigned long m_dosDate = 0;
    unsigned long m_internalAttributes = 0;
    unsigned long m_externalAttributes = 0;
    unsigned long m_crc = 0;
    uint64_t m_size = 0;
};

// An entry's place in the central directory: its record's offset there and its number.
struct stZipPosition
{
    uint64_t m_offset = 0;
    uint64_t m_number = 0;
};

// True when the entry name stays below the extraction folder: relative, and no
// ".." element climbs above its start (elements split at "/" and "\").
bool IsSafeEntryName(const XString& name);

// True when path, taken by its elements ("." and ".." resolved lexically), lies
// inside folder or is folder itself.
bool IsPathInsideFolder(const CFilePath& path, const CFilePath& folder);

// The target of the entry below folder; raises "Zip entry [%s] lies outside the extraction
// folder" for a name that is absolute, climbs out of the folder or names no file.
CFilePath GetEntryTarget(const CFilePath& folder, const XString& name);

class CZipReader
{
public:
    CZipReader();
    ~CZipReader();
    VK_NO_COPY(CZipReader);

    bool Open(CFilePath archive);
    void Close();
    bool IsOpen() const;

    // Entry cursor in archive order.
    bool GoToFirstEntry();
    bool GoToNextEntry();
    bool GetCurrentEntry(stZipEntry& entry);
    bool GetCurrentPosition(stZipPosition& position);
    bool GoToPosition(const stZipPosition& position);
    // The number of entries that the central directory states.
    bool GetEntryCount(uint64_t& count);

    // Writes the current entry's content to target through a temporary file in
    // the same folder (an existing file is replaced); the parent folder must exist.
    bool ExtractCurrentToFile(CFilePath target, const stZipEntry& entry);
    // The current entry's content, refused when it is larger than maxSize.
    // The password is handed to minizip for an encrypted entry only.
    bool ReadCurrent(XString& content, size_t maxSize, const char* password = nullptr);
    // The current entry as it is stored, for a copy into another archive.
    bool ReadCurrentRaw(stZipRawEntry& entry);

private:
    void* m_handle;
};

// Writes a new archive into a temporary file next to the target; Commit renames
// it over the target. An archive not committed is removed.
class CZipWriter
{
public:
    CZipWriter();
    ~CZipWriter();
    VK_NO_COPY(CZipWriter);

    bool Create(CFilePath archive);
    // Starts from a copy of the existing archive; entries are added after its own.
    bool Append(CFilePath archive);
    bool AddFile(const XString& name, CFilePath source);
    bool AddBuffer(const XString& name, const XString& content, unsigned unixMode = 0644);
    bool AddDirectory(const XString& name);
    bool AddSymlink(const XString& name, const XString& linkText);
    // Writes an entry read with CZipReader::ReadCurrentRaw without recompressing it.
    bool AddRawEntry(const stZipRawEntry& entry);
    bool Commit();
    void Discard();

private:
    bool Start(CFilePath archive, bool copyArchive);
    bool AddEntry(const XString& name, unsigned unixType, unsigned unixMode, std::time_t modified, bool directory,
                  const std::function<bool(void*)>& writeContent);

    void* m_handle;
    CFilePath m_target;
    CFilePath m_temporary;
};

} // namespace Zip
} // namespace Velkor
