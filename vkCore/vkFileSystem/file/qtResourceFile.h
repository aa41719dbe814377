/*
 * Declares a file class that keeps its QFile inside a descriptor defined in the source file, so
 * this header needs no QFile include.
 */
#pragma once

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <memory>

namespace Velkor
{
namespace QtExt
{

// A compiled-in Qt resource (":/...") read through QFile.
class CQtResourceFile : public CAbstractFile
{
public:
    struct stQtResourceFileDescriptor;

    CQtResourceFile();
    explicit CQtResourceFile(CFilePath path);
    // Defined in the source file, where the descriptor is complete, because unique_ptr can't
    // delete an incomplete type.
    ~CQtResourceFile() override;

    static XAbstractFile CreateQtResourceFile(CFilePath path);

    // Raises when the file can't be opened; it doesn't return false for that.
    bool Open(CFilePath path, TenmFileMode mode);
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
    std::unique_ptr<stQtResourceFileDescriptor> m_descriptor;
};

} // namespace QtExt
} // namespace Velkor
