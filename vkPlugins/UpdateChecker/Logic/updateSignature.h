#pragma once

// The check that an update archive is the one the maker signed.

#include "vkCore/vkString/SmartString/SmartString.h"

namespace Velkor
{
// Raises, naming why, unless signature (Base64) is a valid Ed25519 signature of archive by the
// key (Base64 DER SubjectPublicKeyInfo). An empty signature or key is refused.
void CheckUpdateArchiveSignature(const XString& archive, const XString& signature, const XString& publicKey);
} // namespace Velkor
