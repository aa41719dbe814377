#include "vkCore/vkString/SmartString/Extensions/SmartStringConvert.h"
#include "vkCore/vkString/SmartString/SmartString.h"

#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/qtText.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace String
{
CStringBase* CSmartStringConvert::OwnText() const
{
    return static_cast<CSmartString*>(const_cast<CSmartStringConvert*>(this));
}

namespace
{
typedef CSmartStringConvert::TNarrowHolder TNarrowHolder;

const long long g_nullInt32 = Velkor::kNullInteger;
const long long g_nullInt64 = 0x7FFFFFFFFFFFFFFELL;

TNarrowHolder NullHolder()
{
    return TNarrowHolder(CStringBase::GetNullString());
}

TNarrowHolder TextHolder(const char* text, size_t length)
{
    CStringBase result(text, length);
    return TNarrowHolder(std::move(result));
}

template <typename T>
TNarrowHolder IntegerText(T value)
{
    char buffer[24];
    std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return TextHolder(buffer, size_t(written.ptr - buffer));
}

// Integer rule: an optional leading "-" (signed only), then decimal digits up to the first
// other character; wraps in the width of T.
template <typename T>
T ReadInteger(const char* text)
{
    typedef typename std::make_unsigned<T>::type U;
    bool negative = false;
    if (*text == '-')
    {
        if (!std::is_signed<T>::value)
            return 0;
        negative = true;
        ++text;
    }
    U value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = U(value * 10u + U(*text - '0'));
    if (negative)
        value = U(U(0) - value);
    return T(value);
}

// [-]digits[.digits][(e|E)[+|-]digits], correctly rounded, independent of the locale.
double ReadDouble(const char* text)
{
    const char* start = text;
    const char* p = text;
    if (*p == '-')
        ++p;
    const char* digits = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    size_t count = size_t(p - digits);
    if (*p == '.')
    {
        const char* fraction = ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        count += size_t(p - fraction);
    }
    if (count == 0)
        return 0.0;
    if (*p == 'e' || *p == 'E')
    {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (*q >= '0' && *q <= '9')
        {
            while (*q >= '0' && *q <= '9')
                ++q;
            p = q;
        }
    }
    const bool negative = *start == '-';
    // from_chars takes no "+" and reads "-" itself; a mantissa like "5." is passed whole.
    double value = 0.0;
    std::from_chars_result read = std::from_chars(start, p, value, std::chars_format::general);
    if (read.ec == std::errc::result_out_of_range)
    {
        // Decide between overflow and underflow by the magnitude of the leading digit.
        long long magnitude = 0;
        const char* d = digits;
        while (*d == '0')
            ++d;
        if (*d >= '1' && *d <= '9')
        {
            while (*d >= '0' && *d <= '9')
                ++d, ++magnitude;
        }
        else if (*d == '.')
        {
            ++d;
            while (*d == '0')
                ++d, --magnitude;
            while (*d >= '0' && *d <= '9')
                ++d;
        }
        if (*d == '.')
            for (++d; *d >= '0' && *d <= '9'; ++d)
            {
            }
        long long exponent = 0;
        if (*d == 'e' || *d == 'E')
        {
            ++d;
            bool negativeExponent = *d == '-';
            if (*d == '+' || *d == '-')
                ++d;
            for (; *d >= '0' && *d <= '9' && exponent < 100000; ++d)
                exponent = exponent * 10 + (*d - '0');
            if (negativeExponent)
                exponent = -exponent;
        }
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative)
            value = -value;
    }
    return value;
}

// Shortest round-trip digits of a finite positive double laid out as ECMAScript's
// Number::toString does (without "+" in exponents); returns the length. out holds 32 bytes.
size_t WriteDoubleText(double value, char* out)
{
    char* p = out;
    if (value == 0)
    {
        *p++ = '0';
        *p = 0;
        return 1;
    }
    if (std::signbit(value))
    {
        *p++ = '-';
        value = -value;
    }
    char scientific[32];
    std::to_chars_result written =
        std::to_chars(scientific, scientific + sizeof(scientific), value, std::chars_format::scientific);
    *written.ptr = 0;

    // scientific is d[.ddd]e(+|-)xx: n digits, value = digits x 10^(m - n).
    char digits[20];
    int n = 0;
    const char* s = scientific;
    for (; *s != 'e'; ++s)
        if (*s != '.')
            digits[n++] = *s;
    const int m = std::atoi(s + 1) + 1;
    const int k = m - n;

    if (k >= 0 && m <= 21)
    {
        std::memcpy(p, digits, size_t(n));
        p += n;
        for (int i = 0; i < k; ++i)
            *p++ = '0';
    }
    else if (k < 0 && m > 0 && m <= 21)
    {
        std::memcpy(p, digits, size_t(m));
        p += m;
        *p++ = '.';
        std::memcpy(p, digits + m, size_t(n - m));
        p += n - m;
    }
    else if (m > -6 && m <= 0)
    {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -m; ++i)
            *p++ = '0';
        std::memcpy(p, digits, size_t(n));
        p += n;
    }
    else
    {
        *p++ = digits[0];
        if (n > 1)
        {
            *p++ = '.';
            std::memcpy(p, digits + 1, size_t(n - 1));
            p += n - 1;
        }
        *p++ = 'e';
        int exponent = m - 1;
        if (exponent < 0)
        {
            *p++ = '-';
            exponent = -exponent;
        }
        p = std::to_chars(p, p + 4, exponent).ptr;
    }
    *p = 0;
    return size_t(p - out);
}

// Up to maxDigits hexadecimal digits from text; stops at the first other character.
unsigned int ReadHex(const char* text, size_t maxDigits)
{
    unsigned int value = 0;
    for (size_t i = 0; i < maxDigits; ++i)
    {
        const char c = text[i];
        unsigned int digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            break;
        value = value * 16 + digit;
    }
    return value;
}
} // namespace

// ---- From values to text ----

TNarrowHolder CSmartStringConvert::FromInt(int value)
{
    return FromInt32(value);
}

TNarrowHolder CSmartStringConvert::FromInt32(int value)
{
    return value == g_nullInt32 ? NullHolder() : IntegerText(value);
}

TNarrowHolder CSmartStringConvert::FromLong(long value)
{
    return value == g_nullInt32 ? NullHolder() : IntegerText(value);
}

TNarrowHolder CSmartStringConvert::FromUnsignedInt32(unsigned int value)
{
    return value == g_nullInt32 ? NullHolder() : IntegerText(value);
}

TNarrowHolder CSmartStringConvert::FromUnsignedLong(unsigned long value)
{
    return value == (unsigned long)g_nullInt32 ? NullHolder() : IntegerText(value);
}

TNarrowHolder CSmartStringConvert::FromInt64(long long value)
{
    return value == g_nullInt64 ? NullHolder() : IntegerText(value);
}

TNarrowHolder CSmartStringConvert::FromUnsignedInt64(unsigned long long value)
{
    return value == (unsigned long long)g_nullInt64 ? NullHolder() : IntegerText(value);
}

TNarrowHolder CSmartStringConvert::FromTimestamp(long long value)
{
    return FromInt64(value);
}

TNarrowHolder CSmartStringConvert::FromSizeT(size_t value)
{
    return value == size_t(-1) ? NullHolder() : IntegerText(value);
}

TNarrowHolder CSmartStringConvert::FromChar(char value)
{
    TNarrowHolder result;
    result.GetBuffer(63)[0] = value;
    result.SetLength(1);
    return result;
}

TNarrowHolder CSmartStringConvert::FromBool(bool value)
{
    return value ? TextHolder("true", 4) : TextHolder("false", 5);
}

TNarrowHolder CSmartStringConvert::FromDouble(double value)
{
    if (!std::isfinite(value) || value == std::numeric_limits<double>::max())
        return NullHolder();
    TNarrowHolder result;
    char* buffer = result.GetBuffer(31);
    result.SetLength(WriteDoubleText(value, buffer));
    return result;
}

TNarrowHolder CSmartStringConvert::FromColor(unsigned char red, unsigned char green, unsigned char blue,
                                             unsigned char alpha)
{
    static const char hex[] = "0123456789ABCDEF";
    char text[10];
    const unsigned char parts[4] = {red, green, blue, alpha};
    const size_t count = alpha == 255 ? 3 : 4;
    text[0] = '#';
    for (size_t i = 0; i < count; ++i)
    {
        text[1 + 2 * i] = hex[parts[i] >> 4];
        text[2 + 2 * i] = hex[parts[i] & 0x0F];
    }
    return TextHolder(text, 1 + 2 * count);
}

TNarrowHolder CSmartStringConvert::FromColorRef(unsigned int value, bool withAlpha)
{
    return FromColor((unsigned char)(value >> 16), (unsigned char)(value >> 8), (unsigned char)value,
                     withAlpha ? (unsigned char)(value >> 24) : (unsigned char)255);
}

TNarrowHolder CSmartStringConvert::FromString(const char* text)
{
    return text ? TextHolder(text, size_t(-1)) : NullHolder();
}

TNarrowHolder CSmartStringConvert::FromQString(const QString& text)
{
    const std::string bytes = String::QtToBytes(text);
    return TextHolder(bytes.data(), bytes.size());
}

TNarrowHolder CSmartStringConvert::FromPointer(void* pointer, const char* typeName)
{
    if (!pointer)
        return NullHolder();
    const unsigned long long address = (unsigned long long)(uintptr_t)pointer;
    const int length = std::snprintf(nullptr, 0, "%s [0x%llx][%llu]", typeName ? typeName : "", address, address);
    TNarrowHolder result;
    std::snprintf(result.GetBuffer(size_t(length)), size_t(length) + 1, "%s [0x%llx][%llu]", typeName ? typeName : "",
                  address, address);
    result.SetLength(size_t(length));
    return result;
}

// ---- From text to values ----

#define VK_CONVERT_NULL(nullValue)                                                                                     \
    if (OwnText()->IsNull())                                                                                           \
        return nullAsNullValue ? (nullValue) : 0;

int CSmartStringConvert::AsInt32(bool nullAsNullValue) const
{
    VK_CONVERT_NULL(int(g_nullInt32));
    return ReadInteger<int>(OwnText()->GetString());
}

int CSmartStringConvert::AsInt(bool nullAsNullValue) const
{
    return AsInt32(nullAsNullValue);
}

long CSmartStringConvert::AsLong(bool nullAsNullValue) const
{
    VK_CONVERT_NULL(long(g_nullInt32));
    return ReadInteger<long>(OwnText()->GetString());
}

long long CSmartStringConvert::AsInt64(bool nullAsNullValue) const
{
    VK_CONVERT_NULL(g_nullInt64);
    return ReadInteger<long long>(OwnText()->GetString());
}

long long CSmartStringConvert::AsTimestamp(bool nullAsNullValue) const
{
    return AsInt64(nullAsNullValue);
}

unsigned int CSmartStringConvert::AsUnsignedInt32(bool nullAsNullValue) const
{
    VK_CONVERT_NULL((unsigned int)g_nullInt32);
    return ReadInteger<unsigned int>(OwnText()->GetString());
}

unsigned long CSmartStringConvert::AsUnsignedLong(bool nullAsNullValue) const
{
    VK_CONVERT_NULL((unsigned long)g_nullInt32);
    return ReadInteger<unsigned long>(OwnText()->GetString());
}

unsigned long long CSmartStringConvert::AsUnsignedInt64(bool nullAsNullValue) const
{
    VK_CONVERT_NULL((unsigned long long)g_nullInt64);
    return ReadInteger<unsigned long long>(OwnText()->GetString());
}

size_t CSmartStringConvert::AsSizeT(bool nullAsNullValue) const
{
    VK_CONVERT_NULL(size_t(-1));
    return ReadInteger<size_t>(OwnText()->GetString());
}

double CSmartStringConvert::AsDouble(bool nullAsNullValue) const
{
    VK_CONVERT_NULL(std::numeric_limits<double>::max());
    return ReadDouble(OwnText()->GetString());
}

#undef VK_CONVERT_NULL

bool CSmartStringConvert::AsBool(bool nullAsNullValue) const
{
    VK_CHECK(!nullAsNullValue, "AsBool");
    const char* text = OwnText()->GetString();
    if (*text == 0)
        return false;
    switch (*text)
    {
    case '0':
    case 'F':
    case 'N':
    case 'f':
    case 'n': return false;
    case '1':
    case 'T':
    case 'Y':
    case 't':
    case 'y': return true;
    }
    static const struct
    {
        const char* word;
        bool value;
    } words[] = {{"true", true}, {"false", false}, {"yes", true}, {"no", false}, {"ok", true}, {"failed", false}};
    for (const auto& entry : words)
        if (string_trait<char>::Compare(text, entry.word, false) == 0)
            return entry.value;
    return std::strtol(text, nullptr, 10) > 0;
}

TNarrowHolder CSmartStringConvert::AsStringNN(const char* defaultText) const
{
    if (OwnText()->IsNull())
        return TextHolder(defaultText ? defaultText : "", size_t(-1));
    return TNarrowHolder(*OwnText());
}

TNarrowHolder CSmartStringConvert::AsStringNIZ(const char* defaultText) const
{
    if (!OwnText()->IsNull())
    {
        const long long number = ReadInteger<long long>(OwnText()->GetString());
        if (number != 0 && number != g_nullInt32)
            return TNarrowHolder(*OwnText());
    }
    return TextHolder(defaultText ? defaultText : "", size_t(-1));
}

unsigned int CSmartStringConvert::AsColorRef() const
{
    if (OwnText()->IsNullOrEmpty())
        return 0;
    const char* text = OwnText()->GetString();
    if (*text != '#')
        return ReadInteger<unsigned int>(text);
    const size_t length = std::strlen(text);
    unsigned int value = ReadHex(text + 1, std::min<size_t>(length - 1, 6));
    if (length >= 9)
        value |= ReadHex(text + 7, 2) << 24;
    return value;
}

const char* CSmartStringConvert::AsPCXSTR() const
{
    return OwnText()->IsNull() ? nullptr : OwnText()->GetString();
}

std::string CSmartStringConvert::AsStdString(bool keepNullText) const
{
    if (!keepNullText && OwnText()->IsNullOrEmpty())
        return std::string();
    return std::string(OwnText()->GetString(), OwnText()->GetLength());
}

QString CSmartStringConvert::AsQString(bool keepNullText) const
{
    if (!keepNullText && OwnText()->IsNullOrEmpty())
        return QString(QLatin1String(""));
    const char* text = OwnText()->GetString();
    return text ? String::BytesToQt(text, std::strlen(text)) : QString();
}

TNarrowHolder CSmartStringConvert::AsStringA() const
{
    return TextHolder(OwnText()->GetString(), size_t(-1));
}

void* CSmartStringConvert::AsPointer(const char* typeName) const
{
    if (OwnText()->IsNullOrEmpty())
        return nullptr;
    const std::string text(OwnText()->GetString());
    const size_t open = text.find('[');
    if (!VK_CHECK(open != std::string::npos, "AsPointer"))
        return nullptr;
    const size_t middle = text.find("][", open);
    if (!VK_CHECK(middle != std::string::npos, "AsPointer"))
        return nullptr;
    const size_t close = text.find(']', middle + 2);
    if (!VK_CHECK(close != std::string::npos, "AsPointer"))
        return nullptr;
    // The name before " [" must be the beginning of typeName.
    const size_t nameEnd = open > 0 && text[open - 1] == ' ' ? open - 1 : open;
    const std::string name = text.substr(0, nameEnd);
    const char* expected = typeName ? typeName : "";
    if (!VK_CHECK(std::strncmp(name.c_str(), expected, name.size()) == 0 && std::strlen(expected) >= name.size(),
                  "AsPointer"))
        return nullptr;
    const std::string number = text.substr(middle + 2, close - middle - 2);
    return reinterpret_cast<void*>(uintptr_t(std::strtoull(number.c_str(), nullptr, 10)));
}

void CSmartStringConvert::TestAndThrowNull() const
{
    if (OwnText()->IsNullOrEmpty())
        throw std::runtime_error("Can't convert NULL pointer to reference");
}
} // namespace String
