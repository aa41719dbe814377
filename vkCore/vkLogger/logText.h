#pragma once

// Text preparation for message outputs that store or show messages.

#include "vkCore/vkMessageCenter/secretMask.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace MessageCenter
{

// Makes a text safe for one tab-separated field of one line: a backslash stays, a tab
// becomes "\t", a carriage return "\r" and a line feed "\n" (each a backslash and a letter).
XString EscapeLogField(const XString& text);

} // namespace MessageCenter
} // namespace Velkor
