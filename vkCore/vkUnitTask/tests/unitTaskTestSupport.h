#pragma once

// Helpers shared by the unit-task tests.

#include "vkCore/vkString/vkString.h"

#include <string>

namespace UnitTaskTest
{
inline std::string Text(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}
} // namespace UnitTaskTest
