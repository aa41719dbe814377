#pragma once

#include "Diagram/Extension/ManagerDrawQt.h"

#include <QByteArray>
#include <QString>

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
    // Into memory: the scale comes from fitting the diagram into the target size; the picture
    // is copied into the caller's image.
    CManagerDrawImage(QImage* image, CSize const& targetSize, TenmDrawType type);
    ~CManagerDrawImage() override;

    double GetScale() const { return m_scale; }
    CSize const& GetTargetSize() const { return m_targetSize; }
    // The failure of a path whose extension (format, lowered) names no image format.
    static QString NoFormatFailure(QString const& path, QByteArray const& format);

protected:
    void OnDraw(CManagerDrawRecorder* recorder) override;
    bool OnBeginDraw() override;
    bool OnFinishDraw() override;

private:
    // The scale and the target size of the pass, from the one of them that is given.
    bool ComputeTargetSize();
    void DrawInBands(CManagerDrawRecorder* recorder, QByteArray const& format);

    QString m_path;
    double m_scale;
    TenmDrawType m_requestedDrawType;
    CSize m_targetSize;
    QImage* m_image = nullptr;
    bool m_ownsImage;
    QImage* m_callerImage = nullptr;
};
} // namespace Extension
} // namespace Diagram
