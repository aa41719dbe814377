#pragma once

#include <QImage>
#include <QString>

namespace Diagram
{
// The picture of a file or a compiled-in resource, as QImage(path) reads it. A PNG is read by
// Qt's own PNG reader without asking the image plug-ins, which QImage would otherwise load one
// by one (with the JPEG and SVG libraries) to ask each whether it knows a name without suffix.
QImage ReadImageFile(QString const& path);
} // namespace Diagram
