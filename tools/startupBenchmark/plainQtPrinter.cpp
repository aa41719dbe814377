// The start-up benchmark's floor of a PDF export: the widgets application object and a QPrinter
// in PDF mode, the application and device the tool's PDF export is built on, writing the one-page
// PDF with one line of text that plainQtStart writes through QPdfWriter.
//
// Usage: plainQtPrinter OUTPUT.pdf

#include <QApplication>
#include <QFont>
#include <QPageSize>
#include <QPainter>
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
    QPainter painter;
    if (!painter.begin(&printer))
    {
        std::fprintf(stderr, "Error: can't write [%s]\n", argv[1]);
        return 1;
    }
    painter.setFont(QFont("Arial", 9));
    painter.drawText(20, 40, "Empty");
    return painter.end() ? 0 : 1;
}
