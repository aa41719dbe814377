#pragma once

#include "vkLibraries/vkGfs/gfsTransformation.h"
#include "vkCore/vkString/SmartString/SmartString.h"

namespace Velkor
{

class ISettingsObject;

// gzip, then AES in CFB mode (16-byte feedback). Each buffer is enciphered on
// its own from the same key and initialisation vector; entries are decoded
// only whole, in one call of their plain size.
class CGfsEncoderDecoredCryptoppAES : public CGfsEncoderDecoderBase
{
public:
    // The store's key and initialisation vector are settings of the
    // application, not secrets: these keys name them and the defaults below
    // are placeholders that a build replaces through its settings.
    static const char* const s_settingKey; // "cfg/gfs/aes-key"
    static const char* const s_settingIV;  // "cfg/gfs/aes-iv"
    static const char* const s_defaultKey; // 32 bytes, placeholder
    static const char* const s_defaultIV;  // 16 bytes, placeholder

    CGfsEncoderDecoredCryptoppAES();
    CGfsEncoderDecoredCryptoppAES(XString key, XString iv);
    virtual ~CGfsEncoderDecoredCryptoppAES() = default;

    void SetAesKey(XString key);
    void SetAesIV(XString iv);
    void SetAesKeyFromBase64(XString text);
    void SetAesIVFromBase64(XString text);
    // Key and initialisation vector from the settings (texts as they stand),
    // the placeholder defaults where the settings hold none.
    void SetAesFromSettings(ISettingsObject& settings);

    void CryptData(const char* data, size_t size, std::ofstream& out) const override;
    size_t DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const override;

private:
    XString m_key;
    XString m_iv;
};

} // namespace Velkor
