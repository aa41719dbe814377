#pragma once

// One opened entry of a packed file store, read-only. Each open entry has its
// own mapping of the container and its own read state.

#include "vkLibraries/vkGfs/gfsLoader.h"

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"

#include <memory>

namespace Velkor
{

class CGfsFile : public CAbstractFile
{
public:
    struct stGfsFileDescriptor
    {
        CGfsLoader* loader = nullptr;
        CFilePath container;
        CFilePath requestedPath;
        size_t offset = 0;
        size_t storedSize = 0;
        size_t plainSize = 0;
        CMemoryMappedFile mapping;
        IGfsDecoderDescriptor* readState = nullptr;
    };

    CGfsFile();
    ~CGfsFile() override;

    // The result of Open is not passed on: the caller tests IsOpen().
    static XAbstractFile CreateGfsFile(CFilePath path, CGfsLoader& loader);

    bool Open(CFilePath path, CGfsLoader& loader);
    bool Close();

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
    std::unique_ptr<stGfsFileDescriptor> m_descriptor;
    bool m_mapped;
};

} // namespace Velkor
