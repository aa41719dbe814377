#pragma once

// Ed25519 detached signatures: checks that a signature made over some bytes belongs to a
// public key. The key is the Base64 text of its DER SubjectPublicKeyInfo, as
// `openssl pkey -pubout -outform DER | base64 -w0` writes it; the signature is the Base64
// text of its 64 bytes, as `openssl pkeyutl -sign -rawin | base64` writes it (line breaks
// are allowed in both).

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstddef>

namespace Velkor
{

class CCryptoSignatureHelper
{
public:
    // True when the signature is the key's signature of the bytes, false when it is not.
    // A key or signature that cannot be used raises, naming why: "Ed25519 public key is
    // empty", "Ed25519 signature is empty", "Ed25519 public key is not valid Base64",
    // "Ed25519 signature is not valid Base64", "Can't read Ed25519 public key: %s",
    // "Ed25519 signature has %d bytes instead of 64".
    static bool VerifyEd25519Signature(const char* data, size_t length, const XString& signatureBase64,
                                       const XString& publicKeyBase64);
    static bool VerifyEd25519Signature(const XString& data, const XString& signatureBase64,
                                       const XString& publicKeyBase64);

    // The same, raising "Ed25519 signature does not match the data" instead of returning false.
    static void CheckEd25519Signature(const char* data, size_t length, const XString& signatureBase64,
                                      const XString& publicKeyBase64);
    static void CheckEd25519Signature(const XString& data, const XString& signatureBase64,
                                      const XString& publicKeyBase64);

    CCryptoSignatureHelper() = delete;
};

} // namespace Velkor
