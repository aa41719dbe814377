#include "Diagram/Extension/ManagerDrawQtPdf.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Extension/ManagerDrawImage.h"

#include "vkCore/vkFileSystem/helpers/fileReplace.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QBuffer>
#include <QGuiApplication>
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
    boost::filesystem::path const target(path.toStdString());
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
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d%02d%02d%02d", fields.tm_year + 1900, fields.tm_mon + 1,
                  fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    document.replace(digits, 14, stamp, 14);
    return true;
}

CManagerDrawQt* CreateFileRenderer(QString const& path)
{
    if (QFileInfo(path).suffix().toLower() == QLatin1String("pdf"))
        return new CManagerDrawQtPdf(path);
    return new CManagerDrawImage(path, 1.0, DrawTypeImage);
}

CManagerDrawQtPdf::CManagerDrawQtPdf(QString const& path) : m_path(path) {}

CManagerDrawQtPdf::~CManagerDrawQtPdf()
{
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

    // The document is made in memory: no temporary file can be cut short by a full disk, and a
    // stopped run leaves nothing; it replaces the target only when complete.
    m_writer.reset();
    m_document = std::make_unique<QBuffer>();
    m_document->open(QIODevice::WriteOnly);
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
    return CManagerDrawQt::OnBeginDraw();
}

bool CManagerDrawQtPdf::OnFinishDraw()
{
    CManagerDrawQt::OnFinishDraw();
    bool const ended = m_painter && m_painter->end();
    ReleasePainter();
    m_writer.reset();

    bool ok = false;
    QString error;
    if (!ended || !m_document)
        error = QStringLiteral("cannot write '%1': the PDF document could not be completed").arg(m_path);
    else
    {
        QByteArray data = m_document->data();
        m_document.reset();
        ApplySourceDateEpoch(data);
        if (data.isEmpty())
            error = QStringLiteral("cannot write '%1': the PDF document is empty").arg(m_path);
        else
            ok = WriteExportFile(m_path, data, error);
    }
    m_document.reset();
    if (ok)
        SetSuccess();
    else
        SetFailure(error);
    return ok;
}
} // namespace Extension
} // namespace Diagram
