#include "vkLibraries/vkCompression/pieceDeflate.h"
#include "vkCore/vkParalelExecution/threadPool/threadPool.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using Velkor::CPieceDeflater;

namespace PieceDeflateTest
{
using Bytes = std::vector<unsigned char>;
constexpr size_t kPiece = CPieceDeflater::kPiece;

Bytes NoiseBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(random() & 0xff);
    return bytes;
}

// Lines of a drawing's operators: numbers and words that repeat near and far.
Bytes PageText(size_t count)
{
    std::mt19937 random(7);
    std::string text;
    while (text.size() < count)
        text += std::to_string(random() % 5000) + " 0 Td <00" + std::to_string(random() % 40) + "> Tj\n";
    text.resize(count);
    return Bytes(text.begin(), text.end());
}

// The bytes of data given in parts of part bytes (all at once for 0), then finished.
Bytes DeflatedInParts(Bytes const& data, size_t part, Velkor::Paralel::CThreadPool* pool, size_t helpers)
{
    CPieceDeflater deflater(Z_DEFAULT_COMPRESSION, pool, helpers);
    Bytes out;
    auto take = [&] {
        size_t const at = out.size();
        out.resize(at + deflater.Pending());
        out.resize(at + deflater.Take(out.data() + at, out.size() - at));
    };
    size_t const step = part ? part : std::max<size_t>(1, data.size());
    for (size_t at = 0; at < data.size(); at += step)
    {
        EXPECT_TRUE(deflater.Add(data.data() + at, std::min(step, data.size() - at)));
        take();
    }
    EXPECT_TRUE(deflater.Finish());
    take();
    EXPECT_TRUE(deflater.Finished());
    EXPECT_EQ(deflater.Adler(), adler32(adler32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
    return out;
}

// The input of a zlib stream, which must end with its checksum right (whole) or hold no end
// (not whole); ok false otherwise.
Bytes InflatedStream(Bytes const& stream, bool& ok, bool whole = true)
{
    z_stream z{};
    ok = inflateInit(&z) == Z_OK;
    Bytes out(1 << 16);
    size_t done = 0;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    while (ok && result == Z_OK)
    {
        if (done == out.size())
            out.resize(out.size() * 2);
        z.next_out = out.data() + done;
        z.avail_out = static_cast<uInt>(out.size() - done);
        result = inflate(&z, Z_NO_FLUSH);
        done = out.size() - z.avail_out;
    }
    ok = ok && z.avail_in == 0 && result == (whole ? Z_STREAM_END : Z_BUF_ERROR);
    inflateEnd(&z);
    out.resize(done);
    return out;
}

Bytes OnePassOf(Bytes const& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION), Z_OK);
    out.resize(size);
    return out;
}
} // namespace PieceDeflateTest

using namespace PieceDeflateTest;

TEST(PieceDeflate, JoinedPiecesInflateToTheInputInTheSameBytesWhateverTheSplitAndThreads)
{
    struct stCase
    {
        char const* name;
        Bytes data;
    };
    Bytes underAPiece = PageText(100000);
    stCase const cases[] = {
        {"empty", {}},
        {"one byte", {'x'}},
        {"under a piece", underAPiece},
        {"one piece", PageText(kPiece)},
        {"pieces and a rest", PageText(3 * kPiece + 12345)},
        {"incompressible", NoiseBytes(2 * kPiece + 999, 3)},
    };
    Velkor::Paralel::CThreadPool pool(3, 3);
    for (stCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes const reference = DeflatedInParts(c.data, 0, nullptr, 0);
        bool ok = false;
        EXPECT_EQ(InflatedStream(reference, ok), c.data);
        EXPECT_TRUE(ok);
        // Parts across the pieces' edges, one byte at a time for the small ones, and three helpers.
        for (size_t part : {size_t(1), size_t(7), size_t(100003), kPiece - 1, kPiece + 1})
        {
            if (part < 100 && c.data.size() > 200000)
                continue;
            SCOPED_TRACE(part);
            EXPECT_EQ(DeflatedInParts(c.data, part, nullptr, 0), reference);
            EXPECT_EQ(DeflatedInParts(c.data, part, &pool, 3), reference);
        }
    }
}

TEST(PieceDeflate, EachPieceReachesBackIntoTheInputBeforeIt)
{
    // A random block repeated: zlib's one pass stores it once. A piece that started without the
    // window before it would store it again, a block of bytes for every piece.
    Bytes const block = NoiseBytes(16 * 1024, 5);
    Bytes data;
    while (data.size() < 8 * kPiece)
        data.insert(data.end(), block.begin(), block.end());
    Velkor::Paralel::CThreadPool pool(2, 2);
    Bytes const pieced = DeflatedInParts(data, 0, &pool, 2);
    size_t const onePass = OnePassOf(data).size();
    EXPECT_LT(pieced.size(), onePass + 8 * 1024) << "one pass " << onePass;
    bool ok = false;
    EXPECT_EQ(InflatedStream(pieced, ok), data);
    EXPECT_TRUE(ok);
    // Text like a PDF page's content: within a few per mille of one pass.
    Bytes const text = PageText(6 * kPiece);
    EXPECT_LT(static_cast<double>(DeflatedInParts(text, 0, &pool, 2).size()), OnePassOf(text).size() * 1.005);
}

TEST(PieceDeflate, AFlushEndsTheOutputOnAByteAndTheStreamGoesOn)
{
    Bytes const data = PageText(kPiece + 5000);
    size_t const first = kPiece / 2 + 17;
    CPieceDeflater deflater(6, nullptr, 0);
    Bytes out(2 * kPiece);
    ASSERT_TRUE(deflater.Add(data.data(), first));
    ASSERT_TRUE(deflater.Flush());
    size_t done = deflater.Take(out.data(), out.size());
    // What is out so far inflates, without an end, to all the input so far.
    bool ok = false;
    Bytes const partial = InflatedStream(Bytes(out.begin(), out.begin() + static_cast<long>(done)), ok, false);
    EXPECT_TRUE(ok);
    EXPECT_EQ(partial, Bytes(data.begin(), data.begin() + static_cast<long>(first)));
    ASSERT_TRUE(deflater.Add(data.data() + first, data.size() - first));
    ASSERT_TRUE(deflater.Finish());
    EXPECT_FALSE(deflater.Add(data.data(), 1)) << "a finished stream takes no more input";
    done += deflater.Take(out.data() + done, out.size() - done);
    EXPECT_EQ(deflater.Pending(), 0u);
    out.resize(done);
    EXPECT_EQ(InflatedStream(out, ok), data);
    EXPECT_TRUE(ok);
}

TEST(PieceDeflate, PiecesMadeAheadAreTakenOnlyWhereTheirWindowAndInputAreTheSame)
{
    size_t const kWindow = CPieceDeflater::kWindow;
    Bytes const data = PageText(5 * kPiece + 777);
    Bytes const reference = DeflatedInParts(data, 0, nullptr, 0);
    // The pieces as made ahead from other bytes: each case changes one byte of them.
    struct stCase
    {
        char const* name;
        size_t changed; // the byte changed in the bytes the pieces are made of, or none
        size_t known;   // the pieces made ahead
        size_t notMade; // a piece left empty, or none
        size_t part;    // the parts the stream is given in
        size_t taken;
    };
    size_t const none = SIZE_MAX;
    stCase const cases[] = {
        {"the same bytes", none, 5, none, 0, 5},
        {"the same bytes in odd parts", none, 5, none, 100003, 5},
        {"a byte of piece 1's input", kPiece + 10, 5, none, 0, 4},
        {"a byte of piece 2's window", 2 * kPiece - 100, 5, none, kPiece - 1, 3},
        {"piece 3 not made", none, 5, 3, 0, 4},
        {"fewer pieces made", none, 2, none, 0, 2},
    };
    Velkor::Paralel::CThreadPool pool(2, 2);
    for (stCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes source = data;
        if (c.changed != none)
            source[c.changed] ^= 0x20;
        std::vector<CPieceDeflater::stKnownPiece> known(c.known);
        for (size_t i = 0; i < c.known; ++i)
        {
            size_t const window = std::min(kWindow, i * kPiece);
            if (i != c.notMade)
                ASSERT_TRUE(CPieceDeflater::MakePiece(Z_DEFAULT_COMPRESSION, source.data() + i * kPiece - window,
                                                      window, source.data() + i * kPiece, kPiece, known[i]));
        }
        CPieceDeflater deflater(Z_DEFAULT_COMPRESSION, &pool, 2);
        deflater.Know(std::move(known));
        Bytes out;
        size_t const step = c.part ? c.part : data.size();
        for (size_t at = 0; at < data.size(); at += step)
            ASSERT_TRUE(deflater.Add(data.data() + at, std::min(step, data.size() - at)));
        ASSERT_TRUE(deflater.Finish());
        out.resize(deflater.Pending());
        out.resize(deflater.Take(out.data(), out.size()));
        EXPECT_EQ(out, reference);
        EXPECT_EQ(deflater.KnownTaken(), c.taken);
    }
}
