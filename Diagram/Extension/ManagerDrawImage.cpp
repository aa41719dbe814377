#include "Diagram/Extension/ManagerDrawImage.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"

#include "vkCore/vkDebug/assertHook.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cmath>
#include <cstdlib>

#include <sys/mman.h>

namespace Diagram
{
namespace Extension
{
namespace
{
// Larger images are refused before an allocation is tried.
constexpr double kMaxImageSide = 100000.0;
constexpr double kMaxImagePixels = 500.0 * 1000.0 * 1000.0;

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
    : m_path(path), m_scale(scale), m_requestedDrawType(type), m_targetSize(CSize::None), m_ownsImage(true)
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

bool CManagerDrawImage::OnBeginDraw()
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

    double const tw = m_targetSize.GetSizeX();
    double const th = m_targetSize.GetSizeY();
    if (!std::isfinite(tw) || !std::isfinite(th) || tw < 0 || th < 0 || tw > kMaxImageSide || th > kMaxImageSide ||
        (std::ceil(tw) + 1) * (std::ceil(th) + 1) > kMaxImagePixels)
    {
        SetFailure(QStringLiteral("the image of %1 x %2 pixels is too large").arg(tw).arg(th));
        return false;
    }
    SetupDraw(CRectangle(0, 0, tw, th), CPosition(0, 0), m_scale, m_requestedDrawType);

    if (m_ownsImage)
        delete m_image;
    int const width = static_cast<int>(std::ceil(tw)) + 1;
    int const height = static_cast<int>(std::ceil(th)) + 1;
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
    if (!CManagerDrawQt::OnBeginDraw())
    {
        SetFailure(QStringLiteral("no diagram to draw"));
        ReleasePainter();
        return false;
    }
    return true;
}

bool CManagerDrawImage::OnFinishDraw()
{
    CManagerDrawQt::OnFinishDraw();
    ReleasePainter();
    bool ok = true;
    if (!m_path.isEmpty())
    {
        QByteArray const format = QFileInfo(m_path).suffix().toLower().toLatin1();
        QString error;
        if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        {
            SetFailure(QStringLiteral("cannot write '%1': no image format for the extension '%2'")
                           .arg(m_path, QString::fromLatin1(format)));
            ok = false;
        }
        else
        {
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, format);
            // The fastest zlib level: diagrams are mostly flat colour, and encoding dominates.
            if (format == "png")
                writer.setQuality(80);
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
