#pragma once

// The order of texts byte by byte, each byte read as a signed 8-bit value (bytes of 0x80 and
// above sort before every ASCII byte); a text that is a prefix of another sorts first.

#include "vkCore/vkString/vkString.h"

namespace XmlSerialization
{
struct stSignedByteOrder
{
    bool operator()(const XString& a, const XString& b) const;
};
} // namespace XmlSerialization
