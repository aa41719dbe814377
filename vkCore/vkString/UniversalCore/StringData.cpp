#include "vkCore/vkString/UniversalCore/StringData.h"

#include <cctype>
#include <cwctype>

namespace String
{
namespace
{
struct stNilBlock
{
    CStringData header;
    unsigned char zeros[16];
};
} // namespace

CStringData* CNilStringData::GetNilString()
{
    static stNilBlock null = {{1, 1, 2}, {0}};
    return &null.header;
}

const char string_trait<char>::strNull[7] = "(NULL)";
const wchar_t string_trait<wchar_t>::strNull[7] = L"(NULL)";

int string_trait<char>::Compare(PCXSTR a, PCXSTR b, bool caseSensitive, size_t maxLength)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    for (size_t i = 0; i < maxLength; ++i)
    {
        int ca, cb;
        if (caseSensitive)
        {
            ca = static_cast<signed char>(a[i]);
            cb = static_cast<signed char>(b[i]);
        }
        else
        {
            ca = static_cast<signed char>(std::tolower(static_cast<unsigned char>(a[i])));
            cb = static_cast<signed char>(std::tolower(static_cast<unsigned char>(b[i])));
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (a[i] == 0)
            return 0;
    }
    return 0;
}

int string_trait<wchar_t>::Compare(PCXSTR a, PCXSTR b, bool caseSensitive, size_t maxLength)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    for (size_t i = 0; i < maxLength; ++i)
    {
        wint_t ca = static_cast<wint_t>(a[i]);
        wint_t cb = static_cast<wint_t>(b[i]);
        if (!caseSensitive)
        {
            ca = std::towlower(ca);
            cb = std::towlower(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (a[i] == 0)
            return 0;
    }
    return 0;
}
} // namespace String
