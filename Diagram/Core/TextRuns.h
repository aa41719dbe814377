#pragma once

#include <QString>

namespace Diagram
{
// A part of a text made of parts ("name : type", "caption [namespace]"), kept in its own
// direction: a part holding a right-to-left letter comes back between a first-strong isolate and
// its pop (U+2068, U+2069), so the text around it still runs left to right and the part reads as
// its own letters run; a part of left-to-right letters comes back as it is.
inline QString IsolatedWhereRightToLeft(QString const& part)
{
    for (int i = 0; i < part.size(); ++i)
    {
        // Below the Hebrew block no letter runs right to left.
        if (part[i].unicode() < 0x0590)
            continue;
        uint code = part[i].unicode();
        if (part[i].isHighSurrogate() && i + 1 < part.size() && part[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(part[i], part[i + 1]);
        QChar::Direction const direction = QChar::direction(code);
        if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirRLE ||
            direction == QChar::DirRLO || direction == QChar::DirRLI)
            return QChar(0x2068) + part + QChar(0x2069);
    }
    return part;
}
} // namespace Diagram
