// Leaks on purpose, so that the leak check can show it still fails on a leak nobody listed and
// that its suppressions match, by function name and by module name.
#include <cstdlib>
#include <cstring>

extern "C" void* LeakFromLibrary();

extern "C" __attribute__((noinline)) void* LeakProbeUnlisted()
{
    void* block = std::malloc(48);
    std::memset(block, 1, 48);
    return block;
}

static void* volatile g_sink;

__attribute__((noinline)) static void Drop(bool fromLibrary)
{
    for (int i = 0; i < 4; ++i)
        g_sink = fromLibrary ? LeakFromLibrary() : LeakProbeUnlisted();
    g_sink = nullptr;
}

int main(int argc, char** argv)
{
    Drop(argc > 1 && std::strcmp(argv[1], "library") == 0);
    return 0;
}
