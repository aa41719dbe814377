/*
 * Creates DSA key pairs, converts them to and from text, and signs and verifies strings. Keys
 * travel through a ByteQueue in both directions: Save fills it and the internal helper makes text
 * of it, or the helper fills it from text and Load parses it. Signing and verifying run Crypto++
 * filter pipelines that do all their work while the source object is constructed. The base64 flag
 * used for writing a key must also be used for reading it.
 */
#include "vkLibraries/vkCryptopp/cryptoppInternalsDSA.h"

#include "vkLibraries/vkCryptopp/cryptoInternalHelper.h"
#include "vkCore/vkExceptions/exception.h"

#include <cryptopp/filters.h>
#include <cryptopp/osrng.h>

#include <string>

namespace Velkor
{

bool CCryptoInternalDsaHelper::GenerateDSAKeys(TPrivateKey& privateKey, TPublicKey& publicKey)
{
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    privateKey.GenerateRandomWithKeySize(pool, 1024);
    // Domain parameters and the public value come from the private key, so this must follow its
    // generation.
    publicKey.AssignFrom(privateKey);
    if (!privateKey.Validate(pool, 3) || !publicKey.Validate(pool, 3))
        VK_THROW_EXCEPTION_MSG("DSA key generation failed");
    return true;
}

void CCryptoInternalDsaHelper::DSASavePrivateKeyToQueue(TPrivateKey& privateKey, CryptoPP::ByteQueue& queue)
{
    privateKey.Save(queue);
}

void CCryptoInternalDsaHelper::DSASavePublicKeyToQueue(TPublicKey& publicKey, CryptoPP::ByteQueue& queue)
{
    publicKey.Save(queue);
}

XString CCryptoInternalDsaHelper::DSAPrivateKeyToString(TPrivateKey& privateKey, bool base64)
{
    CryptoPP::ByteQueue queue;
    DSASavePrivateKeyToQueue(privateKey, queue);
    return CCryptoInternalHelper::SaveTranformationToString(queue, base64);
}

XString CCryptoInternalDsaHelper::DSAPublicKeyToString(TPublicKey& publicKey, bool base64)
{
    CryptoPP::ByteQueue queue;
    DSASavePublicKeyToQueue(publicKey, queue);
    return CCryptoInternalHelper::SaveTranformationToString(queue, base64);
}

void CCryptoInternalDsaHelper::DSAPrivateKeyFromString(XString text, TPrivateKey& privateKey, bool base64)
{
    // The helper decodes the text if asked and closes the message in the queue. Load then parses
    // the DER and raises a Crypto++ exception when the structure is malformed.
    CryptoPP::ByteQueue queue;
    CCryptoInternalHelper::SaveStringToTransformation(text, queue, base64);
    privateKey.Load(queue);
}

void CCryptoInternalDsaHelper::DSAPublicKeyFromString(XString text, TPublicKey& publicKey, bool base64)
{
    CryptoPP::ByteQueue queue;
    CCryptoInternalHelper::SaveStringToTransformation(text, queue, base64);
    publicKey.Load(queue);
}

XString CCryptoInternalDsaHelper::SignString(TPrivateKey& privateKey, XString message)
{
    // DSA needs a fresh random number per signature, so signing the same message twice normally
    // gives different results, and tests cannot compare against a fixed signature.
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    CryptoPP::DSA::Signer signer(privateKey);
    std::string signature;
    // The source owns the filter and sink; signature is complete once this constructor returns.
    CryptoPP::StringSource source(CCryptoInternalHelper::ToBytes(message), true,
                                  new CryptoPP::SignerFilter(pool, signer, new CryptoPP::StringSink(signature)));
    return CCryptoInternalHelper::FromBytes(signature);
}

bool CCryptoInternalDsaHelper::VerifySignString(TPublicKey& publicKey, XString message, XString signature)
{
    CryptoPP::DSA::Verifier verifier(publicKey);
    // The verifier takes the last signature-length bytes as the signature.
    if (signature.GetLength() != verifier.SignatureLength())
        return false;
    // PUT_RESULT writes the outcome as one byte straight into this variable through the ArraySink.
    // Starting from false means that no result counts as invalid. No throwing flag is set, so a
    // mismatch is returned rather than raised.
    bool valid = false;
    const std::string joined = CCryptoInternalHelper::ToBytes(message) + CCryptoInternalHelper::ToBytes(signature);
    CryptoPP::StringSource source(joined, true,
                                  new CryptoPP::SignatureVerificationFilter(
                                      verifier,
                                      new CryptoPP::ArraySink(reinterpret_cast<CryptoPP::byte*>(&valid), sizeof(valid)),
                                      CryptoPP::SignatureVerificationFilter::SIGNATURE_AT_END |
                                          CryptoPP::SignatureVerificationFilter::PUT_RESULT));
    return valid;
}

} // namespace Velkor
