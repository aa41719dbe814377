#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;

namespace Diagram
{
namespace Extension
{
// The Adler-32 checksum (as zlib's adler32 continues it) of data, summed in blocks that skip
// runs of zero bytes.
uint32_t AdlerOfSparse(uint32_t adler, unsigned char const* data, size_t length);
// The bytes [from, to) of PNG rows filtered by "Up" that are rowBytes long and zeros but for each
// row's filter type, as the deflate block of their own that a PNG's blank stretches are written
// in (not the stream's last, ended on a byte).
std::vector<unsigned char> BlankDeflateBlock(size_t rowBytes, size_t from, size_t to);
// The "Up" filter of a row of RGB32 pixels into out (its type byte, then R, G and B less the row
// above's), marking in ink the blocks of pixels that differ, by one of its forms: 0 a pixel at a
// time, 1 four pixels a step (SSSE3), 2 eight (AVX2). False where this processor lacks the form.
bool FilterUpByForm(int form, unsigned char const* row, unsigned char const* above, int width, unsigned char* out,
                    unsigned char* ink);

// Writes a PNG or JPEG file band by band (a band is some rows of the image, as wide as it),
// through a temporary file beside the target that replaces it once complete: only a few bands
// are held in memory, however high the image. The caller draws each band into the buffer that
// Band() gives (QImage::Format_RGB32) and hands it over with Submit, or has workers of the
// framework's thread pool paint the bands (SubmitPainted). PNG bands are filtered and compressed
// on the same workers while the next ones are drawn, each into its own piece of one zlib stream. JPEG bands are encoded
// likewise, each its own piece of the one scan, a restart marker after every row of 16-row block units: a band encodes
// the rows carried over from the bands before and its own up to its last whole unit row, and carries the rest over.
// Every failure is kept as a text naming the reason.
class CRasterRowWriter
{
public:
    // The lower-cased extensions written this way: "png", "jpg" and "jpeg".
    static bool Writes(QByteArray const& format);
    // Why an image of this size in whole pixels cannot be written in the format, a lower-cased
    // extension (empty when it can): JPEG's and the band row's limits, and those of ICO and CUR, which
    // are written whole. Sizes beyond an int are named as they are.
    static QString RefusalForSize(QByteArray const& format, double width, double height);

    CRasterRowWriter(QString const& path, QByteArray const& format);
    ~CRasterRowWriter();
    CRasterRowWriter(CRasterRowWriter const&) = delete;
    CRasterRowWriter& operator=(CRasterRowWriter const&) = delete;

    // Opens the file for an image of this size, drawn in bands of bandRows rows.
    bool Begin(int width, int height, int bandRows);
    // The buffer for the next band, white (null after a failure).
    QImage* Band();
    // The first rows of the band from Band() come next in the image.
    bool Submit(int rows);
    // The next rows of the image are painted by a worker into a white band (of the band height,
    // its first rows taken) and then encoded; false when paint does or after a failure. What paint
    // reads must stay until Finish or Abort returns.
    bool SubmitPainted(int rows, std::function<bool(QImage&)> paint);
    // Completes the file and puts it in place.
    bool Finish();
    // Drops the file; the target stays as it was.
    void Abort();
    QString const& GetErrorText() const { return m_error; }

    struct stState;

private:
    bool Fail(QString const& reason);

    QString m_path;
    QByteArray m_format;
    std::unique_ptr<stState> m_state;
    QString m_error;
};
} // namespace Extension
} // namespace Diagram
