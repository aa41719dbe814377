/*
 * Turns integers, flags and three-state flags into text and back, and compares strings, for the
 * typed property holders. Small integers and both flag types draw their text from one lazily built
 * table, where entry i holds the decimal text of i. Parsing reports bad input through its result,
 * not an error.
 */
#include "vkLibraries/vkOrm/ormObject/properties/propertyHolder.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Velkor
{
namespace Orm
{
namespace
{
// Snapshots and bound values of a large model repeat the same few small numbers and flags: they
// share one text each instead of allocating their own (the texts are copied on write).
const int kSharedIntegerTexts = 256;

const XString* SharedIntegerTexts()
{
    // Built once, on first use, and never deleted, so the texts stay usable while static objects
    // are being destroyed.
    static const XString* const texts = [] {
        auto* made = new XString[kSharedIntegerTexts];
        for (int i = 0; i < kSharedIntegerTexts; ++i)
            made[i] = XString(XString::FromInt(i));
        return made;
    }();
    return texts;
}
} // namespace

XString PropertyValueTraits<int>::ToText(int value)
{
    if (value >= 0 && value < kSharedIntegerTexts)
        return SharedIntegerTexts()[value];
    return XString(XString::FromInt(value));
}

int PropertyValueTraits<int>::FromText(const char* text)
{
    if (!text || std::strcmp(text, String::CStringBase::GetNullString().GetString()) == 0)
        return Null();
    const bool negative = *text == '-';
    if (negative)
        ++text;
    // One past INT_MAX, the magnitude of INT_MIN. Clamping at each digit keeps value * 10 far
    // inside long long: 99999999999 stops at 2147483648 and gives INT_MAX, and with a minus sign
    // INT_MIN, without a negation that int cannot hold.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(limit, value * 10 + (*text - '0'));
    if (negative)
        return value >= limit ? INT_MIN : -static_cast<int>(value);
    return value >= limit ? INT_MAX : static_cast<int>(value);
}

XString PropertyValueTraits<bool>::ToText(bool value)
{
    return SharedIntegerTexts()[value ? 1 : 0];
}

bool PropertyValueTraits<bool>::FromText(const char* text)
{
    return XString(text).AsBool(false);
}

XString PropertyValueTraits<CBool>::ToText(const CBool& value)
{
    if (value.IsNull())
        return String::CStringBase::GetNullString();
    return SharedIntegerTexts()[value.GetRawValue() == CBool::ValueTrue ? 1 : 0];
}

CBool PropertyValueTraits<CBool>::FromText(const char* text)
{
    if (!text || !*text)
        return Null();
    return XString(text).AsTribool(true);
}

bool PropertyValueTraits<XString>::Differ(const XString& a, const XString& b)
{
    const char* left = a.GetString();
    const char* right = b.GetString();
    // Also covers two null pointers; strcmp below needs both to be non-null.
    if (left == right)
        return false;
    if (!left || !right)
        return true;
    return std::strcmp(left, right) != 0;
}
} // namespace Orm
} // namespace Velkor
