/*
 * Hides password values in message texts before an output shows or stores them. MaskSecretsInText
 * looks for the key and its "=", lets ReadConnectionValue find where the value ends, and copies
 * the text with "***" in the value's place. ReadConnectionValue reports positions relative to the
 * whole text, and ConnectionValueText takes that same result to give the value itself.
 */
#include "vkCore/vkMessageCenter/secretMask.h"

#include <cctype>

namespace Velkor
{
namespace MessageCenter
{

namespace
{
// Must stay in lower case: the text is lowered before the comparison, this constant is not.
const char kSecretKey[] = "password";
const size_t kSecretKeyLength = sizeof(kSecretKey) - 1;

bool IsSecretKeyAt(const char* text)
{
    // Reads up to eight characters without a length check; the caller's loop condition guarantees
    // them.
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

stConnectionValue ReadConnectionValue(const char* text, size_t length, size_t start)
{
    stConnectionValue value;
    size_t at = start;
    value.quoteEnd = start;
    if (at < length && text[at] == '"')
    {
        value.quoted = true;
        for (++at; at < length; ++at)
        {
            if (text[at] != '"')
                continue;
            if (at + 1 < length && text[at + 1] == '"')
            {
                ++at;
                continue;
            }
            // For the value "a;b""c"d; at start 0, the doubled quotes at 4 and 5 are stepped over
            // and the one at 7 closes. That gives quoteEnd 8 and, at the ";", end 9.
            value.quoteClosed = true;
            break;
        }
        if (!value.quoteClosed)
        {
            value.quoteEnd = value.end = length;
            return value;
        }
        value.quoteEnd = ++at;
    }
    while (at < length && text[at] != ';')
        ++at;
    value.closed = at < length;
    value.end = at;
    return value;
}

std::string ConnectionValueText(const char* text, size_t start, const stConnectionValue& value)
{
    if (!value.quoted)
        return std::string(text + start, value.end - start);
    std::string result;
    const size_t last = value.quoteClosed ? value.quoteEnd - 1 : value.quoteEnd;
    for (size_t at = start + 1; at < last; ++at)
    {
        result += text[at];
        // Inside the quotes a quote mark comes doubled, so the second one is skipped: the value
        // "a;b""c" becomes a;b"c.
        if (text[at] == '"')
            ++at;
    }
    return result;
}

XString MaskSecretsInText(const XString& text)
{
    const char* begin = text.GetString();
    const size_t length = text.GetLength();
    if (length < kSecretKeyLength + 1)
        return text;
    XString result("");
    size_t copied = 0;
    bool masked = false;
    // The strict comparison leaves at least one character after the key, where a "=" may stand.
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
        // value shown is masked up to the next blank (a quoted one to the end).
        const stConnectionValue value = ReadConnectionValue(begin, length, valueStart);
        size_t valueEnd = value.end;
        if (!value.closed && !value.quoted)
        {
            // In "password=x then more" the mask covers just the "x", and the words after it stay
            // readable.
            valueEnd = valueStart;
            while (valueEnd < length && !EndsUnclosedSecret(begin[valueEnd]))
                ++valueEnd;
        }
        // An empty value, as in "password=;", has nothing to hide and is left as it stands.
        if (valueEnd == valueStart)
            continue;
        // The result holds the output for everything before "copied"; this adds the stretch up to
        // and including the "=".
        result.Append(begin + copied, valueStart - copied);
        result += "***";
        copied = valueEnd;
        masked = true;
        // The loop's own increment moves on to valueEnd, so a key inside a masked value is not
        // matched again.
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
