#pragma once

// The module tests' checks through python3: a text written to a file of its own, and the
// interpreter run on a script. Needs vkSystem linked into the test program.

#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace VkTest
{
// A new file in /tmp, its name starting with the prefix, holding the text; an empty path (and a
// test failure) when it cannot be written. The caller removes it.
inline std::string WriteTemporaryFile(const std::string& text, const std::string& prefix)
{
    std::string path = "/tmp/" + prefix + "XXXXXX";
    const int fd = mkstemp(&path[0]);
    if (fd < 0)
    {
        ADD_FAILURE() << "can't create " << path;
        return std::string();
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written)
    {
        ADD_FAILURE() << "can't write " << path;
        std::remove(path.c_str());
        return std::string();
    }
    return path;
}

// python3 -c with the script and its arguments, without a shell.
inline Velkor::stSystemCommandResult RunPython(const std::string& script, const std::vector<std::string>& arguments)
{
    vkListString list;
    list.push_back(XString("-c"));
    list.push_back(XString(script.c_str()));
    for (const std::string& argument : arguments)
        list.push_back(XString(argument.c_str()));
    return Velkor::CSystemHelper::RunSystemCommand(XString("python3"), list);
}
} // namespace VkTest
