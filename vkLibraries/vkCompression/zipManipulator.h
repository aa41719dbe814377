#pragma once

// Edits one zip archive: lists its entries, extracts one into memory or to a file, adds a file
// or a buffer (replacing an entry of the same name) and removes an entry. Every edit writes
// the new archive next to the old one and renames it over it, so a failed edit leaves the
// archive as it was.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velkor
{
namespace Zip
{
class CZipReader;
}

class CZipManipulator
{
public:
    enum EnmMode
    {
        enmRead = 0,
        enmCreate = 1, // an existing file is replaced by an empty archive
        enmAppend = 2, // a missing archive is created
    };
    enum EnmOutputPathMode
    {
        enmExactPath = 0,     // the given path itself
        enmKeepInnerPath = 1, // the given folder joined with the entry's path
        enmFileNameOnly = 2,  // the given folder joined with the entry's file name
    };
    struct stInnerFile
    {
        vkPath m_path;
        int64_t m_entryPosition = 0; // the record's offset from the start of the central directory
        int64_t m_uncompressedSize = 0;
        int64_t m_entryNumber = 0; // its place in the central directory; identifies it in a rewrite
    };
    struct stInternalFileRef
    {
        const char* m_data = nullptr; // null: the file m_sourcePath
        int64_t m_size = -1;          // -1: the size of the source file
        vkPath m_sourcePath;
    };

    CZipManipulator();
    ~CZipManipulator();
    VK_NO_COPY(CZipManipulator);

    // Raises "Can't open zip file [%s] with error [%d]" when the file cannot be opened or
    // created, "Can't open zip stream with error [%d]" when it is no zip archive.
    void Open(vkPath archive, EnmMode mode, const XString& password);
    void Close();
    bool IsOpen() const { return m_open; }
    // The minizip-ng open flags of a mode: 0x01, 0x0A, 0x07.
    static int GetOpenMode(EnmMode mode);

    // The entries as they were when first asked for: entries added without a rewrite join the
    // index only after a rewrite or a new Open.
    const std::vector<stInnerFile>& GetInnerFiles();
    size_t GetInnerFilesCount();
    const stInnerFile* FindFile(vkPath name);

    // Raise "Can't go to position [%d]" and "can't read zip entry [%d]" (wrong password,
    // damaged data). ExtractFile refuses an entry that would land outside the folder.
    XString ExtractToBuffer(size_t index);
    void ExtractFile(size_t index, vkPath output, EnmOutputPathMode mode);

    // Raise "Can't add [%s] to zip file [%s]" when the entry cannot be written; the
    // archive stays as it was.
    void AddFile(vkPath source, vkPath name);
    void AddBuffer(const XString& data, vkPath name);
    void AddBuffer(const char* data, size_t size, vkPath name);
    void RemoveFile(vkPath name);

    const char* GetZipPassword() const;

private:
    void BuildFileIndexIfNotExists();
    // The reader of the archive; null for an archive without entries.
    Zip::CZipReader* Reader();
    void InternalAddFileOrBuffer(stInternalFileRef& source, vkPath name);
    void InternalRemoveOrReplaceFile(int64_t entryNumber, stInternalFileRef* source, const vkPath& name);
    void CheckWritable(const vkPath& name) const;

    vkPath m_archivePath;
    XString m_password;
    std::unique_ptr<Zip::CZipReader> m_reader; // opened when first needed, dropped by every edit
    bool m_open;
    std::vector<stInnerFile> m_index;
    EnmMode m_openMode;
};
} // namespace Velkor
