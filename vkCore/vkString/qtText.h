#pragma once

// Texts between XString and QString, in UTF-8 and over their whole length.

#include "vkCore/vkString/vkString.h"

#include <QByteArray>
#include <QString>

namespace String
{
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
    return QString::fromUtf8(text.GetString(), static_cast<int>(text.GetLength()));
}
} // namespace String
