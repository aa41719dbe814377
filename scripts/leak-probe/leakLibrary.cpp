// Built as a library named like the offscreen platform plug-in, whose leak is suppressed by its
// module name: the rule must hold also when the report has no function names.
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((noinline)) void* LeakFromLibrary()
{
    void* block = std::malloc(40);
    std::memset(block, 2, 40);
    return block;
}
