/*
 * Moves text between XString, narrow and wide buffers and QString, and adds searching, replacing,
 * joining, Base64 and the removal of diacritics. The conversions that change the encoding ask
 * CStringConversionBuffers or CStringConversionQt for the result and wrap a returned block in a
 * string object at once. Narrow text is taken as UTF-8 unless a caller names another code page.
 * RemoveDiacritics goes from UTF-8 to wide text and back, since its table is keyed by whole
 * characters; that table is built once and shared with IsDiacriticCharacter.
 */
#include "vkCore/vkString/Helpers/StringHelper.h"

#include "vkCore/vkString/Conversion/StringConversionBuffers.h"
#include "vkCore/vkString/Helpers/Base64.h"

#include <QString>

#include <cstring>
#include <map>

namespace String
{
namespace
{
// An exact, case-sensitive match: "utf-8" is not "UTF-8", and a null code page matches nothing.
bool IsCodePage(const char* codePage, const char* name)
{
    return codePage && std::strcmp(codePage, name) == 0;
}

CStringHelper::TBufferA NarrowBuffer(CStringData* block)
{
    return CStringHelper::TBufferA(block);
}

CStringHelper::TBufferW WideBuffer(CStringData* block)
{
    return CStringHelper::TBufferW(block);
}
} // namespace

XString CStringHelper::ConvertToXString(const char* text, size_t length, const char* codePage)
{
    // Both names are accepted because the bytes are taken over as they are, without conversion.
    // The check comes before the null test, so a wrong code page is reported even for a null text;
    // if the check returns, the result is empty.
    if (!VK_CHECK(IsCodePage(codePage, "ASCII") || IsCodePage(codePage, "UTF-8"), "ConvertToXString"))
        return XString("");
    if (!text)
        return XString("");
    // size_t(-1) stands for "up to the terminating NUL". The null test has to come first, because
    // strlen needs a real pointer.
    if (length == size_t(-1))
        length = std::strlen(text);
    return XString(text, length);
}

XString CStringHelper::ConvertToXString(const wchar_t* text, size_t length)
{
    return XString(CStringConversionBuffers::ConvertStringToStringDataA(text, "UTF-8", "WCHAR_T", length));
}

XString CStringHelper::ConvertToXString(const TBufferA& buffer)
{
    // The cast selects the constructor that takes the common base class, so this method does no
    // re-encoding.
    return XString(static_cast<const CStringHolder<string_trait<char>>&>(buffer));
}

XString CStringHelper::ConvertToXString(const TBufferW& buffer)
{
    // Only the pointer is passed, not the buffer's length, so the text ends at its first NUL.
    return XString(CStringConversionBuffers::ConvertStringToStringDataA(buffer.GetString(), "UTF-8", "WCHAR_T"));
}

XString CStringHelper::ConvertToXString(const QString& text)
{
    // Filled by the call below through its second parameter, then handed to the returned string.
    CStringData* block = nullptr;
    CStringConversionQt::ConvertQStringToStringDataA(text, block);
    return XString(block);
}

CStringHelper::TBufferA CStringHelper::ConvertToXBufferA(const char* text, size_t length)
{
    return NarrowBuffer(CStringConversionBuffers::ConvertStringToStringDataA(text, length));
}

CStringHelper::TBufferA CStringHelper::ConvertToXBufferA(const wchar_t* text, size_t length, const char* codePage)
{
    // The target code page comes before the source one; swapping them would ask for the opposite
    // conversion.
    return NarrowBuffer(CStringConversionBuffers::ConvertStringToStringDataA(text, codePage, "WCHAR_T", length));
}

CStringHelper::TBufferA CStringHelper::ConvertToXBufferA(const XString& text)
{
    return TBufferA(static_cast<const CStringHolder<string_trait<char>>&>(text));
}

CStringHelper::TBufferA CStringHelper::ConvertToXBufferA(const TBufferA& buffer)
{
    return TBufferA(buffer);
}

CStringHelper::TBufferA CStringHelper::ConvertToXBufferA(const TBufferW& buffer)
{
    return NarrowBuffer(CStringConversionBuffers::ConvertStringToStringDataA(buffer.GetString(), "UTF-8", "WCHAR_T"));
}

CStringHelper::TBufferW CStringHelper::ConvertToXBufferW(const char* text, size_t length, const char* codePage)
{
    return WideBuffer(CStringConversionBuffers::ConvertStringToStringDataW(text, "WCHAR_T", codePage, length));
}

CStringHelper::TBufferW CStringHelper::ConvertToXBufferW(const wchar_t* text, size_t length)
{
    return WideBuffer(CStringConversionBuffers::ConvertStringToStringDataW(text, length));
}

CStringHelper::TBufferW CStringHelper::ConvertToXBufferW(const XString& text)
{
    // The bytes of an XString are treated as UTF-8 throughout, so no code page is offered to the
    // caller.
    return ConvertToXBufferW(text.GetString(), size_t(-1), "UTF-8");
}

CStringHelper::TBufferW CStringHelper::ConvertToXBufferW(const TBufferA& buffer)
{
    return ConvertToXBufferW(buffer.GetString(), size_t(-1), "UTF-8");
}

CStringHelper::TBufferW CStringHelper::ConvertToXBufferW(const TBufferW& buffer)
{
    return TBufferW(buffer);
}

QString CStringHelper::ConvertToQString(const XString& text, const char* codePage)
{
    // Only UTF-8 is supported for QString. If the check returns after failing, the caller gets a
    // null QString.
    if (!VK_CHECK(IsCodePage(codePage, "UTF-8"), "ConvertToQString"))
        return QString();
    return CStringConversionQt::ConvertTcharToQString(text.GetString());
}

QString CStringHelper::ConvertToQString(const char* text, const char* codePage)
{
    if (!VK_CHECK(IsCodePage(codePage, "UTF-8"), "ConvertToQString"))
        return QString();
    return CStringConversionQt::ConvertTcharToQString(text);
}

QString CStringHelper::ConvertToQString(const wchar_t* text, const char* codePage)
{
    if (!VK_CHECK(IsCodePage(codePage, "UTF-8"), "ConvertToQString"))
        return QString();
    return CStringConversionQt::ConvertTcharToQString(text);
}

std::vector<const char*> CStringHelper::FindAllCharsInString(const char* text, const char* pattern)
{
    std::vector<const char*> result;
    // An empty pattern must not reach the loop: strstr finds it at every position, the terminator
    // included, and the next search would then start past the end.
    if (!text || !pattern || !*pattern)
        return result;
    // Searching resumes one byte after the match start, not after its end, so "aa" is found in
    // "aaa" at offsets 0 and 1.
    for (const char* found = std::strstr(text, pattern); found; found = std::strstr(found + 1, pattern))
        result.push_back(found);
    return result;
}

XString CStringHelper::ReplaceMulptipleCharsInString(const XString& text, const char* set, const char* replacement)
{
    XString result("");
    const XString replacementText(replacement);
    const char* chars = text.GetString();
    const size_t length = text.GetLength();
    for (size_t i = 0; i < length; ++i)
    {
        // The set is a list of single bytes. The test for a zero byte is needed because strchr
        // also finds the terminator of the set, which would replace embedded NULs. Each hit is
        // replaced on its own: with "-" and "_", "a--b" becomes "a__b".
        if (set && chars[i] && std::strchr(set, chars[i]))
            result += replacementText;
        else
            result += chars[i];
    }
    return result;
}

XString CStringHelper::FirstNotNull(const XString& a, const XString& b)
{
    // Only null counts as missing: an empty first string is still returned in preference to the
    // second.
    if (!a.IsNull())
        return a;
    if (!b.IsNull())
        return b;
    return XString(CStringBase::GetNullString());
}

XString CStringHelper::ConcatWithSeparator(const XString& separator, const XString& first, const XString& second)
{
    XString result("");
    if (!first.IsNullOrEmpty())
        result += first;
    if (!second.IsNullOrEmpty())
    {
        const char* sep = separator.GetString();
        // Added only when neither side already supplies it. With "/" the pairs "a" and "b", "a/"
        // and "b", and "a" and "/b" all give "a/b". An empty first text adds none, so the second
        // is taken unchanged.
        if (!result.IsEmpty() && !result.EndsWith(sep) && !second.StartsWith(sep))
            result += separator;
        // When both sides carry the separator, one is cut off: "a/" and "/b" give "a/b".
        if (result.EndsWith(sep) && second.StartsWith(sep))
            result += XString(second.Mid(separator.GetLength()));
        else
            result += second;
    }
    // Two null or empty texts give the null string, not an empty one, so callers can test the
    // result with IsNull.
    if (result.IsEmpty())
        return XString(CStringBase::GetNullString());
    return result;
}

XString CStringHelper::EncodeStringToBase64(const XString& text)
{
    return EncodeStringToBase64(text.GetString(), text.GetLength());
}

XString CStringHelper::EncodeStringToBase64(const void* data, size_t count)
{
    // With a null pointer the count is ignored, so nothing is read and the result is empty.
    if (!data)
        count = 0;
    std::string encoded = base64_encode(static_cast<const unsigned char*>(data), count);
    return XString(encoded.data(), encoded.size());
}

XString CStringHelper::DecodeStringFromBase64(const XString& text)
{
    if (text.IsNull())
        return text;
    std::string decoded = base64_decode(std::string(text.GetString()));
    // The explicit size keeps decoded zero bytes, which would otherwise cut the text short.
    return XString(decoded.data(), decoded.size());
}

size_t CStringHelper::GetUnicodeSize(const XString& text)
{
    return GetUnicodeSize(text.GetString(), text.GetLength());
}

size_t CStringHelper::GetUnicodeSize(const char* text, size_t)
{
    if (!text)
        return 0;
    return CStringConversionBuffers::GetUnicodeSize(text);
}

bool CStringHelper::IsStringUnicode(const XString& text)
{
    // True only for text that starts with a byte order mark that GetUnicodeSize recognises; UTF-8
    // text without one gives false, whatever characters it holds.
    return GetUnicodeSize(text) != 0;
}

bool CStringHelper::IsStringUnicode(const char* text, size_t length)
{
    return GetUnicodeSize(text, length) != 0;
}
} // namespace String

namespace
{
struct stConvertChar
{
    unsigned int key;
    // A string and not a character, so one input character can turn into several.
    const wchar_t* replacement;
};

const stConvertChar g_convertChars[] = {
#include "vkCore/vkString/Helpers/DiacriticsTable.inc"
};
} // namespace

// The conversion table, built on first use; the first entry of a key wins.
const std::map<wchar_t, const wchar_t*>& GetConvertChars()
{
    // A local static is initialised once, even when several threads arrive together, and the map
    // is only read afterwards.
    static const std::map<wchar_t, const wchar_t*> table = [] {
        std::map<wchar_t, const wchar_t*> map;
        // emplace leaves an existing key alone, which is what lets the first entry win.
        for (const stConvertChar& entry : g_convertChars)
            map.emplace(static_cast<wchar_t>(entry.key), entry.replacement);
        return map;
    }();
    return table;
}

namespace Velkor
{
XString CStringAccentsHelper::RemoveDiacritics(const XString& text)
{
    const std::map<wchar_t, const wchar_t*>& table = GetConvertChars();
    // In UTF-8 an accented character spans several bytes, and no single byte could match a key.
    String::CStringHelper::TBufferW wide = String::CStringHelper::ConvertToXBufferW(text);
    const wchar_t* chars = wide.GetString();
    const size_t length = wide.GetLength();
    // May end up longer than the input, so the reserved size is only a starting guess.
    std::wstring result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        auto found = table.find(chars[i]);
        if (found != table.end())
            result += found->second;
        else
            result += chars[i];
    }
    return String::CStringHelper::ConvertToXString(result.c_str(), result.size());
}

bool CStringAccentsHelper::IsDiacriticCharacter(wchar_t c)
{
    const std::map<wchar_t, const wchar_t*>& table = GetConvertChars();
    // Uses the same table as RemoveDiacritics, so it is true for just those characters which that
    // method looks up and replaces.
    return table.find(c) != table.end();
}
} // namespace Velkor
