#include "vkCore/vkMessageCenter/secretMask.h"

#include <cctype>

namespace Velkor
{
namespace MessageCenter
{

namespace
{
const char kSecretKey[] = "password";
const size_t kSecretKeyLength = sizeof(kSecretKey) - 1;

bool IsSecretKeyAt(const char* text)
{
    for (size_t i = 0; i < kSecretKeyLength; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kSecretKey[i])
            return false;
    return true;
}

bool IsKeyBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool EndsUnclosedSecret(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

XString MaskSecretsInText(const XString& text)
{
    const char* begin = text.GetString();
    const size_t length = text.GetLength();
    if (length < kSecretKeyLength + 1)
        return text;
    XString result("");
    size_t copied = 0;
    bool masked = false;
    for (size_t i = 0; i + kSecretKeyLength < length; ++i)
    {
        if (!IsSecretKeyAt(begin + i))
            continue;
        // The connection-string parser takes blanks between the key and "=".
        size_t equal = i + kSecretKeyLength;
        while (equal < length && IsKeyBlank(begin[equal]))
            ++equal;
        if (equal >= length || begin[equal] != '=')
            continue;
        const size_t valueStart = equal + 1;
        // Its value runs to the ";" that closes the pair, blanks included; without one, the
        // value shown is masked up to the next blank.
        size_t valueEnd = valueStart;
        while (valueEnd < length && begin[valueEnd] != ';')
            ++valueEnd;
        if (valueEnd == length)
        {
            valueEnd = valueStart;
            while (valueEnd < length && !EndsUnclosedSecret(begin[valueEnd]))
                ++valueEnd;
        }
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
