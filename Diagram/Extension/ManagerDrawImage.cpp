#include "Diagram/Extension/ManagerDrawImage.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Extension/DrawList.h"
#include "Diagram/Extension/HeapPages.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/RasterRowWriter.h"

#include "vkCore/vkDebug/assertHook.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace Diagram
{
namespace Extension
{
namespace
{
// Images held whole (the memory form, formats other than PNG and JPEG) larger than this are
// refused before an allocation is tried.
constexpr double kMaxImageSide = 100000.0;
constexpr double kMaxImagePixels = 500.0 * 1000.0 * 1000.0;
// Images drawn in bands: the memory of one band, and a side that keeps pixel rows in an int.
constexpr size_t kBandBytes = size_t(8) << 20;
constexpr double kMaxBandedSide = 2147483000.0;

// Whole pixels of a target side, the closing row and column too, as every refusal counts them.
double PixelsOf(double side)
{
    return std::ceil(side) + 1;
}

// A target side no image can take: not a number, infinite or negative.
QString UnwritableSize(double tw, double th)
{
    return QStringLiteral("an image of %1 x %2 pixels cannot be written").arg(tw).arg(th);
}

// The refusal of an image (whole pixels) beyond what the writer holds. No format: the image is
// drawn in memory.
QString SizeRefusal(double width, double height, QByteArray const& format, double maxSide, double maxPixels)
{
    auto pixels = [](double count) { return QString::number(count, 'f', 0); };
    QString limit = QStringLiteral("up to %1 pixels a side").arg(pixels(maxSide));
    if (maxPixels > 0)
        limit += QStringLiteral(" and %1 in all").arg(pixels(maxPixels));
    if (format.isEmpty())
        return QStringLiteral("the image of %1 x %2 pixels is too large to draw in memory, which holds %3")
            .arg(pixels(width), pixels(height), limit);
    return QStringLiteral("the image of %1 x %2 pixels is too large for %3, which this tool writes %4: export it as %5 "
                          "instead")
        .arg(pixels(width), pixels(height), QString::fromLatin1(format.toUpper()), limit,
             maxPixels > 0 ? QStringLiteral("PNG (or PDF)") : QStringLiteral("PDF"));
}

// A 32-bit image. Large ones get a buffer aligned to 2 MiB and marked for huge pages, which
// spares the tens of thousands of page faults that first touching small pages costs. A null
// image when the memory is not there.
QImage* NewImage(int width, int height)
{
    size_t const bytesPerLine = static_cast<size_t>(width) * 4;
    size_t const bytes = bytesPerLine * static_cast<size_t>(height);
    constexpr size_t kHugePage = size_t(2) << 20;
    if (bytes >= 2 * kHugePage)
    {
        size_t const rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void* buffer = std::aligned_alloc(kHugePage, rounded))
        {
#ifdef MADV_HUGEPAGE
            madvise(buffer, rounded, MADV_HUGEPAGE);
#endif
            return new QImage(
                static_cast<uchar*>(buffer), width, height, static_cast<int>(bytesPerLine), QImage::Format_RGB32,
                [](void* data) { std::free(data); }, buffer);
        }
    }
    return new QImage(width, height, QImage::Format_RGB32);
}
} // namespace

CManagerDrawImage::CManagerDrawImage(QString const& path, double scale, TenmDrawType type)
    : CManagerDrawImage(path, ExportFormat(path), scale, type)
{
}

CManagerDrawImage::CManagerDrawImage(QString const& path, QByteArray const& format, double scale, TenmDrawType type)
    : m_path(path), m_format(format), m_scale(scale), m_requestedDrawType(type), m_targetSize(CSize::None),
      m_ownsImage(true)
{
}

CManagerDrawImage::CManagerDrawImage(QImage* image, CSize const& targetSize, TenmDrawType type)
    : m_scale(-1.0), m_requestedDrawType(type), m_targetSize(targetSize.GetSizeX(), targetSize.GetSizeY()),
      m_ownsImage(true), m_callerImage(image)
{
}

CManagerDrawImage::~CManagerDrawImage()
{
    delete m_painter;
    m_painter = nullptr;
    if (m_ownsImage)
        delete m_image;
}

bool CManagerDrawImage::ComputeTargetSize()
{
    if (!m_diagram)
    {
        SetFailure(QStringLiteral("no diagram to draw"));
        return false;
    }
    CSizeQuarto const* size = m_diagram->GetPtrRetrieveSize();
    double const w = size ? size->GetWidth() : 0.0;
    double const h = size ? size->GetHeight() : 0.0;
    bool const scaleGiven = m_scale != -1.0 && !m_callerImage;
    bool const targetGiven = m_targetSize != CSize::None;
    if (!scaleGiven && targetGiven)
    {
        CSize const fitted = CSize::FitSizeBySize(m_targetSize, CSize(w, h), nullptr);
        m_targetSize.SetSize(fitted.GetSizeX(), fitted.GetSizeY());
        m_scale = w > 0 ? fitted.GetSizeX() / w : 0.0;
    }
    else if (scaleGiven == targetGiven)
    {
        VK_CHECK(false, "OnBeginDraw");
        SetFailure(QStringLiteral("the image renderer needs either a scale or a target size"));
        return false;
    }
    else
        m_targetSize.SetSize(w * m_scale, h * m_scale);
    return true;
}

void CManagerDrawImage::OnDraw(CManagerDrawRecorder* recorder)
{
    if (m_path.isEmpty() || m_callerImage || !CRasterRowWriter::Writes(m_format))
        CManagerDrawQt::OnDraw(recorder);
    else
        DrawInBands(recorder);
}

struct CManagerDrawImage::stBands
{
    int width = 0;
    int height = 0;
    int bandRows = 1;
    int64_t bandCount = 0;
    CDrawListPainter::stPass pass;
    CDrawList list;
    // Each band's visible rectangle, in diagram units.
    std::vector<CRectangle> visible;
    // The objects filed by their first band (past the last for those of no band), and the last
    // band of each.
    std::vector<size_t> firstOf;
    std::vector<uint32_t> byFirst;
    std::vector<int64_t> lastBand;
    // The runs of the cut paths in each band.
    std::unique_ptr<CDrawListBandCuts> cuts;
};

void CManagerDrawImage::DrawInBands(CManagerDrawRecorder* recorder)
{
    if (RecordBands(recorder) && !m_bandsLater)
        PaintBands();
}

bool CManagerDrawImage::RecordBands(CManagerDrawRecorder* recorder)
{
    m_bands.reset();
    if (!ComputeTargetSize())
        return false;
    double const tw = m_targetSize.GetSizeX();
    double const th = m_targetSize.GetSizeY();
    if (!std::isfinite(tw) || !std::isfinite(th) || tw < 0 || th < 0)
    {
        SetFailure(UnwritableSize(tw, th));
        return false;
    }
    double const pixelsX = PixelsOf(tw);
    double const pixelsY = PixelsOf(th);
    QString refusal = CRasterRowWriter::RefusalForSize(m_format, pixelsX, pixelsY);
    if (refusal.isEmpty() && (pixelsX > kMaxBandedSide || pixelsY > kMaxBandedSide))
        refusal = SizeRefusal(pixelsX, pixelsY, m_format, kMaxBandedSide, 0);
    if (!refusal.isEmpty())
    {
        SetFailure(refusal);
        return false;
    }
    int const width = static_cast<int>(pixelsX);
    int const height = static_cast<int>(pixelsY);
    int const bandRows =
        static_cast<int>(std::max<size_t>(1, std::min<size_t>(height, kBandBytes / (size_t(width) * 4))));
    if (!m_diagram)
    {
        SetFailure(QStringLiteral("no diagram to draw"));
        return false;
    }
    // The relations are routed by now: the router's grids are free.
    CHeapPages(0).GiveBack();
    CSizeQuarto const* size = m_diagram->GetPtrRetrieveSize();
    double const left = size ? size->GetSizeLeft() : 0.0;
    double const above = size ? size->GetSizeTop() : 0.0;
    auto bands = std::make_unique<stBands>();
    bands->width = width;
    bands->height = height;
    bands->bandRows = bandRows;
    // The pass is recorded once, as a pass over the whole picture, starting from the state this
    // renderer holds; workers paint the bands from the record, each band as a pass of its own
    // would: the objects whose cull rectangle meets it, in recording order, from the same state.
    CDrawListPainter::stPass& pass = bands->pass;
    pass.state = GetPainterState();
    pass.zoom = m_scale;
    pass.type = m_requestedDrawType;
    pass.left = left;
    pass.top = above;
    int64_t const bandCount = bands->bandCount = (int64_t(height) + bandRows - 1) / bandRows;
    if (recorder)
    {
        CDrawListRecorder record(bands->list);
        record.SetManagerDiagram(m_diagram);
        record.SetPainterState(pass.state);
        record.SetupDraw(CRectangle(0, 0, tw, th), CPosition(0, 0), m_scale, m_requestedDrawType);
        record.BeginDraw();
        for (auto const& level : recorder->GetLevels())
            if (recorder->IsLevelEnabled(level.first))
                for (auto const& entry : level.second)
                    record.Record(entry.object, entry.object->OnGetDrawRectangle());
        record.FinishDraw();
    }
    bands->visible.resize(static_cast<size_t>(bandCount));
    for (int64_t b = 0; b < bandCount; ++b)
    {
        int const top = static_cast<int>(b * bandRows);
        SetupDraw(CRectangle(0, top, tw, top + std::min(bandRows, height - top)), CPosition(0, 0), m_scale,
                  m_requestedDrawType);
        bands->visible[static_cast<size_t>(b)] = GetVisibleRectangle();
    }
    bands->cuts = std::make_unique<CDrawListBandCuts>(bands->list, bands->visible);
    // The bands of each object, the first and the last whose rows its rectangle comes within a
    // band of (all of them for an object without one), and the objects filed by their first band:
    // PaintBands gathers each band's candidates from them.
    auto const& objects = bands->list.GetObjects();
    std::vector<int64_t>& lastBand = bands->lastBand;
    std::vector<size_t>& firstOf = bands->firstOf;
    std::vector<uint32_t>& byFirst = bands->byFirst;
    lastBand.resize(objects.size());
    firstOf.assign(static_cast<size_t>(bandCount) + 1, 0);
    byFirst.resize(objects.size());
    {
        std::vector<int64_t> firstBand(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
        {
            CRectangle const& r = objects[i].cull;
            int64_t first = 0;
            int64_t last = bandCount - 1;
            double const from = std::floor((r.top + above - 2) * m_scale / bandRows) - 1;
            double const to = std::floor((r.bottom + above + 2) * m_scale / bandRows) + 1;
            if (!(r == CRectangle::None) && std::isfinite(from) && std::isfinite(to))
            {
                first = static_cast<int64_t>(std::max(0.0, std::min(from, double(bandCount))));
                last = static_cast<int64_t>(std::max(-1.0, std::min(to, double(bandCount - 1))));
            }
            // An object of no band is filed past the last.
            firstBand[i] = first <= last ? first : bandCount;
            lastBand[i] = last;
            ++firstOf[static_cast<size_t>(firstBand[i])];
        }
        size_t start = 0;
        for (size_t& count : firstOf)
            start += std::exchange(count, start);
        std::vector<size_t> next(firstOf);
        for (size_t i = 0; i < objects.size(); ++i)
            byFirst[next[static_cast<size_t>(firstBand[i])]++] = static_cast<uint32_t>(i);
    }
    m_bands = std::move(bands);
    return true;
}

void CManagerDrawImage::PaintBands()
{
    std::unique_ptr<stBands> const bands = std::move(m_bands);
    if (!bands)
        return;
    CDrawList const& list = bands->list;
    CDrawListPainter::stPass const& pass = bands->pass;
    std::vector<int64_t> const& lastBand = bands->lastBand;
    std::vector<size_t> const& firstOf = bands->firstOf;
    std::vector<uint32_t> const& byFirst = bands->byFirst;
    int const height = bands->height;
    int const bandRows = bands->bandRows;
    std::vector<std::vector<uint32_t>> candidates(static_cast<size_t>(bands->bandCount));
    // A painter for each worker thread: its laid-out texts stay with the fonts of that thread.
    std::mutex paintersMutex;
    std::vector<std::pair<std::thread::id, std::unique_ptr<CDrawListPainter>>> painters;
    auto painterOfThread = [&paintersMutex, &painters, &pass]() -> CDrawListPainter& {
        std::lock_guard<std::mutex> lock(paintersMutex);
        std::thread::id const self = std::this_thread::get_id();
        for (auto& painter : painters)
            if (painter.first == self)
                return *painter.second;
        painters.emplace_back(self, std::make_unique<CDrawListPainter>(pass));
        // The writer hands out white bands.
        painters.back().second->SetImagesWhite(true);
        return *painters.back().second;
    };
    // Declared after what its workers read, so that they are stopped first.
    CRasterRowWriter writer(m_path, m_format);
    auto writeFailed = [this, &writer] {
        SetFailure(QStringLiteral("cannot write '%1': %2").arg(m_path, writer.GetErrorText()));
    };
    if (!writer.Begin(bands->width, height, bandRows))
        return writeFailed();
    // Each band's candidates, in replay order: the objects whose rectangle comes within a band of
    // it (every band for those without one), so that a band looks at what it may draw only; the
    // painter's exact test against the band's visible rectangle still decides. They are gathered
    // as the band is handed on, from the objects by their first band, and freed once it is painted.
    std::vector<uint32_t> present;
    for (int64_t b = 0; b < bands->bandCount; ++b)
    {
        size_t const reached = present.size();
        present.insert(present.end(), byFirst.begin() + static_cast<std::ptrdiff_t>(firstOf[static_cast<size_t>(b)]),
                       byFirst.begin() + static_cast<std::ptrdiff_t>(firstOf[static_cast<size_t>(b) + 1]));
        std::inplace_merge(present.begin(), present.begin() + static_cast<std::ptrdiff_t>(reached), present.end());
        present.erase(
            std::remove_if(present.begin(), present.end(), [&lastBand, b](uint32_t i) { return lastBand[i] < b; }),
            present.end());
        int const top = static_cast<int>(b * bandRows);
        int const rows = std::min(bandRows, height - top);
        CRectangle const& bandVisible = bands->visible[static_cast<size_t>(b)];
        // Kept until the writer is done: a worker may paint the band after the loop has gone on.
        std::vector<uint32_t>& bandObjects = candidates[static_cast<size_t>(b)] = present;
        CDrawListBandCuts const* cuts = bands->cuts.get();
        auto paint = [&list, &bandObjects, &bandVisible, &painterOfThread, top, rows, cuts, b](QImage& band) {
            painterOfThread().Paint(list, bandObjects, bandVisible, band, top, rows, cuts, b);
            std::vector<uint32_t>().swap(bandObjects);
            return true;
        };
        if (!writer.SubmitPainted(rows, paint))
            return writeFailed();
    }
    if (!writer.Finish())
        return writeFailed();
    SetSuccess();
}

bool CManagerDrawImage::OnBeginDraw()
{
    if (!ComputeTargetSize())
        return false;
    double const tw = m_targetSize.GetSizeX();
    double const th = m_targetSize.GetSizeY();
    if (!std::isfinite(tw) || !std::isfinite(th) || tw < 0 || th < 0)
    {
        SetFailure(UnwritableSize(tw, th));
        return false;
    }
    double const pixelsX = PixelsOf(tw);
    double const pixelsY = PixelsOf(th);
    QByteArray const format = m_path.isEmpty() ? QByteArray() : m_format;
    QString refusal = format.isEmpty() ? QString() : CRasterRowWriter::RefusalForSize(format, pixelsX, pixelsY);
    if (refusal.isEmpty() &&
        (pixelsX > kMaxImageSide || pixelsY > kMaxImageSide || pixelsX * pixelsY > kMaxImagePixels))
        refusal = SizeRefusal(pixelsX, pixelsY, format, kMaxImageSide, kMaxImagePixels);
    if (!refusal.isEmpty())
    {
        SetFailure(refusal);
        return false;
    }
    int const width = static_cast<int>(pixelsX);
    int const height = static_cast<int>(pixelsY);
    SetupDraw(CRectangle(0, 0, tw, th), CPosition(0, 0), m_scale, m_requestedDrawType);

    if (m_ownsImage)
        delete m_image;
    m_image = NewImage(width, height);
    m_ownsImage = true;
    if (m_image->isNull())
    {
        delete m_image;
        m_image = nullptr;
        SetFailure(QStringLiteral("could not allocate an image of %1 x %2 pixels").arg(width).arg(height));
        return false;
    }
    // Pixels the diagram does not paint are white, never leftover memory.
    m_image->fill(Qt::white);
    SetupPainter(new QPainter(m_image));
    ClipToDevice(*m_painter, *m_image);
    if (!CManagerDrawQt::OnBeginDraw())
    {
        SetFailure(QStringLiteral("no diagram to draw"));
        ReleasePainter();
        return false;
    }
    return true;
}

QString CManagerDrawImage::NoFormatFailure(QString const& path, QByteArray const& format)
{
    // The extension chooses the format: the message says which ones to choose from.
    QString const name = QFileInfo(path).fileName();
    if (format.isEmpty() && name.size() > 1 && name.lastIndexOf('.') == 0)
        return QStringLiteral("cannot write '%1': the name is only the extension '%2', which names no file; put a "
                              "name before it, as in out%2")
            .arg(path, name);
    if (format.isEmpty())
        return QStringLiteral("cannot write '%1': the name has no extension to choose the format; end it in .pdf, "
                              ".png or .jpg")
            .arg(path);
    return QStringLiteral("cannot write '%1': no image format for the extension '%2'; end the name in .pdf, .png or "
                          ".jpg")
        .arg(path, QString::fromLatin1(format));
}

bool CManagerDrawImage::OnFinishDraw()
{
    CManagerDrawQt::OnFinishDraw();
    ReleasePainter();
    bool ok = true;
    if (!m_path.isEmpty())
    {
        QString error;
        if (m_format.isEmpty() || !QImageWriter::supportedImageFormats().contains(m_format))
        {
            SetFailure(NoFormatFailure(m_path, m_format));
            ok = false;
        }
        else
        {
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, m_format);
            if (!writer.write(*m_image))
            {
                SetFailure(QStringLiteral("cannot write '%1': %2").arg(m_path, writer.errorString()));
                ok = false;
            }
            else if (!WriteExportFile(m_path, data, error))
            {
                SetFailure(error);
                ok = false;
            }
        }
    }
    if (m_callerImage)
        *m_callerImage = *m_image;
    if (m_ownsImage)
    {
        delete m_image;
        m_image = nullptr;
    }
    if (ok)
        SetSuccess();
    return ok;
}
} // namespace Extension
} // namespace Diagram
