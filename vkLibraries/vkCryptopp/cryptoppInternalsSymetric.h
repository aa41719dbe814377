#pragma once

// AES (CFB, full-block feedback) over strings, and AES key and IV generation.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstddef>
#include <utility>

namespace Velkor
{

class CCryptoInternalSymetricHelper
{
public:
    static size_t AesGetInitializationVetorSize();
    static XString AesGenerateInitializationVector(bool base64);
    static XString AesGenerateKey(size_t length, bool base64);

    // Fixed values of one printable character for self-tests; never use them as keys.
    static XString UnitTestAesGetInitializationVector(bool base64);
    static XString UnitTestAesGenerateKey(size_t length, bool base64);

    // A 32-byte key and a 16-byte IV from the text repeated to 48 bytes;
    // raises for an empty text.
    static std::pair<XString, XString> CreateKeyAndIvFromBuffer(const XString& text);

    // The result has the length of data; a null or empty data is returned as it is.
    static XString AesEncryptData(const XString& data, XString key, XString iv);
    static XString AesDecryptData(const XString& data, XString key, XString iv);
    static XString AesEncryptDataSimplified(const XString& data, XString keyText);
    static XString AesDecryptDataSimplified(const XString& data, XString keyText);

    CCryptoInternalSymetricHelper() = delete;
};

} // namespace Velkor
