#pragma once

#include "Diagram/Extension/ManagerDrawQt.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QImage;

namespace Diagram
{
namespace Extension
{
// Paints the whole diagram into a raster image and, in the file form, writes it in the
// format that the path's lower-cased extension names. A PNG or JPEG file is drawn in bands of
// rows: the pass is recorded once into a draw list, workers paint each band from it as a pass over
// that band would and encode it, and the file is written as it goes, so its memory does not grow
// with the image's height. The outcome is kept (IsSucceeded,
// GetErrorText); an existing file is replaced only by a complete new one.
class CManagerDrawImage : public CManagerDrawQt
{
public:
    CManagerDrawImage(QString const& path, double scale, TenmDrawType type);
    // The format as ExportFormat gives it for the path.
    CManagerDrawImage(QString const& path, QByteArray const& format, double scale, TenmDrawType type);
    // Into memory: the scale comes from fitting the diagram into the target size; the picture
    // is copied into the caller's image.
    CManagerDrawImage(QImage* image, CSize const& targetSize, TenmDrawType type);
    ~CManagerDrawImage() override;

    double GetScale() const { return m_scale; }
    CSize const& GetTargetSize() const { return m_targetSize; }
    // The failure of a path whose extension (format, lowered) names no image format.
    static QString NoFormatFailure(QString const& path, QByteArray const& format);

    // With later bands, a pass that is drawn in bands is only recorded: PaintBands paints and
    // writes it, and needs nothing of the diagram, which can be let go in between.
    void SetBandsLater(bool later) { m_bandsLater = later; }
    // Whether a recorded pass waits for PaintBands.
    bool HasBandsToPaint() const { return m_bands != nullptr; }
    void PaintBands();

protected:
    void OnDraw(CManagerDrawRecorder* recorder) override;
    bool OnBeginDraw() override;
    bool OnFinishDraw() override;

private:
    // The scale and the target size of the pass, from the one of them that is given.
    bool ComputeTargetSize();
    void DrawInBands(CManagerDrawRecorder* recorder);
    struct stBands;
    // The record of a pass in bands and each band's part of the picture (nothing of the diagram).
    bool RecordBands(CManagerDrawRecorder* recorder);

    QString m_path;
    // The path's lower-cased extension (empty in the memory form).
    QByteArray m_format;
    double m_scale;
    TenmDrawType m_requestedDrawType;
    CSize m_targetSize;
    QImage* m_image = nullptr;
    bool m_ownsImage;
    QImage* m_callerImage = nullptr;
    bool m_bandsLater = false;
    std::unique_ptr<stBands> m_bands;
};
} // namespace Extension
} // namespace Diagram
