/*
 * Checks the GFS transformations by encoding text to stored bytes and reading it back. Encode runs
 * CryptData into a temporary file and returns its content; CReadState opens a decoder descriptor
 * over such bytes and releases it at the end of its scope. The tests cover the pass-through and
 * doubling codecs, the callback codec before and after its hooks are set, and the AES codec with
 * its failures, key lengths and settings. AES keys are compared through the stored bytes they
 * produce.
 */
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"
#include "vkLibraries/vkGfs/gfsTransformationCallback.h"
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"

#include "vkCore/vkSettings/settingsObject.h"
#include "vkLibraries/vkCryptopp/cryptoHelper.h"

#include "gfsTestUtils.h"

#include <cstring>
#include <fstream>
#include <vector>

using namespace Velkor;
using GfsTest::RaisedMessage;

namespace
{
// Encodes through a transformation into a real file and returns the bytes written.
std::string Encode(const IGfsEncoderDecoder& transformation, const std::string& data)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("encoded").toStdString();
    {
        // The inner scope closes the stream, which flushes its buffer, before ReadFile opens the
        // same path.
        std::ofstream out(path, std::ios::binary);
        transformation.CryptData(data.data(), data.size(), out);
    }
    return GfsTest::ReadFile(path);
}

// Keeps its own copy of the stored bytes, which the read state points into.
struct CReadState
{
    // Members are initialised in declaration order, so stored must stay declared before state: the
    // descriptor is made from stored.data(). The transformation is held by reference and must
    // outlive this object.
    CReadState(const IGfsEncoderDecoder& t, const std::string& storedBytes, size_t plain)
        : transformation(t), stored(storedBytes),
          state(t.InitDecryptDataDescriptor(stored.data(), stored.size(), plain))
    {
    }
    // Runs while stored is still alive, since members are destroyed after the destructor body.
    ~CReadState() { transformation.DeinitDecryptDataDescriptor(state); }
    const IGfsEncoderDecoder& transformation;
    const std::string stored;
    IGfsDecoderDescriptor* state;
};

// 32 characters, the longest key SetAesKey takes; the IV below has the required 16.
const char* const s_key = "0123456789abcdef0123456789abcdef";
const char* const s_iv = "fedcba9876543210";
} // namespace

TEST(GfsTransformation, NoneAndDoublerDecodeInPieces)
{
    CGfsEncoderDecoderNone none;
    CGfsEncoderDecoderDoubler doubler;
    struct
    {
        const IGfsEncoderDecoder* transformation;
        const char* stored;
    } cases[] = {{&none, "abc"}, {&doubler, "aabbcc"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(c.stored, Encode(*c.transformation, "abc"));
        // The last argument is the plain size, 3 in both cases although the doubler stores 6
        // bytes.
        CReadState read(*c.transformation, c.stored, 3);
        char out[8] = {0};
        EXPECT_EQ(2u, c.transformation->DecryptData(read.state, out, 2));
        EXPECT_EQ("ab", std::string(out, 2));
        // The descriptor keeps the position: after 2 of 3 bytes a request for 5 gives the 1 left,
        // and the next gives 0.
        EXPECT_EQ(1u, c.transformation->DecryptData(read.state, out, 5));
        EXPECT_EQ('c', out[0]);
        EXPECT_EQ(0u, c.transformation->DecryptData(read.state, out, 5));
    }
    // "All" reads the rest.
    CReadState read(doubler, "aabbcc", 3);
    char out[8] = {0};
    // The count is cut to the 3 plain bytes, so the 8-byte buffer is enough.
    EXPECT_EQ(3u, doubler.DecryptData(read.state, out, size_t(-1)));
    EXPECT_EQ("abc", std::string(out, 3));
}

TEST(GfsTransformation, CallbackWithoutHooksDoesNothing)
{
    CGfsEncoderDecoderCallback callback;
    EXPECT_EQ("", Encode(callback, "abc"));
    // Opened before any hook is set and used again after SetDecodeFunction, so a hook takes effect
    // on a descriptor that already exists.
    CReadState read(callback, "abc", 3);
    char out[4];
    EXPECT_EQ(0u, callback.DecryptData(read.state, out, 3));

    // The extra "!" shows that the file holds what the hook wrote, not a plain copy of the input.
    callback.SetEncodeFunction([](const char* d, size_t n, std::ofstream& o) {
        o.write(d, std::streamsize(n));
        o.write("!", 1);
    });
    // Ignores the 3 bytes asked for and reports 1; DecryptData hands that count back.
    callback.SetDecodeFunction([](IGfsDecoderDescriptor*, char* dst, size_t) {
        dst[0] = 'z';
        return size_t(1);
    });
    EXPECT_EQ("abc!", Encode(callback, "abc"));
    EXPECT_EQ(1u, callback.DecryptData(read.state, out, 3));
    EXPECT_EQ('z', out[0]);
}

TEST(GfsTransformation, AesRoundTripAndFailures)
{
    CGfsEncoderDecoredCryptoppAES aes{XString(s_key), XString(s_iv)};
    // The explicit length 4 keeps the NUL in front of "end", so the 3012 bytes (8 + 3000 + 4) also
    // test binary content.
    std::string plain = "<maroka>" + std::string(3000, 'x') + std::string("\0end", 4);
    std::string stored = Encode(aes, plain);
    EXPECT_FALSE(stored.empty());
    // Makes the next check meaningful: the run is in the plain text, so its absence from the
    // stored bytes shows that the content was changed.
    EXPECT_NE(std::string::npos, plain.find("xxxx"));
    EXPECT_EQ(std::string::npos, stored.find("xxxx"));

    {
        CReadState read(aes, stored, plain.size());
        std::vector<char> out(plain.size());
        EXPECT_EQ(plain.size(), aes.DecryptData(read.state, out.data(), out.size()));
        EXPECT_EQ(plain, std::string(out.data(), out.size()));
        // An entry is decoded once; a second call zero-fills and gives 0.
        EXPECT_EQ(0u, aes.DecryptData(read.state, out.data(), out.size()));
        EXPECT_EQ(std::string(out.size(), '\0'), std::string(out.data(), out.size()));
    }
    {
        // This key also has 32 characters, so the constructor accepts it and the failure comes
        // from DecryptData.
        CGfsEncoderDecoredCryptoppAES other{XString("another-key-of-32-bytes-length!!"), XString(s_iv)};
        CReadState read(other, stored, plain.size());
        std::vector<char> out(plain.size());
        EXPECT_EQ("Error during GFS decrypt",
                  RaisedMessage([&] { other.DecryptData(read.state, out.data(), out.size()); }));
    }
    {
        // A plain size larger than the content must fail, not leave bytes unwritten.
        CReadState read(aes, stored, plain.size() + 10);
        std::vector<char> out(plain.size() + 10, '#');
        EXPECT_EQ("Error during GFS decrypt",
                  RaisedMessage([&] { aes.DecryptData(read.state, out.data(), out.size()); }));
    }
    {
        // Only whole reads: another size is a failed check.
        CReadState read(aes, stored, plain.size());
        // The buffer has the full size; only the requested 10 differs from the plain size given to
        // CReadState.
        std::vector<char> out(plain.size());
        EXPECT_NE("", RaisedMessage([&] { aes.DecryptData(read.state, out.data(), 10); }));
    }
    // Empty content still has a stored form (an enciphered empty gzip member).
    std::string emptyStored = Encode(aes, "");
    EXPECT_FALSE(emptyStored.empty());
    CReadState read(aes, emptyStored, 0);
    char dummy[1];
    EXPECT_EQ(0u, aes.DecryptData(read.state, dummy, 0));
}

TEST(GfsTransformation, AesKeyAndIvLengths)
{
    CGfsEncoderDecoredCryptoppAES aes;
    for (size_t n : {16u, 24u, 32u})
    {
        SCOPED_TRACE(n);
        EXPECT_EQ("", RaisedMessage([&] { aes.SetAesKey(XString(std::string(n, 'k').c_str())); }));
    }
    // 15 and 33 sit just outside the accepted range; the IV has a single length, so 15 and 17 are
    // its nearest misses.
    EXPECT_EQ("Invalid GFS crypto key. Passed size [15], minimum size [16], maximum size [32]",
              RaisedMessage([&] { aes.SetAesKey(XString(std::string(15, 'k').c_str())); }));
    EXPECT_EQ("Invalid GFS crypto key. Passed size [33], minimum size [16], maximum size [32]",
              RaisedMessage([&] { aes.SetAesKey(XString(std::string(33, 'k').c_str())); }));
    EXPECT_EQ("Invalid GFS - IV, requried size[16], passed size[15]",
              RaisedMessage([&] { aes.SetAesIV(XString(std::string(15, 'i').c_str())); }));
    EXPECT_EQ("Invalid GFS - IV, requried size[16], passed size[17]",
              RaisedMessage([&] { aes.SetAesIV(XString(std::string(17, 'i').c_str())); }));

    // Base64 forms decode to the same bytes.
    CGfsEncoderDecoredCryptoppAES fromBase64;
    fromBase64.SetAesKeyFromBase64(CCryptoHelper::BufferToBase64(s_key, 32));
    fromBase64.SetAesIVFromBase64(CCryptoHelper::BufferToBase64(s_iv, 16));
    CGfsEncoderDecoredCryptoppAES direct{XString(s_key), XString(s_iv)};
    // Equal stored bytes need the same key and IV, and an encoding that gives the same result each
    // time.
    EXPECT_EQ(Encode(direct, "same"), Encode(fromBase64, "same"));
}

TEST(GfsTransformation, AesKeyIsASettingWithPlaceholderDefault)
{
    // These are lengths the key and IV setters accept, so the defaults can be used for encoding
    // below.
    EXPECT_EQ(32u, std::strlen(CGfsEncoderDecoredCryptoppAES::s_defaultKey));
    EXPECT_EQ(16u, std::strlen(CGfsEncoderDecoredCryptoppAES::s_defaultIV));
    EXPECT_NE(nullptr, std::strstr(CGfsEncoderDecoredCryptoppAES::s_defaultKey, "PLACEHOLDER"));

    CSettingsStorageMemory storage;
    CSettings settings(storage, false);
    CGfsEncoderDecoredCryptoppAES fromDefaults;
    // Nothing has been stored in the settings yet, so the default key and IV apply.
    fromDefaults.SetAesFromSettings(settings);
    CGfsEncoderDecoredCryptoppAES placeholder{XString(CGfsEncoderDecoredCryptoppAES::s_defaultKey),
                                              XString(CGfsEncoderDecoredCryptoppAES::s_defaultIV)};
    EXPECT_EQ(Encode(placeholder, "content"), Encode(fromDefaults, "content"));

    settings.SetValueString(XString(CGfsEncoderDecoredCryptoppAES::s_settingKey), XString(s_key));
    settings.SetValueString(XString(CGfsEncoderDecoredCryptoppAES::s_settingIV), XString(s_iv));
    CGfsEncoderDecoredCryptoppAES fromSettings;
    fromSettings.SetAesFromSettings(settings);
    CGfsEncoderDecoredCryptoppAES direct{XString(s_key), XString(s_iv)};
    EXPECT_EQ(Encode(direct, "content"), Encode(fromSettings, "content"));
    EXPECT_NE(Encode(placeholder, "content"), Encode(fromSettings, "content"));
}
