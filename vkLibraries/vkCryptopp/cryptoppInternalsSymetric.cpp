/*
 * Encrypts and decrypts strings with AES in CFB mode and makes the keys and initialization vectors
 * for it. Both directions share one template that checks sizes, sets up the cipher and processes
 * the data in a single pass. The simplified calls first derive key and vector from a text and then
 * take the same path. Keys and vectors are random bytes, or a fixed repeated character for
 * self-tests.
 */
#include "vkLibraries/vkCryptopp/cryptoppInternalsSymetric.h"

#include "vkLibraries/vkCryptopp/cryptoHelper.h"
#include "vkLibraries/vkCryptopp/cryptoInternalHelper.h"
#include "vkCore/vkExceptions/exception.h"

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>

#include <string>

namespace Velkor
{

namespace
{
const size_t kIvSize = 16;
const size_t kMinKeySize = 16;
const size_t kMaxKeySize = 32;
// One key of 32 bytes plus one vector of 16.
const size_t kDerivedSize = 48;
const char kSelfTestCharacter = 'V';

XString RandomBytes(size_t length, bool base64)
{
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    std::string bytes(length, '\0');
    // A length of 0 skips the generator and gives an empty result.
    if (length)
        pool.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(&bytes[0]), length);
    const XString raw = CCryptoInternalHelper::FromBytes(bytes);
    return base64 ? CCryptoHelper::BufferToBase64(raw) : raw;
}

XString Fixed(size_t length, bool base64)
{
    const XString raw(std::string(length, kSelfTestCharacter).c_str(), length);
    return base64 ? CCryptoHelper::BufferToBase64(raw) : raw;
}

// Sizes are counted in raw bytes, so Base64 text has to be decoded first: a 16-byte vector in
// Base64 has 24 characters and raises. The key test is only a range; AES takes 16, 24 or 32 bytes,
// so a 20-byte key passes here and is refused by Crypto++ in SetKeyWithIV.
void CheckKeyAndIv(const XString& key, const XString& iv)
{
    if (iv.GetLength() != kIvSize)
        VK_THROW_EXCEPTION_MSG("AES: Invalid initialization vector size [%d]!=[%d]", int(iv.GetLength()), int(kIvSize));
    if (key.GetLength() < kMinKeySize)
        VK_THROW_EXCEPTION_MSG("AES: Invalid key size (minimum) [%d] < [%d]", int(key.GetLength()), int(kMinKeySize));
    if (key.GetLength() > kMaxKeySize)
        VK_THROW_EXCEPTION_MSG("AES: Invalid key size (maximum) [%d] > [%d]", int(key.GetLength()), int(kMaxKeySize));
}

// TCipher selects the direction. CFB works as a stream, so no padding is added and 5 bytes in give
// 5 bytes out.
template <class TCipher>
XString Process(const XString& data, const XString& key, const XString& iv)
{
    // Checked before the empty-data return, so a wrong key or vector size raises even when there
    // is nothing to process.
    CheckKeyAndIv(key, iv);
    if (data.IsNullOrEmpty())
        return data;
    TCipher cipher;
    cipher.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(key.GetString()), key.GetLength(),
                        reinterpret_cast<const CryptoPP::byte*>(iv.GetString()), iv.GetLength());
    std::string output(data.GetLength(), '\0');
    cipher.ProcessData(reinterpret_cast<CryptoPP::byte*>(&output[0]),
                       reinterpret_cast<const CryptoPP::byte*>(data.GetString()), data.GetLength());
    return CCryptoInternalHelper::FromBytes(output);
}
} // namespace

size_t CCryptoInternalSymetricHelper::AesGetInitializationVetorSize()
{
    return kIvSize;
}

XString CCryptoInternalSymetricHelper::AesGenerateInitializationVector(bool base64)
{
    return RandomBytes(kIvSize, base64);
}

XString CCryptoInternalSymetricHelper::AesGenerateKey(size_t length, bool base64)
{
    // Any length is accepted at this point; the AES size limits apply when the key is used.
    return RandomBytes(length, base64);
}

XString CCryptoInternalSymetricHelper::UnitTestAesGetInitializationVector(bool base64)
{
    return Fixed(kIvSize, base64);
}

XString CCryptoInternalSymetricHelper::UnitTestAesGenerateKey(size_t length, bool base64)
{
    return Fixed(length, base64);
}

std::pair<XString, XString> CCryptoInternalSymetricHelper::CreateKeyAndIvFromBuffer(const XString& text)
{
    if (text.GetLength() == 0)
        VK_THROW_EXCEPTION_MSG("AES: Empty key text");
    const std::string source = CCryptoInternalHelper::ToBytes(text);
    std::string buffer = source;
    // Whole copies are appended until 48 bytes are reached. "abcde" grows to 50 bytes: the key is
    // the first 32, the vector is the next 16 starting at 'c', and the last 2 are dropped. Of a
    // longer text only the first 48 bytes matter.
    while (buffer.size() < kDerivedSize)
        buffer += source;
    return std::make_pair(CCryptoInternalHelper::FromBytes(buffer.data(), kMaxKeySize),
                          CCryptoInternalHelper::FromBytes(buffer.data() + kMaxKeySize, kIvSize));
}

XString CCryptoInternalSymetricHelper::AesEncryptData(const XString& data, XString key, XString iv)
{
    return Process<CryptoPP::CFB_Mode<CryptoPP::AES>::Encryption>(data, key, iv);
}

XString CCryptoInternalSymetricHelper::AesDecryptData(const XString& data, XString key, XString iv)
{
    return Process<CryptoPP::CFB_Mode<CryptoPP::AES>::Decryption>(data, key, iv);
}

XString CCryptoInternalSymetricHelper::AesEncryptDataSimplified(const XString& data, XString keyText)
{
    // The pair depends on the text alone, so decryption derives the same one and nothing has to be
    // stored beside the ciphertext.
    const std::pair<XString, XString> keyAndIv = CreateKeyAndIvFromBuffer(keyText);
    return AesEncryptData(data, keyAndIv.first, keyAndIv.second);
}

XString CCryptoInternalSymetricHelper::AesDecryptDataSimplified(const XString& data, XString keyText)
{
    const std::pair<XString, XString> keyAndIv = CreateKeyAndIvFromBuffer(keyText);
    return AesDecryptData(data, keyAndIv.first, keyAndIv.second);
}

} // namespace Velkor
