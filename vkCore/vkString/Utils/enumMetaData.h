#pragma once

// Value-to-text metadata of an enumeration. The tag class supplies the pairs through its static
// Register(TEnumMetaData&); the table is built once, on first use, and is read-only afterwards.

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/vkString.h"

#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Velkor
{
template <class TEnum, class TTag>
class TEnumMetaData
{
public:
    static const TEnumMetaData& Instance()
    {
        static const TEnumMetaData instance;
        return instance;
    }

    static XString Translate(TEnum value)
    {
        for (const auto& pair : Instance().m_pairs)
            if (pair.first == value)
                return pair.second;
        VK_THROW_EXCEPTION_MSG("Unknown enum value [%d] for enum [%s]", static_cast<long>(value),
                               typeid(TEnumMetaData).name());
    }

    // The value whose text equals the given one, letter case ignored; raises for any other text.
    static TEnum Translate(const XString& text)
    {
        for (const auto& pair : Instance().m_pairs)
            if (String::string_trait<char>::Compare(pair.second.GetString(), text.GetString(), false) == 0)
                return pair.first;
        VK_THROW_EXCEPTION_MSG("Unknown enum value [%s] for enum [%s]", text, typeid(TEnumMetaData).name());
    }

    // The value of a text; false when no pair carries it.
    static bool TranslateText(const XString& text, TEnum& value)
    {
        for (const auto& pair : Instance().m_pairs)
            if (pair.second == text)
            {
                value = pair.first;
                return true;
            }
        return false;
    }

    const std::vector<std::pair<TEnum, XString>>& GetPairs() const { return m_pairs; }

    // Registers a pair; the text is taken after its last "::".
    void Add(TEnum value, const char* text)
    {
        const char* name = text;
        for (const char* p = text; (p = std::strstr(p, "::")) != nullptr; p += 2)
            name = p + 2;
        m_pairs.emplace_back(value, XString(name));
    }

private:
    TEnumMetaData() { TTag::Register(*this); }

    std::vector<std::pair<TEnum, XString>> m_pairs;
};
} // namespace Velkor
