/*
 * Turns a QString into UTF-8 text by pointer and length, with empty input handled apart as an
 * empty literal.
 */
#include "vkQt/vkQtModelView/textHelpers.h"

#include <QByteArray>
#include <QString>

namespace Velkor
{
namespace QtExt
{
XString QStringToXStringUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return XString("");
    return XString(bytes.constData(), static_cast<size_t>(bytes.size()));
}
} // namespace QtExt
} // namespace Velkor
