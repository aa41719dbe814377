#pragma once

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <memory>
#include <string>

namespace Velkor
{

// A whole file mapped into memory, read-only (enmRead) or writable (every other mode).
// The position is all ones once a read has reached the end.
class CMemoryMappedFile : public CAbstractFile
{
public:
    struct stMemoryMappedFileDescriptor;

    CMemoryMappedFile();
    explicit CMemoryMappedFile(CFilePath path);
    ~CMemoryMappedFile() override;

    static XAbstractFile CreateAbstractFile(CFilePath path);

    bool Open(CFilePath path, TenmFileMode mode, size_t start = 0);
    bool Close();
    // Why the last Open failed, in the system's words ("Too many open files"); empty after one
    // that succeeded.
    const std::string& GetOpenError() const;

    const char* GetMemMappedDataNotTerminatedByNull() const;
    char* GetWriteableMemMappedDataNotTerminatedByNull();

    size_t Read(const char** data, size_t size) override;
    size_t Read(char* destination, size_t size) override;
    bool Seek(int offset, TenmSeekMode origin) override;
    size_t GetPosition() const override;
    bool IsEndOfFile() const override;
    void Write(const char* data, size_t size) override;
    size_t GetSize() const override;
    bool IsOpen() const override;
    XString GetFileIdentificator() override;

private:
    std::unique_ptr<stMemoryMappedFileDescriptor> m_descriptor;
};

} // namespace Velkor
