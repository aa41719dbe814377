/*
 * Turns Qt signal emissions into lines of text, so a whole sequence can be checked with one list
 * comparison. Connecting a signal installs a lambda that formats each argument through the argText
 * overload for its type and appends one joined entry to a shared list. Signals must be connected
 * before the action under test, since earlier emissions leave no entry. Several managers can feed
 * one trace, which then shows how their signals interleave.
 */
#pragma once

// Records the signals of property managers as texts, in emission order: "<property> <signal>
// <arguments>", so that a test compares one list with the expected sequence.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <QColor>
#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QLocale>
#include <QMap>
#include <QRect>
#include <QSizePolicy>
#include <QStringList>

namespace PropertyBrowserTest
{
inline QString argText(int v)
{
    return QString::number(v);
}
inline QString argText(bool v)
{
    // Without this overload a bool would promote to int and read as 1 or 0.
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString argText(double v)
{
    // 17 significant digits tell any two different doubles apart; 0.1 reads as
    // 0.10000000000000001.
    return QString::number(v, 'g', 17);
}
inline QString argText(const QString& v)
{
    return v;
}
inline QString argText(const QStringList& v)
{
    // An empty list and a list holding one empty string both give an empty text.
    return v.join(QLatin1Char('|'));
}
inline QString argText(const QDate& v)
{
    return v.toString(Qt::ISODate);
}
inline QString argText(const QTime& v)
{
    return v.toString(Qt::ISODateWithMs);
}
inline QString argText(const QDateTime& v)
{
    return v.toString(Qt::ISODateWithMs);
}
inline QString argText(const QKeySequence& v)
{
    return v.toString(QKeySequence::PortableText);
}
inline QString argText(const QChar& v)
{
    return v.isNull() ? QStringLiteral("null") : QString(v);
}
inline QString argText(const QLocale& v)
{
    return v.bcp47Name();
}
inline QString argText(const QPoint& v)
{
    return QStringLiteral("(%1, %2)").arg(v.x()).arg(v.y());
}
inline QString argText(const QPointF& v)
{
    return QStringLiteral("(%1, %2)").arg(argText(v.x()), argText(v.y()));
}
inline QString argText(const QSize& v)
{
    return QStringLiteral("%1 x %2").arg(v.width()).arg(v.height());
}
inline QString argText(const QSizeF& v)
{
    return QStringLiteral("%1 x %2").arg(argText(v.width()), argText(v.height()));
}
inline QString argText(const QRect& v)
{
    // The size keeps its own format, so QRect(1, 2, 3, 4) reads as "(1, 2, 3 x 4)".
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(argText(v.size()));
}
inline QString argText(const QRectF& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(argText(v.x()), argText(v.y()), argText(v.size()));
}
inline QString argText(const QSizePolicy& v)
{
    return QStringLiteral("[%1, %2, %3, %4]")
        .arg(v.horizontalPolicy())
        .arg(v.verticalPolicy())
        .arg(v.horizontalStretch())
        .arg(v.verticalStretch());
}
inline QString argText(const QFont& v)
{
    return v.toString();
}
inline QString argText(const QColor& v)
{
    // An invalid colour still has a name, that of black, so it gets a text of its own.
    return v.isValid() ? v.name(QColor::HexArgb) : QStringLiteral("invalid");
}
inline QString argText(const QCursor& v)
{
    return QString::number(v.shape());
}
inline QString argText(const QMap<int, QIcon>& v)
{
    // Only the count is recorded, so maps of equal size with different icons read alike.
    return QStringLiteral("%1 icons").arg(v.count());
}

// A new argument type needs its argText overload declared above this class: argument-dependent
// lookup does not search this namespace for Qt's types.
class SignalTrace
{
public:
    QStringList entries;

    // Records one signal whose first argument is the property.
    template <class Sender, class... Args>
    SignalTrace& on(Sender* sender, void (Sender::*signal)(QtProperty*, Args...), const QString& name)
    {
        // With m_context as the context object, the connection ends with the trace, so the
        // captured this cannot dangle.
        QObject::connect(sender, signal, &m_context, [this, name](QtProperty* property, Args... args) {
            QStringList parts{property ? property->propertyName() : QStringLiteral("-"), name};
            (void)std::initializer_list<int>{(parts << argText(args), 0)...};
            // Property "a", name "value" and argument 5 give "a value 5"; an empty argument leaves
            // a trailing space.
            entries << parts.join(QLatin1Char(' '));
        });
        return *this;
    }
    // Records the base signal propertyChanged as "<property> changed".
    SignalTrace& onChanged(QtAbstractPropertyManager* manager)
    {
        return on(manager, &QtAbstractPropertyManager::propertyChanged, QStringLiteral("changed"));
    }
    // Returns the entries so far and empties the list; the connections stay, so the next step is
    // recorded from a clean start.
    QStringList take()
    {
        QStringList taken = entries;
        entries.clear();
        return taken;
    }

private:
    // Declared after entries and so destroyed before it, which cuts the connections while the list
    // still exists.
    QObject m_context;
};
} // namespace PropertyBrowserTest
