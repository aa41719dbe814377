#pragma once

#include "Diagram/Extension/HeapPages.h"
#include "Diagram/Extension/ManagerDrawQt.h"
#include "Diagram/Extension/PieceDeflateScope.h"

#include "vkCore/vkFileSystem/helpers/fileReplace.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <string>

class QPdfWriter;

namespace Diagram
{
namespace Extension
{
// With SOURCE_DATE_EPOCH set to a number of seconds, rewrites the document's creation date to that
// moment, in the same form and time-zone offset and so in the same number of bytes (the cross
// reference table stays valid); otherwise, or when the value is not a number, leaves it. True when
// the date was rewritten.
bool ApplySourceDateEpoch(QByteArray& document);

// A write-only device that writes a PDF document to path through a temporary file beside it
// (CReplacingFileWriter). It keeps the document's head until that holds kHead bytes or the
// document ends, so that the creation date there can be rewritten (ApplySourceDateEpoch; Qt's
// writer puts it in the first object), then passes the rest on through a buffer of kBlock bytes,
// larger writes straight. The first failed write is kept and fails the document.
class CPdfFileDevice : public QIODevice
{
public:
    static constexpr int kHead = 64 * 1024;
    static constexpr size_t kBlock = 1024 * 1024;

    explicit CPdfFileDevice(QString const& path);
    ~CPdfFileDevice() override;

    // Makes the temporary file and opens the device; false with the reason.
    bool Start(QString& reason);
    // Writes what is kept and puts the file in place; false with the reason, the target as it was.
    // A device dropped unfinished removes its temporary file.
    bool Finish(QString& reason);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(char const* data, qint64 size) override;

private:
    bool PassHead();
    bool PassBlock();
    bool Pass(char const* data, size_t size);

    Velkor::FileDetail::CReplacingFileWriter m_writer;
    QByteArray m_head;
    std::string m_block;
    qint64 m_written = 0;
    bool m_headPassed = false;
    bool m_failed = false;
};

// Writes the whole diagram as a one-page PDF document sized to the diagram (three diagram
// units per millimetre, a border of 20 units). The document goes to a temporary file beside the
// target as it is made, through checked writes, and replaces the target only when complete; the
// outcome is kept (IsSucceeded, GetErrorText).
class CManagerDrawQtPdf : public CManagerDrawQt
{
public:
    explicit CManagerDrawQtPdf(QString const& path);
    ~CManagerDrawQtPdf() override;

protected:
    bool OnBeginDraw() override;
    bool OnFinishDraw() override;
    bool OnFinishDrawObject(IObjectDraw* object) override;

private:
    QString m_path;
    CHeapPages m_heapPages;
    std::unique_ptr<CPdfFileDevice> m_document;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<CPieceDeflateAhead> m_ahead;
};

// Writes data over path through a temporary file in the path's folder; false with the reason.
bool WriteExportFile(QString const& path, QByteArray const& data, QString& error);
} // namespace Extension
} // namespace Diagram

namespace Diagram
{
namespace Extension
{
// The format an export's path names: its extension, lower-cased, in Latin-1 (none for a name that
// is only a dot and an extension, as ".png").
QByteArray ExportFormat(QString const& path);
// The renderer of an export to path: the PDF renderer for the format "pdf", else the raster
// renderer at one pixel per unit (draw type 1). Owned by the caller.
CManagerDrawQt* CreateFileRenderer(QString const& path, QByteArray const& format);
// The same for the format ExportFormat gives.
CManagerDrawQt* CreateFileRenderer(QString const& path);
} // namespace Extension
} // namespace Diagram
