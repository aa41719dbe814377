#pragma once

// Key generation as text: DSA and RSA pairs (DER or Base64) and AES keys.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstddef>

namespace Velkor
{

class CCryptoKeyGenerationHelper
{
public:
    // Each returns true or raises.
    static bool GenerateDSAKeys(XString& privateKey, XString& publicKey, bool base64);
    static bool GenerateRSAKeys(XString& privateKey, XString& publicKey, bool base64);
    static bool GenerateAESKey(XString& key, size_t length, bool base64);

    CCryptoKeyGenerationHelper() = delete;
};

} // namespace Velkor
