#pragma once

#include <cstddef>

namespace Velkor
{
class CDebugHelperMemory
{
public:
    // Writes a dump of the block to the "trace" channel: a heading, then per 40 bytes a row of
    // characters and a row of hexadecimal bytes, three columns a byte.
    static void TraceMemoryBlock(const void* data, size_t size);
};
} // namespace Velkor
