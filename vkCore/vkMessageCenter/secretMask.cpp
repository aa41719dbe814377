#include "vkCore/vkMessageCenter/secretMask.h"

#include <cctype>

namespace Velkor
{
namespace MessageCenter
{

namespace
{
const char kSecretKey[] = "password=";
const size_t kSecretKeyLength = sizeof(kSecretKey) - 1;

bool IsSecretKeyAt(const char* text)
{
    for (size_t i = 0; i < kSecretKeyLength; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kSecretKey[i])
            return false;
    return true;
}

bool EndsSecret(char c)
{
    return c == 0 || c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

XString MaskSecretsInText(const XString& text)
{
    const char* begin = text.GetString();
    const size_t length = text.GetLength();
    if (length < kSecretKeyLength)
        return text;
    XString result("");
    size_t copied = 0;
    bool masked = false;
    for (size_t i = 0; i + kSecretKeyLength <= length; ++i)
    {
        if (!IsSecretKeyAt(begin + i))
            continue;
        size_t valueStart = i + kSecretKeyLength;
        size_t valueEnd = valueStart;
        while (valueEnd < length && !EndsSecret(begin[valueEnd]))
            ++valueEnd;
        if (valueEnd == valueStart)
            continue;
        result.Append(begin + copied, valueStart - copied);
        result += "***";
        copied = valueEnd;
        masked = true;
        i = valueEnd - 1;
    }
    if (!masked)
        return text;
    result.Append(begin + copied, length - copied);
    return result;
}

XString MaskSecretsInMessage(const IMessage& message)
{
    if (dynamic_cast<const CMessageStringPlain*>(&message))
        return message.GetText();
    return MaskSecretsInText(message.GetText());
}

} // namespace MessageCenter
} // namespace Velkor
