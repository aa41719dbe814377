// Installs the dump writer for the folder given first, with the rest as the crash command, and
// dereferences null in vk_helper_crash_here (built with debug information for addr2line).
#include "vkOrvane/OrvaneApplication/crashHandler/dumpWriter.h"

#include <cstdio>

extern "C" __attribute__((noinline)) void vk_helper_crash_here(volatile int* target)
{
    *target = 1;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    Velkor::CSignalDumpWriter writer(argv[1], nullptr, nullptr);
    writer.SetCrashCommand(std::vector<std::string>(argv + 2, argv + argc));
    std::printf("%s\n", writer.GetNextDumpId().c_str());
    std::fflush(stdout);
    vk_helper_crash_here(nullptr);
    return 0;
}
