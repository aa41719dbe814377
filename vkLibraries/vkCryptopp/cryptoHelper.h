/*
 * Offers static functions that each take their whole input and return their whole result, so they
 * can be called in any order. Digests come back as text in the encoding that TenmBaseType selects,
 * except for SHA-1, which is fixed to Base64. The HMAC functions take the key either as raw bytes
 * with a length or as Base64 text.
 */
#pragma once

// Text encodings of binary data, digests, keyed digests, random data and gzip
// of strings. Binary data travels in XString values that may hold any bytes.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstddef>

namespace Velkor
{

class CCryptoHelper
{
public:
    // A new value also needs a case in CreateProxyFilterDecoder; without one the digests come back
    // empty.
    enum TenmBaseType
    {
        enmBase64 = 0,
        enmBase32 = 1,
        enmHex = 2
    };

    static XString BufferToBase64(const char* data, size_t length);
    static XString BufferToBase64(const XString& data);
    // The caller releases *buffer with String::CStringMemoryManagerImpl::Free.
    static size_t Base64ToBuffer(XString text, char** buffer);
    // Returns a null string for null or empty text; characters outside the alphabet are skipped,
    // not reported.
    static XString Base64ToBuffer(XString text);

    static XString CalculateSha1(const char* data, size_t length);
    static XString CalculateSha1(XString data);
    static XString CalculateTigerHash(const char* data, size_t length, TenmBaseType type);
    static XString CalculateTigerHash(XString data, TenmBaseType type);
    static XString CalculateSha256(const char* data, size_t length, TenmBaseType type);
    static XString CalculateSha256(XString data, TenmBaseType type);

    static XString CalculateHmacSha1(const char* data, size_t length, const char* key, size_t keyLength,
                                     TenmBaseType type);
    static XString CalculateHmacSha1(const char* data, size_t length, XString keyBase64, TenmBaseType type);
    static XString CalculateHmacSha256(const char* data, size_t length, const char* key, size_t keyLength,
                                       TenmBaseType type);
    static XString CalculateHmacSha256(const char* data, size_t length, XString keyBase64, TenmBaseType type);
    static XString CalculateHmacSha512(const char* data, size_t length, const char* key, size_t keyLength,
                                       TenmBaseType type);
    static XString CalculateHmacSha512(const char* data, size_t length, XString keyBase64, TenmBaseType type);

    // length is the number of random bytes before any encoding.
    static XString GenerateRandomData(size_t length, bool base64);

    // Crypto++ defines the levels from 0 (stored) to 9 (smallest).
    static XString ZipBuffer(const XString& data, size_t level);
    static XString UnZipBuffer(const XString& data);

    static XString GetCryptoLibraryVersion();

    // The class only groups static functions, so no object of it can be made.
    CCryptoHelper() = delete;
};

} // namespace Velkor
