#pragma once

#include "Diagram/Extension/ManagerDrawQt.h"

#include <QObject>

#include <cstdint>

class QPrinter;
class QWidget;

namespace Diagram
{
namespace ERD
{
class CModel;
}

namespace Extension
{
// Prints the diagram on a QPrinter, tiled over as many pages as its size at the scale needs,
// row by row from the top. The outcome is kept (IsSucceeded, GetErrorText): a printer that
// cannot be painted on prints nothing.
class CManagerDrawQtPrinter : public CManagerDrawQt
{
public:
    CManagerDrawQtPrinter(QPrinter& printer, double scale, TenmDrawType type);
    ~CManagerDrawQtPrinter() override;

    // The tiled pass.
    void Draw(CManagerDrawRecorder* recorder) override;
    // The pages printed by the last pass.
    int64_t GetPageCount() const { return m_pageCount; }

    // Rows and columns of pages that a diagram of width by height units needs at the scale on
    // a printable area of pageWidth by pageHeight device pixels; false (and 0 by 0) when there is
    // nothing to tile.
    static bool CountPages(double width, double height, double scale, double pageWidth, double pageHeight,
                           int64_t& rows, int64_t& columns);

protected:
    bool OnBeginDraw() override;
    bool OnFinishDraw() override;

private:
    QString DeviceName() const;

    QPrinter* m_printer;
    double m_scale;
    TenmDrawType m_requestedDrawType;
    CSize m_targetSize;
    int64_t m_pageCount = 0;
};

// Shows Qt's print preview for an ERD model and prints it when the dialog asks to paint.
class CManagerDrawQtPrinterHelper : public QObject
{
    Q_OBJECT
public:
    CManagerDrawQtPrinterHelper(ERD::CModel* model, double scale);
    ~CManagerDrawQtPrinterHelper() override;

    // Runs modally and returns when the dialog is closed.
    static void ShowPrintPreviewDialog(ERD::CModel* model, QWidget* parent, double scale);

public slots:
    void onPrint(QPrinter* printer);

private:
    ERD::CModel* m_model;
    double m_scale;
};
} // namespace Extension
} // namespace Diagram
