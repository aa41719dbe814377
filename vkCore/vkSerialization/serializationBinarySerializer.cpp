#include "vkCore/vkSerialization/serializationBinarySerializer.h"

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkExceptions/exception.h"

#include <boost/filesystem.hpp>

#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velkor
{
namespace Serialization
{

const char* const g_BinarySerializationHeader = "VKB01";

namespace
{
const size_t kHeaderLength = 5;

template <class T>
void WriteRaw(CBinaryBaseSerializationSave& writer, const T& value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    writer.WriteData(bytes, sizeof(T));
}

template <class T>
void ReadRaw(const CBinaryBaseSerializationLoad& reader, T& value)
{
    char bytes[sizeof(T)];
    reader.ReadData(bytes, sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
}

void ExpectMark(const CBinaryBaseSerializationLoad& reader, char mark, const char* message)
{
    const XString text = reader.ReadControlChars(1, true);
    if (text.GetLength() != 1 || text.GetString()[0] != mark)
        VK_THROW_EXCEPTION_MSG(message);
}

[[noreturn]] void ThrowEndOfData()
{
    VK_THROW_EXCEPTION_MSG("Invalid data. Unexpected end of data");
}
} // namespace

// ---- writer ------------------------------------------------------------------------------

void CBinaryBaseSerializationSave::DocumentBegin()
{
    WriteData(g_BinarySerializationHeader, kHeaderLength);
}
void CBinaryBaseSerializationSave::DocumentEnd()
{
    WriteData(".", 1);
}
void CBinaryBaseSerializationSave::ContainerBegin()
{
    WriteData("{", 1);
}
void CBinaryBaseSerializationSave::ContainerEnd()
{
    WriteData("}", 1);
}

void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const char* data, size_t size)
{
    if (!data)
        size = 0;
    const unsigned long long length = size;
    WriteRaw(*this, length);
    if (size)
        WriteData(data, size);
}

void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const XString& value)
{
    InternalSavePrimitiveValue(value.GetString(), value.GetLength());
}

void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const bool& value)
{
    const char byte = value ? 1 : 0;
    WriteData(&byte, 1);
}

void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const int& value)
{
    WriteRaw(*this, value);
}
void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const long long& value)
{
    WriteRaw(*this, value);
}
void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const unsigned int& value)
{
    WriteRaw(*this, value);
}
void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const unsigned long long& value)
{
    WriteRaw(*this, value);
}
void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const double& value)
{
    WriteRaw(*this, value);
}

void CBinaryBaseSerializationSave::InternalSavePrimitiveValue(const Velkor::CBool& value)
{
    const char byte = value.IsNull() ? 2 : (value.AsSafeBool() ? 1 : 0);
    WriteData(&byte, 1);
}

void CBinaryBaseSerializationSave::WriteData(const XString& data)
{
    WriteData(data.GetString(), data.GetLength());
}

void CBinaryStringSerializationSave::WriteData(const char* data, size_t size)
{
    if (data && size)
        m_result.Append(data, size);
}

XString CBinaryStringSerializationSave::GetResult() const
{
    return m_result;
}

// ---- file writer -------------------------------------------------------------------------

CBinaryFileSerializationSave::CBinaryFileSerializationSave() = default;

CBinaryFileSerializationSave::CBinaryFileSerializationSave(CFilePath path, bool append)
{
    SetOutputFile(path, append);
}

CBinaryFileSerializationSave::~CBinaryFileSerializationSave()
{
    try
    {
        Close();
    }
    catch (...)
    {
        Discard();
    }
}

void CBinaryFileSerializationSave::SetOutputFile(CFilePath path, bool append)
{
    Close();
    namespace fs = boost::filesystem;
    const fs::path target = path.GetAsBoostPath();
    std::string pattern = target.string() + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        VK_THROW_EXCEPTION_MSG("Can't open binary serializer for file [%s]", path);
    const fs::path temporary(name.data());

    boost::system::error_code error;
    const fs::file_status status = fs::status(target, error);
    const bool targetExists = !error && fs::is_regular_file(status);
    ::fchmod(fd, targetExists ? static_cast<mode_t>(status.permissions() & fs::perms_mask) : 0644);
    ::close(fd);

    if (append && targetExists)
    {
        fs::copy_file(target, temporary, fs::copy_option::overwrite_if_exists, error);
        if (error)
        {
            fs::remove(temporary, error);
            VK_THROW_EXCEPTION_MSG("Can't open binary serializer for file [%s]", path);
        }
    }

    std::unique_ptr<CDiskFile> file(new CDiskFile());
    if (!file->Open(CFilePath(temporary), CAbstractFile::enmAppend))
    {
        fs::remove(temporary, error);
        VK_THROW_EXCEPTION_MSG("Can't open binary serializer for file [%s]", path);
    }
    m_file = std::move(file);
    m_target = path;
    m_temporary = CFilePath(temporary);
}

void CBinaryFileSerializationSave::Close()
{
    if (!m_file)
        return;
    m_file->Flush();
    const bool good = m_file->IsGood();
    m_file->Close();
    m_file.reset();
    boost::system::error_code error;
    if (good)
        boost::filesystem::rename(m_temporary.GetAsBoostPath(), m_target.GetAsBoostPath(), error);
    if (!good || error)
    {
        const CFilePath target = m_target;
        Discard();
        VK_THROW_EXCEPTION_MSG("Can't write binary serializer file [%s]", target);
    }
    m_temporary = CFilePath();
    m_target = CFilePath();
}

void CBinaryFileSerializationSave::Discard()
{
    m_file.reset();
    if (!m_temporary.IsEmpty())
    {
        boost::system::error_code error;
        boost::filesystem::remove(m_temporary.GetAsBoostPath(), error);
    }
    m_temporary = CFilePath();
    m_target = CFilePath();
}

void CBinaryFileSerializationSave::WriteData(const char* data, size_t size)
{
    if (m_file && data && size)
        m_file->Write(data, size);
}

// ---- reader ------------------------------------------------------------------------------

void CBinaryBaseSerializationLoad::DocumentBegin() const
{
    const XString header = ReadControlChars(kHeaderLength, true);
    if (header != g_BinarySerializationHeader)
        VK_THROW_EXCEPTION_MSG("Invalid data header [%s] != [%s]", XString(g_BinarySerializationHeader), header);
}

void CBinaryBaseSerializationLoad::DocumentEnd() const
{
    ExpectMark(*this, '.', "Invalid data. Not yet end of data");
}
void CBinaryBaseSerializationLoad::ContainerBegin() const
{
    ExpectMark(*this, '{', "Invalid data. This is not container begin");
}
void CBinaryBaseSerializationLoad::ContainerEnd() const
{
    ExpectMark(*this, '}', "Invalid data. This is not container end");
}

bool CBinaryBaseSerializationLoad::ContainerHasNextItem() const
{
    const XString next = ReadControlChars(1, false);
    return !(next.GetLength() == 1 && next.GetString()[0] == '}');
}

void CBinaryBaseSerializationLoad::InternalLoadPrimitiveValue(XString& value) const
{
    unsigned long long length = 0;
    ReadRaw(*this, length);
    // The readers clamp the count to what the input still holds.
    value = ReadControlChars(static_cast<size_t>(length), true);
}

void CBinaryBaseSerializationLoad::InternalLoadPrimitiveValue(bool& value) const
{
    char byte = 0;
    ReadData(&byte, 1);
    value = byte != 0;
}

void CBinaryBaseSerializationLoad::InternalLoadPrimitiveValue(int& value) const
{
    ReadRaw(*this, value);
}
void CBinaryBaseSerializationLoad::InternalLoadPrimitiveValue(long long& value) const
{
    ReadRaw(*this, value);
}
void CBinaryBaseSerializationLoad::InternalLoadPrimitiveValue(unsigned int& value) const
{
    ReadRaw(*this, value);
}
void CBinaryBaseSerializationLoad::InternalLoadPrimitiveValue(unsigned long long& value) const
{
    ReadRaw(*this, value);
}
void CBinaryBaseSerializationLoad::InternalLoadPrimitiveValue(double& value) const
{
    ReadRaw(*this, value);
}

void CBinaryBaseSerializationLoad::InternalLoadPrimitiveValue(Velkor::CBool& value) const
{
    char byte = 0;
    ReadData(&byte, 1);
    if (byte == 2)
        value = Velkor::CBool();
    else
        value = Velkor::CBool(byte == 1);
}

// ---- string reader -----------------------------------------------------------------------

CBinaryStringSerializationLoad::CBinaryStringSerializationLoad() = default;
CBinaryStringSerializationLoad::CBinaryStringSerializationLoad(XString data)
{
    SetData(data);
}

bool CBinaryStringSerializationLoad::HasMoreDataAvailable() const
{
    return m_position < m_data.GetLength();
}

XString CBinaryStringSerializationLoad::ReadControlChars(size_t count, bool consume) const
{
    const size_t length = m_data.GetLength();
    const size_t start = m_position < length ? m_position : length;
    const size_t available = length - start;
    const size_t taken = count < available ? count : available;
    XString result(taken ? m_data.GetString() + start : "", taken);
    if (consume)
        m_position = count < length - start ? start + count : length;
    return result;
}

void CBinaryStringSerializationLoad::ReadData(char* destination, size_t size) const
{
    const size_t length = m_data.GetLength();
    if (m_position > length || size > length - m_position)
    {
        m_position = length;
        ThrowEndOfData();
    }
    if (size)
        std::memcpy(destination, m_data.GetString() + m_position, size);
    m_position += size;
}

void CBinaryStringSerializationLoad::SetData(XString data)
{
    m_data = data;
}

// ---- file reader -------------------------------------------------------------------------

CBinaryFileSerializationLoad::CBinaryFileSerializationLoad() = default;
CBinaryFileSerializationLoad::CBinaryFileSerializationLoad(CFilePath path)
{
    SetInputFile(path);
}
CBinaryFileSerializationLoad::~CBinaryFileSerializationLoad()
{
    Close();
}

void CBinaryFileSerializationLoad::SetInputFile(CFilePath path)
{
    Close();
    m_path = path;
    std::unique_ptr<CDiskFile> file(new CDiskFile());
    if (file->Open(path, CAbstractFile::enmRead))
        m_file = std::move(file);
}

void CBinaryFileSerializationLoad::Close()
{
    if (m_file)
        m_file->Close();
    m_file.reset();
}

size_t CBinaryFileSerializationLoad::GetRemaining() const
{
    if (!m_file || !m_file->IsOpen())
        return 0;
    const size_t size = m_file->GetSize();
    const size_t position = m_file->GetPosition();
    return position < size ? size - position : 0;
}

bool CBinaryFileSerializationLoad::HasMoreDataAvailable() const
{
    return GetRemaining() > 0;
}

XString CBinaryFileSerializationLoad::ReadControlChars(size_t count, bool consume) const
{
    const size_t remaining = GetRemaining();
    const size_t wanted = count < remaining ? count : remaining;
    if (wanted == 0)
        return XString("");
    XString result;
    char* buffer = result.GetBuffer(wanted);
    const size_t read = m_file->Read(buffer, wanted);
    result.SetLength(read);
    if (!consume && read)
        m_file->Seek(-static_cast<int>(read), CAbstractFile::enmCurrent);
    return result;
}

void CBinaryFileSerializationLoad::ReadData(char* destination, size_t size) const
{
    if (size == 0)
        return;
    if (GetRemaining() < size || m_file->Read(destination, size) != size)
        ThrowEndOfData();
}

} // namespace Serialization
} // namespace Velkor
