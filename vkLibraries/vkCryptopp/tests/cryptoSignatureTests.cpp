/*
 * Checks the Ed25519 helper against keys and signatures made by the openssl command line, so
 * agreement is tested with an independent implementation. The fixture creates all material once in
 * a scratch folder and keeps it in static strings that the tests only read. One test covers
 * matching and mismatching signatures, the other covers keys and signatures that cannot be used
 * and the message each one raises. The openssl and base64 tools must be available.
 */
#include <gtest/gtest.h>

#include "vkLibraries/vkCryptopp/cryptoSignatureHelper.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestCommand.h"
#include "testing/vkTestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Velkor;

namespace
{
using VkTest::CommandOutput;

// Passing the length keeps zero bytes, which the signed data contains.
XString Bytes(const std::string& text)
{
    return XString(text.data(), text.size());
}

// Key pairs and signatures made by the openssl tool in a folder of the test's own.
class Ed25519Signature : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, since starting openssl for each test would be
    // slow. The order matters: the data files and private keys must exist before the commands that
    // export and sign with them.
    static void SetUpTestSuite()
    {
        s_dir = VkTest::NewScratchFolder("vk-ed25519");
        const std::string d = s_dir + "/";
        // 21 is the full length: 14 characters, a zero byte, "bytes" and 0xff. Without it the file
        // would end before the zero.
        std::ofstream(d + "data.bin", std::ios::binary) << std::string("update archive\0bytes\xff", 21);
        std::ofstream(d + "other.bin", std::ios::binary) << "other bytes";
        CommandOutput("cd " + d +
                      " && openssl genpkey -algorithm ed25519 -out a.key && openssl genpkey -algorithm ed25519 "
                      "-out b.key && openssl genpkey -algorithm x25519 -out x.key && openssl genpkey -algorithm ec "
                      "-pkeyopt ec_paramgen_curve:prime256v1 -out ec.key 2>/dev/null");
        // -w0 writes the Base64 on one line, so the tests can check its exact size and cut it by
        // position.
        s_publicKey = CommandOutput("openssl pkey -in " + d + "a.key -pubout -outform DER | base64 -w0");
        s_otherKey = CommandOutput("openssl pkey -in " + d + "b.key -pubout -outform DER | base64 -w0");
        // X25519 and EC keys are valid public keys of the wrong kind, used to show that the
        // algorithm is checked.
        s_x25519Key = CommandOutput("openssl pkey -in " + d + "x.key -pubout -outform DER | base64 -w0");
        s_ecKey = CommandOutput("openssl pkey -in " + d + "ec.key -pubout -outform DER | base64 -w0");
        s_publicPem = CommandOutput("openssl pkey -in " + d + "a.key -pubout");
        // `base64` breaks its lines at 76 characters: an 88-character signature spans two.
        s_signature =
            CommandOutput("openssl pkeyutl -sign -rawin -inkey " + d + "a.key -in " + d + "data.bin | base64");
        s_otherSignature =
            CommandOutput("openssl pkeyutl -sign -rawin -inkey " + d + "b.key -in " + d + "data.bin | base64");
        s_otherDataSignature =
            CommandOutput("openssl pkeyutl -sign -rawin -inkey " + d + "a.key -in " + d + "other.bin | base64");
        // Read back from disk, so the tests verify exactly the bytes that openssl signed.
        s_data = VkTest::ReadFile(d + "data.bin");
    }
    static void TearDownTestSuite() { CommandOutput("rm -rf '" + s_dir + "'"); }

    static std::string s_dir, s_data, s_publicKey, s_otherKey, s_x25519Key, s_ecKey, s_publicPem, s_signature,
        s_otherSignature, s_otherDataSignature;
};
// Static members need a definition outside the class; SetUpTestSuite fills them.
std::string Ed25519Signature::s_dir, Ed25519Signature::s_data, Ed25519Signature::s_publicKey,
    Ed25519Signature::s_otherKey, Ed25519Signature::s_x25519Key, Ed25519Signature::s_ecKey,
    Ed25519Signature::s_publicPem, Ed25519Signature::s_signature, Ed25519Signature::s_otherSignature,
    Ed25519Signature::s_otherDataSignature;
} // namespace

TEST_F(Ed25519Signature, OpenSslSignatureOfTheBytesMatchesAndAnyChangeDoesNot)
{
    // The DER form of an Ed25519 public key is 44 bytes, which makes 15 groups of 4 Base64
    // characters. A different size means the openssl commands failed.
    ASSERT_EQ(60u, s_publicKey.size()) << s_publicKey;
    // Makes sure the signature really spans lines, so the checks below also prove that line breaks
    // are skipped.
    ASSERT_NE(std::string::npos, s_signature.find('\n'));
    EXPECT_TRUE(CCryptoSignatureHelper::VerifyEd25519Signature(s_data.data(), s_data.size(), Bytes(s_signature),
                                                               Bytes(s_publicKey)));
    EXPECT_TRUE(CCryptoSignatureHelper::VerifyEd25519Signature(Bytes(s_data), Bytes(s_signature), Bytes(s_publicKey)));
    // This signature is valid for its own data, so its failure in the table below can only come
    // from pairing it with other bytes.
    EXPECT_TRUE(CCryptoSignatureHelper::VerifyEd25519Signature(XString("other bytes"), Bytes(s_otherDataSignature),
                                                               Bytes(s_publicKey)));

    std::string changed = s_data;
    // Flips the lowest bit of one character and keeps the length the same.
    changed[3] ^= 1;
    const std::string cut = s_data.substr(0, s_data.size() - 1);
    // Each row differs from the valid combination in exactly one of data, signature and key, so a
    // wrong result points at one input.
    struct
    {
        const char* what;
        std::string data, signature, key;
    } mismatches[] = {
        {"one byte changed", changed, s_signature, s_publicKey},
        {"last byte missing", cut, s_signature, s_publicKey},
        {"byte added", s_data + "x", s_signature, s_publicKey},
        {"signed by another key", s_data, s_otherSignature, s_publicKey},
        {"checked with another key", s_data, s_signature, s_otherKey},
        {"signature of other bytes", s_data, s_otherDataSignature, s_publicKey},
    };
    for (const auto& m : mismatches)
    {
        EXPECT_FALSE(CCryptoSignatureHelper::VerifyEd25519Signature(Bytes(m.data), Bytes(m.signature), Bytes(m.key)))
            << m.what;
        // The Check variant must turn the same false into this exact message.
        EXPECT_EQ("Ed25519 signature does not match the data", VkTest::MessageOf([&] {
                      CCryptoSignatureHelper::CheckEd25519Signature(Bytes(m.data), Bytes(m.signature), Bytes(m.key));
                  }))
            << m.what;
    }
    EXPECT_NO_THROW(
        CCryptoSignatureHelper::CheckEd25519Signature(Bytes(s_data), Bytes(s_signature), Bytes(s_publicKey)));
}

TEST_F(Ed25519Signature, UnusableKeyOrSignatureRaisesTheReason)
{
    // A signature whose Base64 is intact but whose bytes are one short or one long.
    const std::string shortSignature =
        CommandOutput("printf '%s' '" + s_signature + "' | base64 -d | head -c 63 | base64 -w0");
    // The subshell joins the decoded 64 bytes and one extra 'x' before encoding again, so the
    // Base64 is intact and only the length, 65, is wrong.
    const std::string longSignature =
        CommandOutput("(printf '%s' '" + s_signature + "' | base64 -d; printf x) | base64 -w0");
    // 45 bytes: a complete key followed by one more, which the parser alone would not notice.
    const std::string keyWithTail =
        CommandOutput("(printf '%s' '" + s_publicKey + "' | base64 -d; printf x) | base64 -w0");
    // Keeps 40 of the 44 DER bytes, so the structure ends before its declared length.
    const std::string cutKey = CommandOutput("printf '%s' '" + s_publicKey + "' | base64 -d | head -c 40 | base64 -w0");
    // Each row spoils one argument and leaves the other valid, so the expected message names the
    // spoiled one. Null and empty strings share a message. Dropping the first key character leaves
    // 59, no multiple of 4, while "not*base64==" has a proper length of 12 and fails on the '*'.
    struct
    {
        XString signature, key;
        std::string message;
    } cases[] = {
        {Bytes(s_signature), XString(""), "Ed25519 public key is empty"},
        {Bytes(s_signature), XString(), "Ed25519 public key is empty"},
        {Bytes(s_signature), Bytes(s_publicPem), "Ed25519 public key is not valid Base64"},
        {Bytes(s_signature), Bytes(s_publicKey.substr(1)), "Ed25519 public key is not valid Base64"},
        {Bytes(s_signature), XString("===="), "Ed25519 public key is not valid Base64"},
        {Bytes(s_signature), Bytes(cutKey), "Can't read Ed25519 public key: BER decode error"},
        {Bytes(s_signature), Bytes(keyWithTail), "Can't read Ed25519 public key: bytes follow the key"},
        {Bytes(s_signature), Bytes(s_x25519Key), "Can't read Ed25519 public key: BER decode error"},
        {Bytes(s_signature), Bytes(s_ecKey), "Can't read Ed25519 public key: BER decode error"},
        {XString(""), Bytes(s_publicKey), "Ed25519 signature is empty"},
        {XString(), Bytes(s_publicKey), "Ed25519 signature is empty"},
        {XString("not*base64=="), Bytes(s_publicKey), "Ed25519 signature is not valid Base64"},
        {Bytes(shortSignature), Bytes(s_publicKey), "Ed25519 signature has 63 bytes instead of 64"},
        {Bytes(longSignature), Bytes(s_publicKey), "Ed25519 signature has 65 bytes instead of 64"},
    };
    for (const auto& c : cases)
    {
        const std::string message = VkTest::MessageOf(
            [&] { CCryptoSignatureHelper::VerifyEd25519Signature(Bytes(s_data), c.signature, c.key); });
        // Only the beginning is compared, so further text after the expected message is accepted;
        // the full message is printed on failure.
        EXPECT_EQ(c.message, message.substr(0, c.message.size())) << message;
    }
}
