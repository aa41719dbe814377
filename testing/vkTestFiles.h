#pragma once

// File helpers of the module tests: a file's bytes and a scratch folder of a test's own.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace VkTest
{
// The bytes of the file; empty when it can't be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A new folder under /tmp whose name starts with the prefix; its path, empty when none could be made.
inline std::string NewScratchFolder(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    return mkdtemp(&pattern[0]) ? pattern : std::string();
}
} // namespace VkTest
