// The start-up benchmark's floor of a PDF export: the widgets application object and a QPrinter
// in PDF mode, the application and device the tool's PDF export is built on, writing the one-page
// PDF with one line of text that plainQtStart writes through QPdfWriter.
//
// Usage: plainQtPrinter OUTPUT.pdf

#include "onePage.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc < 2)
    {
        std::fprintf(stderr, "Usage: plainQtPrinter OUTPUT.pdf\n");
        return 2;
    }
    QApplication application(argc, argv);
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[1]));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
    return PaintOnePage(printer, argv[1]) ? 0 : 1;
}
