/*
 * Looks at the first eight bytes of a file to choose between a fixed PNG reader and QImage's own
 * loading.
 */
#include "Diagram/Core/ImageFile.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>

namespace Diagram
{
QImage ReadImageFile(QString const& path)
{
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    QFile file(path);
    // peek leaves the read position at the start, where the reader has to begin.
    if (file.open(QIODevice::ReadOnly) && file.peek(pngSignature.size()) == pngSignature)
    {
        QImageReader reader(&file, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image;
        if (reader.read(&image))
            return image;
    }
    // Also the second attempt for a PNG that the reader could not decode.
    return QImage(path);
}
} // namespace Diagram
