#pragma once

// A value bound to a statement's placeholder.

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Database
{
// The number where `integer` is set, else the text (the null string binds NULL).
struct stBindValue
{
    XString text;
    long long number = 0;
    bool integer = false;
    // The number's decimal digits, or the text.
    XString AsText() const;
};
} // namespace Database
} // namespace Velkor
