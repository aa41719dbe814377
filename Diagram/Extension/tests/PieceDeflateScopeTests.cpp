#include "Diagram/Extension/PieceDeflateScope.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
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
    std::mt19937 random(11);
    std::string text;
    while (text.size() < count)
        text += std::to_string(random() % 5000) + " 0 Td <00" + std::to_string(random() % 40) + "> Tj\n";
    text.resize(count);
    return Bytes(text.begin(), text.end());
}

// A zlib user: deflateInit_, parts of part bytes (the first of first bytes), output through a
// buffer of room bytes, Z_FINISH until the end, deflateEnd. Empty when a call fails.
Bytes CompressedAsZlibUser(Bytes const& data, size_t first, size_t part, size_t room)
{
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    Bytes out;
    std::vector<unsigned char> buffer(room);
    size_t at = 0;
    int result = Z_OK;
    for (int flush = Z_NO_FLUSH; result != Z_STREAM_END;)
    {
        if (z.avail_in == 0 && at < data.size())
        {
            size_t const n = std::min(at == 0 ? first : part, data.size() - at);
            z.next_in = const_cast<Bytef*>(data.data() + at);
            z.avail_in = static_cast<uInt>(n);
            at += n;
        }
        if (z.avail_in == 0 && at == data.size())
            flush = Z_FINISH;
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        result = deflate(&z, flush);
        if (result != Z_OK && result != Z_STREAM_END)
        {
            deflateEnd(&z);
            return {};
        }
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    }
    EXPECT_EQ(z.total_in, data.size());
    EXPECT_EQ(z.total_out, out.size());
    EXPECT_EQ(z.adler, adler32(adler32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
    EXPECT_EQ(deflateEnd(&z), Z_OK);
    return out;
}

Bytes InflatedWhole(Bytes const& stream)
{
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    Bytes out;
    std::vector<unsigned char> buffer(1 << 16);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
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

// The streams of a PDF document, as written between "stream" and "endstream" (on lines of their own).
std::vector<QByteArray> PdfStreams(QByteArray const& pdf)
{
    std::vector<QByteArray> streams;
    for (int at = pdf.indexOf(">>\nstream\n"); at >= 0; at = pdf.indexOf(">>\nstream\n", at))
    {
        int const start = at + 10;
        int const end = pdf.indexOf("\nendstream", start);
        if (end < 0)
            break;
        streams.push_back(pdf.mid(start, end - start));
        at = end;
    }
    return streams;
}

// A page of rows of text, as a diagram's tables hold them: some 2 MB of page content; its
// document ended in a scope when pieced is given (the streams it took set there).
QByteArray TextPagePdf(size_t* pieced)
{
    QByteArray pdf;
    QBuffer device(&pdf);
    device.open(QIODevice::WriteOnly);
    QPdfWriter writer(&device);
    writer.setResolution(96);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    painter.setFont(font);
    for (int i = 0; i < 4000; ++i)
        painter.drawText(QPointF(10 + i % 7, 10 + (i % 90) * 10),
                         QStringLiteral("column_%1 : varchar(%2)").arg(i).arg(i % 255));
    if (!pieced)
    {
        painter.end();
        return pdf;
    }
    CPieceDeflateScope scope;
    EXPECT_EQ(CPieceDeflateScope::Current(), &scope);
    painter.end();
    *pieced = scope.PiecedStreams();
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
        EXPECT_GT(content.size(), CPieceDeflateScope::kThreshold);
        EXPECT_EQ(InflatedWhole(pb), content);
    }
    EXPECT_EQ(differing, 1u) << "the fonts and the other objects are compressed as before";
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
             std::thread([&] { out = CompressedAsZlibUser(data, large, large, 1 << 20); }).join();
             return out;
         },
         false},
        {"compress2",
         [&] {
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
        CPieceDeflateScope scope;
        Bytes const out = c.run();
        EXPECT_EQ(scope.PiecedStreams(), c.pieced ? 1u : 0u);
        if (c.pieced)
        {
            EXPECT_NE(out, onePass);
            EXPECT_EQ(InflatedWhole(out), data);
        }
        else
            EXPECT_EQ(out, onePass);
    }

    // A stream started before the scope stays zlib's.
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
    CPieceDeflateScope scope;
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
    EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_BUF_ERROR);
    EXPECT_EQ(scope.FailedStreams(), 0u);
    EXPECT_EQ(deflateEnd(&z), Z_DATA_ERROR);
    EXPECT_EQ(scope.FailedStreams(), 1u) << "the PDF writer asks whether a stream failed";
}

// A stream taken by a scope is finished by that scope from an inner one, and one its scope ends
// before it is ended fails after it as an ended stream fails, instead of writing a broken stream.
TEST(PieceDeflateScope, ATakenStreamIsFinishedThroughAnInnerScopeAndFailsOnceItsScopeEnds)
{
    Bytes const data = ScopePageText(2 * CPieceDeflateScope::kThreshold);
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
            EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
            EXPECT_EQ(inner.PiecedStreams(), 0u);
            EXPECT_EQ(deflateEnd(&z), Z_OK);
        }
        out.resize(out.size() - z.avail_out);
        EXPECT_EQ(InflatedWhole(out), data);
    }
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
