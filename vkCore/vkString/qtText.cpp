/*
 * Converts between byte strings and QString by splitting the input into runs that are valid UTF-8
 * and bytes that are not. BytesToQt lets Qt decode the runs and puts a mark in place of each other
 * byte; ToBytes finds the marks again, encodes the text between them and writes each mark as its
 * byte or as visible text. SequenceLength alone decides what is valid, so it must accept nothing
 * that Qt's decoder would replace.
 */
#include "vkCore/vkString/qtText.h"

namespace String
{
namespace
{
// Only bytes from 0x80 up can be invalid, so the marks lie in U+DC80 to U+DCFF; byte 0xE9 becomes
// U+DCE9.
const ushort kByteMark = 0xDC00;

inline bool Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at `text` (a shortest form of a character that is no surrogate),
// or 0 where its first byte begins none.
size_t SequenceLength(const unsigned char* text, size_t size)
{
    const unsigned char first = text[0];
    if (first < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (first >= 0xC2 && first <= 0xDF)
        return size >= 2 && Continuation(text[1]) ? 2 : 0;
    if (first >= 0xE0 && first <= 0xEF)
    {
        if (size < 3 || !Continuation(text[1]) || !Continuation(text[2]))
            return 0;
        // After 0xE0 a low second byte is an overlong form; after 0xED a high one encodes a
        // surrogate. ED B3 A9 would otherwise decode to U+DCE9 and look like a mark.
        if ((first == 0xE0 && text[1] < 0xA0) || (first == 0xED && text[1] > 0x9F))
            return 0;
        return 3;
    }
    if (first >= 0xF0 && first <= 0xF4)
    {
        if (size < 4 || !Continuation(text[1]) || !Continuation(text[2]) || !Continuation(text[3]))
            return 0;
        // These bounds reject overlong forms and values above U+10FFFF.
        if ((first == 0xF0 && text[1] < 0x90) || (first == 0xF4 && text[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

inline bool ByteMark(const QString& text, int at)
{
    const ushort code = text.at(at).unicode();
    // A low surrogate after a high one is half of a real character: U+1F4A9 is D83D DCA9, and its
    // second half must not be taken for byte 0xA9.
    return code >= kByteMark + 0x80 && code <= kByteMark + 0xFF && (at == 0 || !text.at(at - 1).isHighSurrogate());
}
} // namespace

QString BytesToQt(const char* text, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    QString result;
    size_t start = 0;
    for (size_t at = 0; at < size;)
    {
        const size_t length = SequenceLength(bytes + at, size - at);
        if (length)
        {
            at += length;
            continue;
        }
        if (at > start)
            result += QString::fromUtf8(text + start, int(at - start));
        result += QChar(ushort(kByteMark + bytes[at]));
        start = ++at;
    }
    // start moves past 0 at the first invalid byte, so 0 here means the whole text can be decoded
    // at once.
    if (start == 0)
        return QString::fromUtf8(text, int(size));
    if (size > start)
        result += QString::fromUtf8(text + start, int(size - start));
    return result;
}

namespace
{
std::string ToBytes(const QString& text, bool shown)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string result;
    int start = 0;
    for (int at = 0; at < text.size(); ++at)
    {
        if (!ByteMark(text, at))
            continue;
        const QByteArray part = text.mid(start, at - start).toUtf8();
        result.append(part.constData(), size_t(part.size()));
        const unsigned char byte = static_cast<unsigned char>(text.at(at).unicode() - kByteMark);
        if (shown)
            result += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
        else
            result += char(byte);
        start = at + 1;
    }
    const QByteArray rest = (start ? text.mid(start) : text).toUtf8();
    result.append(rest.constData(), size_t(rest.size()));
    return result;
}
} // namespace

std::string QtToBytes(const QString& text)
{
    return ToBytes(text, false);
}

std::string QtToText(const QString& text)
{
    return ToBytes(text, true);
}
} // namespace String
