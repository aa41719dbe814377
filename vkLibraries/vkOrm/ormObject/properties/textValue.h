#pragma once

// A text kept as one counted reference to its block, without a string's table pointer: half the
// room of a string, for the many texts a model's holders keep. It copies as a string does (a block
// that must not be shared is copied), so that reading it back gives the string it was made of.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstring>

namespace Velkor
{
namespace Orm
{
class CTextValue
{
public:
    // The null text: the null string's block counted once more, without a string made of it.
    CTextValue() : m_data(NullData()) {}
    explicit CTextValue(const XString& text) : m_data(Share(text)) {}
    CTextValue(const CTextValue& other) : m_data(other.m_data) { m_data->AddRef(); }
    CTextValue& operator=(const CTextValue& other)
    {
        if (other.m_data != m_data)
        {
            other.m_data->AddRef();
            m_data->Release();
            m_data = other.m_data;
        }
        return *this;
    }
    CTextValue& operator=(const XString& text)
    {
        if (text.GetStringData() != m_data)
        {
            String::CStringData* data = Share(text);
            m_data->Release();
            m_data = data;
        }
        return *this;
    }
    ~CTextValue() { m_data->Release(true); }

    XString Get() const { return XString(m_data); }
    String::CStringData* GetStringData() const { return m_data; }
    const char* GetChars() const { return static_cast<const char*>(m_data->GetData()); }
    // As the string's IsNull: the null string's block, or a text that reads as the null text.
    bool IsNull() const
    {
        const char* chars = GetChars();
        if (m_data == String::CStringBase::GetNullString().GetStringData())
            return true;
        return chars[0] == '(' && std::strcmp(chars, String::string_trait<char>::GetNullString()) == 0;
    }
    // The same block, or the same characters up to the first NUL.
    bool Differs(const CTextValue& other) const
    {
        return m_data != other.m_data && std::strcmp(GetChars(), other.GetChars()) != 0;
    }

private:
    // The text's block counted once more; a block that must not be shared is copied, as a copy
    // of the string does.
    static String::CStringData* Share(const XString& text)
    {
        String::CStringData* data = text.GetStringData();
        if (data->IsLocked())
        {
            const XString copy(text);
            data = copy.GetStringData();
        }
        data->AddRef();
        return data;
    }

    static String::CStringData* NullData()
    {
        const String::CNullString& null = String::CStringBase::GetNullString();
        String::CStringData* data = null.GetStringData();
        if (data->IsLocked())
            return Share(XString(null));
        data->AddRef();
        return data;
    }

    String::CStringData* m_data;
};
static_assert(sizeof(CTextValue) == sizeof(void*), "a text value is one word");
} // namespace Orm
} // namespace Velkor
