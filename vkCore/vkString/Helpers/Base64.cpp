/*
 * Converts bytes to Base64 text and back in groups of 24 bits, which are three bytes on one side
 * and four 6-bit characters on the other. Both directions collect a group in an unsigned long and
 * shift the pieces out from the top, and each treats a short last group separately. The encoder
 * indexes the alphabet string while the decoder uses range tests, so the two must describe the
 * same order.
 */
#include "vkCore/vkString/Helpers/Base64.h"

#include "vkCore/vkExceptions/exception.h"

namespace
{
const std::string g_base64Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "abcdefghijklmnopqrstuvwxyz"
                                  "0123456789+/";

// The value of an alphabet character, -1 for any other byte.
inline int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// A fixed list, so the result does not depend on the locale.
inline bool IsBase64Space(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
} // namespace

std::string base64_encode(const unsigned char* bytes, size_t count)
{
    std::string result;
    result.reserve((count + 2) / 3 * 4);
    size_t i = 0;
    // Written as an addition because count - 3 would wrap around for a count below 3.
    for (; i + 3 <= count; i += 3)
    {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        unsigned long group = (unsigned long)bytes[i] << 16 | (unsigned long)bytes[i + 1] << 8 | bytes[i + 2];
        result += g_base64Chars[(group >> 18) & 0x3F];
        result += g_base64Chars[(group >> 12) & 0x3F];
        result += g_base64Chars[(group >> 6) & 0x3F];
        result += g_base64Chars[group & 0x3F];
    }
    if (count - i == 1)
    {
        // Eight bits need two characters, the second filled up with four zero bits: "M" gives
        // "TQ==".
        unsigned long group = (unsigned long)bytes[i] << 16;
        result += g_base64Chars[(group >> 18) & 0x3F];
        result += g_base64Chars[(group >> 12) & 0x3F];
        result += "==";
    }
    else if (count - i == 2)
    {
        unsigned long group = (unsigned long)bytes[i] << 16 | (unsigned long)bytes[i + 1] << 8;
        result += g_base64Chars[(group >> 18) & 0x3F];
        result += g_base64Chars[(group >> 12) & 0x3F];
        result += g_base64Chars[(group >> 6) & 0x3F];
        result += '=';
    }
    return result;
}

std::string base64_decode(const std::string& text)
{
    std::string result;
    result.reserve(text.size() / 4 * 3 + 2);
    unsigned long group = 0;
    int filled = 0;
    // Declared outside the loop because the check of the tail resumes where decoding stopped.
    // Without padding it equals the size and that check does nothing.
    size_t pos = 0;
    for (; pos < text.size(); ++pos)
    {
        unsigned char c = static_cast<unsigned char>(text[pos]);
        if (IsBase64Space(c))
            continue;
        if (c == '=')
            break;
        int value = Base64Value(c);
        if (value < 0)
            VK_THROW_EXCEPTION_MSG("Invalid character [0x%02X] at position %zu of Base64 text", unsigned(c), pos);
        group = group << 6 | unsigned(value);
        if (++filled == 4)
        {
            result += char((group >> 16) & 0xFF);
            result += char((group >> 8) & 0xFF);
            result += char(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    // Only padding and white space may follow the padding.
    for (size_t rest = pos; rest < text.size(); ++rest)
    {
        unsigned char c = static_cast<unsigned char>(text[rest]);
        if (c != '=' && !IsBase64Space(c))
            VK_THROW_EXCEPTION_MSG("Invalid character [0x%02X] at position %zu of Base64 text", unsigned(c), rest);
    }
    // Two characters carry 12 bits, of which the low four are filler: "TQ" gives 19 * 64 + 16 =
    // 1232, and 1232 >> 4 = 77, "M". This works with or without the padding.
    if (filled == 2)
        result += char((group >> 4) & 0xFF);
    else if (filled == 3)
    {
        // Three characters carry 18 bits: two bytes and two filler bits.
        result += char((group >> 10) & 0xFF);
        result += char((group >> 2) & 0xFF);
    }
    return result;
}
