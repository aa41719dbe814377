#include "vkQt/vkQtCore/qtQuotedPrintable.h"

namespace
{
const char kHexDigits[] = "0123456789ABCDEF";

// Digit values from "0" to "F"; the seven characters between "9" and "A" count as 0.
const int kDigitValues[23] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 10, 11, 12, 13, 14, 15};

unsigned char ByteOf(QChar c)
{
    return c.unicode() > 0xFF ? 0 : static_cast<unsigned char>(c.unicode());
}

// Characters beyond "F" lie outside the table and count as 0, like those between "9" and "A".
int DigitValue(unsigned char c)
{
    const int index = c - '0';
    return (index >= 0 && index < 23) ? kDigitValues[index] : 0;
}
} // namespace

QString* QtQuotedPrintable::encode(const QByteArray& input)
{
    QString* output = new QString();
    output->reserve(input.size());
    for (const char value : input)
    {
        const unsigned char byte = static_cast<unsigned char>(value);
        if (byte == ' ' || (byte >= 0x21 && byte <= 0x7E && byte != '='))
            output->append(QChar(byte));
        else
        {
            output->append(QChar('='));
            output->append(QChar(kHexDigits[byte >> 4]));
            output->append(QChar(kHexDigits[byte & 0x0F]));
        }
    }
    return output;
}

QByteArray* QtQuotedPrintable::decode(const QString& input)
{
    QByteArray* output = new QByteArray();
    const int length = input.size();
    int i = 0;
    while (i < length)
    {
        const unsigned char c = ByteOf(input.at(i));
        if (c != '=')
        {
            output->append(static_cast<char>(c));
            ++i;
            continue;
        }
        const bool hasFirst = i + 1 < length;
        const bool hasSecond = i + 2 < length;
        const unsigned char c1 = hasFirst ? ByteOf(input.at(i + 1)) : 0;
        const unsigned char c2 = hasSecond ? ByteOf(input.at(i + 2)) : 0;
        if (hasSecond && c1 == '\r' && c2 == '\n')
            i += 3;
        else if (hasFirst && c1 == '\n')
            i += 2;
        else if (!hasSecond)
        {
            // Too short for a pair: the rest stands as it is.
            output->append('=');
            if (hasFirst)
                output->append(static_cast<char>(c1));
            i = length;
        }
        else if (c1 > '/' && c2 > '/')
        {
            output->append(static_cast<char>((16 * DigitValue(c1) + DigitValue(c2)) & 0xFF));
            i += 3;
        }
        else
        {
            output->append(static_cast<char>(c2));
            i += 3;
        }
    }
    return output;
}
