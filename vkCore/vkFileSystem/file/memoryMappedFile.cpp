/*
 * Maps a whole file into memory through boost::iostreams and serves reads, seeks and writes as
 * pointer arithmetic on that mapping. Open fills one descriptor with size, position, mode and
 * mapping, and the other methods work from it. Reads move the position forward and leave kEnd once
 * the last byte has been handed out, while the data getters and Write turn kEnd back into the
 * size. An empty file has no mapping, so IsOpen is false for it although Open returns true.
 */
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <boost/filesystem.hpp>
#include <boost/iostreams/device/mapped_file.hpp>

#include <cerrno>
#include <cstring>

namespace Velkor
{

namespace
{
// Marks the end after a read. GetPosition passes it on unchanged, so callers see size_t(-1) there
// and not the size.
const uint64_t kEnd = uint64_t(-1);
}

struct CMemoryMappedFile::stMemoryMappedFileDescriptor
{
    CFilePath path;
    uint64_t size = 0;
    uint64_t position = 0;
    TenmFileMode mode = enmRead;
    boost::iostreams::mapped_file mapping;
    std::string openError;
};

CMemoryMappedFile::CMemoryMappedFile() : m_descriptor(new stMemoryMappedFileDescriptor) {}

CMemoryMappedFile::CMemoryMappedFile(CFilePath path) : m_descriptor(new stMemoryMappedFileDescriptor)
{
    // The result is dropped here, so a failed mapping shows through IsOpen and GetOpenError.
    Open(path, enmRead, 0);
}

CMemoryMappedFile::~CMemoryMappedFile()
{
    Close();
}

XAbstractFile CMemoryMappedFile::CreateAbstractFile(CFilePath path)
{
    return XAbstractFile(new CMemoryMappedFile(path));
}

bool CMemoryMappedFile::Open(CFilePath path, TenmFileMode mode, size_t start)
{
    stMemoryMappedFileDescriptor& d = *m_descriptor;
    if (d.mapping.is_open())
        d.mapping.close();
    d.mode = mode;
    d.openError.clear();
    boost::system::error_code ec;
    uintmax_t size = boost::filesystem::file_size(path.GetAsBoostPath(), ec);
    if (ec)
        size = 0;
    d.position = start;
    d.path = path;
    // A mapping of zero length can't be made, so an empty file returns before one is tried.
    if (size == 0)
    {
        d.size = 0;
        return true;
    }
    try
    {
        boost::iostreams::mapped_file_params params(path.GetPathOnDisk());
        params.flags =
            mode == enmRead ? boost::iostreams::mapped_file::readonly : boost::iostreams::mapped_file::readwrite;
        // Cleared so that the handler below can't report a code left by an earlier call; if it is
        // still zero, the exception's own text is used.
        errno = 0;
        d.mapping.open(params);
    }
    catch (const std::exception& exception)
    {
        // The system's reason when there is one (the library's text wraps it).
        d.openError = errno != 0 ? std::strerror(errno) : exception.what();
        d.size = 0;
        return false;
    }
    d.size = d.mapping.is_open() ? d.mapping.size() : 0;
    return d.mapping.is_open();
}

const std::string& CMemoryMappedFile::GetOpenError() const
{
    return m_descriptor->openError;
}

bool CMemoryMappedFile::Close()
{
    if (m_descriptor->mapping.is_open())
        m_descriptor->mapping.close();
    m_descriptor->path = CFilePath();
    return true;
}

const char* CMemoryMappedFile::GetMemMappedDataNotTerminatedByNull() const
{
    const stMemoryMappedFileDescriptor& d = *m_descriptor;
    if (d.size == 0 || !d.mapping.is_open())
        return nullptr;
    // At kEnd this leads to the address just past the last byte, not to null: for 10 bytes,
    // const_data() + 10.
    const uint64_t position = d.position == kEnd ? d.size : d.position;
    if (position > d.size)
        return nullptr;
    return d.mapping.const_data() + position;
}

char* CMemoryMappedFile::GetWriteableMemMappedDataNotTerminatedByNull()
{
    stMemoryMappedFileDescriptor& d = *m_descriptor;
    if (d.size == 0 || !d.mapping.is_open() || d.mapping.flags() == boost::iostreams::mapped_file::readonly)
        return nullptr;
    const uint64_t position = d.position == kEnd ? d.size : d.position;
    if (position > d.size)
        return nullptr;
    return d.mapping.data() + position;
}

// Hands out a pointer straight into the mapping without copying, so it is valid only until Close
// or the next Open.
size_t CMemoryMappedFile::Read(const char** data, size_t size)
{
    stMemoryMappedFileDescriptor& d = *m_descriptor;
    if (d.position == kEnd)
    {
        *data = nullptr;
        return 0;
    }
    if (d.position >= d.size || !d.mapping.is_open())
        return 0;
    const uint64_t remaining = d.size - d.position;
    // size_t(-1) asks for everything left. With 10 bytes and position 8, a request for 5 gives 2;
    // the position becomes 10 and is then set to kEnd.
    const uint64_t count = (size == size_t(-1) || size > remaining) ? remaining : size;
    *data = d.mapping.const_data() + d.position;
    d.position += count;
    if (d.position >= d.size)
        d.position = kEnd;
    return size_t(count);
}

size_t CMemoryMappedFile::Read(char* destination, size_t size)
{
    // Starts as null because the other Read can return 0 without touching the pointer, when the
    // position is past the data or nothing is mapped.
    const char* data = nullptr;
    const size_t count = Read(&data, size);
    if (count && data && destination)
        std::memcpy(destination, data, count);
    return count;
}

bool CMemoryMappedFile::Seek(int offset, TenmSeekMode origin)
{
    stMemoryMappedFileDescriptor& d = *m_descriptor;
    switch (origin)
    {
    case enmBegin: d.position = uint64_t(int64_t(offset)); return true;
    case enmCurrent: d.position = uint64_t(int64_t(d.position) + offset); return true;
    // Offsets from the end count backwards: size 100 and offset 10 give position 90.
    case enmEnd: d.position = uint64_t(int64_t(d.size) - offset); return true;
    }
    VK_CHECK(false, "Seek");
    return false;
}

size_t CMemoryMappedFile::GetPosition() const
{
    return size_t(m_descriptor->position);
}

bool CMemoryMappedFile::IsEndOfFile() const
{
    const stMemoryMappedFileDescriptor& d = *m_descriptor;
    return d.position == kEnd || d.position >= d.size;
}

void CMemoryMappedFile::Write(const char* data, size_t size)
{
    stMemoryMappedFileDescriptor& d = *m_descriptor;
    char* target = GetWriteableMemMappedDataNotTerminatedByNull();
    if (!target)
        VK_THROW_EXCEPTION_MSG("Memory file isn't writeable");
    const uint64_t position = d.position == kEnd ? d.size : d.position;
    // The mapping can't grow, so the data must fit in what is left. Subtracting can't wrap once
    // position <= d.size is known, while position + size could. At position 8 of 10, 2 bytes fit
    // and 3 raise.
    if (position > d.size || d.size - position < size)
        VK_THROW_EXCEPTION_MSG("Data too large for mapped file");
    if (size)
        std::memcpy(target, data, size);
    // A write that fills the file leaves the size itself here, not kEnd; IsEndOfFile accepts both.
    d.position = position + size;
}

size_t CMemoryMappedFile::GetSize() const
{
    return size_t(m_descriptor->size);
}

bool CMemoryMappedFile::IsOpen() const
{
    return m_descriptor->mapping.is_open();
}

XString CMemoryMappedFile::GetFileIdentificator()
{
    return m_descriptor->path.GetAsString();
}

} // namespace Velkor
