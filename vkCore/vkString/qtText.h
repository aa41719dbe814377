#pragma once

// Texts between XString and QString, in UTF-8 and over their whole length.

#include "vkCore/vkString/vkString.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

namespace String
{
// The one conversion of bytes to a QString and back that loses none (a file name on Linux is bytes
// and need not be UTF-8): UTF-8 text gives its characters, and each byte that is not UTF-8 gives
// the lone low surrogate U+DC00 + byte, which UTF-8 can't encode. QtToBytes turns such a
// surrogate back into its byte and writes all else as UTF-8, so QtToBytes(BytesToQt(b)) == b for
// every byte string. (Qt 5's own QString::fromUtf8 and, under a UTF-8 locale, QFile::decodeName
// make each such byte U+FFFD.) A QString that holds a mark must reach a file only through
// QtToBytes: Qt's own file classes would write it as another name.
QString BytesToQt(const char* text, size_t size);
std::string QtToBytes(const QString& text);
// As QtToBytes, but each byte that is not UTF-8 is written as the text \xHH: UTF-8 for a document,
// which can hold nothing else, with the name as messages show it.
std::string QtToText(const QString& text);

// The QString's text (a null QString gives the empty text).
inline XString FromQt(const QString& text)
{
    return XString(XString::FromQString(text));
}

// As FromQt, but a null QString gives the null string.
inline XString FromQtKeepNull(const QString& text)
{
    if (text.isNull())
        return XString(static_cast<const char*>(nullptr));
    return FromQt(text);
}

// The text as a QString (the null string gives its null text).
inline QString ToQt(const XString& text)
{
    return text.AsQString(true);
}

// The whole text as a QString; the null string gives a null QString.
inline QString ToQtKeepNull(const XString& text)
{
    if (text.IsNull())
        return QString();
    return BytesToQt(text.GetString(), size_t(text.GetLength()));
}
} // namespace String
