#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace Velkor
{

// The one interface through which file content is read and written.
class CAbstractFile
{
public:
    enum TenmFileMode : int32_t
    {
        enmNone = 0,
        enmRead = 1,
        enmReadAppend = 2,
        enmAppend = 3,
        enmWrite = 4
    };

    enum TenmSeekMode
    {
        enmBegin = 0,
        enmEnd = 1,
        enmCurrent = 2
    };

    CAbstractFile();
    VK_NO_COPY(CAbstractFile);
    virtual ~CAbstractFile();

    // Points data at up to size bytes; they stay valid until the next read.
    virtual size_t Read(const char** data, size_t size) = 0;
    virtual size_t Read(char* destination, size_t size) = 0;
    virtual bool Seek(int offset, TenmSeekMode origin) = 0;
    virtual size_t GetPosition() const = 0;
    virtual bool IsEndOfFile() const = 0;
    virtual void Write(const char* data, size_t size) = 0;
    virtual size_t GetSize() const = 0;
    virtual bool IsOpen() const = 0;
    virtual XString GetFileIdentificator() = 0;

    // The bytes from the current position to the end, unconverted.
    XString ReadAsTextFile();

    // A buffer of at least size bytes owned by the file; it never shrinks.
    char* GetInternalBuffer(size_t size);

private:
    char* m_readBuffer = nullptr;
    uint64_t m_bufferCapacity = 0;
};

typedef boost::shared_ptr<CAbstractFile> XAbstractFile;

} // namespace Velkor
