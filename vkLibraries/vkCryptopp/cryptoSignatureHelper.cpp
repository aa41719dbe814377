/*
 * Verifies Ed25519 signatures whose key and signature arrive as Base64 text. Both texts go through
 * a strict decoder, the key is then parsed from DER, the signature length is checked, and only
 * then does Crypto++ compare signature and data. Input that cannot be used raises with a reason,
 * while a well-formed signature that does not fit gives false. The Check variants wrap the Verify
 * ones and turn that false into an exception.
 */
#include "vkLibraries/vkCryptopp/cryptoSignatureHelper.h"

#include "vkLibraries/vkCryptopp/cryptoInternalHelper.h"
#include "vkCore/vkExceptions/exception.h"

#include <cryptopp/asn.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/queue.h>
#include <cryptopp/xed25519.h>

#include <string>

namespace Velkor
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBase64Letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Decodes standard Base64 with padding; blanks and line breaks are skipped. False for any
// other character outside the alphabet, misplaced padding or a length that is no multiple of 4.
bool DecodeStrictBase64(const XString& text, std::string& bytes)
{
    std::string letters;
    const std::string in = CCryptoInternalHelper::ToBytes(text);
    // Crypto++'s own decoder silently skips characters it does not know, so damaged text would
    // decode to something. Filtering blanks here and testing the rest by hand makes such text an
    // error.
    for (char c : in)
        if (!IsBlank(c))
            letters += c;
    if (letters.size() % 4 != 0)
        return false;
    size_t padding = 0;
    // At most two trailing '=' count as padding. For "====" padding stops at 2, and the loop below
    // meets '=' at index 0 and refuses the text.
    while (padding < 2 && padding < letters.size() && letters[letters.size() - 1 - padding] == '=')
        ++padding;
    for (size_t i = 0; i + padding < letters.size(); ++i)
        if (!IsBase64Letter(letters[i]))
            return false;
    // StringSink appends, so earlier content has to go first.
    bytes.clear();
    // The source pumps everything inside its constructor and owns the attached decoder and sink,
    // so nothing is deleted here.
    CryptoPP::StringSource source(letters, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(bytes)));
    return true;
}

std::string DecodeArgument(const XString& text, const char* emptyMessage, const char* invalidMessage)
{
    if (text.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG(emptyMessage);
    std::string bytes;
    // Text made of blanks alone decodes successfully to zero bytes, hence the extra test for an
    // empty result.
    if (!DecodeStrictBase64(text, bytes) || bytes.empty())
        VK_THROW_EXCEPTION_MSG(invalidMessage);
    return bytes;
}

void LoadPublicKey(const std::string& der, CryptoPP::ed25519PublicKey& key)
{
    // Both kinds of failure are noted here and raised once after the try block, which gives them
    // the same prefix.
    std::string reason;
    try
    {
        CryptoPP::ByteQueue queue;
        queue.Put(reinterpret_cast<const CryptoPP::byte*>(der.data()), der.size());
        queue.MessageEnd();
        key.Load(queue);
        // Load stops at the end of the key structure, so bytes left in the queue are the only sign
        // of a tail.
        if (queue.MaxRetrievable() != 0)
            reason = "bytes follow the key";
    }
    catch (const CryptoPP::Exception& e)
    {
        reason = e.what();
    }
    if (!reason.empty())
        VK_THROW_EXCEPTION_MSG("Can't read Ed25519 public key: %s", reason.c_str());
}
} // namespace

bool CCryptoSignatureHelper::VerifyEd25519Signature(const char* data, size_t length, const XString& signatureBase64,
                                                    const XString& publicKeyBase64)
{
    const std::string der =
        DecodeArgument(publicKeyBase64, "Ed25519 public key is empty", "Ed25519 public key is not valid Base64");
    const std::string signature =
        DecodeArgument(signatureBase64, "Ed25519 signature is empty", "Ed25519 signature is not valid Base64");

    CryptoPP::ed25519PublicKey key;
    LoadPublicKey(der, key);
    CryptoPP::ed25519Verifier verifier(key);
    // A wrong length raises with its size instead of being reported as a mismatch, and the
    // verifier below is handed exactly the length it expects.
    if (signature.size() != verifier.SignatureLength())
        VK_THROW_EXCEPTION_MSG("Ed25519 signature has %d bytes instead of 64", static_cast<int>(signature.size()));
    // Null data counts as an empty message: the verifier gets a valid pointer and length 0,
    // whatever length was passed.
    static const char empty[1] = {0};
    return verifier.VerifyMessage(reinterpret_cast<const CryptoPP::byte*>(data ? data : empty), data ? length : 0,
                                  reinterpret_cast<const CryptoPP::byte*>(signature.data()), signature.size());
}

bool CCryptoSignatureHelper::VerifyEd25519Signature(const XString& data, const XString& signatureBase64,
                                                    const XString& publicKeyBase64)
{
    return VerifyEd25519Signature(data.IsNull() ? nullptr : data.GetString(), data.IsNull() ? 0 : data.GetLength(),
                                  signatureBase64, publicKeyBase64);
}

void CCryptoSignatureHelper::CheckEd25519Signature(const char* data, size_t length, const XString& signatureBase64,
                                                   const XString& publicKeyBase64)
{
    // Unusable keys and signatures have already raised inside the call, so false here means a
    // mismatch.
    if (!VerifyEd25519Signature(data, length, signatureBase64, publicKeyBase64))
        VK_THROW_EXCEPTION_MSG("Ed25519 signature does not match the data");
}

void CCryptoSignatureHelper::CheckEd25519Signature(const XString& data, const XString& signatureBase64,
                                                   const XString& publicKeyBase64)
{
    if (!VerifyEd25519Signature(data, signatureBase64, publicKeyBase64))
        VK_THROW_EXCEPTION_MSG("Ed25519 signature does not match the data");
}

} // namespace Velkor
