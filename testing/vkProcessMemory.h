#pragma once

// The test program's own memory as Linux reports it.

#include <cstdlib>
#include <fstream>
#include <string>

namespace VkTest
{
// A memory line of /proc/self/status in kB ("VmHWM": the peak since the last ResetPeakMemory,
// "VmRSS": now), 0 when /proc does not tell it.
inline long MemoryKb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

inline void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
} // namespace VkTest
