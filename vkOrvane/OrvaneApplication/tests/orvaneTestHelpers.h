#pragma once

#include "vkCore/vkString/vkString.h"
#include "testing/vkTestCommand.h"

#include <cstdio>
#include <string>

namespace VkOrvaneTest
{
// A null text reads as empty.
inline std::string Text(const XString& text)
{
    return text.IsNullOrEmpty() ? std::string() : std::string(text.GetString(), text.GetLength());
}

// What a shell command prints.
inline std::string Shell(const std::string& command)
{
    return VkTest::CommandOutput(command);
}
} // namespace VkOrvaneTest
