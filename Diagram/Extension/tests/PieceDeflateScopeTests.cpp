/*
 * Checks that zlib streams compressed in pieces inside a CPieceDeflateScope inflate to the content
 * that went in, and that streams the scope must not take keep zlib's own bytes. The helpers make
 * page-like data, run deflate as an ordinary zlib caller does, inflate results and cut the streams
 * out of a PDF. The tests compare Qt's PDF output with and without a scope, then feed the scope
 * pieces that CPieceDeflateAhead made during the writing. The rest covers how buffers are read in
 * a scope, which streams are taken, and what happens when a stream or its scope ends early.
 */
#include "Diagram/Extension/PieceDeflateScope.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <zlib.h>

#include "vkCore/vkParalelExecution/threadPool/threadPool.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Diagram::Extension;

namespace PieceDeflateScopeTest
{
using Bytes = std::vector<unsigned char>;

Bytes ScopePageText(size_t count)
{
    // The seed is fixed, so equal counts give equal bytes, and a run in a scope can be compared
    // with one outside it.
    std::mt19937 random(11);
    std::string text;
    while (text.size() < count)
        text += std::to_string(random() % 5000) + " 0 Td <00" + std::to_string(random() % 40) + "> Tj\n";
    // The loop stops up to a line past count; the cut makes the size exact, and the last line may
    // end in the middle.
    text.resize(count);
    return Bytes(text.begin(), text.end());
}

// A zlib user: deflateInit_, parts of part bytes (the first of first bytes), output through a
// buffer of room bytes, Z_FINISH until the end, deflateEnd. Empty when a call fails.
Bytes CompressedAsZlibUser(Bytes const& data, size_t first, size_t part, size_t room)
{
    // Zeroed fields give zlib null allocators, which make it use its own; deflateInit reads them,
    // so they must be set first.
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    Bytes out;
    std::vector<unsigned char> buffer(room);
    size_t at = 0;
    int result = Z_OK;
    for (int flush = Z_NO_FLUSH; result != Z_STREAM_END;)
    {
        // New input is handed over only when the last part is used up. With first 1000, part 300
        // and 1500 bytes of data, the parts are 1000, 300 and 200.
        if (z.avail_in == 0 && at < data.size())
        {
            size_t const n = std::min(at == 0 ? first : part, data.size() - at);
            z.next_in = const_cast<Bytef*>(data.data() + at);
            z.avail_in = static_cast<uInt>(n);
            at += n;
        }
        // The last part still goes in with Z_NO_FLUSH; Z_FINISH starts once it is consumed and
        // then stays set, so the finishing calls carry no input.
        if (z.avail_in == 0 && at == data.size())
            flush = Z_FINISH;
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        result = deflate(&z, flush);
        // Z_BUF_ERROR counts as a failure too: each call has fresh room and either input or
        // Z_FINISH, so it can make progress.
        if (result != Z_OK && result != Z_STREAM_END)
        {
            deflateEnd(&z);
            return {};
        }
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    }
    // A caller may read these fields, so they must hold zlib's values whether or not a scope took
    // the stream: the bytes in, the bytes out and the Adler-32 of the uncompressed data.
    EXPECT_EQ(z.total_in, data.size());
    EXPECT_EQ(z.total_out, out.size());
    EXPECT_EQ(z.adler, adler32(adler32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
    EXPECT_EQ(deflateEnd(&z), Z_OK);
    return out;
}

// Takes one complete zlib stream with nothing after it. On a broken stream the expectations fail
// and the part inflated so far is returned, so a caller's comparison can still run.
Bytes InflatedWhole(Bytes const& stream)
{
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    Bytes out;
    std::vector<unsigned char> buffer(1 << 16);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    // Errors end the loop as well. A truncated stream uses up its input, and the next call returns
    // Z_BUF_ERROR for lack of progress, so the loop can't spin.
    while (result == Z_OK)
    {
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    }
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u);
    inflateEnd(&z);
    return out;
}

// Counts the pieces that have output; an empty out means the piece was not made. The indexes in
// but are piece numbers to leave out of the count.
size_t MadePieces(std::vector<Velkor::CPieceDeflater::stKnownPiece> const& known, std::vector<size_t> const& but = {})
{
    size_t made = 0;
    for (size_t i = 0; i < known.size(); ++i)
        made += !known[i].out.empty() && std::find(but.begin(), but.end(), i) == but.end() ? 1 : 0;
    return made;
}

// The streams of a PDF document, as written between "stream" and "endstream" (on lines of their own).
std::vector<QByteArray> PdfStreams(QByteArray const& pdf)
{
    std::vector<QByteArray> streams;
    for (int at = pdf.indexOf(">>\nstream\n"); at >= 0; at = pdf.indexOf(">>\nstream\n", at))
    {
        // The marker is 10 bytes long: two for the brackets, a newline, six for the word and
        // another newline. The data starts right after it.
        int const start = at + 10;
        int const end = pdf.indexOf("\nendstream", start);
        if (end < 0)
            break;
        streams.push_back(pdf.mid(start, end - start));
        // The search goes on from the end of this stream, so bytes inside its data are not taken
        // for the start of another.
        at = end;
    }
    return streams;
}

// A page of rows of text, as a diagram's tables hold them: some 2 MB of page content; its
// document ended in a scope when pieced is given (the streams it took set there). With made, the
// content's pieces are made ahead while the page is drawn, and the scope is given them (made:
// the pieces made, taken: those the stream took).
QByteArray TextPagePdf(size_t* pieced, size_t* made = nullptr, size_t* taken = nullptr)
{
    QByteArray pdf;
    QBuffer device(&pdf);
    device.open(QIODevice::WriteOnly);
    QPdfWriter writer(&device);
    writer.setResolution(96);
    QPainter painter(&writer);
    // Created before the first drawText, so that it is there while the page's content is written;
    // without made it stays null and nothing is made ahead.
    std::unique_ptr<CPieceDeflateAhead> ahead(made ? new CPieceDeflateAhead() : nullptr);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    painter.setFont(font);
    // No new page is started: the 4000 texts share 90 baselines, from y 10 to 900, and so end up
    // in the content of a single page.
    for (int i = 0; i < 4000; ++i)
        painter.drawText(QPointF(10 + i % 7, 10 + (i % 90) * 10),
                         QStringLiteral("column_%1 : varchar(%2)").arg(i).arg(i % 255));
    if (!pieced)
    {
        painter.end();
        return pdf;
    }
    // Opened after the drawing but before painter.end(), which ends the document; a scope opened
    // later would find the page's content already compressed.
    CPieceDeflateScope scope;
    EXPECT_EQ(CPieceDeflateScope::Current(), &scope);
    if (ahead)
    {
        // The pieces are counted before they are moved into the scope, since known can't be relied
        // on afterwards.
        std::vector<Velkor::CPieceDeflater::stKnownPiece> known = ahead->Take();
        *made = MadePieces(known);
        scope.Know(ahead->Level(), std::move(known));
    }
    // The scope's counters are read only after this call, because the content is compressed during
    // it.
    painter.end();
    *pieced = scope.PiecedStreams();
    if (taken)
        *taken = scope.KnownTaken();
    return pdf;
}
} // namespace PieceDeflateScopeTest

using namespace PieceDeflateScopeTest;

TEST(PieceDeflateScope, QtsPdfPageIsCompressedInPiecesToTheSameContent)
{
    size_t pieced = 0;
    QByteArray const plain = TextPagePdf(nullptr);
    QByteArray const inPieces = TextPagePdf(&pieced);
    EXPECT_EQ(pieced, 1u) << "the page's content and nothing else";
    EXPECT_EQ(CPieceDeflateScope::Current(), nullptr);
    std::vector<QByteArray> const a = PdfStreams(plain);
    std::vector<QByteArray> const b = PdfStreams(inPieces);
    // An assertion that stops the test, because the loop below indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 1u);
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i] == b[i])
            continue;
        ++differing;
        // Both compressed; the same content.
        Bytes const pa(a[i].begin(), a[i].end());
        Bytes const pb(b[i].begin(), b[i].end());
        Bytes const content = InflatedWhole(pa);
        // A stream that differs must be one above the threshold; a smaller one with other bytes
        // would mean the scope took too much.
        EXPECT_GT(content.size(), CPieceDeflateScope::kThreshold);
        EXPECT_EQ(InflatedWhole(pb), content);
    }
    EXPECT_EQ(differing, 1u) << "the fonts and the other objects are compressed as before";
}

TEST(PieceDeflateScope, QtsPdfPageWithPiecesMadeWhileItIsDrawnIsTheSameDocument)
{
    size_t pieced = 0;
    size_t made = 0;
    size_t taken = 0;
    QByteArray const inPieces = TextPagePdf(&pieced);
    // This call overwrites pieced, so the check below is on the run with the pieces made ahead.
    QByteArray const madeAhead = TextPagePdf(&pieced, &made, &taken);
    EXPECT_EQ(pieced, 1u);
    EXPECT_EQ(CPieceDeflateAhead::Current(), nullptr);
    std::vector<QByteArray> const a = PdfStreams(inPieces);
    std::vector<QByteArray> const b = PdfStreams(madeAhead);
    ASSERT_GT(a.size(), 1u);
    EXPECT_TRUE(a == b) << "every stream of the document the same";
    // Holds on one core too, even if no piece was made; only the check on how many were made needs
    // a second core.
    EXPECT_EQ(taken, made);
    if (Velkor::Paralel::AvailableCores() > 1)
    {
        EXPECT_GT(made, 4u) << "the page's content is some 2 MB";
    }
}

// A device written over after its pieces were made, and another device written meanwhile: the
// stream is the same, and the pieces whose window or input changed are compressed again.
TEST(PieceDeflateScope, PiecesMadeAheadOfADeviceWrittenOverAreTakenOnlyWhereItsBytesAreTheSame)
{
    size_t const kPiece = Velkor::CPieceDeflater::kPiece;
    // Five full pieces, 0 to 4, and a sixth of 100 bytes, so a short last piece is covered too.
    Bytes const data = ScopePageText(5 * kPiece + 100);
    QByteArray content;
    QBuffer device(&content);
    ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    QByteArray other;
    QBuffer otherDevice(&other);
    ASSERT_TRUE(otherDevice.open(QIODevice::WriteOnly));
    std::vector<Velkor::CPieceDeflater::stKnownPiece> known;
    {
        CPieceDeflateAhead ahead(Z_DEFAULT_COMPRESSION, 1000);
        for (size_t at = 0; at < data.size(); at += 1000)
        {
            size_t const n = std::min<size_t>(1000, data.size() - at);
            ASSERT_EQ(device.write(reinterpret_cast<char const*>(data.data() + at), static_cast<qint64>(n)),
                      static_cast<qint64>(n));
            // Small writes to a second device alternate with those to the first; its bytes must
            // not get into the first one's pieces.
            ASSERT_EQ(otherDevice.write("x 1 0 Td\n", 9), 9);
        }
        // Into the last bytes of piece 1: piece 2's window.
        ASSERT_TRUE(device.seek(static_cast<qint64>(2 * kPiece - 100)));
        ASSERT_EQ(device.write("ZZZZ", 4), 4);
        known = ahead.Take();
    }
    EXPECT_EQ(CPieceDeflateAhead::Current(), nullptr);
    if (Velkor::Paralel::AvailableCores() > 1)
    {
        // Piece 1 has changed input and piece 2 a changed window, so only pieces 0, 3, 4 and 5 can
        // count as still usable.
        EXPECT_GT(MadePieces(known, {1, 2}), 0u);
    }
    // The content after the overwrite is what gets compressed from here on, not data, which lacks
    // the four new bytes.
    Bytes const written(content.begin(), content.end());
    size_t const first = CPieceDeflateScope::kThreshold;
    Bytes plain;
    {
        // The reference: the same calls in a scope that knows no pieces. The block closes this
        // scope before the one with known pieces opens.
        CPieceDeflateScope scope;
        plain = CompressedAsZlibUser(written, first, 100003, 65536);
        EXPECT_EQ(scope.PiecedStreams(), 1u);
    }
    size_t const kept = MadePieces(known, {1, 2});
    CPieceDeflateScope scope;
    scope.Know(Z_DEFAULT_COMPRESSION, std::move(known));
    Bytes const withKnown = CompressedAsZlibUser(written, first, 100003, 65536);
    EXPECT_EQ(scope.KnownTaken(), kept);
    // Equal bytes show that a piece made ahead and one compressed on the spot can be mixed without
    // a trace in the stream.
    EXPECT_TRUE(withKnown == plain);
    EXPECT_TRUE(InflatedWhole(withKnown) == written);
}

// Qt's PDF writer reads a page's content in parts of 10 MB until the device's end: in a scope a
// buffer device gives parts of the threshold, the whole content still read in order.
TEST(PieceDeflateScope, ABufferReadInAScopeGivesPartsOfTheThreshold)
{
    size_t const threshold = CPieceDeflateScope::kThreshold;
    Bytes const data = ScopePageText(3 * threshold + 5);
    QByteArray content(reinterpret_cast<char const*>(data.data()), static_cast<int>(data.size()));
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write(content), content.size());
    ASSERT_TRUE(file.flush());
    struct stCase
    {
        // One way of reading: asked is the size passed to each read, parts the sizes that must
        // come back, in order.
        char const* name;
        bool inScope;
        bool buffer;
        qint64 asked;
        std::vector<int> parts;
    };
    int const t = static_cast<int>(threshold);
    stCase const cases[] = {
        {"a buffer in a scope", true, true, 10000000, {t, t, t, 5}},
        {"a small read", true, true, 1000, {1000}},
        {"outside a scope", false, true, 10000000, {3 * t + 5}},
        {"a file in a scope", true, false, 10000000, {3 * t + 5}},
    };
    for (stCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        QBuffer buffer(&content);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // Writing left the file at its end, where atEnd() is true and the loop below would read
        // nothing.
        ASSERT_TRUE(file.seek(0));
        QIODevice& device = c.buffer ? static_cast<QIODevice&>(buffer) : file;
        std::unique_ptr<CPieceDeflateScope> scope(c.inScope ? new CPieceDeflateScope() : nullptr);
        std::vector<int> parts;
        QByteArray read;
        // The bound on the number of parts stops the small read after its first 1000 bytes; the
        // other cases run to the device's end.
        while (!device.atEnd() && parts.size() < c.parts.size())
        {
            QByteArray const part = device.read(c.asked);
            parts.push_back(part.size());
            read += part;
        }
        EXPECT_EQ(parts, c.parts);
        // Compared with a prefix, as the small read fetches only the start of the content.
        EXPECT_TRUE(read == content.left(read.size()));
    }
}

TEST(PieceDeflateScope, OnlyALargeFirstPartOfAStreamStartedInTheScopeIsTaken)
{
    Bytes const data = ScopePageText(3 * CPieceDeflateScope::kThreshold + 4321);
    size_t const large = CPieceDeflateScope::kThreshold;
    // zlib's own bytes, from calls outside any scope.
    Bytes const onePass = CompressedAsZlibUser(data, large, large, 1 << 20);
    ASSERT_FALSE(onePass.empty());
    ASSERT_EQ(InflatedWhole(onePass), data);

    struct stCase
    {
        // pieced says whether the scope must take the stream that run produces; run returns the
        // compressed bytes.
        char const* name;
        std::function<Bytes()> run;
        bool pieced;
    };
    stCase const cases[] = {
        {"large first part", [&] { return CompressedAsZlibUser(data, large, large, 1 << 20); }, true},
        {"large parts, little room for the output", [&] { return CompressedAsZlibUser(data, large, 100003, 1000); },
         true},
        {"small first part", [&] { return CompressedAsZlibUser(data, large - 1, large, 1 << 20); }, false},
        {"on another thread",
         [&] {
             Bytes out;
             // Joined before out is returned, so the bytes are complete. The scope was opened on
             // the test's thread and must not reach this one.
             std::thread([&] { out = CompressedAsZlibUser(data, large, large, 1 << 20); }).join();
             return out;
         },
         false},
        {"compress2",
         [&] {
             // size goes in as the room available and comes back as the bytes written, hence the
             // resize after the call.
             uLongf size = compressBound(static_cast<uLong>(data.size()));
             Bytes out(size);
             EXPECT_EQ(
                 compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION),
                 Z_OK);
             out.resize(size);
             return out;
         },
         false},
    };
    for (stCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own scope, so its count of streams starts at zero.
        CPieceDeflateScope scope;
        Bytes const out = c.run();
        EXPECT_EQ(scope.PiecedStreams(), c.pieced ? 1u : 0u);
        if (c.pieced)
        {
            // Pieces give other bytes than one pass, so the inequality shows the stream really was
            // taken, and inflating it shows nothing was lost.
            EXPECT_NE(out, onePass);
            EXPECT_EQ(InflatedWhole(out), data);
        }
        else
            EXPECT_EQ(out, onePass);
    }

    // A stream started before the scope stays zlib's.
    z_stream z{};
    // The order matters: the stream is started first and the scope opened after. The whole input
    // then comes in one part above the threshold, so only the early start keeps the stream out of
    // the scope.
    ASSERT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
    CPieceDeflateScope scope;
    // compressBound leaves room for the whole result, so the single Z_FINISH call can reach the
    // end.
    Bytes out(compressBound(static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    EXPECT_EQ(deflateEnd(&z), Z_OK);
    EXPECT_EQ(scope.PiecedStreams(), 0u);
    EXPECT_EQ(out, onePass);
}

TEST(PieceDeflateScope, AStreamInPiecesEndedUnfinishedIsReportedAsZlibReportsIt)
{
    Bytes const data = ScopePageText(2 * CPieceDeflateScope::kThreshold);
    CPieceDeflateScope scope;
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 6), Z_OK);
    Bytes out(data.size());
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
    EXPECT_EQ(scope.PiecedStreams(), 1u);
    EXPECT_EQ(z.avail_in, 0u);
    // Nothing more to take and no more input: no progress possible.
    z.next_out = out.data() + (out.size() - z.avail_out);
    // Z_BUF_ERROR is not fatal in zlib: the stream could still go on, so it is not counted as
    // failed yet.
    EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_BUF_ERROR);
    EXPECT_EQ(scope.FailedStreams(), 0u);
    // Ending before Z_FINISH has completed drops pending output, which zlib reports as
    // Z_DATA_ERROR; only now does the scope count a failure.
    EXPECT_EQ(deflateEnd(&z), Z_DATA_ERROR);
    EXPECT_EQ(scope.FailedStreams(), 1u) << "the PDF writer asks whether a stream failed";
}

// A stream taken by a scope is finished by that scope from an inner one, and one its scope ends
// before it is ended fails after it as an ended stream fails, instead of writing a broken stream.
TEST(PieceDeflateScope, ATakenStreamIsFinishedThroughAnInnerScopeAndFailsOnceItsScopeEnds)
{
    Bytes const data = ScopePageText(2 * CPieceDeflateScope::kThreshold);
    // Hands over all the input in one call, enough for a scope to take the stream. Afterwards z
    // points into out, so out must not be resized until the stream is done with.
    const auto takeAll = [&](z_stream& z, Bytes& out) {
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = static_cast<uInt>(data.size());
        out.resize(data.size() + 1024);
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        return deflate(&z, Z_NO_FLUSH);
    };
    {
        CPieceDeflateScope outer;
        z_stream z{};
        ASSERT_EQ(deflateInit(&z, 6), Z_OK);
        Bytes out;
        ASSERT_EQ(takeAll(z, out), Z_OK);
        EXPECT_EQ(outer.PiecedStreams(), 1u);
        {
            CPieceDeflateScope inner;
            // The inner scope is the current one here, but the stream belongs to the outer one,
            // which completes it into the same buffer; the inner count stays at zero.
            EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
            EXPECT_EQ(inner.PiecedStreams(), 0u);
            EXPECT_EQ(deflateEnd(&z), Z_OK);
        }
        out.resize(out.size() - z.avail_out);
        EXPECT_EQ(InflatedWhole(out), data);
    }
    // Declared outside the block, so that the stream and its buffer outlive the scope that took
    // it.
    z_stream z{};
    Bytes out;
    {
        CPieceDeflateScope scope;
        ASSERT_EQ(deflateInit(&z, 6), Z_OK);
        ASSERT_EQ(takeAll(z, out), Z_OK);
        EXPECT_EQ(scope.PiecedStreams(), 1u);
    }
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_ERROR);
    EXPECT_EQ(deflateEnd(&z), Z_STREAM_ERROR);
}
