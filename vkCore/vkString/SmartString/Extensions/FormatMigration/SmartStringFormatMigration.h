#pragma once

// A developer tool for moving formatting calls from printf syntax to fmt's "{}" syntax.

#include "vkCore/vkString/vkString.h"

#include <fmt/core.h>
#include <fmt/printf.h>

namespace fmt
{
// The argument list of fmt's printf context.
typedef printf_args ArgList;
} // namespace fmt

namespace String
{
// Rewrites the printf format into "{}" syntax and returns it. Checks that no "%" is left and
// that both formats give the same text with the arguments (one call's values, packed for each
// syntax); reports the old and the new call on the "message" channel; and appends to
// "replace-strings.bat" in the solution data folder the two commands that rewrite the call in
// all sources, once per call text (the file is emptied at the first call in the process).
// One thread at a time.
XString CheckUpdateAndReportFormatingString(XString::PCXSTR format, const fmt::ArgList& printfArguments,
                                            const fmt::format_args& newArguments, XString::PCXSTR functionName);
} // namespace String
