/*
 * Rewrites names: between camel case and separated words, into lists of words, to the next number
 * in a row, and with special characters replaced. The XString versions of the case conversions
 * widen the text, call the W version and narrow the result, so case mapping sees whole characters.
 * The two splitters and GetNextNameInRow work directly on the UTF-8 bytes. The character tests at
 * the top decide ASCII by themselves and leave other characters to the C library, whose answer
 * depends on the current locale.
 */
#include "vkCore/vkString/Helpers/StringNameHelper.h"

#include "vkCore/vkString/Helpers/StringHelper.h"

#include <cctype>
#include <cstdint>
#include <cwctype>
#include <string>

namespace String
{
namespace
{
bool IsUpper(wchar_t c)
{
    // Fixed ranges keep the answer for ASCII the same in any locale; only characters from 0x80 up
    // depend on it.
    if (static_cast<unsigned int>(c) < 0x80)
        return c >= L'A' && c <= L'Z';
    return std::iswupper(static_cast<wint_t>(c)) != 0;
}

bool IsLower(wchar_t c)
{
    if (static_cast<unsigned int>(c) < 0x80)
        return c >= L'a' && c <= L'z';
    return std::iswlower(static_cast<wint_t>(c)) != 0;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsSpace(wchar_t c)
{
    if (static_cast<unsigned int>(c) < 0x80)
        return std::isspace(static_cast<int>(c)) != 0;
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

wchar_t ToUpper(wchar_t c)
{
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

wchar_t ToLower(wchar_t c)
{
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

wchar_t Widen(char c)
{
    // The cast through signed char gives the same value whether plain char is signed or not. ASCII
    // separators keep their value.
    return static_cast<wchar_t>(static_cast<signed char>(c));
}

CStringNameHelper::TBufferW MakeWide(const std::wstring& text)
{
    return CStringHelper::ConvertToXBufferW(text.c_str(), text.size());
}

// A byte of the UTF-8 text taken as a code point of the same value.
bool IsUpperByte(char c)
{
    // Without the unsigned cast, bytes from 0x80 up could turn negative and fall outside the range
    // 0x80 to 0xFF.
    return IsUpper(static_cast<wchar_t>(static_cast<unsigned char>(c)));
}
} // namespace

CStringNameHelper::TBufferW CStringNameHelper::ConvertCamelCaseToUnderlineW(const TBufferW& text, char separator,
                                                                            bool joinCapitalRuns, bool upperCase)
{
    const wchar_t* chars = text.GetString();
    const size_t length = text.GetLength();
    const wchar_t sep = Widen(separator);
    // Each capital adds at most one separator, so this count bounds the final length.
    size_t capitals = 0;
    for (size_t i = 0; i < length; ++i)
        if (IsUpper(chars[i]))
            ++capitals;
    std::wstring result;
    result.reserve(length + capitals);
    auto mapped = [upperCase](wchar_t c) { return upperCase ? ToUpper(c) : ToLower(c); };
    bool hasPrevious = false;
    wchar_t previous = 0;
    bool inRun = false;
    for (size_t i = 0; i < length; ++i)
    {
        const wchar_t c = chars[i];
        if (IsUpper(c))
        {
            // No separator at the start, after an existing one, or inside a run of capitals that
            // is being joined. With "_" and lower case, "MyHTTPName" becomes "my_httpname" when
            // runs are joined, since N still belongs to the run, and "my_h_t_t_p_name" when they
            // are not.
            if (!inRun && !(hasPrevious && previous == sep) && i != 0)
                result += sep;
            previous = c;
            hasPrevious = true;
            if (joinCapitalRuns)
                inRun = true;
            result += mapped(c);
        }
        else if (c == L' ' && hasPrevious && previous == sep)
        {
        }
        else if (c == L' ')
        {
            // Recording the separator as the previous character makes further spaces drop out and
            // stops a following capital from adding another: "My  Name" gives "my_name".
            previous = sep;
            hasPrevious = true;
            result += mapped(sep);
        }
        else
        {
            previous = c;
            hasPrevious = true;
            // Any character other than a capital or a space ends the run, so the next capital
            // starts a new word.
            inRun = false;
            result += mapped(c);
        }
    }
    return MakeWide(result);
}

XString CStringNameHelper::ConvertCamelCaseToUnderline(const XString& text, char separator, bool joinCapitalRuns,
                                                       bool upperCase)
{
    return CStringHelper::ConvertToXString(
        ConvertCamelCaseToUnderlineW(CStringHelper::ConvertToXBufferW(text), separator, joinCapitalRuns, upperCase));
}

CStringNameHelper::TBufferW CStringNameHelper::ConvertUnderlineToCamelCaseW(const TBufferW& text, char separator,
                                                                            bool lowerFirst)
{
    const wchar_t* chars = text.GetString();
    const size_t length = text.GetLength();
    std::wstring result;
    // The first character is read without a test below, so an empty text has to leave here.
    if (length == 0)
        return MakeWide(result);
    const wchar_t sep = Widen(separator);
    result.reserve(length);
    // The first character is copied even if it is the separator, so "_ab" keeps its leading
    // underscore.
    result += lowerFirst ? ToLower(chars[0]) : ToUpper(chars[0]);
    bool capitalise = false;
    for (size_t i = 1; i < length; ++i)
    {
        const wchar_t c = chars[i];
        if (c == sep)
            capitalise = true;
        else if (capitalise)
        {
            result += ToUpper(c);
            capitalise = false;
        }
        else
            result += c;
    }
    return MakeWide(result);
}

XString CStringNameHelper::ConvertUnderlineToCamelCase(const XString& text, char separator, bool lowerFirst)
{
    return CStringHelper::ConvertToXString(
        ConvertUnderlineToCamelCaseW(CStringHelper::ConvertToXBufferW(text), separator, lowerFirst));
}

vkListString CStringNameHelper::SplitWordCamelCase(const XString& text, bool joinCapitalRuns)
{
    vkListString words;
    const char* chars = text.GetString();
    const size_t length = text.GetLength();
    size_t start = 0;
    bool inRun = false;
    for (size_t p = 0; p < length; ++p)
    {
        const char c = chars[p];
        // A space or a capital may start a new word; the run flag below decides whether it does.
        const bool boundary = c == ' ' || IsUpperByte(c);
        if (!boundary)
        {
            inRun = false;
            continue;
        }
        if (inRun || p == start)
        {
            // The pending word began with a space, so its start moves up to this character. In "My
            // Name" the space closes "My", and the N then takes its place as the start of "Name".
            if (p > start && chars[start] == ' ')
                start = p;
        }
        else
        {
            words.push_back(XString(chars + start, p - start));
            start = p;
        }
        // A space opens a run even when capitals are not joined, so the capital after it does not
        // close a word made of the space alone.
        if (c == ' ' || joinCapitalRuns)
            inRun = true;
    }
    if (start < length)
        words.push_back(XString(chars + start, length - start));
    return words;
}

vkListString CStringNameHelper::SplitWordUnderline(const XString& text, char separator)
{
    vkListString words;
    const char* chars = text.GetString();
    const size_t length = text.GetLength();
    size_t start = 0;
    // Runs one step past the last character so that the end closes the final word like a
    // separator; the length is tested first, before the character is compared.
    for (size_t p = 0; p <= length; ++p)
    {
        if (p == length || chars[p] == separator)
        {
            // Empty pieces are skipped: "a__b_" gives "a" and "b".
            if (p > start)
                words.push_back(XString(chars + start, p - start));
            start = p + 1;
        }
    }
    return words;
}

XString CStringNameHelper::GetNextNameInRow(const XString& name, long long first)
{
    if (name.IsNullOrEmpty())
        return XString("1");
    const char* chars = name.GetString();
    const size_t length = name.GetLength();
    size_t stemEnd = name.ReverseFind(".");
    // Without a dot the whole name is the stem and the suffix is empty. Otherwise the suffix
    // starts at the last dot and includes it.
    if (stemEnd == size_t(-1))
        stemEnd = length;
    const XString suffix(name.Mid(stemEnd));
    size_t numberStart = stemEnd;
    if (stemEnd != 0)
        while (numberStart > 1 && std::isdigit(static_cast<unsigned char>(chars[numberStart - 1])))
            --numberStart;
    // One less than the first number, because the value is raised by one when written: a name
    // without a number gets exactly that first number.
    long long value = first - 1;
    if (numberStart < stemEnd)
    {
        // A run that does not fit into a signed 64-bit value starts the row again.
        long long read = 0;
        bool fits = true;
        for (size_t i = numberStart; i < stemEnd && fits; ++i)
        {
            const int digit = chars[i] - '0';
            // Tested before multiplying, since signed overflow is undefined; it holds exactly when
            // read * 10 + digit would exceed INT64_MAX.
            if (read > (INT64_MAX - digit) / 10)
                fits = false;
            else
                read = read * 10 + digit;
        }
        if (fits)
            value = read;
    }
    XString result(name.Left(numberStart));
    // "scan9.png" has the stem "scan", the number 9 and the suffix ".png", and gives "scan10.png".
    // Leading zeros are not kept: "img007" gives "img8".
    result.AppendFormat("%d", value + 1);
    result += suffix;
    return result;
}

XString CStringNameHelper::ConvertAllSystemCharsInName(const XString& name, char replacement)
{
    TBufferW wide = CStringHelper::ConvertToXBufferW(name);
    const wchar_t* chars = wide.GetString();
    const size_t length = wide.GetLength();
    std::wstring result(chars, length);
    for (wchar_t& c : result)
        if (!IsLower(c) && !IsUpper(c) && !IsDigit(c) && !IsSpace(c))
            c = Widen(replacement);
    return CStringHelper::ConvertToXString(result.c_str(), result.size());
}

XString CStringNameHelper::ConvertSpecialHtmlMarksToValues(const XString& text, TenmEncodingType encoding)
{
    XString result(text);
    const bool plain = encoding == enmEncodingPlain;
    // The output of this step never contains "&greater;", so the second replacement cannot touch
    // it.
    result.Replace("&less;", plain ? "<" : "&lt;");
    result.Replace("&greater;", plain ? ">" : "&gt;");
    return result;
}
} // namespace String
