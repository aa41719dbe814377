#include "vkCore/vkSerialization/serializationPackedTextSerializer.h"

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkExceptions/exception.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace Velkor
{
namespace Serialization
{

const char* const g_PackedTextSerializationHeader = "VKB01";

namespace
{
const size_t kPackedHeaderLength = 5;
}

// ---- writer ------------------------------------------------------------------------------

void CPackedTextSerializationSave::DocumentBegin()
{
    m_result += g_PackedTextSerializationHeader;
}
void CPackedTextSerializationSave::DocumentEnd()
{
    m_result += '.';
}
void CPackedTextSerializationSave::ContainerBegin()
{
    m_result += '{';
}
void CPackedTextSerializationSave::ContainerEnd()
{
    m_result += '}';
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const char* data, size_t size)
{
    if (!data)
        size = 0;
    char prefix[32];
    const int written = std::snprintf(prefix, sizeof(prefix), "D%zu|", size);
    m_result.Append(prefix, static_cast<size_t>(written));
    if (size)
        m_result.Append(data, size);
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const XString& value)
{
    InternalSavePrimitiveValue(value.GetString(), value.GetLength());
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const bool& value)
{
    InternalSavePrimitiveValue(XString(value ? "true" : "false"));
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const int& value)
{
    InternalSavePrimitiveValue(XString(XString::FromInt32(value)));
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const long long& value)
{
    InternalSavePrimitiveValue(XString(XString::FromInt64(value)));
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const unsigned int& value)
{
    InternalSavePrimitiveValue(XString(XString::FromUnsignedInt32(value)));
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const unsigned long long& value)
{
    InternalSavePrimitiveValue(XString(XString::FromUnsignedInt64(value)));
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const double& value)
{
    InternalSavePrimitiveValue(XString(XString::FromDouble(value)));
}

void CPackedTextSerializationSave::InternalSavePrimitiveValue(const Velkor::CBool& value)
{
    XString text;
    if (value.IsNull())
        text.SetNull();
    else
        text = value.AsSafeBool() ? "true" : "false";
    InternalSavePrimitiveValue(text);
}

XString CPackedTextSerializationSave::GetResult() const
{
    return m_result;
}

// ---- reader ------------------------------------------------------------------------------

CPackedTextSerializationLoad::CPackedTextSerializationLoad() = default;
CPackedTextSerializationLoad::CPackedTextSerializationLoad(XString data)
{
    m_data = data;
}

void CPackedTextSerializationLoad::SetData(XString data)
{
    m_data = data;
}

bool CPackedTextSerializationLoad::HasMoreDataAvailable() const
{
    return m_position < m_data.GetLength();
}

XString CPackedTextSerializationLoad::ReadMarks(size_t count) const
{
    const size_t length = m_data.GetLength();
    const size_t start = m_position < length ? m_position : length;
    const size_t taken = count < length - start ? count : length - start;
    m_position = start + taken;
    return XString(taken ? m_data.GetString() + start : "", taken);
}

void CPackedTextSerializationLoad::DocumentBegin() const
{
    const XString header = ReadMarks(kPackedHeaderLength);
    if (header != g_PackedTextSerializationHeader)
        VK_THROW_EXCEPTION_MSG("Invalid data header [%s] != [%s]", XString(g_PackedTextSerializationHeader), header);
}

void CPackedTextSerializationLoad::DocumentEnd() const
{
    if (ReadMarks(1) != ".")
        VK_THROW_EXCEPTION_MSG("Invalid data. Not yet end of data");
}

void CPackedTextSerializationLoad::ContainerBegin() const
{
    if (ReadMarks(1) != "{")
        VK_THROW_EXCEPTION_MSG("Invalid data. This is not container begin");
}

void CPackedTextSerializationLoad::ContainerEnd() const
{
    if (ReadMarks(1) != "}")
        VK_THROW_EXCEPTION_MSG("Invalid data. This is not container end");
}

bool CPackedTextSerializationLoad::ContainerHasNextItem() const
{
    const size_t length = m_data.GetLength();
    return !(m_position < length && m_data.GetString()[m_position] == '}');
}

XString CPackedTextSerializationLoad::ReadNextValue() const
{
    const size_t length = m_data.GetLength();
    const char* text = m_data.GetString();
    const size_t start = m_position < length ? m_position : length;
    const void* found = std::memchr(text + start, '|', length - start);
    if (!found)
        VK_THROW_EXCEPTION_MSG("Invalid serialize string. Can't find separator");
    const size_t separator = static_cast<size_t>(static_cast<const char*>(found) - text);
    if (separator == start || text[start] != 'D')
        VK_THROW_EXCEPTION_MSG("Invalid data. This is not data field");

    // Leading digits of the length text; a length beyond the input is cut to it.
    size_t valueLength = 0;
    const size_t limit = std::numeric_limits<size_t>::max() / 10 - 1;
    for (size_t i = start + 1; i < separator && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        valueLength = valueLength * 10 + static_cast<size_t>(text[i] - '0');
        if (valueLength > limit)
            valueLength = limit;
    }
    const size_t valueStart = separator + 1;
    const size_t available = length - valueStart;
    const size_t taken = valueLength < available ? valueLength : available;
    m_position = valueStart + taken;
    return XString(taken ? text + valueStart : "", taken);
}

void CPackedTextSerializationLoad::InternalLoadPrimitiveValue(XString& value) const
{
    value = ReadNextValue();
}
void CPackedTextSerializationLoad::InternalLoadPrimitiveValue(bool& value) const
{
    value = ReadNextValue().AsBool(false);
}
void CPackedTextSerializationLoad::InternalLoadPrimitiveValue(int& value) const
{
    value = ReadNextValue().AsInt32(true);
}
void CPackedTextSerializationLoad::InternalLoadPrimitiveValue(long long& value) const
{
    value = ReadNextValue().AsInt64(true);
}
void CPackedTextSerializationLoad::InternalLoadPrimitiveValue(unsigned int& value) const
{
    value = ReadNextValue().AsUnsignedInt32(true);
}
void CPackedTextSerializationLoad::InternalLoadPrimitiveValue(unsigned long long& value) const
{
    value = ReadNextValue().AsUnsignedInt64(true);
}
void CPackedTextSerializationLoad::InternalLoadPrimitiveValue(double& value) const
{
    value = ReadNextValue().AsDouble(true);
}
void CPackedTextSerializationLoad::InternalLoadPrimitiveValue(Velkor::CBool& value) const
{
    value = ReadNextValue().AsTribool(true);
}

} // namespace Serialization
} // namespace Velkor
