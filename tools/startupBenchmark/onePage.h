#pragma once
// The one page both start-up peers write: one line of text, as an empty diagram's export draws.

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <cstdio>

inline bool PaintOnePage(QPaintDevice& device, char const* path)
{
    QPainter painter;
    if (!painter.begin(&device))
    {
        std::fprintf(stderr, "Error: can't write [%s]\n", path);
        return false;
    }
    painter.setFont(QFont("Arial", 9));
    painter.drawText(20, 40, "Empty");
    return painter.end();
}
