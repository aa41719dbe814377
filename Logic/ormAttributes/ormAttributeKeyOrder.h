#pragma once

// The order of attribute keys: numeric keys by value (a text without leading digits counts as
// 0, as the store's integer cast reads it), then the text without regard to case.

#include "vkCore/vkString/vkString.h"

namespace Logic
{
class COrmAttributeKeyOrder
{
public:
    // Negative, zero or positive as a sorts before, with or after b.
    static int Compare(const XString& a, const XString& b);
    // The key of the item at that position of an ordered container: "%03d".
    static XString OrderedKey(int position);
};
} // namespace Logic
