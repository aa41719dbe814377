#pragma once

// One short error line from texts that span lines or run long (a server's or parser's own
// words); the full text goes to the "log" channel, which file logging keeps.

#include "vkCore/vkString/vkString.h"

#include <cstddef>
#include <string>

namespace Velkor
{
namespace MessageCenter
{

// The most bytes a text made by OneLine holds.
constexpr size_t kErrorLineLimit = 300;

// The nearest place at or before `at` (at or after it, `forward`) where a character of the UTF-8
// text starts, so that a cut there never splits one; `at` is at most the text's length.
size_t CharacterStart(const std::string& text, size_t at, bool forward = false);

// The text on one line: each run of line breaks, tabs, other control characters and blanks
// becomes one blank, both ends trimmed; a longer text than `limit` bytes is cut at a character
// boundary and ends with "...". The null string stays null.
XString OneLine(const XString& text, size_t limit = kErrorLineLimit);

// OneLine, with the whole text written to the "log" channel when that changed more than its
// ends.
XString OneLineLogged(const XString& text, size_t limit = kErrorLineLimit);

// "WHAT: REASON" on one line (WHAT alone for an empty reason), the reason made one line of at
// most `limit` bytes; when that changed more than the ends of the reason, "WHAT: " and the whole
// reason are written to the "log" channel first.
XString ErrorLine(const XString& what, const XString& reason, size_t limit = kErrorLineLimit);

} // namespace MessageCenter
} // namespace Velkor
