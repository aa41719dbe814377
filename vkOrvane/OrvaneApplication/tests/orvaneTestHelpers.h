#pragma once

#include "vkCore/vkString/vkString.h"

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
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n;
    while (pipe && (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    if (pipe)
        pclose(pipe);
    return output;
}
} // namespace VkOrvaneTest
