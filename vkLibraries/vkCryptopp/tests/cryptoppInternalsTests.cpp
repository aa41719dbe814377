/*
 * Exercises the AES, DSA and key generation helpers against fixed expectations, against their own
 * inverse operations and, for AES, against the openssl command line tool. XString carries keys,
 * cipher texts and signatures as counted bytes, so the tests turn results into std::string or hex
 * before they compare them. Most helpers take a flag that picks raw bytes (false) or Base64 text
 * (true), and a value has to be read back with the flag it was written with. Failures are expected
 * as exceptions, except that a signature that doesn't verify gives false.
 */
#include <gtest/gtest.h>

#include "vkLibraries/vkCryptopp/cryptoHelper.h"
#include "vkLibraries/vkCryptopp/cryptoHelperKeys.h"
#include "vkLibraries/vkCryptopp/cryptoppInternalsDSA.h"
#include "vkLibraries/vkCryptopp/cryptoppInternalsSymetric.h"
#include "vkCore/vkExceptions/exception.h"

#include <cryptopp/rsa.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include "testing/vkTestStrings.h"
#include "testing/vkTestExceptions.h"

using namespace Velkor;

namespace
{
using VkTest::FromBytes;

using VkTest::MessageOf;

// The loop variable is unsigned, so bytes from 0x80 up give an index of 8 to 15 and not a negative
// one; 0xAF becomes "af".
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
} // namespace

TEST(CryptoAes, RoundTripForEveryKeySizeAndLength)
{
    // One vector serves every key size here, because its length follows from the AES block and not
    // from the key.
    const XString iv = CCryptoInternalSymetricHelper::AesGenerateInitializationVector(false);
    for (size_t keySize : {16u, 24u, 32u})
    {
        const XString key = CCryptoInternalSymetricHelper::AesGenerateKey(keySize, false);
        // The lengths sit around the 16-byte block (15, 16, 17) and go on to a size that spans
        // many blocks and ends inside one (4099 = 256 * 16 + 3).
        for (size_t length : {1u, 15u, 16u, 17u, 100u, 4099u})
        {
            std::string plain(length, '\0');
            // Gives binary content that includes zero bytes: the values wrap modulo 256, so index
            // 37 gives 259 - 256 = 3, and the pattern repeats after 256 bytes.
            for (size_t i = 0; i < length; ++i)
                plain[i] = static_cast<char>(i * 7);
            const XString cipher = CCryptoInternalSymetricHelper::AesEncryptData(FromBytes(plain), key, iv);
            // No padding and no header are added: 17 bytes in must give 17 bytes out, not 32.
            EXPECT_EQ(cipher.GetLength(), length);
            // A one-byte cipher text equals its plain text once in 256 keys.
            if (length >= 16)
            {
                EXPECT_NE(VkTest::S(cipher), plain);
            }
            EXPECT_EQ(VkTest::S(CCryptoInternalSymetricHelper::AesDecryptData(cipher, key, iv)), plain)
                << keySize << "/" << length;
        }
    }
}

TEST(CryptoAes, AgreesWithOpenSsl)
{
    // The shell returns nonzero when it can't find the tool; the comparison is then skipped, not
    // failed.
    if (std::system("command -v openssl >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "openssl not installed";
    const std::string key = "0123456789abcdef0123456789ABCDEF";
    const std::string iv = "fedcba9876543210";
    const std::string plain = "The quick brown fox jumps over the lazy dog";
    // printf '%s' adds no newline, so the tool encrypts the same 43 bytes as the helper. The -K
    // and -iv options take hexadecimal, hence Hex, and the 32-byte key matches the 256-bit cipher
    // named here.
    const std::string command = "printf '%s' '" + plain + "' | openssl enc -aes-256-cfb -nosalt -K " + Hex(key) +
                                " -iv " + Hex(iv) + " 2>/dev/null";
    std::string expected;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[256];
    size_t read;
    // The output is binary and may hold zero bytes, so the count from fread decides how much is
    // appended.
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        expected.append(buffer, read);
    pclose(pipe);
    // Compared as hex to keep a mismatch readable. If the command fails, its output is empty and
    // the test fails here.
    EXPECT_EQ(
        Hex(VkTest::S(CCryptoInternalSymetricHelper::AesEncryptData(FromBytes(plain), FromBytes(key), FromBytes(iv)))),
        Hex(expected));
}

TEST(CryptoAes, ChecksAndEmptyData)
{
    const XString key(std::string(16, 'k').c_str());
    const XString iv(std::string(16, 'i').c_str());
    // Empty and null input stay distinct: empty encrypts to empty, null comes back as null.
    EXPECT_EQ(VkTest::S(CCryptoInternalSymetricHelper::AesEncryptData(XString(""), key, iv)), "");
    XString null;
    null.SetNull();
    EXPECT_TRUE(CCryptoInternalSymetricHelper::AesEncryptData(null, key, iv).IsNull());

    // The sizes are checked before the shortcut for empty data: a 15-byte vector throws even
    // though there is nothing to encrypt.
    EXPECT_EQ(MessageOf([&] {
                  CCryptoInternalSymetricHelper::AesEncryptData(XString(""), key,
                                                                XString(std::string(15, 'i').c_str()));
              }),
              "AES: Invalid initialization vector size [15]!=[16]");
    // Decryption makes the same key check. The helper's own limits are 16 and 32 inclusive, so 5
    // and 33 fall just outside its range checks with a message each.
    EXPECT_EQ(MessageOf([&] { CCryptoInternalSymetricHelper::AesDecryptData(XString("x"), XString("short"), iv); }),
              "AES: Invalid key size (minimum) [5] < [16]");
    EXPECT_EQ(MessageOf([&] {
                  CCryptoInternalSymetricHelper::AesEncryptData(XString("x"), XString(std::string(33, 'k').c_str()),
                                                                iv);
              }),
              "AES: Invalid key size (maximum) [33] > [32]");
    // AES itself refuses a 20-byte key.
    EXPECT_THROW(CCryptoInternalSymetricHelper::AesEncryptData(XString("x"), XString(std::string(20, 'k').c_str()), iv),
                 CryptoPP::InvalidKeyLength);
}

TEST(CryptoAes, KeyAndIvFromText)
{
    const std::string long48 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUV";
    // With 48 bytes or more, bytes 0 to 31 are the key and 32 to 47 the vector; the 7 bytes after
    // them have no effect.
    auto pair = CCryptoInternalSymetricHelper::CreateKeyAndIvFromBuffer(FromBytes(long48 + "ignored"));
    EXPECT_EQ(VkTest::S(pair.first), long48.substr(0, 32));
    EXPECT_EQ(VkTest::S(pair.second), long48.substr(32, 16));

    // Shorter text is repeated until 48 bytes are filled. With 20 bytes the key is the whole text
    // plus its first 12 bytes; the vector starts at offset 32, which is 12 in the second pass, so
    // it takes the last 8 bytes and then the first 8 again.
    const std::string t20 = "0123456789ABCDEFGHIJ";
    pair = CCryptoInternalSymetricHelper::CreateKeyAndIvFromBuffer(FromBytes(t20));
    EXPECT_EQ(VkTest::S(pair.first), t20 + t20.substr(0, 12));
    EXPECT_EQ(VkTest::S(pair.second), t20.substr(12, 8) + t20.substr(0, 8));

    // pair still holds the key and vector made from t20, so this ties the simplified call to the
    // explicit one.
    const XString data("request value");
    EXPECT_EQ(VkTest::S(CCryptoInternalSymetricHelper::AesEncryptDataSimplified(data, FromBytes(t20))),
              VkTest::S(CCryptoInternalSymetricHelper::AesEncryptData(data, pair.first, pair.second)));
    EXPECT_EQ(VkTest::S(CCryptoInternalSymetricHelper::AesDecryptDataSimplified(
                  CCryptoInternalSymetricHelper::AesEncryptDataSimplified(data, XString("k")), XString("k"))),
              "request value");
    // Empty text has nothing to repeat, so it is refused.
    EXPECT_THROW(CCryptoInternalSymetricHelper::CreateKeyAndIvFromBuffer(XString("")), CException);
}

TEST(CryptoAes, GeneratedAndFixedValues)
{
    EXPECT_EQ(CCryptoInternalSymetricHelper::AesGetInitializationVetorSize(), 16u);
    // Base64 turns 16 bytes into 24 characters: six groups of four, the last one padded.
    EXPECT_EQ(CCryptoInternalSymetricHelper::AesGenerateInitializationVector(true).GetLength(), 24u);
    const XString a = CCryptoInternalSymetricHelper::AesGenerateKey(32, false);
    const XString b = CCryptoInternalSymetricHelper::AesGenerateKey(32, false);
    EXPECT_EQ(a.GetLength(), 32u);
    EXPECT_NE(VkTest::S(a), VkTest::S(b));
    // Unlike AesGenerateKey, the unit test variant must repeat its result, so that tests can rely
    // on fixed output.
    EXPECT_EQ(VkTest::S(CCryptoInternalSymetricHelper::UnitTestAesGenerateKey(24, false)),
              VkTest::S(CCryptoInternalSymetricHelper::UnitTestAesGenerateKey(24, false)));
    EXPECT_EQ(CCryptoInternalSymetricHelper::UnitTestAesGenerateKey(24, false).GetLength(), 24u);
    EXPECT_EQ(VkTest::S(CCryptoHelper::Base64ToBuffer(
                  CCryptoInternalSymetricHelper::UnitTestAesGetInitializationVector(true))),
              VkTest::S(CCryptoInternalSymetricHelper::UnitTestAesGetInitializationVector(false)));

    XString key;
    EXPECT_TRUE(CCryptoKeyGenerationHelper::GenerateAESKey(key, 16, false));
    EXPECT_EQ(key.GetLength(), 16u);
}

TEST(CryptoDsa, SignVerifyAndTextForms)
{
    CCryptoInternalDsaHelper::TPrivateKey privateKey;
    CCryptoInternalDsaHelper::TPublicKey publicKey;
    // An assertion that ends the test, since nothing below makes sense without a key pair.
    ASSERT_TRUE(CCryptoInternalDsaHelper::GenerateDSAKeys(privateKey, publicKey));
    EXPECT_EQ(privateKey.GetGroupParameters().GetModulus().BitCount(), 1024u);

    // The explicit length of 16 keeps the zero byte and what follows it; signing must cover the
    // text beyond that byte.
    const XString message(std::string("signed \0 message", 16).data(), 16);
    const XString signature = CCryptoInternalDsaHelper::SignString(privateKey, message);
    // A DSA signature with a 160-bit subgroup is two numbers of 20 bytes each.
    EXPECT_EQ(signature.GetLength(), 40u);
    EXPECT_TRUE(CCryptoInternalDsaHelper::VerifySignString(publicKey, message, signature));

    std::string changed = VkTest::S(message);
    // Flips a single bit, "n" to "o", which must be enough to break the signature.
    changed[3] ^= 1;
    EXPECT_FALSE(CCryptoInternalDsaHelper::VerifySignString(publicKey, FromBytes(changed), signature));
    std::string badSignature = VkTest::S(signature);
    // Index 39 is the last byte, so the damage is in the second of the two numbers.
    badSignature[39] ^= 1;
    EXPECT_FALSE(CCryptoInternalDsaHelper::VerifySignString(publicKey, message, FromBytes(badSignature)));
    // A signature of the wrong length is reported as false too, not as an exception.
    EXPECT_FALSE(CCryptoInternalDsaHelper::VerifySignString(publicKey, message, XString("short")));

    for (bool base64 : {true, false})
    {
        CCryptoInternalDsaHelper::TPublicKey publicCopy;
        CCryptoInternalDsaHelper::DSAPublicKeyFromString(
            CCryptoInternalDsaHelper::DSAPublicKeyToString(publicKey, base64), publicCopy, base64);
        EXPECT_EQ(publicCopy.GetPublicElement(), publicKey.GetPublicElement());
        EXPECT_TRUE(CCryptoInternalDsaHelper::VerifySignString(publicCopy, message, signature));

        CCryptoInternalDsaHelper::TPrivateKey privateCopy;
        CCryptoInternalDsaHelper::DSAPrivateKeyFromString(
            CCryptoInternalDsaHelper::DSAPrivateKeyToString(privateKey, base64), privateCopy, base64);
        EXPECT_EQ(privateCopy.GetPrivateExponent(), privateKey.GetPrivateExponent());
    }
    CCryptoInternalDsaHelper::TPublicKey broken;
    // Malformed key text raises the Crypto++ exception itself, not CException.
    EXPECT_THROW(CCryptoInternalDsaHelper::DSAPublicKeyFromString(XString("not a key"), broken, false),
                 CryptoPP::Exception);
}

TEST(CryptoKeys, GeneratedPairsLoadBack)
{
    XString privateText;
    XString publicText;
    ASSERT_TRUE(CCryptoKeyGenerationHelper::GenerateDSAKeys(privateText, publicText, true));
    CCryptoInternalDsaHelper::TPrivateKey privateKey;
    CCryptoInternalDsaHelper::TPublicKey publicKey;
    CCryptoInternalDsaHelper::DSAPrivateKeyFromString(privateText, privateKey, true);
    CCryptoInternalDsaHelper::DSAPublicKeyFromString(publicText, publicKey, true);
    // Signing with one parsed key and verifying with the other shows that the two texts belong to
    // the same pair.
    EXPECT_TRUE(CCryptoInternalDsaHelper::VerifySignString(
        publicKey, XString("m"), CCryptoInternalDsaHelper::SignString(privateKey, XString("m"))));

    // Reuses both strings, so the RSA call has to replace the DSA texts left in them.
    ASSERT_TRUE(CCryptoKeyGenerationHelper::GenerateRSAKeys(privateText, publicText, false));
    CryptoPP::ByteQueue queue;
    // The raw encoding may contain zero bytes, so it is queued by length; Load then parses it with
    // Crypto++ alone, without a helper.
    queue.Put(reinterpret_cast<const CryptoPP::byte*>(publicText.GetString()), publicText.GetLength());
    CryptoPP::RSA::PublicKey rsa;
    rsa.Load(queue);
    EXPECT_EQ(rsa.GetModulus().BitCount(), 1024u);
}
