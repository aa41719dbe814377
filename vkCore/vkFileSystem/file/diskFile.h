#pragma once

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <memory>

namespace Velkor
{

// A file on disk over a buffered binary file stream.
class CDiskFile : public CAbstractFile
{
public:
    struct stDiskFileDescriptor;

    CDiskFile();
    CDiskFile(CFilePath path, TenmFileMode mode);
    CDiskFile(CDiskFile&& other) noexcept;
    ~CDiskFile() override;

    static XAbstractFile CreateDiskFile(CFilePath path, TenmFileMode mode);

    // "file://" paths keep their absolute part: "file:///tmp/a" opens "/tmp/a".
    bool Open(CFilePath path, TenmFileMode mode);
    bool Close();
    void Flush();

    size_t Read(const char** data, size_t size) override;
    size_t Read(char* destination, size_t size) override;
    bool Seek(int offset, TenmSeekMode origin) override;
    size_t GetPosition() const override;
    bool IsEndOfFile() const override;
    // A null data pointer makes the file at least size bytes long (zero bytes).
    void Write(const char* data, size_t size) override;
    size_t GetSize() const override;
    bool IsOpen() const override;
    XString GetFileIdentificator() override;

    // False once a read, write or seek of the stream has failed.
    bool IsGood() const;

private:
    std::unique_ptr<stDiskFileDescriptor> m_descriptor;
};

} // namespace Velkor
