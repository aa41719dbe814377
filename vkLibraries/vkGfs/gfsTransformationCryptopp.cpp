/*
 * Compresses each buffer with gzip and enciphers the result with AES on its way into the output
 * stream, and runs the chain backwards to decode an entry. The key and initialisation vector pass
 * through length-checking setters whatever their source, and must be set before the first encode
 * or decode. An entry is decoded in one call, and library errors raised while decoding come out as
 * CException.
 */
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSettings/settingsObject.h"
#include "vkLibraries/vkCryptopp/cryptoHelper.h"

#include <cryptopp/aes.h>
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/gzip.h>
#include <cryptopp/modes.h>

#include <cstring>
#include <fstream>

namespace Velkor
{

namespace
{
const size_t s_minKeySize = 16;
const size_t s_maxKeySize = 32;
// The AES block size; CFB mode needs a vector of exactly this length.
const size_t s_ivSize = 16;

// A view into the string's own buffer, valid while that string lives unchanged.
const CryptoPP::byte* Bytes(const XString& text)
{
    return reinterpret_cast<const CryptoPP::byte*>(text.GetString());
}
} // namespace

const char* const CGfsEncoderDecoredCryptoppAES::s_settingKey = "cfg/gfs/aes-key";
const char* const CGfsEncoderDecoredCryptoppAES::s_settingIV = "cfg/gfs/aes-iv";
// Both defaults go through the setters like configured values, so their lengths, 32 and 16
// characters, have to stay within the limits above.
const char* const CGfsEncoderDecoredCryptoppAES::s_defaultKey = "PLACEHOLDER-KEY-NOT-A-SECRET-32B";
const char* const CGfsEncoderDecoredCryptoppAES::s_defaultIV = "PLACEHOLDER-IV16";

CGfsEncoderDecoredCryptoppAES::CGfsEncoderDecoredCryptoppAES() {}

CGfsEncoderDecoredCryptoppAES::CGfsEncoderDecoredCryptoppAES(XString key, XString iv)
{
    SetAesKey(key);
    SetAesIV(iv);
}

void CGfsEncoderDecoredCryptoppAES::SetAesKey(XString key)
{
    size_t length = key.IsNull() ? 0 : key.GetLength();
    // The limits are inclusive and tested before the assignment, so a refused key leaves the
    // former one in place.
    if (length < s_minKeySize || length > s_maxKeySize)
        VK_THROW_EXCEPTION_MSG("Invalid GFS crypto key. Passed size [%d], minimum size [%d], maximum size [%d]", length,
                               s_minKeySize, s_maxKeySize);
    m_key = key;
}

void CGfsEncoderDecoredCryptoppAES::SetAesIV(XString iv)
{
    size_t length = iv.IsNull() ? 0 : iv.GetLength();
    if (length != s_ivSize)
        VK_THROW_EXCEPTION_MSG("Invalid GFS - IV, requried size[%d], passed size[%d]", s_ivSize, length);
    m_iv = iv;
}

void CGfsEncoderDecoredCryptoppAES::SetAesKeyFromBase64(XString text)
{
    SetAesKey(CCryptoHelper::Base64ToBuffer(text));
}

void CGfsEncoderDecoredCryptoppAES::SetAesIVFromBase64(XString text)
{
    SetAesIV(CCryptoHelper::Base64ToBuffer(text));
}

void CGfsEncoderDecoredCryptoppAES::SetAesFromSettings(ISettingsObject& settings)
{
    SetAesKey(settings.GetValue(s_settingKey, s_defaultKey));
    SetAesIV(settings.GetValue(s_settingIV, s_defaultIV));
}

void CGfsEncoderDecoredCryptoppAES::CryptData(const char* data, size_t size, std::ofstream& out) const
{
    CryptoPP::CFB_Mode<CryptoPP::AES>::Encryption encryptor(Bytes(m_key), m_key.GetLength(), Bytes(m_iv));
    // Data flows from the zipper through the cipher filter to the sink, which writes to out
    // without owning it. Compression comes first because enciphered bytes hardly compress.
    CryptoPP::Gzip zipper(new CryptoPP::StreamTransformationFilter(encryptor, new CryptoPP::FileSink(out)), 6, 15,
                          true);
    static const char empty[1] = {0};
    zipper.Put(reinterpret_cast<const CryptoPP::byte*>(size ? data : empty), size);
    // Pushes the bytes the compressor still holds and the gzip trailer through the cipher; without
    // this the entry would be cut short.
    zipper.MessageEnd();
}

size_t CGfsEncoderDecoredCryptoppAES::DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const
{
    CGfsEncoderDecoderDescriptor* d = GetDescriptor(state);
    if (!d)
        return 0;
    VK_CHECK(size == d->m_plainSize, "GfsAesWholeEntry");
    if (size != d->m_plainSize)
        return 0;
    // Neither the cipher nor the gzip state is kept between calls, so a read after the whole entry
    // cannot go on: it gives a zeroed buffer and a count of 0.
    if (d->m_position != 0)
    {
        if (size)
            std::memset(dst, 0, size);
        return 0;
    }

    CryptoPP::lword produced = 0;
    try
    {
        CryptoPP::CFB_Mode<CryptoPP::AES>::Decryption decryptor(Bytes(m_key), m_key.GetLength(), Bytes(m_iv));
        static char scratch[1];
        CryptoPP::ArraySink* sink =
            new CryptoPP::ArraySink(reinterpret_cast<CryptoPP::byte*>(size ? dst : scratch), size);
        // The filter owns Gunzip, which owns the sink, so sink may be used only while filter
        // lives. That is why the total is read inside the try block.
        CryptoPP::StreamTransformationFilter filter(decryptor, new CryptoPP::Gunzip(sink));
        filter.Put(reinterpret_cast<const CryptoPP::byte*>(d->m_storedData), d->m_storedSize);
        filter.MessageEnd();
        // Counts every byte offered, also those beyond the room of dst.
        produced = sink->TotalPutLength();
    }
    catch (const CryptoPP::Exception& e)
    {
        VK_THROW_EXCEPTION(CException() << exception_formatted_message("Error during GFS decrypt")
                                        << exception_debug_data(XString(e.what())));
    }
    d->m_position = d->m_storedSize;
    // A damaged or forged entry whose content is shorter than its plain size
    // would leave part of dst unwritten.
    if (produced < size)
        VK_THROW_EXCEPTION(CException() << exception_formatted_message("Error during GFS decrypt")
                                        << exception_debug_data(XString(String::CSmartStringFormat::FromFormat(
                                               "decoded %d bytes, expected %d", static_cast<size_t>(produced), size))));
    return size;
}

} // namespace Velkor
