/*
 * Implements the file interface on a binary std::fstream. The stream and the path live in a
 * descriptor that is replaced on a move, so both objects stay usable. Open chooses the stream mode
 * and reports through the stream state, which also decides what IsGood and IsEndOfFile answer.
 * Reading, seeking and measuring work on that one stream, so a method that moves the position has
 * to put it back.
 */
#include "vkCore/vkFileSystem/file/diskFile.h"

#include <boost/filesystem/path.hpp>

#include <fstream>

namespace Velkor
{

struct CDiskFile::stDiskFileDescriptor
{
    // GetPosition, IsEndOfFile and GetSize are const, yet tellg, peek and seekg need a stream that
    // can be changed.
    mutable std::fstream stream;
    CFilePath path;
};

CDiskFile::CDiskFile() : m_descriptor(new stDiskFileDescriptor) {}

CDiskFile::CDiskFile(CFilePath path, TenmFileMode mode) : m_descriptor(new stDiskFileDescriptor)
{
    Open(path, mode);
}

CDiskFile::CDiskFile(CDiskFile&& other) noexcept : m_descriptor(std::move(other.m_descriptor))
{
    // The methods use the descriptor without a null check, so the moved-from object gets a new one
    // with a closed stream.
    other.m_descriptor.reset(new stDiskFileDescriptor);
}

CDiskFile::~CDiskFile()
{
    if (m_descriptor)
        Close();
}

XAbstractFile CDiskFile::CreateDiskFile(CFilePath path, TenmFileMode mode)
{
    return XAbstractFile(new CDiskFile(path, mode));
}

bool CDiskFile::Open(CFilePath path, TenmFileMode mode)
{
    // A path with the "file" prefix is reduced to the plain path, because the stream cannot open a
    // URI.
    if (path.HasUriPrefix() && path.GetUriPrefix() == XString("file"))
        path = path.GetPathWithoutUriPrefix();

    std::ios_base::openmode openMode;
    switch (mode)
    {
    case enmReadAppend: openMode = std::ios_base::in | std::ios_base::out | std::ios_base::app; break;
    case enmAppend: openMode = std::ios_base::out | std::ios_base::app; break;
    case enmWrite: openMode = std::ios_base::out | std::ios_base::trunc; break;
    // enmNone ends up here too and opens for reading, like enmRead.
    default: openMode = std::ios_base::in; break;
    }
    // Without binary mode some platforms translate line ends, and byte counts would no longer
    // match the file.
    openMode |= std::ios_base::binary;

    std::fstream& stream = m_descriptor->stream;
    // An open stream is not opened again; the failbit makes this call return false.
    if (stream.is_open())
        stream.setstate(std::ios_base::failbit);
    else
    {
        stream.open(path.GetAsBoostPath().string(), openMode);
        if (stream.is_open())
            stream.clear();
    }
    m_descriptor->path = path;
    return stream.good();
}

bool CDiskFile::Close()
{
    std::fstream& stream = m_descriptor->stream;
    if (stream.is_open())
    {
        stream.flush();
        stream.close();
    }
    m_descriptor->path = CFilePath();
    return true;
}

void CDiskFile::Flush()
{
    m_descriptor->stream.flush();
}

size_t CDiskFile::Read(const char** data, size_t size)
{
    char* buffer = GetInternalBuffer(size);
    // If no buffer could be allocated, the other overload sees null and returns 0.
    const size_t count = Read(buffer, size);
    *data = buffer;
    return count;
}

size_t CDiskFile::Read(char* destination, size_t size)
{
    std::fstream& stream = m_descriptor->stream;
    if (!destination || size == 0)
        return 0;
    stream.read(destination, std::streamsize(size));
    // At the end of the file this is less than asked: 16 bytes requested from a file of 10 give
    // 10.
    return size_t(stream.gcount());
}

bool CDiskFile::Seek(int offset, TenmSeekMode origin)
{
    std::fstream& stream = m_descriptor->stream;
    std::ios_base::seekdir dir = std::ios_base::beg;
    if (origin == enmEnd)
        dir = std::ios_base::end;
    else if (origin == enmCurrent)
        dir = std::ios_base::cur;
    stream.seekg(offset, dir);
    return true;
}

size_t CDiskFile::GetPosition() const
{
    return size_t(std::streamoff(m_descriptor->stream.tellg()));
}

bool CDiskFile::IsEndOfFile() const
{
    std::fstream& stream = m_descriptor->stream;
    if (stream.eof())
        return true;
    if (!stream.good())
        return true;
    // Looks one byte ahead without taking it, so the end is noticed before a read fails.
    return stream.peek() == std::char_traits<char>::eof();
}

void CDiskFile::Write(const char* data, size_t size)
{
    std::fstream& stream = m_descriptor->stream;
    if (!data)
    {
        // Tested first because size - 1 would wrap around to a huge offset.
        if (size == 0)
        {
            stream.setstate(std::ios_base::failbit);
            return;
        }
        // Null data asks for a length instead of content: for size 10 in a new file, one zero byte
        // is written at offset 9, which makes it 10 bytes long.
        stream.seekp(std::streamoff(size - 1), std::ios_base::beg);
        stream.put('\0');
        return;
    }
    stream.write(data, std::streamsize(size));
}

size_t CDiskFile::GetSize() const
{
    std::fstream& stream = m_descriptor->stream;
    const std::streampos position = stream.tellg();
    stream.seekg(0, std::ios_base::end);
    const std::streampos end = stream.tellg();
    // Puts the position back, so asking for the size does not disturb a read in progress.
    stream.seekg(position);
    // On a closed stream tellg gives -1, which becomes size_t(-1), the value ReadAsTextFile checks
    // for.
    return size_t(std::streamoff(end));
}

bool CDiskFile::IsOpen() const
{
    return m_descriptor->stream.is_open();
}

XString CDiskFile::GetFileIdentificator()
{
    return m_descriptor->path.GetAsString();
}

bool CDiskFile::IsGood() const
{
    return m_descriptor->stream.good();
}

} // namespace Velkor
