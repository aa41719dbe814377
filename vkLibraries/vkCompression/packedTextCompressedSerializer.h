#pragma once

// The packed-text "VKB01" form compressed with snappy.

#include "vkCore/vkSerialization/serializationPackedTextSerializer.h"

namespace Velkor
{
namespace Serialization
{

class CPackedTextCompressedSerializationSave : public CPackedTextSerializationSave
{
public:
    // The packed text as a snappy block.
    XString GetResult() const override;
};

class CPackedTextCompressedSerializationLoad : public CPackedTextSerializationLoad
{
public:
    CPackedTextCompressedSerializationLoad();
    explicit CPackedTextCompressedSerializationLoad(XString compressed);

    // Decompresses and hands the text to the plain reader; raises
    // "Invalid compression string" for a damaged block.
    void SetData(XString compressed) override;
};

} // namespace Serialization
} // namespace Velkor
