#pragma once

// Value-conversion mixin of XString.

#include "vkCore/vkString/UniversalCore/StringBase.h"
#include "vkCore/vkString/SmartString/ValueTextTraits.h"

#include <cstddef>
#include <string>

class QColor;
class QString;

namespace Velkor
{
class CBool;
class CTime;
} // namespace Velkor

namespace String
{
class CSmartStringConvert
{
public:
    // Made by CSmartString with itself.
    explicit CSmartStringConvert(CStringBase*) {}
    CSmartStringConvert(const CSmartStringConvert&) = delete;
    CSmartStringConvert& operator=(const CSmartStringConvert&) { return *this; }

    // ---- conversion members (value conversions) -------------------------------------------
    typedef CStringHolder<string_trait<char>> TNarrowHolder;
    typedef CStringHolder<string_trait<wchar_t>> TWideHolder;

    // From values to text. The null value of each type gives the null string.
    static TNarrowHolder FromInt(int value);
    static TNarrowHolder FromInt32(int value);
    static TNarrowHolder FromLong(long value);
    static TNarrowHolder FromUnsignedInt32(unsigned int value);
    static TNarrowHolder FromUnsignedLong(unsigned long value);
    static TNarrowHolder FromInt64(long long value);
    static TNarrowHolder FromUnsignedInt64(unsigned long long value);
    static TNarrowHolder FromTimestamp(long long value);
    static TNarrowHolder FromSizeT(size_t value);
    static TNarrowHolder FromChar(char value);
    static TNarrowHolder FromBool(bool value);
    // Null for the null CBool; defined with CBool in vkCore/vkCommon (link vkCommon).
    static TNarrowHolder FromBool(const Velkor::CBool& value);
    // Shortest text that reads back to the same double, in ECMAScript layout; null for the
    // largest double, NaN and the infinities.
    static TNarrowHolder FromDouble(double value);
    // "#RRGGBB", with "AA" appended when alpha is not 255.
    static TNarrowHolder FromColor(unsigned char red, unsigned char green, unsigned char blue,
                                   unsigned char alpha = 255);
    // Blue in bits 0-7, green 8-15, red 16-23, alpha 24-31.
    static TNarrowHolder FromColorRef(unsigned int value, bool withAlpha);
    static TNarrowHolder FromString(const char* text);
    // "%s [0x%llx][%llu]" of the type name and the pointer; a null pointer gives null.
    static TNarrowHolder FromPointer(void* pointer, const char* typeName);

    // The UTF-8 text; a null or empty QString gives the empty text (not null).
    static TNarrowHolder FromQString(const QString& text);
    // Defined in vkStringConversion (link it to use them): the colour text (null for an
    // invalid colour) and the wide text converted from "WCHAR_T" to "UTF-8" (null for null).
    static TNarrowHolder FromQColor(const QColor& color);
    static TNarrowHolder FromString(const wchar_t* text);

    // From text to values. With nullAsNullValue the null string gives the type's null value,
    // otherwise 0. Decimal digits only, no blanks or "+"; overflow wraps.
    int AsInt32(bool nullAsNullValue = true) const;
    int AsInt(bool nullAsNullValue = true) const;
    long AsLong(bool nullAsNullValue = true) const;
    long long AsInt64(bool nullAsNullValue = true) const;
    long long AsTimestamp(bool nullAsNullValue = true) const;
    unsigned int AsUnsignedInt32(bool nullAsNullValue = true) const;
    unsigned long AsUnsignedLong(bool nullAsNullValue = true) const;
    unsigned long long AsUnsignedInt64(bool nullAsNullValue = true) const;
    size_t AsSizeT(bool nullAsNullValue = true) const;
    // [-]digits[.digits][(e|E)[+|-]digits], read to the nearest double.
    double AsDouble(bool nullAsNullValue = true) const;
    // The argument must be false (check "AsBool").
    bool AsBool(bool nullAsNullValue = false) const;
    // Null when the argument is true and the text is null or empty; defined in vkCore/vkCommon.
    Velkor::CBool AsTribool(bool nullAsNullValue = true) const;
    // Velkor::CTime::FromString of the text; a null format means "%Y-%m-%d %H:%M:%S%F".
    template <typename TTime = Velkor::CTime>
    TTime AsTime(const char* format = nullptr) const
    {
        return TTime::FromString(OwnText()->GetString(), format ? format : "%Y-%m-%d %H:%M:%S%F");
    }
    TNarrowHolder AsStringNN(const char* defaultText = nullptr) const;
    TNarrowHolder AsStringNIZ(const char* defaultText = nullptr) const;
    unsigned int AsColorRef() const;
    // Defined in vkStringConversion: invalid for a null or empty text, else the colour
    // reference, with the top byte as alpha when it is not 0.
    QColor AsQColor(bool nullAsInvalid = false) const;
    const char* AsPCXSTR() const;
    std::string AsStdString(bool keepNullText = false) const;
    QString AsQString(bool keepNullText = false) const;
    TNarrowHolder AsStringA() const;
    // Defined in vkStringConversion: the text converted from "UTF-8" to "WCHAR_T".
    TWideHolder AsStringW() const;
    void* AsPointer(const char* typeName) const;
    // Throws std::runtime_error for a null or empty string.
    void TestAndThrowNull() const;
    // ---- end of conversion members ---------------------------------------------------------

private:
    // The string this part of: every one is a base of CSmartString, which holds the text; no
    // pointer of its own is kept (each string would carry three).
    CStringBase* OwnText() const;
};

// XString(value) for the plain number and bool types.
#define VK_VALUE_TEXT(type, function)                                                                                  \
    template <>                                                                                                        \
    struct ValueTextTraits<type>                                                                                       \
    {                                                                                                                  \
        static constexpr bool enabled = true;                                                                          \
        static CSmartStringConvert::TNarrowHolder ToText(const type& value)                                            \
        {                                                                                                              \
            return CSmartStringConvert::function(value);                                                               \
        }                                                                                                              \
    };
VK_VALUE_TEXT(int, FromInt32)
VK_VALUE_TEXT(long, FromLong)
VK_VALUE_TEXT(long long, FromInt64)
VK_VALUE_TEXT(unsigned int, FromUnsignedInt32)
VK_VALUE_TEXT(unsigned long long, FromUnsignedInt64)
VK_VALUE_TEXT(double, FromDouble)
VK_VALUE_TEXT(bool, FromBool)
#undef VK_VALUE_TEXT
} // namespace String
