#pragma once

#include "Diagram/Extension/ManagerDrawQt.h"

#include <QString>

#include <memory>

class QBuffer;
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

// Writes the whole diagram as a one-page PDF document sized to the diagram (three diagram
// units per millimetre, a border of 20 units). The document is made in memory and replaces
// the target only when complete, through a checked write; the outcome is kept (IsSucceeded,
// GetErrorText).
class CManagerDrawQtPdf : public CManagerDrawQt
{
public:
    explicit CManagerDrawQtPdf(QString const& path);
    ~CManagerDrawQtPdf() override;

protected:
    bool OnBeginDraw() override;
    bool OnFinishDraw() override;

private:
    QString m_path;
    std::unique_ptr<QBuffer> m_document;
    std::unique_ptr<QPdfWriter> m_writer;
};

// Writes data over path through a temporary file in the path's folder; false with the reason.
bool WriteExportFile(QString const& path, QByteArray const& data, QString& error);
} // namespace Extension
} // namespace Diagram

namespace Diagram
{
namespace Extension
{
// The renderer of an export to path: the PDF renderer for the lower-cased extension "pdf",
// else the raster renderer at one pixel per unit (draw type 1). Owned by the caller.
CManagerDrawQt* CreateFileRenderer(QString const& path);
} // namespace Extension
} // namespace Diagram
