#include "vkLibraries/vkOrm/utility/keyHashCreator.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyListHolder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Velkor
{
namespace
{
struct stVariantText : public boost::static_visitor<XString>
{
    XString operator()(const NullVariantValueType&) const { return String::CStringBase::GetNullString(); }
    XString operator()(bool value) const { return XString(value ? "true" : "false"); }
    XString operator()(int value) const
    {
        return value == Utility::ValueNull<int>::Get() ? XString(String::CStringBase::GetNullString())
                                                       : XString(std::to_string(value).c_str());
    }
    XString operator()(long value) const
    {
        return value == Utility::ValueNull<long>::Get() ? XString(String::CStringBase::GetNullString())
                                                        : XString(std::to_string(value).c_str());
    }
    XString operator()(double value) const
    {
        if (std::isnan(value) || std::isinf(value) || value == std::numeric_limits<double>::max())
            return String::CStringBase::GetNullString();
        if (value == 0)
            return XString("0");
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return XString(buffer, result.ptr - buffer);
    }
    XString operator()(const XString& value) const { return value; }
    XString operator()(const CTime& value) const
    {
        if (!value.IsValid())
            return String::CStringBase::GetNullString();
        return value.ToString("%Y-%m-%d %H:%M:%S%F");
    }
};
} // namespace

XString VariantValueToString(const VariantValue& value)
{
    return boost::apply_visitor(stVariantText(), value);
}

namespace Orm
{
namespace Utility
{
bool KeyHashCreator::IsNullText() const
{
    const char* text = Data();
    return m_size && text[0] == '(' && std::strcmp(text, String::CStringBase::GetNullString().GetString()) == 0;
}

bool KeyHashCreator::ApplyNull(bool isNull)
{
    if (!isNull && !IsNullText())
        return true;
    if (m_nullPolicy == NullPolicyWholeNull)
    {
        const XString null(String::CStringBase::GetNullString());
        Assign(null.GetString(), null.GetLength());
        return false;
    }
    if (m_nullPolicy == NullPolicyThrow)
        VK_THROW_EXCEPTION_MSG("Can't create hash from NULL primary key value");
    return true;
}

char* KeyHashCreator::Room(size_t size)
{
    if (size < m_capacity)
        return m_large ? m_large.get() : m_small;
    const size_t capacity = std::max(size + 1, 2 * m_capacity);
    std::unique_ptr<char[]> large(new char[capacity]);
    std::memcpy(large.get(), Data(), m_size + 1);
    m_large = std::move(large);
    m_capacity = capacity;
    return m_large.get();
}

void KeyHashCreator::Assign(const char* text, size_t length)
{
    char* data = Room(length);
    if (length)
        std::memcpy(data, text, length);
    data[length] = 0;
    m_size = length;
}

// After a text that is not empty, a '#' first.
void KeyHashCreator::Append(const char* text, size_t length)
{
    const size_t separator = m_size ? 1 : 0;
    char* data = Room(m_size + separator + length);
    if (separator)
        data[m_size++] = '#';
    if (length)
        std::memcpy(data + m_size, text, length);
    m_size += length;
    data[m_size] = 0;
}

void KeyHashCreator::HashItem(const XString& value)
{
    if (!ApplyNull(value.IsNull()))
        return;
    Append(value.GetString(), value.GetLength());
}

void KeyHashCreator::HashItem(const VariantValue& value)
{
    if (!ApplyNull(IsVariantValueNull(value)))
        return;
    const XString text = VariantValueToString(value);
    Append(text.GetString(), text.GetLength());
}

void KeyHashCreator::HashItem(const IOrmObjectProperty* property)
{
    const TenmSerializationMode mode = static_cast<TenmSerializationMode>(m_valueMode);
    // A number that is not null is written from its value: the digits of its text, without the text.
    long long number = 0;
    if (!property->GetValueAsInteger(mode, number))
    {
        HashItem(property->GetValueAsString(mode));
        return;
    }
    if (!ApplyNull(false))
        return;
    char text[24];
    const char* end = std::to_chars(text, text + sizeof(text), number).ptr;
    Append(text, static_cast<size_t>(end - text));
}

void KeyHashCreator::HashItem(const IOrmObjectPrimaryKey* key)
{
    if (key->IsNull())
    {
        char text[32] = "UQID-";
        const auto end = std::to_chars(text + 5, text + sizeof(text), key->GetUniqueInternalNumber()).ptr;
        if (ApplyNull(false))
            Append(text, static_cast<size_t>(end - text));
        return;
    }
    for (const IOrmObjectProperty* property : key->GetPropertyList())
        HashItem(property);
}

void KeyHashCreator::HashNullItem()
{
    HashItem(XString(String::CStringBase::GetNullString()));
}

XString HashHelper::CalculateHash(VariantValue first, VariantValue second, VariantValue third)
{
    KeyHashCreator creator = MakeKeyHashCreator(SerializationCurrent, NullPolicyThrow);
    creator.HashItem(first);
    if (!IsVariantValueNull(second))
        creator.HashItem(second);
    if (!IsVariantValueNull(third))
        creator.HashItem(third);
    return creator.GetHash();
}
} // namespace Utility
} // namespace Orm
} // namespace Velkor
