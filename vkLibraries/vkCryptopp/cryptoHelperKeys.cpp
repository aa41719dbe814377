/*
 * Generates fresh key material and hands it back as XString values, either raw bytes or Base64. A
 * DSA or RSA pair is built as Crypto++ objects, validated, serialized through byte queues and then
 * turned into text, while an AES key is random bytes from the symmetric helper. Failures leave as
 * exceptions, so a call that returns has filled its outputs and yields true.
 */
#include "vkLibraries/vkCryptopp/cryptoHelperKeys.h"

#include "vkLibraries/vkCryptopp/cryptoInternalHelper.h"
#include "vkLibraries/vkCryptopp/cryptoppInternalsDSA.h"
#include "vkLibraries/vkCryptopp/cryptoppInternalsSymetric.h"
#include "vkCore/vkExceptions/exception.h"

#include <cryptopp/osrng.h>
#include <cryptopp/queue.h>
#include <cryptopp/rsa.h>

namespace Velkor
{

bool CCryptoKeyGenerationHelper::GenerateDSAKeys(XString& privateKey, XString& publicKey, bool base64)
{
    CCryptoInternalDsaHelper::TPrivateKey privateObject;
    CCryptoInternalDsaHelper::TPublicKey publicObject;
    CCryptoInternalDsaHelper::GenerateDSAKeys(privateObject, publicObject);
    privateKey = CCryptoInternalDsaHelper::DSAPrivateKeyToString(privateObject, base64);
    publicKey = CCryptoInternalDsaHelper::DSAPublicKeyToString(publicObject, base64);
    return true;
}

bool CCryptoKeyGenerationHelper::GenerateRSAKeys(XString& privateKey, XString& publicKey, bool base64)
{
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    CryptoPP::RSA::PrivateKey privateObject;
    privateObject.GenerateRandomWithKeySize(pool, 1024);
    // The public key is taken from the private one, so both share the modulus and public exponent.
    CryptoPP::RSA::PublicKey publicObject(privateObject);
    // Level 3 includes primality tests, which is why the pool is passed in. The caller's strings
    // are assigned only after both halves pass.
    if (!privateObject.Validate(pool, 3) || !publicObject.Validate(pool, 3))
        VK_THROW_EXCEPTION_MSG("RSA key generation failed");
    CryptoPP::ByteQueue privateQueue;
    privateObject.Save(privateQueue);
    CryptoPP::ByteQueue publicQueue;
    publicObject.Save(publicQueue);
    privateKey = CCryptoInternalHelper::SaveTranformationToString(privateQueue, base64);
    publicKey = CCryptoInternalHelper::SaveTranformationToString(publicQueue, base64);
    return true;
}

bool CCryptoKeyGenerationHelper::GenerateAESKey(XString& key, size_t length, bool base64)
{
    key = CCryptoInternalSymetricHelper::AesGenerateKey(length, base64);
    return true;
}

} // namespace Velkor
