/*
 * Encodes, hashes, compresses and generates binary data with Crypto++ pipelines, in which a source
 * pushes bytes through filters into a sink that fills a std::string. The public functions turn
 * XString input into std::string bytes, run a pipeline or one of the templates Digest and Hmac,
 * and turn the output back into an XString. Filters made with new belong to the object they are
 * attached to, which deletes them. No state is kept between calls, and Crypto++ exceptions pass
 * through to the caller.
 */
#include "vkLibraries/vkCryptopp/cryptoHelper.h"
#include "vkLibraries/vkCryptopp/cryptoInternalHelper.h"

#include <cryptopp/base32.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/gzip.h>
#include <cryptopp/hex.h>
#include <cryptopp/hmac.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>
#include <cryptopp/tiger.h>

#include <cstring>

namespace Velkor
{

namespace
{

// The argument true makes the source pump the whole text and end the message inside its
// constructor, so out is complete on the next line.
std::string DecodeBase64(const std::string& text)
{
    std::string out;
    // Characters outside the alphabet (line breaks, blanks, '=') are skipped.
    CryptoPP::StringSource source(text, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(out)));
    return out;
}

// The last argument, false, turns line breaks off, so the result is one line: the three bytes
// "abc" give "YWJj", and a single byte gives two characters and "==".
std::string EncodeBase64(const char* data, size_t length)
{
    std::string out;
    CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(data), length, true,
                                  new CryptoPP::Base64Encoder(new CryptoPP::StringSink(out), false));
    return out;
}

template <class THash>
XString Digest(const char* data, size_t length, CCryptoHelper::TenmBaseType type)
{
    std::string out;
    // Made before the hash so that an unknown type returns an empty string with nothing allocated.
    CryptoPP::BufferedTransformation* encoder = CreateProxyFilterDecoder(type, out);
    if (!encoder)
        return XString("");
    // HashFilter keeps only a reference to the hash, so the hash must be declared before the
    // source and outlive it.
    THash hash;
    // HashFilter sends nothing on until the message ends, then passes the digest to the encoder,
    // which it now owns.
    CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(data), length, true,
                                  new CryptoPP::HashFilter(hash, encoder));
    return CCryptoInternalHelper::FromBytes(out);
}

template <class THash>
XString Hmac(const char* data, size_t length, const char* key, size_t keyLength, CCryptoHelper::TenmBaseType type)
{
    std::string out;
    CryptoPP::BufferedTransformation* encoder = CreateProxyFilterDecoder(type, out);
    if (!encoder)
        return XString("");
    // Gives the HMAC a valid pointer when the key is empty and its own pointer may be null; with a
    // length of 0 the byte is not read.
    static const CryptoPP::byte emptyKey[1] = {0};
    CryptoPP::HMAC<THash> hmac(keyLength ? reinterpret_cast<const CryptoPP::byte*>(key) : emptyKey, keyLength);
    CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(data), length, true,
                                  new CryptoPP::HashFilter(hmac, encoder));
    return CCryptoInternalHelper::FromBytes(out);
}

// A null or empty key text decodes to a null XString, which ToBytes turns into no bytes, so the
// HMAC runs with a key of length 0.
template <class THash>
XString HmacBase64Key(const char* data, size_t length, const XString& keyBase64, CCryptoHelper::TenmBaseType type)
{
    std::string key = CCryptoInternalHelper::ToBytes(CCryptoHelper::Base64ToBuffer(keyBase64));
    return Hmac<THash>(data, length, key.data(), key.size(), type);
}

} // namespace

// ---------------------------------------------------------------------------
// CCryptoInternalHelper

std::string CCryptoInternalHelper::ToBytes(const XString& text)
{
    if (text.IsNull())
        return std::string();
    // Copies by length, so zero bytes inside the data are kept.
    return std::string(text.GetString(), text.GetLength());
}

XString CCryptoInternalHelper::FromBytes(const std::string& bytes)
{
    return XString(bytes.data(), bytes.size());
}

XString CCryptoInternalHelper::FromBytes(const char* data, size_t length)
{
    // A null pointer gives an empty string whatever length is passed.
    return XString(data ? data : "", data ? length : 0);
}

XString CCryptoInternalHelper::SaveTranformationToString(CryptoPP::BufferedTransformation& source, bool base64)
{
    std::string bytes;
    CryptoPP::lword size = source.MaxRetrievable();
    bytes.resize(static_cast<size_t>(size));
    // Peek copies the bytes without taking them out, so the source can still be read afterwards.
    // With nothing to read the call is skipped.
    if (size)
        source.Peek(reinterpret_cast<CryptoPP::byte*>(&bytes[0]), bytes.size());
    if (base64)
        return FromBytes(EncodeBase64(bytes.data(), bytes.size()));
    return FromBytes(bytes);
}

void CCryptoInternalHelper::SaveStringToTransformation(XString& text, CryptoPP::BufferedTransformation& target,
                                                       bool base64)
{
    std::string bytes = ToBytes(text);
    if (base64)
        bytes = DecodeBase64(bytes);
    target.Put(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size());
    // Tells the target that the input is complete, so that a filter can finish what it holds back.
    target.MessageEnd();
}

// Crypto++ accepts the levels 0 to 9 and raises an exception for one such as 10.
XString CCryptoInternalHelper::ZipBuffer(const XString& data, size_t level)
{
    std::string in = ToBytes(data);
    std::string out;
    // Gzip keeps no file name or comment and a modification time of 0.
    CryptoPP::Gzip zipper(new CryptoPP::StringSink(out), static_cast<unsigned int>(level),
                          CryptoPP::Deflator::DEFAULT_LOG2_WINDOW_SIZE, true);
    zipper.Put(reinterpret_cast<const CryptoPP::byte*>(in.data()), in.size());
    // Writes the last compressed block and the gzip trailer; before this call out is incomplete.
    zipper.MessageEnd();
    return FromBytes(out);
}

// Gunzip checks header, checksum and length, so damaged or cut-off input ends in an exception and
// not in partial data.
XString CCryptoInternalHelper::UnZipBuffer(const XString& data)
{
    std::string in = ToBytes(data);
    std::string out;
    CryptoPP::Gunzip unzipper(new CryptoPP::StringSink(out));
    unzipper.Put(reinterpret_cast<const CryptoPP::byte*>(in.data()), in.size());
    unzipper.MessageEnd();
    return FromBytes(out);
}

// Despite its name this returns an encoder, or null for a value outside the enum. The caller must
// attach it to a filter, which then owns it, and output must outlive it.
CryptoPP::BufferedTransformation* CreateProxyFilterDecoder(CCryptoHelper::TenmBaseType type, std::string& output)
{
    switch (type)
    {
    // The second argument differs in meaning: for Base64 false means no line breaks, for Base32
    // and hex it means lower case, so the byte 0xAB becomes "ab".
    case CCryptoHelper::enmBase64: return new CryptoPP::Base64Encoder(new CryptoPP::StringSink(output), false);
    case CCryptoHelper::enmBase32: return new CryptoPP::Base32Encoder(new CryptoPP::StringSink(output), false);
    case CCryptoHelper::enmHex: return new CryptoPP::HexEncoder(new CryptoPP::StringSink(output), false);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// CCryptoHelper

XString CCryptoHelper::BufferToBase64(const char* data, size_t length)
{
    return CCryptoInternalHelper::FromBytes(EncodeBase64(data ? data : "", data ? length : 0));
}

XString CCryptoHelper::BufferToBase64(const XString& data)
{
    std::string bytes = CCryptoInternalHelper::ToBytes(data);
    return BufferToBase64(bytes.data(), bytes.size());
}

size_t CCryptoHelper::Base64ToBuffer(XString text, char** buffer)
{
    std::string in = CCryptoInternalHelper::ToBytes(text);
    // Nothing is allocated for null or empty text, so there is nothing to release.
    if (in.empty())
    {
        *buffer = nullptr;
        return 0;
    }
    std::string decoded = DecodeBase64(in);
    // Decoded bytes never take more than three quarters of the text, so the
    // terminating zero fits in a buffer of the text's length.
    char* out = static_cast<char*>(String::CStringMemoryManagerImpl::Allocate(in.size()));
    std::memcpy(out, decoded.data(), decoded.size());
    // For "YWJj" four bytes are allocated: three decoded ones and this zero, which the returned
    // length of 3 leaves out.
    out[decoded.size()] = 0;
    *buffer = out;
    return decoded.size();
}

XString CCryptoHelper::Base64ToBuffer(XString text)
{
    std::string in = CCryptoInternalHelper::ToBytes(text);
    // Null or empty text gives a null string.
    if (in.empty())
        return XString(static_cast<const char*>(nullptr));
    return CCryptoInternalHelper::FromBytes(DecodeBase64(in));
}

XString CCryptoHelper::CalculateSha1(const char* data, size_t length)
{
    // The encoding is fixed here: 20 digest bytes become 28 Base64 characters.
    return Digest<CryptoPP::SHA1>(data, length, enmBase64);
}

XString CCryptoHelper::CalculateSha1(XString data)
{
    std::string bytes = CCryptoInternalHelper::ToBytes(data);
    return CalculateSha1(bytes.data(), bytes.size());
}

XString CCryptoHelper::CalculateTigerHash(const char* data, size_t length, TenmBaseType type)
{
    return Digest<CryptoPP::Tiger>(data, length, type);
}

XString CCryptoHelper::CalculateTigerHash(XString data, TenmBaseType type)
{
    std::string bytes = CCryptoInternalHelper::ToBytes(data);
    return CalculateTigerHash(bytes.data(), bytes.size(), type);
}

XString CCryptoHelper::CalculateSha256(const char* data, size_t length, TenmBaseType type)
{
    // The 32 digest bytes become 64 characters in hex or 44 in Base64.
    return Digest<CryptoPP::SHA256>(data, length, type);
}

XString CCryptoHelper::CalculateSha256(XString data, TenmBaseType type)
{
    std::string bytes = CCryptoInternalHelper::ToBytes(data);
    return CalculateSha256(bytes.data(), bytes.size(), type);
}

XString CCryptoHelper::CalculateHmacSha1(const char* data, size_t length, const char* key, size_t keyLength,
                                         TenmBaseType type)
{
    return Hmac<CryptoPP::SHA1>(data, length, key, keyLength, type);
}

XString CCryptoHelper::CalculateHmacSha1(const char* data, size_t length, XString keyBase64, TenmBaseType type)
{
    // The key text is decoded first; the overload above takes the key bytes as they are.
    return HmacBase64Key<CryptoPP::SHA1>(data, length, keyBase64, type);
}

XString CCryptoHelper::CalculateHmacSha256(const char* data, size_t length, const char* key, size_t keyLength,
                                           TenmBaseType type)
{
    return Hmac<CryptoPP::SHA256>(data, length, key, keyLength, type);
}

XString CCryptoHelper::CalculateHmacSha256(const char* data, size_t length, XString keyBase64, TenmBaseType type)
{
    return HmacBase64Key<CryptoPP::SHA256>(data, length, keyBase64, type);
}

XString CCryptoHelper::CalculateHmacSha512(const char* data, size_t length, const char* key, size_t keyLength,
                                           TenmBaseType type)
{
    return Hmac<CryptoPP::SHA512>(data, length, key, keyLength, type);
}

XString CCryptoHelper::CalculateHmacSha512(const char* data, size_t length, XString keyBase64, TenmBaseType type)
{
    return HmacBase64Key<CryptoPP::SHA512>(data, length, keyBase64, type);
}

XString CCryptoHelper::GenerateRandomData(size_t length, bool base64)
{
    // Each call seeds its own pool with 32 bytes from the system's non-blocking source, so threads
    // share no generator.
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    std::string bytes(length, '\0');
    if (length)
        pool.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(&bytes[0]), length);
    // length counts the random bytes, not the characters: 16 bytes come back as 24 characters of
    // Base64.
    if (base64)
        return BufferToBase64(bytes.data(), bytes.size());
    return CCryptoInternalHelper::FromBytes(bytes);
}

XString CCryptoHelper::ZipBuffer(const XString& data, size_t level)
{
    return CCryptoInternalHelper::ZipBuffer(data, level);
}

XString CCryptoHelper::UnZipBuffer(const XString& data)
{
    return CCryptoInternalHelper::UnZipBuffer(data);
}

XString CCryptoHelper::GetCryptoLibraryVersion()
{
    // The number is a macro of the Crypto++ headers, so it tells what this code was compiled
    // against.
    return XString(std::to_string(CRYPTOPP_VERSION).c_str());
}

} // namespace Velkor
