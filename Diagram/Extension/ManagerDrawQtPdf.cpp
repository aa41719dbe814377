#include "Diagram/Extension/ManagerDrawQtPdf.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/PieceDeflateScope.h"

#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "vkCore/vkString/qtText.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QGuiApplication>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

#include <boost/filesystem/path.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace Diagram
{
namespace Extension
{
bool WriteExportFile(QString const& path, QByteArray const& data, QString& error)
{
    std::string reason;
    boost::filesystem::path const target(String::QtToBytes(path));
    if (Velkor::FileDetail::WriteFileReplacing(target, data.constData(), static_cast<size_t>(data.size()), reason))
        return true;
    error = QStringLiteral("cannot write '%1': %2").arg(path, QString::fromStdString(reason));
    return false;
}

bool ApplySourceDateEpoch(QByteArray& document)
{
    char const* epochText = std::getenv("SOURCE_DATE_EPOCH");
    if (!epochText || !*epochText)
        return false;
    char* end = nullptr;
    errno = 0;
    long long const epoch = std::strtoll(epochText, &end, 10);
    if (errno != 0 || *end != '\0' || epoch < 0)
        return false;
    static char const kKey[] = "/CreationDate (D:";
    int const at = document.indexOf(kKey);
    if (at < 0)
        return false;
    int const digits = at + static_cast<int>(sizeof(kKey)) - 1;
    int const close = document.indexOf(')', digits);
    if (close < digits + 15)
        return false;
    // The offset the writer used: "Z", or "+HH'mm'" / "-HH'mm'".
    QByteArray const zone = document.mid(digits + 14, close - digits - 14);
    long long offset = 0;
    if (zone.size() == 7 && (zone[0] == '+' || zone[0] == '-') && zone[3] == '\'')
        offset = (zone.mid(1, 2).toInt() * 3600LL + zone.mid(4, 2).toInt() * 60LL) * (zone[0] == '-' ? -1 : 1);
    else if (zone != "Z")
        return false;
    std::time_t const local = static_cast<std::time_t>(epoch + offset);
    std::tm fields{};
    if (!gmtime_r(&local, &fields) || fields.tm_year + 1900 > 9999)
        return false;
    char stamp[16];
    if (std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d%02d%02d%02d", fields.tm_year + 1900, fields.tm_mon + 1,
                      fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec) != 14)
        return false;
    document.replace(digits, 14, stamp, 14);
    return true;
}

CPdfFileDevice::CPdfFileDevice(QString const& path) : m_writer(boost::filesystem::path(String::QtToBytes(path))) {}

CPdfFileDevice::~CPdfFileDevice() = default;

bool CPdfFileDevice::Start(QString& reason)
{
    std::string error;
    if (!m_writer.Open(error))
    {
        reason = QString::fromStdString(error);
        return false;
    }
    return open(QIODevice::WriteOnly);
}

bool CPdfFileDevice::Finish(QString& reason)
{
    close();
    std::string error;
    if (!m_failed && m_written == 0)
        error = "the PDF document is empty";
    else if (PassHead() && PassBlock())
    {
        if (m_writer.Commit(error))
            return true;
    }
    else
        error = m_writer.Error();
    m_writer.Abort();
    reason = QString::fromStdString(error);
    return false;
}

qint64 CPdfFileDevice::writeData(char const* data, qint64 size)
{
    if (m_failed || size < 0)
        return -1;
    m_written += size;
    if (!m_headPassed)
    {
        m_head.append(data, static_cast<int>(size));
        return m_head.size() < kHead || PassHead() ? size : -1;
    }
    if (m_block.size() + static_cast<size_t>(size) < kBlock)
    {
        m_block.append(data, static_cast<size_t>(size));
        return size;
    }
    if (!PassBlock() || !Pass(data, static_cast<size_t>(size)))
        return -1;
    return size;
}

bool CPdfFileDevice::PassHead()
{
    if (m_headPassed)
        return !m_failed;
    m_headPassed = true;
    ApplySourceDateEpoch(m_head);
    bool const ok = Pass(m_head.constData(), static_cast<size_t>(m_head.size()));
    m_head = QByteArray();
    return ok;
}

bool CPdfFileDevice::PassBlock()
{
    bool const ok = Pass(m_block.data(), m_block.size());
    m_block.clear();
    return ok;
}

bool CPdfFileDevice::Pass(char const* data, size_t size)
{
    if (!m_failed && size && !m_writer.Write(data, size))
        m_failed = true;
    return !m_failed;
}

QByteArray ExportFormat(QString const& path)
{
    // A name that is only a dot and an extension (".png") is a hidden file's name without one.
    QString const name = QFileInfo(path).fileName();
    if (name.lastIndexOf('.') == 0)
        return QByteArray();
    return QFileInfo(path).suffix().toLower().toLatin1();
}

CManagerDrawQt* CreateFileRenderer(QString const& path, QByteArray const& format)
{
    if (format == "pdf")
        return new CManagerDrawQtPdf(path);
    return new CManagerDrawImage(path, format, 1.0, DrawTypeImage);
}

CManagerDrawQt* CreateFileRenderer(QString const& path)
{
    return CreateFileRenderer(path, ExportFormat(path));
}

// Qt's page buffer doubles as it grows: a step of 32 MiB lets its copies of up to 32 MiB go back.
CManagerDrawQtPdf::CManagerDrawQtPdf(QString const& path) : m_path(path), m_heapPages(32u << 20) {}

CManagerDrawQtPdf::~CManagerDrawQtPdf()
{
    m_ahead.reset();
    delete m_painter;
    m_painter = nullptr;
}

namespace
{
// The resolution of a printer made for the screen's: the logical dots per inch of the screen.
int ScreenResolution()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (QScreen const* screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 100;
}
} // namespace

bool CManagerDrawQtPdf::OnBeginDraw()
{
    if (!m_diagram)
    {
        SetFailure(QStringLiteral("no diagram to draw"));
        return false;
    }
    CSizeQuarto const* size = m_diagram->GetPtrRetrieveSize();
    float const w = static_cast<float>(size ? size->GetWidth() : 0.0);
    float const h = static_cast<float>(size ? size->GetHeight() : 0.0);
    SetupDraw(CRectangle(0, 0, w, h), CPosition(0, 0), 1.0, DrawTypeScreen);
    // The relations are routed by now: the router's grids are free.
    m_heapPages.GiveBack();

    // The document is written as it is made instead of held whole beside the page: every write is
    // checked, a stopped run leaves no file, and the target is replaced only when it is complete.
    m_writer.reset();
    m_document = std::make_unique<CPdfFileDevice>(m_path);
    QString reason;
    if (!m_document->Start(reason))
    {
        m_document.reset();
        SetFailure(QStringLiteral("cannot write '%1': %2").arg(m_path, reason));
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_document.get());
    m_writer->setResolution(ScreenResolution());
    m_writer->setPageSize(
        QPageSize(QSizeF((w + 40) / 3, (h + 40) / 3), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    qreal const margin = static_cast<float>(20.0 / 3.0);
    m_writer->setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);

    auto* painter = new QPainter();
    if (!painter->begin(m_writer.get()))
    {
        delete painter;
        m_writer.reset();
        m_document.reset();
        SetFailure(QStringLiteral("cannot write '%1': the PDF document could not be started").arg(m_path));
        return false;
    }
    SetupPainter(painter);
    painter->setWindow(QRect(0, 0, static_cast<int>(w), static_cast<int>(h)));
    if (!CManagerDrawQt::OnBeginDraw())
        return false;
    // The page's content is compressed in pieces while it is drawn (Qt compresses at its default level).
    m_ahead = std::make_unique<CPieceDeflateAhead>();
    return true;
}

bool CManagerDrawQtPdf::OnFinishDrawObject(IObjectDraw* object)
{
    bool const ok = CManagerDrawQt::OnFinishDrawObject(object);
    m_heapPages.Drawn();
    return ok;
}

bool CManagerDrawQtPdf::OnFinishDraw()
{
    CManagerDrawQt::OnFinishDraw();
    bool ended = false;
    {
        // The page's content is compressed as it is written out, in pieces on the pool's workers;
        // Qt's writer does not hear of a stream that failed there, the document would be broken.
        CPieceDeflateScope pieces;
        if (m_ahead)
            pieces.Know(m_ahead->Level(), m_ahead->Take());
        m_ahead.reset();
        // The page is drawn: what the drawing held goes before the end reads the page in large parts.
        ForgetLaidOutTexts();
        m_heapPages.GiveBack();
        ended = m_painter && m_painter->end() && pieces.FailedStreams() == 0;
    }
    ReleasePainter();
    m_writer.reset();

    bool ok = false;
    QString error;
    QString reason;
    if (!ended || !m_document)
        error = QStringLiteral("cannot write '%1': the PDF document could not be completed").arg(m_path);
    else if (m_document->Finish(reason))
        ok = true;
    else
        error = QStringLiteral("cannot write '%1': %2").arg(m_path, reason);
    // Not finished, the temporary file goes with the device and the target stays as it was.
    m_document.reset();
    if (ok)
        SetSuccess();
    else
        SetFailure(error);
    return ok;
}
} // namespace Extension
} // namespace Diagram
