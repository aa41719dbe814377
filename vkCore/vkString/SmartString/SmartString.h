#pragma once

// XString: the one string type of the system. UTF-8 text in a reference-counted block that
// copies share until one of them writes; a distinct null value (text "(NULL)").

#include "vkCore/vkString/UniversalCore/StringBase.h"
#include "vkCore/vkString/SmartString/Extensions/SmartStringFormat.h"
#include "vkCore/vkString/SmartString/Extensions/SmartStringManipulation.h"
#include "vkCore/vkString/SmartString/Extensions/SmartStringConvert.h"
#include "vkCore/vkString/SmartString/ValueTextTraits.h"

#include <functional>
#include <string_view>

namespace String
{
class CSmartString : public CStringBase,
                     public CSmartStringFormat,
                     public CSmartStringManipulation,
                     public CSmartStringConvert
{
public:
    typedef const char* PCXSTR;
    typedef char XCHAR;
    typedef CStringHolder<string_trait<char>> holder_type;

    CSmartString() : CStringBase(), CSmartStringFormat(this), CSmartStringManipulation(this), CSmartStringConvert(this)
    {
    }
    // A copy of the text (length -1: up to the first NUL, else that many bytes, NULs included);
    // a null pointer gives the null string.
    CSmartString(const char* text, size_t length = size_t(-1))
        : CStringBase(text, length), CSmartStringFormat(this), CSmartStringManipulation(this), CSmartStringConvert(this)
    {
    }
    CSmartString(char c, size_t count)
        : CStringBase(c, count), CSmartStringFormat(this), CSmartStringManipulation(this), CSmartStringConvert(this)
    {
    }
    CSmartString(const CSmartString& other)
        : CStringBase(other), CSmartStringFormat(this), CSmartStringManipulation(this), CSmartStringConvert(this)
    {
    }
    CSmartString(CSmartString&& other)
        : CStringBase(std::move(other)), CSmartStringFormat(this), CSmartStringManipulation(this),
          CSmartStringConvert(this)
    {
    }
    CSmartString(const holder_type& other)
        : CStringBase(other), CSmartStringFormat(this), CSmartStringManipulation(this), CSmartStringConvert(this)
    {
    }
    CSmartString(holder_type&& other)
        : CStringBase(std::move(other)), CSmartStringFormat(this), CSmartStringManipulation(this),
          CSmartStringConvert(this)
    {
    }
    // Adopts a block built by the encoding conversions.
    explicit CSmartString(CStringData* data)
        : CStringBase(data), CSmartStringFormat(this), CSmartStringManipulation(this), CSmartStringConvert(this)
    {
    }
    // The text of a value, for the types the value conversions enable (see ValueTextTraits).
    template <typename T, std::enable_if_t<ValueTextTraits<T>::enabled, int> = 0>
    explicit CSmartString(const T& value) : CSmartString(ValueTextTraits<T>::ToText(value))
    {
    }

    CSmartString& operator=(const CSmartString& other)
    {
        CStringBase::operator=(other);
        return *this;
    }
    CSmartString& operator=(CSmartString&& other)
    {
        CStringBase::operator=(std::move(other));
        return *this;
    }
    CSmartString& operator=(const holder_type& other)
    {
        CStringBase::operator=(other);
        return *this;
    }
    CSmartString& operator=(holder_type&& other)
    {
        CStringBase::operator=(std::move(other));
        return *this;
    }
    CSmartString& operator=(const char* text)
    {
        CStringBase::operator=(text);
        return *this;
    }

    // Appends the other's units (embedded NULs included); s += s doubles the text.
    CSmartString& operator+=(const holder_type& other)
    {
        Append(other.GetString(), other.GetLength());
        return *this;
    }
    CSmartString& operator+=(const char* text)
    {
        if (text)
            Append(text, std::strlen(text));
        return *this;
    }
    CSmartString& operator+=(char c)
    {
        Append(&c, 1);
        return *this;
    }

    operator PCXSTR() const { return Chars(); }
};

CSmartString operator+(const CSmartString& a, const char* b);
CSmartString operator+(const CSmartString& a, const CSmartString& b);
CSmartString operator+(const char* a, const CSmartString& b);
CSmartString operator+(const CSmartString& a, char b);

// Ordering and equality: the C texts compared as signed bytes up to the first difference or
// NUL (embedded NULs end the comparison); a null characters pointer sorts first.
inline bool operator<(const CStringHolder<string_trait<char>>& a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a.GetString(), b.GetString()) < 0;
}
inline bool operator<(const CStringHolder<string_trait<char>>& a, const char* b)
{
    return CompareSignedText(a.GetString(), b) < 0;
}
inline bool operator<(const char* a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a, b.GetString()) < 0;
}
inline bool operator>(const CStringHolder<string_trait<char>>& a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a.GetString(), b.GetString()) > 0;
}
inline bool operator>(const CStringHolder<string_trait<char>>& a, const char* b)
{
    return CompareSignedText(a.GetString(), b) > 0;
}
inline bool operator>(const char* a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a, b.GetString()) > 0;
}
inline bool operator<=(const CStringHolder<string_trait<char>>& a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a.GetString(), b.GetString()) <= 0;
}
inline bool operator<=(const CStringHolder<string_trait<char>>& a, const char* b)
{
    return CompareSignedText(a.GetString(), b) <= 0;
}
inline bool operator<=(const char* a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a, b.GetString()) <= 0;
}
inline bool operator>=(const CStringHolder<string_trait<char>>& a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a.GetString(), b.GetString()) >= 0;
}
inline bool operator>=(const CStringHolder<string_trait<char>>& a, const char* b)
{
    return CompareSignedText(a.GetString(), b) >= 0;
}
inline bool operator>=(const char* a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a, b.GetString()) >= 0;
}
inline bool operator==(const CStringHolder<string_trait<char>>& a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a.GetString(), b.GetString()) == 0;
}
inline bool operator==(const CStringHolder<string_trait<char>>& a, const char* b)
{
    return CompareSignedText(a.GetString(), b) == 0;
}
inline bool operator==(const char* a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a, b.GetString()) == 0;
}
inline bool operator!=(const CStringHolder<string_trait<char>>& a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a.GetString(), b.GetString()) != 0;
}
inline bool operator!=(const CStringHolder<string_trait<char>>& a, const char* b)
{
    return CompareSignedText(a.GetString(), b) != 0;
}
inline bool operator!=(const char* a, const CStringHolder<string_trait<char>>& b)
{
    return CompareSignedText(a, b.GetString()) != 0;
}
} // namespace String

typedef String::CSmartString XString;

namespace String
{
// The null string (text "(NULL)") as a value, as opposed to the empty text of XString().
inline XString NullString()
{
    return XString(static_cast<const char*>(nullptr));
}

// Order of texts without letter case: bytes folded by the C library's lower-casing and
// compared as signed values; the null characters pointer sorts first.
struct CLessNoCase
{
    bool operator()(const XString& a, const XString& b) const
    {
        return string_trait<char>::Compare(a.GetString(), b.GetString(), false) < 0;
    }
};
} // namespace String

namespace std
{
// Hash of the text up to its first NUL (consistent with equality).
template <>
struct hash<String::CSmartString>
{
    size_t operator()(const String::CSmartString& text) const noexcept
    {
        const char* chars = text.GetString();
        return std::hash<std::string_view>()(std::string_view(chars, std::strlen(chars)));
    }
};
} // namespace std
