/*
 * Provides the shared empty block, the text of the null string and the comparison behind both
 * character traits. Both Compare functions run one template, which settles null or identical
 * pointers first and then compares units folded by the overload for their type.
 */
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
    // The count of 2 makes GetBuffer see a shared block and copy it, rather than write to or
    // reallocate this static memory.
    static stNilBlock null = {{1, 1, 2}, {0}};
    return &null.header;
}

const char string_trait<char>::strNull[7] = "(NULL)";
const wchar_t string_trait<wchar_t>::strNull[7] = L"(NULL)";

namespace
{
int Folded(char unit, bool caseSensitive)
{
    // tolower needs an unsigned value; the signed result puts byte 0xE9 (-23) before 'a' (97).
    return caseSensitive ? static_cast<signed char>(unit)
                         : static_cast<signed char>(std::tolower(static_cast<unsigned char>(unit)));
}

wint_t Folded(wchar_t unit, bool caseSensitive)
{
    return caseSensitive ? static_cast<wint_t>(unit) : std::towlower(static_cast<wint_t>(unit));
}

// -1, 0 or 1: the same pointer is equal, a null text sorts first, then the first unit that differs
// (folded when not case-sensitive) or the first NUL decides.
template <class Unit>
int CompareUnits(const Unit* a, const Unit* b, bool caseSensitive, size_t maxLength)
{
    int order;
    if (OrderedByPointers(a, b, order))
        return order;
    // With maxLength 2, "abc" and "abd" compare equal.
    for (size_t i = 0; i < maxLength; ++i)
    {
        const auto ca = Folded(a[i], caseSensitive);
        const auto cb = Folded(b[i], caseSensitive);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (a[i] == 0)
            return 0;
    }
    return 0;
}
} // namespace

int string_trait<char>::Compare(PCXSTR a, PCXSTR b, bool caseSensitive, size_t maxLength)
{
    return CompareUnits(a, b, caseSensitive, maxLength);
}

int string_trait<wchar_t>::Compare(PCXSTR a, PCXSTR b, bool caseSensitive, size_t maxLength)
{
    return CompareUnits(a, b, caseSensitive, maxLength);
}
} // namespace String
