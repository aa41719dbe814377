/*
 * Wraps the plain packed-text writer and reader with snappy: saving compresses the finished text,
 * loading decompresses before the base class parses.
 */
#include "vkLibraries/vkCompression/packedTextCompressedSerializer.h"

#include "vkLibraries/vkCompression/vkCompression.h"

namespace Velkor
{
namespace Serialization
{

XString CPackedTextCompressedSerializationSave::GetResult() const
{
    return CCompressionHelper::CompressViaSnappy(CPackedTextSerializationSave::GetResult());
}

CPackedTextCompressedSerializationLoad::CPackedTextCompressedSerializationLoad() = default;

CPackedTextCompressedSerializationLoad::CPackedTextCompressedSerializationLoad(XString compressed)
{
    // Inside a constructor this virtual call runs this class's own SetData, so the input is
    // decompressed.
    SetData(compressed);
}

void CPackedTextCompressedSerializationLoad::SetData(XString compressed)
{
    CPackedTextSerializationLoad::SetData(CCompressionHelper::DecompressViaSnappy(compressed));
}

} // namespace Serialization
} // namespace Velkor
