#pragma once

// One line typed on the console, optionally accepted only when it matches a pattern.

#include "vkCore/vkString/SmartString/SmartString.h"

namespace Velkor
{
namespace QtExt
{
class CConsoleInputHelper
{
public:
    CConsoleInputHelper() {}
    ~CConsoleInputHelper() {}

    // The next line of the standard input without its line feed (a carriage return before
    // it stays), up to its first zero byte; the empty text at the end of the input.
    XString ReadFromLine();
    // The next line when it is empty or matches pattern as a whole (case-insensitive);
    // otherwise the null string. Reads one line only and prints nothing.
    XString ReadFromLineWithRegexValidation(XString pattern);
};
} // namespace QtExt
} // namespace Velkor
