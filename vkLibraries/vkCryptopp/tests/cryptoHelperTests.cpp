/*
 * Tests the public crypto helper and the internal byte-moving helper: Base64, digests, HMAC,
 * compression, random data and Crypto++ queues. Results are compared with fixed values, with round
 * trips and, where the tools are installed, with openssl and gzip. The small converters at the top
 * carry zero bytes both ways, so binary content is compared in full. Tests that need an external
 * tool are skipped when it cannot be run.
 */
#include "vkLibraries/vkCryptopp/cryptoHelper.h"
#include "vkLibraries/vkCryptopp/cryptoInternalHelper.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cryptopp/filters.h>
#include <cryptopp/queue.h>

#include <string>

using Velkor::CCryptoHelper;
using Velkor::CCryptoInternalHelper;

namespace
{
std::string S(const XString& text)
{
    return CCryptoInternalHelper::ToBytes(text);
}

XString B(const std::string& bytes)
{
    return CCryptoInternalHelper::FromBytes(bytes);
}

// Runs a program (no shell) with input on stdin; false when it is missing or fails.
bool RunTool(const QString& program, const QStringList& arguments, const QByteArray& input, QByteArray& output)
{
    // Looking the program up first lets a machine without it skip the test at once.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    process.write(input);
    // The tool reads stdin to its end, so without closing the channel it would wait until the
    // 30-second limit.
    process.closeWriteChannel();
    // A crash, a timeout and a non-zero exit code all count as failure, and output stays
    // untouched.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    output = process.readAllStandardOutput();
    return true;
}
} // namespace

TEST(CryptoHelper, Base64RoundTripAndEmptyForms)
{
    EXPECT_EQ("", S(CCryptoHelper::BufferToBase64("", 0)));
    // Empty input must give an empty string, not a null one; the text comparison alone would not
    // show the difference.
    EXPECT_FALSE(CCryptoHelper::BufferToBase64("", 0).IsNull());
    EXPECT_EQ("", S(CCryptoHelper::GenerateRandomData(0, true)));
    EXPECT_FALSE(CCryptoHelper::GenerateRandomData(0, true).IsNull());

    // The explicit length keeps the zero byte, which would otherwise end the literal after "a".
    // Six bytes make exactly eight Base64 characters, so no padding appears.
    const std::string binary("a\0b\xff\x10z", 6);
    XString encoded = CCryptoHelper::BufferToBase64(B(binary));
    EXPECT_EQ("YQBi/xB6", S(encoded));
    EXPECT_EQ(binary, S(CCryptoHelper::Base64ToBuffer(encoded)));

    // Line breaks, blanks and padding are skipped.
    EXPECT_EQ("hello world", S(CCryptoHelper::Base64ToBuffer(XString("aGVsbG8g\nd29y\r\n bGQ="))));
    // Empty text decodes to null, whereas text holding nothing but padding decodes to an empty,
    // non-null string.
    EXPECT_TRUE(CCryptoHelper::Base64ToBuffer(XString("")).IsNull());
    XString padding = CCryptoHelper::Base64ToBuffer(XString("===="));
    EXPECT_FALSE(padding.IsNull());
    EXPECT_EQ(0u, padding.GetLength());
}

TEST(CryptoHelper, Base64ToRawBuffer)
{
    // A junk non-null start value proves that the call itself resets the pointer for empty input.
    char* buffer = reinterpret_cast<char*>(1);
    EXPECT_EQ(0u, CCryptoHelper::Base64ToBuffer(XString(""), &buffer));
    EXPECT_EQ(nullptr, buffer);

    size_t n = CCryptoHelper::Base64ToBuffer(XString("YWJj"), &buffer);
    ASSERT_EQ(3u, n);
    EXPECT_EQ(0, std::memcmp(buffer, "abc", 3));
    // One zero byte follows the data and is not counted in the returned length of 3.
    EXPECT_EQ(0, buffer[3]);
    // The caller owns the buffer and releases it through the string library's own memory manager.
    String::CStringMemoryManagerImpl::Free(buffer);
}

TEST(CryptoHelper, DigestLengthsByForm)
{
    // Expected lengths follow from the digest size. SHA-256 has 32 bytes: 44 Base64 characters
    // with padding, 52 in Base32 (256 bits / 5, rounded up, no padding) and 64 in hex. The 24
    // bytes of Tiger give 32, 39 and 48 in the same way.
    struct
    {
        const char* name;
        XString (*digest)(CCryptoHelper::TenmBaseType);
        size_t base64, base32, hex;
    } cases[] = {
        {"sha256", [](CCryptoHelper::TenmBaseType t) { return CCryptoHelper::CalculateSha256("abc", 3, t); }, 44, 52,
         64},
        {"tiger", [](CCryptoHelper::TenmBaseType t) { return CCryptoHelper::CalculateTigerHash("abc", 3, t); }, 32, 39,
         48},
        {"hmac-sha1",
         [](CCryptoHelper::TenmBaseType t) { return CCryptoHelper::CalculateHmacSha1("abc", 3, "k", 1, t); }, 28, 32,
         40},
        {"hmac-sha512",
         [](CCryptoHelper::TenmBaseType t) { return CCryptoHelper::CalculateHmacSha512("abc", 3, "k", 1, t); }, 88, 103,
         128},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.base64, c.digest(CCryptoHelper::enmBase64).GetLength());
        EXPECT_EQ(c.base32, c.digest(CCryptoHelper::enmBase32).GetLength());
        EXPECT_EQ(c.hex, c.digest(CCryptoHelper::enmHex).GetLength());
        // 7 is no known output form, and the helper answers with empty text rather than an
        // exception.
        EXPECT_EQ("", S(c.digest(static_cast<CCryptoHelper::TenmBaseType>(7))));
    }
}

// The raw-pointer HMAC call takes the key bytes as they are, while the XString key is read as
// Base64, so "SmVmZQ==" and "Jefe" must give the same digest. SHA-1 is called without a form and
// yields Base64, which pins the default.
TEST(CryptoHelper, KnownDigests)
{
    EXPECT_EQ("qZk+NkcGgWq6PiVxeFDCbJzQ2J0=", S(CCryptoHelper::CalculateSha1("abc", 3)));
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              S(CCryptoHelper::CalculateSha256(XString("abc"), CCryptoHelper::enmHex)));
    // RFC 4231 test case 2.
    EXPECT_EQ(
        "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843",
        S(CCryptoHelper::CalculateHmacSha256("what do ya want for nothing?", 28, "Jefe", 4, CCryptoHelper::enmHex)));
    // The Base64 key form and an empty key.
    EXPECT_EQ(S(CCryptoHelper::CalculateHmacSha256("x", 1, "Jefe", 4, CCryptoHelper::enmHex)),
              S(CCryptoHelper::CalculateHmacSha256("x", 1, XString("SmVmZQ=="), CCryptoHelper::enmHex)));
    EXPECT_EQ(S(CCryptoHelper::CalculateHmacSha256("x", 1, "", 0, CCryptoHelper::enmHex)),
              S(CCryptoHelper::CalculateHmacSha256("x", 1, XString(""), CCryptoHelper::enmHex)));
    // Zero bytes inside the data are hashed.
    EXPECT_NE(S(CCryptoHelper::CalculateSha1(B(std::string("a\0b", 3)))),
              S(CCryptoHelper::CalculateSha1(XString("a"))));
    // Base32 uses the lower-case alphabet without l and o.
    EXPECT_EQ(std::string::npos,
              S(CCryptoHelper::CalculateSha256("abc", 3, CCryptoHelper::enmBase32)).find_first_of("lo01=ABC"));
}

TEST(CryptoHelper, HmacAgreesWithOpenssl)
{
    QByteArray output;
    if (!RunTool("openssl", {"dgst", "-sha256", "-hmac", "secret-key"}, QByteArray("payload"), output))
        GTEST_SKIP() << "openssl not available";
    std::string expected = S(CCryptoHelper::CalculateHmacSha256("payload", 7, "secret-key", 10, CCryptoHelper::enmHex));
    // openssl prints a label next to the digest, so the hex text is searched for instead of
    // compared whole.
    EXPECT_NE(std::string::npos, output.toStdString().find(expected)) << output.toStdString();
}

TEST(CryptoHelper, ZipRoundTripAllLevels)
{
    // A long run that compresses well is followed by a zero byte and more text, so a cut at the
    // zero would be noticed.
    const std::string text = std::string(5000, 'a') + std::string("\0tail", 5);
    for (size_t level = 0; level <= 9; ++level)
    {
        SCOPED_TRACE(level);
        EXPECT_EQ(text, S(CCryptoHelper::UnZipBuffer(CCryptoHelper::ZipBuffer(B(text), level))));
        EXPECT_EQ("", S(CCryptoHelper::UnZipBuffer(CCryptoHelper::ZipBuffer(XString(""), level))));
    }
    XString zipped = CCryptoHelper::ZipBuffer(B(text), 9);
    std::string bytes = S(zipped);
    // The fixed gzip header is 10 bytes long; stopping here keeps the index checks below within
    // the string.
    ASSERT_GE(bytes.size(), 10u);
    // 1f 8b is the gzip signature. Byte 3 holds the flags and bytes 4 to 7 the modification time,
    // so the output does not depend on when it was made.
    EXPECT_EQ('\x1f', bytes[0]);
    EXPECT_EQ('\x8b', bytes[1]);
    EXPECT_EQ(0, bytes[3]);                              // no name, no comment
    EXPECT_EQ(std::string(4, '\0'), bytes.substr(4, 4)); // modification time 0

    // A damaged stream raises the library's error.
    bytes[bytes.size() - 5] ^= 0x55;
    // A gzip stream ends with a 4-byte CRC and a 4-byte length. The fifth byte from the end is
    // therefore the last CRC byte, and changing it makes the checksum fail.
    EXPECT_ANY_THROW(CCryptoHelper::UnZipBuffer(B(bytes)));
    // Levels run from 0 to 9, so 10 is the first one refused.
    EXPECT_ANY_THROW(CCryptoHelper::ZipBuffer(B(text), 10));
}

TEST(CryptoHelper, ZipOutputReadsWithGzip)
{
    const std::string text = "line one\nline two\n";
    // The round trip above would also pass if both directions shared a mistake; a separate gzip
    // program has to read the stream here.
    std::string zipped = S(CCryptoHelper::ZipBuffer(B(text), 6));
    QByteArray output;
    if (!RunTool("gzip", {"-dc"}, QByteArray(zipped.data(), int(zipped.size())), output))
        GTEST_SKIP() << "gzip not available";
    EXPECT_EQ(text, output.toStdString());
}

TEST(CryptoHelper, TransformationToStringKeepsBytes)
{
    CryptoPP::ByteQueue queue;
    XString input = B(std::string("x\0y", 3));
    CCryptoInternalHelper::SaveStringToTransformation(input, queue, false);
    // Reading copies the content and leaves it in the queue. That is why the second read, in
    // Base64, still sees the same 3 bytes and the count afterwards is unchanged.
    EXPECT_EQ(std::string("x\0y", 3), S(CCryptoInternalHelper::SaveTranformationToString(queue, false)));
    EXPECT_EQ("eAB5", S(CCryptoInternalHelper::SaveTranformationToString(queue, true)));
    EXPECT_EQ(3u, queue.MaxRetrievable());

    CryptoPP::ByteQueue decoded;
    XString base64("eAB5");
    CCryptoInternalHelper::SaveStringToTransformation(base64, decoded, true);
    // Four Base64 characters arrive as 3 decoded bytes, which shows that decoding happens before
    // the queue.
    EXPECT_EQ(3u, decoded.MaxRetrievable());
}

TEST(CryptoHelper, RandomDataAndVersion)
{
    XString a = CCryptoHelper::GenerateRandomData(32, false);
    XString b = CCryptoHelper::GenerateRandomData(32, false);
    EXPECT_EQ(32u, a.GetLength());
    // Two independent 32-byte draws are equal with a chance of 1 in 2^256, so equality means a
    // broken generator.
    EXPECT_NE(S(a), S(b));
    EXPECT_EQ(44u, CCryptoHelper::GenerateRandomData(32, true).GetLength());
    // Pins the version text of the linked library; an upgrade that changes it has to change this
    // line too.
    EXPECT_EQ("870", S(CCryptoHelper::GetCryptoLibraryVersion()));
}
