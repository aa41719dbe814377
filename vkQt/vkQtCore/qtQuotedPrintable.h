#pragma once

// Quoted-printable text: "=" and two upper-case hexadecimal digits in place of every byte
// outside printable ASCII (and of "=" itself); no line breaks are inserted.

#include <QByteArray>
#include <QObject>
#include <QString>

class QtQuotedPrintable : public QObject
{
    Q_OBJECT

public:
    // Newly allocated results: the caller takes them over.
    static QString* encode(const QByteArray& input);
    static QByteArray* decode(const QString& input);
};
