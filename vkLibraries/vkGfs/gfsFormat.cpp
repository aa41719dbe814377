/*
 * Converts headers and descriptors between memory and their stored bytes, one byte at a time so
 * that the host's byte order and alignment do not matter. The creator uses the writing half and
 * the loader the reading half, so each offset must be the same in both.
 */
#include "vkLibraries/vkGfs/gfsFormat.h"

#include <cstring>

namespace Velkor
{

namespace
{
// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void Put32(char* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put64(char* out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t Get32(const char* in)
{
    uint32_t v = 0;
    // The cast matters where char is signed: a byte 0x80 would otherwise widen to 0xFFFFFF80 and
    // overwrite the higher bits.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[i]);
    return v;
}

uint64_t Get64(const char* in)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[i]);
    return v;
}
} // namespace

void GfsWriteHeader(const gfsHeader& h, char* out)
{
    Put32(out + 0, h.magic);
    Put32(out + 4, h.version);
    Put32(out + 8, h.descriptorsStoredSize);
    Put32(out + 12, h.descriptorsPlainSize);
    Put32(out + 16, h.headerSize);
    Put32(out + 20, h.headerSize2);
    Put32(out + 24, h.entriesCount);
    Put32(out + 28, h.reserved);
    Put64(out + 32, h.createdAt);
}

// Only decodes; the caller must supply 40 readable bytes and judge the values.
void GfsReadHeader(const char* in, gfsHeader& h)
{
    h.magic = Get32(in + 0);
    h.version = Get32(in + 4);
    h.descriptorsStoredSize = Get32(in + 8);
    h.descriptorsPlainSize = Get32(in + 12);
    h.headerSize = Get32(in + 16);
    h.headerSize2 = Get32(in + 20);
    h.entriesCount = Get32(in + 24);
    h.reserved = Get32(in + 28);
    h.createdAt = Get64(in + 32);
}

size_t gfsFileInfo::CalculateFileDescriptorSize() const
{
    return g_gfsDescriptorFixedSize + pathInStore.GetLength() + 1;
}

// The caller provides CalculateFileDescriptorSize bytes; the return value is the step to the next
// descriptor.
size_t gfsFileInfo::FillFileDescriptorInfo(gfsFileDescriptor* out) const
{
    char* bytes = reinterpret_cast<char*>(out);
    Put32(bytes + 0, plainSize);
    Put32(bytes + 4, storedSize);
    Put32(bytes + 8, offset);
    const size_t n = pathInStore.GetLength();
    std::memcpy(bytes + g_gfsDescriptorFixedSize, pathInStore.GetString(), n);
    bytes[g_gfsDescriptorFixedSize + n] = 0;
    return g_gfsDescriptorFixedSize + n + 1;
}

size_t gfsFileInfo::LoadFileInfoFromDescriptor(const gfsFileDescriptor* in, size_t available, gfsFileInfo& info)
{
    // The smallest descriptor is 13 bytes: three numbers and the NUL of an empty path.
    if (available < g_gfsDescriptorFixedSize + 1)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(in);
    const char* path = bytes + g_gfsDescriptorFixedSize;
    // The search is bounded: with 20 bytes available it looks at 8, so the path can be at most 7
    // bytes long.
    const void* nul = std::memchr(path, 0, available - g_gfsDescriptorFixedSize);
    if (!nul)
        return 0;
    const size_t n = static_cast<size_t>(static_cast<const char*>(nul) - path);
    info.plainSize = Get32(bytes + 0);
    info.storedSize = Get32(bytes + 4);
    info.offset = Get32(bytes + 8);
    info.pathInStore = XString(path, n);
    info.sourcePath = XString("");
    return g_gfsDescriptorFixedSize + n + 1;
}

} // namespace Velkor
