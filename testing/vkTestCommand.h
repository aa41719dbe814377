#pragma once

// What a shell command prints, for the tests that check their results against a real tool.

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>

namespace VkTest
{
// The command's standard output, every byte of it, and its exit status (-1 when it did not start
// or did not exit normally).
inline std::pair<std::string, int> CommandResult(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {output, -1};
    char buffer[4096];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    const int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The command's standard output; "" when it did not start.
inline std::string CommandOutput(const std::string& command)
{
    return CommandResult(command).first;
}
} // namespace VkTest
