#pragma once

// Helpers shared by the tests of the application components.

#include "vkCore/vkString/vkString.h"

#include <string>

namespace KitTest
{
// The text, or "<null>" for the null string.
inline std::string Text(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString(), text.GetLength());
}
} // namespace KitTest
