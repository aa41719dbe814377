#pragma once

// DSA key pairs (1024-bit, SHA-1), their DER text forms, signing and verifying.
// Include only where Crypto++ is used.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cryptopp/dsa.h>
#include <cryptopp/queue.h>

namespace Velkor
{

class CCryptoInternalDsaHelper
{
public:
    typedef CryptoPP::DSA::PrivateKey TPrivateKey;
    typedef CryptoPP::DSA::PublicKey TPublicKey;

    // A new, fully validated pair; raises "DSA key generation failed".
    static bool GenerateDSAKeys(TPrivateKey& privateKey, TPublicKey& publicKey);

    // PKCS #8 (private) and X.509 SubjectPublicKeyInfo (public) DER, or their Base64 text.
    static XString DSAPrivateKeyToString(TPrivateKey& privateKey, bool base64);
    static XString DSAPublicKeyToString(TPublicKey& publicKey, bool base64);
    static void DSASavePrivateKeyToQueue(TPrivateKey& privateKey, CryptoPP::ByteQueue& queue);
    static void DSASavePublicKeyToQueue(TPublicKey& publicKey, CryptoPP::ByteQueue& queue);
    static void DSAPrivateKeyFromString(XString text, TPrivateKey& privateKey, bool base64);
    static void DSAPublicKeyFromString(XString text, TPublicKey& publicKey, bool base64);

    // The raw r and s of the signature of the message's bytes.
    static XString SignString(TPrivateKey& privateKey, XString message);
    static bool VerifySignString(TPublicKey& publicKey, XString message, XString signature);

    CCryptoInternalDsaHelper() = delete;
};

} // namespace Velkor
