#pragma once

// Moving bytes between XString values and Crypto++ pipelines. Include only
// where Crypto++ is used.

#include "vkLibraries/vkCryptopp/cryptoHelper.h"

#include <string>

namespace CryptoPP
{
class BufferedTransformation;
}

namespace Velkor
{

class CCryptoInternalHelper
{
public:
    // Every byte that source holds now, left in source; Base64 text when base64 is true.
    static XString SaveTranformationToString(CryptoPP::BufferedTransformation& source, bool base64);
    // Puts the bytes (decoded from Base64 first when base64 is true) into target
    // and signals the end of the message.
    static void SaveStringToTransformation(XString& text, CryptoPP::BufferedTransformation& target, bool base64);

    static XString ZipBuffer(const XString& data, size_t level);
    static XString UnZipBuffer(const XString& data);

    // XString <-> byte string, zero bytes included.
    static std::string ToBytes(const XString& text);
    static XString FromBytes(const std::string& bytes);
    static XString FromBytes(const char* data, size_t length);

    CCryptoInternalHelper() = delete;
};

// A new encoding filter for type whose output is appended to output; null for
// an unknown type. The digest filter it is handed to owns it.
CryptoPP::BufferedTransformation* CreateProxyFilterDecoder(CCryptoHelper::TenmBaseType type, std::string& output);

} // namespace Velkor
