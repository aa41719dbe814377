#include "vkCore/vkJsonManipulator/JsonBuilder.h"

#include "vkCore/vkExceptions/exception.h"

#include "vkCore/vkJsonManipulator/rapidJsonConfig.h"
#include "vkCore/vkString/nullInteger.h"

#include <cmath>
#include <cstring>
#include <deque>

namespace Velkor
{

namespace
{
const unsigned long kWholeText = static_cast<unsigned long>(-1);
const int kNullInt = Velkor::kNullInteger;
const long kNullLong = Velkor::kNullInteger;
const unsigned long kNullUnsignedLong = 0xFFFFFFFFFFFFFFFFul;
const double kNullDouble = 1.7976931348623157e308;

bool IsNullText(const char* text)
{
    return !text || std::strcmp(text, "(NULL)") == 0;
}
} // namespace

struct CJsonBuilder::stImpl
{
    stImpl() : buffer(nullptr, 256), writer(buffer) {}

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer;
    std::deque<TenmElementType> openElements;
};

CJsonBuilder::CJsonBuilder(TenmElementType root) : m_impl(new stImpl())
{
    ChangeRoot(root);
}

CJsonBuilder::~CJsonBuilder() = default;

CJsonBuilder& CJsonBuilder::ChangeRoot(TenmElementType type)
{
    m_impl->buffer.Clear();
    m_impl->writer.Reset(m_impl->buffer);
    m_impl->openElements.clear();
    return beginElement(type, XString(""));
}

CJsonBuilder& CJsonBuilder::beginElement(TenmElementType type, const XString& name)
{
    if (type != enmElementNone && type != enmElementObject && type != enmElementArray)
        VK_THROW_EXCEPTION_MSG("Unknown element type");
    m_impl->openElements.push_back(type);
    WriteNameHelper(name);
    if (type == enmElementObject)
        m_impl->writer.StartObject();
    else if (type == enmElementArray)
        m_impl->writer.StartArray();
    return *this;
}

CJsonBuilder& CJsonBuilder::endElement()
{
    if (m_impl->openElements.empty())
        VK_THROW_EXCEPTION_MSG("Can't stop element without preivous start");
    const TenmElementType type = m_impl->openElements.back();
    m_impl->openElements.pop_back();
    switch (type)
    {
    case enmElementNone: break;
    case enmElementObject: m_impl->writer.EndObject(); break;
    case enmElementArray: m_impl->writer.EndArray(); break;
    default: VK_THROW_EXCEPTION_MSG("Unknown element type");
    }
    return *this;
}

CJsonBuilder& CJsonBuilder::beginObject(const XString& name)
{
    return beginElement(enmElementObject, name);
}

CJsonBuilder& CJsonBuilder::endObject()
{
    return endElement();
}

CJsonBuilder& CJsonBuilder::beginArray(const XString& name)
{
    return beginElement(enmElementArray, name);
}

CJsonBuilder& CJsonBuilder::endArray()
{
    return endElement();
}

CJsonBuilder& CJsonBuilder::value()
{
    m_impl->writer.Null();
    return *this;
}

CJsonBuilder& CJsonBuilder::value(const char* text, unsigned long length)
{
    if (length == kWholeText)
        length = text ? std::strlen(text) : 0;
    m_impl->writer.String(text ? text : "", static_cast<rapidjson::SizeType>(length));
    return *this;
}

CJsonBuilder& CJsonBuilder::value(int number)
{
    m_impl->writer.Int(number);
    return *this;
}

CJsonBuilder& CJsonBuilder::value(double number)
{
    m_impl->writer.Double(number);
    return *this;
}

CJsonBuilder& CJsonBuilder::value(bool flag)
{
    m_impl->writer.Bool(flag);
    return *this;
}

CJsonBuilder& CJsonBuilder::attribute(const XString& name)
{
    if (m_writeNulls)
    {
        WriteNameHelper(name);
        m_impl->writer.Null();
    }
    return *this;
}

CJsonBuilder& CJsonBuilder::attribute(const XString& name, const char* text, unsigned long length)
{
    if (IsNullText(text))
        return attribute(name);
    if (length == kWholeText)
        length = std::strlen(text);
    if (m_writeEmptyStrings || length != 0)
    {
        WriteNameHelper(name);
        value(text, length);
    }
    return *this;
}

CJsonBuilder& CJsonBuilder::attribute(const XString& name, const XString& text)
{
    if (text.IsNull())
        return attribute(name);
    return attribute(name, text.GetString(), std::strlen(text.GetString()));
}

CJsonBuilder& CJsonBuilder::attribute(const XString& name, int number)
{
    if (number == kNullInt)
        return attribute(name);
    WriteNameHelper(name);
    m_impl->writer.Int(number);
    return *this;
}

CJsonBuilder& CJsonBuilder::attribute(const XString& name, long number)
{
    if (number == kNullLong)
        return attribute(name);
    WriteNameHelper(name);
    m_impl->writer.Int64(number);
    return *this;
}

CJsonBuilder& CJsonBuilder::attribute(const XString& name, unsigned long number)
{
    if (number == kNullUnsignedLong)
        return attribute(name);
    WriteNameHelper(name);
    m_impl->writer.Uint64(number);
    return *this;
}

CJsonBuilder& CJsonBuilder::attribute(const XString& name, double number)
{
    if (std::fabs(number - kNullDouble) < 1e-8)
        return attribute(name);
    WriteNameHelper(name);
    m_impl->writer.Double(number);
    return *this;
}

CJsonBuilder& CJsonBuilder::attribute(const XString& name, bool flag)
{
    WriteNameHelper(name);
    m_impl->writer.Bool(flag);
    return *this;
}

CJsonBuilder& CJsonBuilder::pureString(const XString& name, const char* text)
{
    if (IsNullText(text))
        return attribute(name);
    const size_t length = std::strlen(text);
    if (m_writeEmptyStrings || length != 0)
    {
        WriteNameHelper(name);
        m_impl->writer.RawValue(text, length, rapidjson::kStringType);
    }
    return *this;
}

CJsonBuilder& CJsonBuilder::WriteNameHelper(const XString& name)
{
    if (!name.IsNullOrEmpty())
        m_impl->writer.Key(name.GetString(), static_cast<rapidjson::SizeType>(std::strlen(name.GetString())));
    return *this;
}

XString CJsonBuilder::AsString()
{
    endElement();
    return XString(m_impl->buffer.GetString());
}

} // namespace Velkor
