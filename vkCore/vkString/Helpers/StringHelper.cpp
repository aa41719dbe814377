#include "vkCore/vkString/Helpers/StringHelper.h"

#include "vkCore/vkString/Helpers/Base64.h"

#include <cstring>

namespace String
{
std::vector<const char*> CStringHelper::FindAllCharsInString(const char* text, const char* pattern)
{
    std::vector<const char*> result;
    if (!text || !pattern || !*pattern)
        return result;
    for (const char* found = std::strstr(text, pattern); found; found = std::strstr(found + 1, pattern))
        result.push_back(found);
    return result;
}

XString CStringHelper::EncodeStringToBase64(const XString& text)
{
    return EncodeStringToBase64(text.GetString(), text.GetLength());
}

XString CStringHelper::EncodeStringToBase64(const void* data, size_t count)
{
    if (!data)
        count = 0;
    std::string encoded = base64_encode(static_cast<const unsigned char*>(data), count);
    return XString(encoded.data(), encoded.size());
}

XString CStringHelper::DecodeStringFromBase64(const XString& text)
{
    if (text.IsNull())
        return text;
    std::string decoded = base64_decode(std::string(text.GetString()));
    return XString(decoded.data(), decoded.size());
}
} // namespace String
