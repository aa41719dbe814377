/*
 * Prints a diagram over as many printer pages as its size and scale need, and feeds a print
 * preview with the same drawing. Draw measures the page, opens the pass with BeginDraw, asks
 * CountPages for the grid, then replays the recorder once per page with the origin moved;
 * FinishDraw closes the pass. The scale is settled while the pass begins, so the grid can only be
 * counted after that. The preview helper builds a fresh renderer for each paint request and traces
 * a failed outcome.
 */
#include "Diagram/Extension/ManagerDrawQtPrinter.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/ERD/Model.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <QByteArray>
#include <QMargins>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRect>

#include <cmath>

namespace Diagram
{
namespace Extension
{
namespace
{
// More pages than this are refused: a scale or a diagram that large is a mistake.
constexpr double kMaxPages = 100000.0;

// Width and height are written even when the result is false: 0 x 0 for a null diagram or one
// without a size. A NaN, infinite, zero or negative extent gives false.
bool DiagramExtent(CDiagram const* diagram, double& width, double& height)
{
    CSizeQuarto const* size = diagram ? diagram->GetPtrRetrieveSize() : nullptr;
    width = size ? size->GetWidth() : 0.0;
    height = size ? size->GetHeight() : 0.0;
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}
} // namespace

// The printer is kept by address and must outlive the renderer. A scale of -1.0 stands for none
// given.
CManagerDrawQtPrinter::CManagerDrawQtPrinter(QPrinter& printer, double scale, TenmDrawType type)
    : m_printer(&printer), m_scale(scale), m_requestedDrawType(type), m_targetSize(CSize::None)
{
}

// A pass that stopped before OnFinishDraw can leave its painter here, still active on the printer.
CManagerDrawQtPrinter::~CManagerDrawQtPrinter()
{
    delete m_painter;
    m_painter = nullptr;
}

bool CManagerDrawQtPrinter::CountPages(double width, double height, double scale, double pageWidth, double pageHeight,
                                       int64_t& rows, int64_t& columns)
{
    rows = 0;
    columns = 0;
    // Written as a negated "greater than zero" so that a NaN fails too.
    if (!(width > 0 && height > 0 && scale > 0 && pageWidth > 0 && pageHeight > 0) || !std::isfinite(width) ||
        !std::isfinite(height) || !std::isfinite(scale))
        return false;
    // The page in diagram units: at scale 0.5 a page of 700 x 1000 pixels holds 1400 x 2000 units,
    // so a diagram of 2500 x 1000 takes 1 row and 2 columns.
    double const tw = pageWidth / scale;
    double const th = pageHeight / scale;
    double const r = std::ceil(height / th);
    double const c = std::ceil(width / tw);
    // Checked before the casts, since converting a double beyond the integer's range is undefined;
    // an infinite or NaN product is refused as well.
    if (!(r * c <= kMaxPages))
        return false;
    rows = static_cast<int64_t>(r);
    columns = static_cast<int64_t>(c);
    return true;
}

QString CManagerDrawQtPrinter::DeviceName() const
{
    if (!m_printer->outputFileName().isEmpty())
        return m_printer->outputFileName();
    if (!m_printer->printerName().isEmpty())
        return m_printer->printerName();
    return QStringLiteral("the printer");
}

bool CManagerDrawQtPrinter::OnBeginDraw()
{
    if (!m_diagram)
    {
        SetFailure(QStringLiteral("no diagram to print"));
        return false;
    }
    double w, h;
    DiagramExtent(m_diagram, w, h);
    bool const scaleGiven = m_scale != -1.0;
    bool const targetGiven = m_targetSize != CSize::None;
    // One of scale and target size is derived from the other: a width of 800 fitted to 400 gives
    // scale 0.5. When both are given both stay; when neither is, the scale remains -1.0 and
    // CountPages refuses it.
    if (!scaleGiven && targetGiven)
    {
        CSize const fitted = CSize::FitSizeBySize(m_targetSize, CSize(w, h), nullptr);
        m_targetSize.SetSize(fitted.GetSizeX(), fitted.GetSizeY());
        m_scale = w > 0 ? fitted.GetSizeX() / w : 0.0;
    }
    else if (scaleGiven && !targetGiven)
        m_targetSize.SetSize(w * m_scale, h * m_scale);
    SetupDraw(CRectangle(0, 0, m_targetSize.GetSizeX(), m_targetSize.GetSizeY()), CPosition(0, 0), m_scale,
              m_requestedDrawType);

    auto* painter = new QPainter();
    if (!painter->begin(m_printer))
    {
        // Not yet handed to SetupPainter, so it is freed here.
        delete painter;
        SetFailure(QStringLiteral("cannot print to '%1': the printer could not be started").arg(DeviceName()));
        return false;
    }
    SetupPainter(painter);
    return CManagerDrawQt::OnBeginDraw();
}

bool CManagerDrawQtPrinter::OnFinishDraw()
{
    CManagerDrawQt::OnFinishDraw();
    // Ending the painter completes the document, so the printer's state is read only afterwards.
    bool const ended = m_painter && m_painter->end();
    ReleasePainter();
    if (!ended || m_printer->printerState() == QPrinter::Error)
    {
        SetFailure(QStringLiteral("cannot print to '%1': the document could not be completed").arg(DeviceName()));
        return false;
    }
    SetSuccess();
    return true;
}

void CManagerDrawQtPrinter::Draw(CManagerDrawRecorder* recorder)
{
    m_pageCount = 0;
    int const resolution = m_printer->resolution();
    QPageLayout const layout = m_printer->pageLayout();
    QMargins const margins = layout.marginsPixels(resolution);
    QRect const paper = layout.fullRectPixels(resolution);
    double const pw = paper.width() - margins.left() - margins.right();
    double const ph = paper.height() - margins.top() - margins.bottom();
    QPrinter::PrintRange const range = m_printer->printRange();
    int const firstPage = m_printer->fromPage();
    int const lastPage = m_printer->toPage();

    if (!m_diagram)
        return;
    double w, h;
    if (!DiagramExtent(m_diagram, w, h))
    {
        SetFailure(QStringLiteral("nothing to print: the diagram has no area"));
        return;
    }
    if (!BeginDraw())
        return;
    int64_t rows, columns;
    if (!CountPages(w, h, m_scale, pw, ph, rows, columns))
    {
        // The pass is closed first because OnFinishDraw records its own outcome, which would
        // overwrite this failure.
        FinishDraw();
        SetFailure(QStringLiteral("cannot print to '%1': the diagram of %2 x %3 units does not tile at scale %4 on "
                                  "pages of %5 x %6 pixels")
                       .arg(DeviceName())
                       .arg(w)
                       .arg(h)
                       .arg(m_scale)
                       .arg(pw)
                       .arg(ph));
        return;
    }
    double const tw = pw / m_scale;
    double const th = ph / m_scale;
    CSizeQuarto const* size = m_diagram->GetPtrRetrieveSize();
    // One page in diagram units, starting at the diagram's left and top extents. It is the same
    // for each page, as only the renderer's origin moves.
    QRect const clip(static_cast<int>(-size->GetSizeLeft()), static_cast<int>(-size->GetSizeTop()),
                     static_cast<int>(tw), static_cast<int>(th));
    bool pagesFailed = false;
    for (int64_t row = 0; row < rows && !pagesFailed; ++row)
        for (int64_t column = 0; column < columns; ++column)
        {
            // Pages are numbered from 1 along the rows: with 3 columns, row 1 and column 2 give
            // page 6.
            int64_t const page = row * columns + column + 1;
            if (range != QPrinter::AllPages && (page < firstPage || page > lastPage))
                continue;
            // Beginning the painter already opened the first page, so a new one is started only
            // between printed pages; pages outside the range start none.
            if (m_pageCount > 0 && !m_printer->newPage())
            {
                pagesFailed = true;
                break;
            }
            ++m_pageCount;
            m_painter->setClipRect(clip, Qt::ReplaceClip);
            // With 500 units to a page, column 1 moves the origin to -500, bringing unit 500 to
            // the page's left edge.
            MoveOriginTo(CPosition(-column * tw, -row * th));
            if (recorder)
                recorder->Draw(this);
        }
    FinishDraw();
    if (pagesFailed)
        SetFailure(QStringLiteral("cannot print to '%1': page %2 could not be started")
                       .arg(DeviceName())
                       .arg(m_pageCount + 1));
}

CManagerDrawQtPrinterHelper::CManagerDrawQtPrinterHelper(ERD::CModel* model, double scale)
    : QObject(nullptr), m_model(model), m_scale(scale)
{
}

CManagerDrawQtPrinterHelper::~CManagerDrawQtPrinterHelper() = default;

void CManagerDrawQtPrinterHelper::ShowPrintPreviewDialog(ERD::CModel* model, QWidget* parent, double scale)
{
    if (!model)
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFromTo(0, 0);
    printer.setDocName(model->m_name);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintPreviewDialog dialog(&printer, parent);
    CManagerDrawQtPrinterHelper helper(model, scale);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &helper, &CManagerDrawQtPrinterHelper::onPrint);
    // Blocks until the dialog closes, which keeps the printer and helper on this stack alive for
    // its paint requests.
    dialog.exec();
}

void CManagerDrawQtPrinterHelper::onPrint(QPrinter* printer)
{
    if (!printer || !m_model)
        return;
    CManagerDrawQtPrinter renderer(*printer, m_scale, DrawTypeImage);
    m_model->Draw(&renderer);
    // A model that draws nothing (no editor) starts no pass and has nothing to report.
    if (renderer.GetDiagram() && !renderer.IsSucceeded())
    {
        QByteArray const reason = renderer.GetErrorText().toUtf8();
        // The reason goes in as an argument, so a percent sign in a file name is not read as a
        // format.
        VK_TRACE(Velkor::MessageCenter::g_channelError, "%s", reason.constData());
    }
    // Only a full print sets the range to the pages produced; a range already chosen is left
    // alone.
    if (printer->printRange() == QPrinter::AllPages && renderer.GetPageCount() > 0)
        printer->setFromTo(1, static_cast<int>(renderer.GetPageCount()));
}
} // namespace Extension
} // namespace Diagram
