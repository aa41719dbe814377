#include "vkCore/vkString/xmlText.h"

#include <cstdio>

namespace String
{
namespace
{
// The length of the UTF-8 sequence at the text, 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF included).
size_t Utf8Length(const unsigned char* at, size_t left)
{
    const unsigned char lead = at[0];
    size_t length = 0;
    unsigned long code = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    if (left < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        if ((at[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at[i] & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

stXmlTextFault FindTextXmlCannotHold(const char* text, size_t size, bool utf8)
{
    stXmlTextFault fault;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t line = 1;
    for (size_t i = 0; i < size;)
    {
        const unsigned char c = bytes[i];
        if (c == '\n' || (c == '\r' && (i + 1 == size || bytes[i + 1] != '\n')))
            ++line;
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0;
        const size_t length = c < 0x80 || !utf8 ? 1 : Utf8Length(bytes + i, size - i);
        const bool noncharacter = utf8 && length == 3 && c == 0xEF && bytes[i + 1] == 0xBF && bytes[i + 2] >= 0xBE;
        if (control || noncharacter || length == 0)
        {
            fault.found = true;
            fault.control = control;
            fault.noncharacter = noncharacter;
            fault.code = control ? c : noncharacter ? 0xFFF0 + (bytes[i + 2] & 0x0F) : 0;
            fault.byte = c;
            fault.offset = i;
            fault.line = line;
            return fault;
        }
        i += length;
    }
    return fault;
}
std::string XmlTextFaultWords(const stXmlTextFault& fault, const char* holder)
{
    char words[160];
    if (fault.noncharacter)
        std::snprintf(words, sizeof(words), "holds the character U+%04lX, which %s can't hold", fault.code, holder);
    else if (fault.control)
        std::snprintf(words, sizeof(words), "holds the control character 0x%02X, which %s can't hold",
                      unsigned(fault.byte), holder);
    else
        std::snprintf(words, sizeof(words), "holds the byte 0x%02X, which is not UTF-8 text", unsigned(fault.byte));
    return words;
}

std::string ShownName(const char* text, size_t size)
{
    std::string shown;
    const auto escape = [&shown](unsigned char byte) {
        static const char digits[] = "0123456789ABCDEF";
        shown += "\\x";
        shown += digits[byte >> 4];
        shown += digits[byte & 0xF];
    };
    for (size_t at = 0; at < size;)
    {
        const stXmlTextFault fault = FindTextXmlCannotHold(text + at, size - at, true);
        const size_t clean = fault.found ? fault.offset : size - at;
        for (size_t i = at; i < at + clean; ++i)
        {
            const unsigned char byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7F)
                escape(byte);
            else
                shown += char(byte);
        }
        if (!fault.found)
            break;
        escape(fault.byte);
        at += clean + 1;
    }
    return shown;
}
} // namespace String
