#pragma once

// The packed file store (GFS) format: a 40-byte header, the entries' stored
// bytes, the descriptor table at the end. Integers are unsigned little-endian.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstddef>
#include <cstdint>

namespace Velkor
{

#pragma pack(push, 1)
struct gfsHeader
{
    uint32_t magic;                 // 0xEFCDAB0F
    uint32_t version;               // 1
    uint32_t descriptorsStoredSize; // bytes of the descriptor table in the file
    uint32_t descriptorsPlainSize;  // bytes of the descriptors before the transformation
    uint32_t headerSize;            // 40
    uint32_t headerSize2;           // equal to headerSize
    uint32_t entriesCount;
    uint32_t reserved;  // 0
    uint64_t createdAt; // seconds since 1970
};

// One descriptor: 13 + n bytes for a path of n bytes.
struct gfsFileDescriptor
{
    uint32_t plainSize;
    uint32_t storedSize;
    uint32_t offset;
    char path[1]; // UTF-8 bytes followed by one NUL
};
#pragma pack(pop)

static_assert(sizeof(gfsHeader) == 40, "GFS header is 40 bytes");

const uint32_t g_gfsMagic = 0xEFCDAB0F;
const uint32_t g_gfsVersion = 1;
const uint32_t g_gfsHeaderSize = 40;
const size_t g_gfsDescriptorFixedSize = 12;

// Header bytes <-> fields, independent of the host's byte order.
void GfsWriteHeader(const gfsHeader& header, char* out40);
void GfsReadHeader(const char* in40, gfsHeader& header);

// One entry in memory; also the creator's list element.
struct gfsFileInfo
{
    XString sourcePath;
    XString pathInStore;
    uint32_t plainSize = 0;
    uint32_t storedSize = 0;
    uint32_t offset = 0;

    // 13 + the path's byte length.
    size_t CalculateFileDescriptorSize() const;
    // Writes the three numbers and the path with its NUL; the bytes written.
    size_t FillFileDescriptorInfo(gfsFileDescriptor* out) const;
    // Reads one descriptor of at most available bytes into info; the distance
    // to the next descriptor, or 0 when no whole descriptor (with the path's
    // NUL) fits in the available bytes.
    static size_t LoadFileInfoFromDescriptor(const gfsFileDescriptor* in, size_t available, gfsFileInfo& info);
};

} // namespace Velkor
