// The start-up benchmark's peer: a plain Qt program on the offscreen platform. Without arguments
// it builds the GUI application object and ends; with a file name it also writes a one-page PDF
// with one line of text there, as an empty diagram's export does.
//
// Usage: plainQtStart [OUTPUT.pdf]

#include "onePage.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    if (argc < 2)
        return 0;
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
    return PaintOnePage(writer, argv[1]) ? 0 : 1;
}
