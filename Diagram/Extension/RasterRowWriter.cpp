#include "Diagram/Extension/RasterRowWriter.h"

#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "vkCore/vkParalelExecution/threadPool/threadPool.h"
#include "vkCore/vkString/qtText.h"

#include <QImage>
#include <QtGlobal>

#include <boost/filesystem/path.hpp>

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include <zlib.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#include <tmmintrin.h>
#endif
// clang-format off
#include <jpeglib.h>
// clang-format on

// Rows of QImage::Format_RGB32 are B, G, R, X bytes on this platform.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 rows are read as BGRX bytes");

namespace Diagram
{
namespace Extension
{
// Named, not anonymous: the writer's state, which has linkage, holds these bands.
namespace RasterBands
{
// libjpeg refuses larger sides (JPEG_MAX_DIMENSION), a little below the format's 65,535.
constexpr int kJpegMaxSide = static_cast<int>(JPEG_MAX_DIMENSION);
// One row of a band is held whole: wider images are refused.
constexpr int kMaxWidth = 1 << 24;
// Qt's icon writer (ICO and CUR) scales a larger image down to this many pixels a side.
constexpr int kMaxIconSide = 256;
// zlib's fastest level on rows filtered by their difference to the row above: diagrams are
// mostly flat colour, which compresses well at any level.
constexpr int kPngCompressionLevel = 1;
constexpr int kPngFilterUp = 2;
constexpr int kJpegQuality = 75;
constexpr uint32_t kDotsPerMetre = 3780; // 96 dpi
constexpr size_t kOutputBuffer = size_t(1) << 18;
constexpr int kFilterRows = 16;
// Once 64 KiB were read, zlib slides its window and its hash chains every 32 KiB of input, which
// costs more than compressing the mostly blank rows of a diagram: a full flush before that starts
// them afresh instead (the matches do not reach back past it; it adds a few bytes).
constexpr size_t kDeflateStretch = 60000;
// A unit of JPEG blocks with chroma halved both ways: 16 rows, 16 pixels wide.
constexpr int kJpegUnit = 16;
// Workers at most: each holds a band, and a laid-out text cache when it paints.
constexpr size_t kMaxWorkers = 8;
// Restart markers count in eight.
constexpr int kJpegRestartMarkers = 8;

void PutBigEndian(unsigned char* out, uint32_t value)
{
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

// One band: its pixels, and for a PNG the row above it and what its compression gave.
struct stBand
{
    enum TenmStage
    {
        Free,
        Drawing,
        Painting, // drawn by a worker
        Painted,
        Queued,
        Compressed
    };
    QImage image;
    std::function<bool(QImage&)> paint;
    bool paintFailed = false;
    std::vector<unsigned char> above; // the BGRX row above the band; empty above the image
    int rows = 0;
    bool last = false;
    uint64_t sequence = 0;
    TenmStage stage = Free;
    std::vector<unsigned char> compressed;
    uLong adler = 1;
    uLong length = 0;
    bool failed = false;
    std::string error; // why a JPEG band could not be encoded
    // A JPEG band: the rows before it that did not end a row of block units (held as BGRX rows),
    // how many of these and its own rows it encodes, and the unit row it starts at.
    std::vector<unsigned char> head;
    int headRows = 0;
    int encodeRows = 0;
    int firstUnit = 0;
};

// A filtered row's pixels are looked at in blocks of this many: a filter marks each block whose
// bytes may be other than zero (one byte a block), and leaves the others unmarked.
constexpr int kInkPixels = 64;

size_t InkBlocks(int width)
{
    return (static_cast<size_t>(width) + kInkPixels - 1) / kInkPixels;
}

// The Up filter of a row's pixels from x on, one at a time, marking the blocks it finds ink in.
void FilterUpFrom(int x, unsigned char const* row, unsigned char const* above, int width, unsigned char* out,
                  unsigned char* ink)
{
    for (; x < width; ++x, row += 4, above += 4, out += 3)
    {
        out[0] = static_cast<unsigned char>(row[2] - above[2]);
        out[1] = static_cast<unsigned char>(row[1] - above[1]);
        out[2] = static_cast<unsigned char>(row[0] - above[0]);
        if (out[0] | out[1] | out[2])
            ink[x / kInkPixels] = 1;
    }
}

// A row as the PNG filter "Up" writes it: its type byte, then R, G and B less the row above's.
// Runs of pixels equal to those above (most of a diagram) give zeros without a look at each.
void FilterUpPlain(unsigned char const* row, unsigned char const* above, int width, unsigned char* out,
                   unsigned char* ink)
{
    *out++ = kPngFilterUp;
    std::memset(ink, above ? 0 : 1, InkBlocks(width));
    if (!above)
    {
        for (int x = 0; x < width; ++x, row += 4, out += 3)
        {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
        }
        return;
    }
    constexpr int kRun = 8;
    int x = 0;
    for (; x + kRun <= width; x += kRun, row += 4 * kRun, above += 4 * kRun, out += 3 * kRun)
    {
        if (std::memcmp(row, above, 4 * kRun) == 0)
        {
            std::memset(out, 0, 3 * kRun);
            continue;
        }
        ink[x / kInkPixels] = 1;
        for (int i = 0; i < kRun; ++i)
        {
            out[3 * i] = static_cast<unsigned char>(row[4 * i + 2] - above[4 * i + 2]);
            out[3 * i + 1] = static_cast<unsigned char>(row[4 * i + 1] - above[4 * i + 1]);
            out[3 * i + 2] = static_cast<unsigned char>(row[4 * i] - above[4 * i]);
        }
    }
    FilterUpFrom(x, row, above, width, out, ink);
}

#if defined(__x86_64__) || defined(__i386__)
// The same row four pixels at a time: the bytes less those above, then each pixel's B, G, R
// turned into R, G, B and its X dropped by one shuffle. A store writes 16 bytes, the four pixels'
// 12 and 4 that the next store writes over: it stays within the row while 6 pixels are left.
__attribute__((target("ssse3"))) void FilterUpShuffled(unsigned char const* row, unsigned char const* above, int width,
                                                       unsigned char* out, unsigned char* ink)
{
    if (!above)
        return FilterUpPlain(row, above, width, out, ink);
    *out++ = kPngFilterUp;
    std::memset(ink, 0, InkBlocks(width));
    __m128i const order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    __m128i const zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 6 <= width; x += 4, row += 16, out += 12)
    {
        __m128i const pixels = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(row)),
                                            _mm_loadu_si128(reinterpret_cast<__m128i const*>(above)));
        above += 16;
        __m128i const filtered = _mm_shuffle_epi8(pixels, order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), filtered);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(filtered, zero)) != 0xFFFF)
            ink[x / kInkPixels] = 1;
    }
    FilterUpFrom(x, row, above, width, out, ink);
}

// The same eight pixels at a time: each half of the register is shuffled as above, and its 12
// bytes stored apart, the second store writing over the first's 4 bytes past them.
__attribute__((target("avx2"))) void FilterUpWide(unsigned char const* row, unsigned char const* above, int width,
                                                  unsigned char* out, unsigned char* ink)
{
    if (!above)
        return FilterUpPlain(row, above, width, out, ink);
    *out++ = kPngFilterUp;
    std::memset(ink, 0, InkBlocks(width));
    __m256i const order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10,
                                           9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 10 <= width; x += 8, row += 32, above += 32, out += 24)
    {
        __m256i const pixels = _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(row)),
                                               _mm256_loadu_si256(reinterpret_cast<__m256i const*>(above)));
        __m256i const filtered = _mm256_shuffle_epi8(pixels, order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(filtered));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(filtered, 1));
        if (!_mm256_testz_si256(filtered, filtered))
            ink[x / kInkPixels] = 1;
    }
    FilterUpFrom(x, row, above, width, out, ink);
}

bool HasShuffles()
{
    static bool const has = __builtin_cpu_supports("ssse3");
    return has;
}

bool HasWideShuffles()
{
    static bool const has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void FilterUp(unsigned char const* row, unsigned char const* above, int width, unsigned char* out, unsigned char* ink)
{
#if defined(__x86_64__) || defined(__i386__)
    if (HasWideShuffles())
        return FilterUpWide(row, above, width, out, ink);
    if (HasShuffles())
        return FilterUpShuffled(row, above, width, out, ink);
#endif
    FilterUpPlain(row, above, width, out, ink);
}

bool IsZero(unsigned char const* data, size_t length)
{
    uint64_t any = 0;
    for (size_t i = 0; i + 8 <= length; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        any |= word;
    }
    for (size_t i = length & ~size_t(7); i < length; ++i)
        any |= data[i];
    return any == 0;
}

// Blank stretches of filtered rows (zeros, and each row's filter type) are written as deflate
// blocks of their own instead of being compressed: a literal zero, then copies of up to 258 bytes
// at distance one, under codes made for them (a copy of 258 in one bit, its distance in one).
// Before such a block zlib makes a full flush, so that nothing it writes after refers back past it.
// The shortest blank stretch worth a block of its own: a shorter one costs more in the flushes
// around it than zlib takes to compress it.
constexpr size_t kBlankStretch = 16384;
constexpr int kLiteralCodes = 286;
constexpr int kEndOfBlock = 256;
constexpr int kLongestCopy = 258;

// Bits of a deflate stream, the first in the lowest bit of each byte, appended to a buffer.
class CBitSink
{
public:
    explicit CBitSink(std::vector<unsigned char>& out) : m_out(out) {}
    void Put(uint32_t value, int count)
    {
        m_bits |= uint64_t(value) << m_count;
        m_count += count;
        if (m_count >= 32)
        {
            unsigned char const bytes[4] = {static_cast<unsigned char>(m_bits), static_cast<unsigned char>(m_bits >> 8),
                                            static_cast<unsigned char>(m_bits >> 16),
                                            static_cast<unsigned char>(m_bits >> 24)};
            m_out.insert(m_out.end(), bytes, bytes + 4);
            m_bits >>= 32;
            m_count -= 32;
        }
    }
    // Pads the last byte with zero bits.
    void Align()
    {
        for (; m_count > 0; m_count -= 8, m_bits >>= 8)
            m_out.push_back(static_cast<unsigned char>(m_bits));
        m_count = 0;
        m_bits = 0;
    }

private:
    std::vector<unsigned char>& m_out;
    uint64_t m_bits = 0;
    int m_count = 0;
};

// The codes of a blank block's literals and lengths (the distance one is the code 0 of one bit),
// and its header after the first three bits, as (value, bits) pairs.
struct stBlankCode
{
    uint16_t code[kLiteralCodes] = {};
    uint8_t length[kLiteralCodes] = {};
    std::vector<std::pair<uint32_t, int>> header;
};

// Canonical Huffman codes of the lengths given, each reversed as deflate writes them.
void CanonicalCodes(uint8_t const* lengths, int count, uint16_t* codes)
{
    int perLength[16] = {};
    for (int i = 0; i < count; ++i)
        ++perLength[lengths[i]];
    perLength[0] = 0;
    int next[16] = {};
    for (int bits = 1, code = 0; bits < 16; ++bits)
        next[bits] = code = (code + perLength[bits - 1]) << 1;
    for (int i = 0; i < count; ++i)
    {
        if (!lengths[i])
            continue;
        int const code = next[lengths[i]]++;
        int reversed = 0;
        for (int bit = 0; bit < lengths[i]; ++bit)
            reversed |= (code >> bit & 1) << (lengths[i] - 1 - bit);
        codes[i] = static_cast<uint16_t>(reversed);
    }
}

// The code lengths, each a complete code: the copy of 258 one bit, the zero literal two, the
// filter type and the block's end six, the other lengths seven; two distances (one and two) of
// one bit each.
stBlankCode MakeBlankCode()
{
    constexpr int kDistanceCodes = 2;
    uint8_t lengths[kLiteralCodes + kDistanceCodes] = {};
    lengths[0] = 2;
    lengths[kPngFilterUp] = 6;
    lengths[kEndOfBlock] = 6;
    for (int symbol = kEndOfBlock + 1; symbol < kLiteralCodes - 1; ++symbol)
        lengths[symbol] = 7;
    lengths[kLiteralCodes - 1] = 1;
    lengths[kLiteralCodes] = lengths[kLiteralCodes + 1] = 1;
    stBlankCode blank;
    std::copy(lengths, lengths + kLiteralCodes, blank.length);
    CanonicalCodes(lengths, kLiteralCodes, blank.code);
    // The lengths run-length coded (symbol, extra bits' value, their count), the literals' and the
    // distances' apart.
    struct stRun
    {
        int symbol;
        uint32_t extra;
        int bits;
    };
    std::vector<stRun> runs;
    for (auto const& part : {std::make_pair(0, kLiteralCodes), std::make_pair(kLiteralCodes, kDistanceCodes)})
        for (int i = part.first; i < part.first + part.second;)
        {
            int n = 1;
            while (i + n < part.first + part.second && lengths[i + n] == lengths[i])
                ++n;
            int const value = lengths[i];
            i += n;
            if (value == 0)
            {
                for (; n >= 11; n -= std::min(n, 138))
                    runs.push_back({18, static_cast<uint32_t>(std::min(n, 138) - 11), 7});
                if (n >= 3)
                {
                    runs.push_back({17, static_cast<uint32_t>(n - 3), 3});
                    n = 0;
                }
            }
            else
            {
                runs.push_back({value, 0, 0});
                for (--n; n >= 3; n -= std::min(n, 6))
                    runs.push_back({16, static_cast<uint32_t>(std::min(n, 6) - 3), 2});
            }
            for (; n > 0; --n)
                runs.push_back({value, 0, 0});
        }
    // The code of those symbols: k used ones take a complete code of lengths m - 1 and m.
    constexpr int kLengthSymbols = 19;
    bool used[kLengthSymbols] = {};
    for (stRun const& run : runs)
        used[run.symbol] = true;
    int const usedCount = static_cast<int>(std::count(used, used + kLengthSymbols, true));
    int longest = 1;
    while ((1 << longest) < usedCount)
        ++longest;
    uint8_t runLengths[kLengthSymbols] = {};
    for (int symbol = 0, shorter = (1 << longest) - usedCount; symbol < kLengthSymbols; ++symbol)
        if (used[symbol])
            runLengths[symbol] = static_cast<uint8_t>(shorter-- > 0 ? longest - 1 : longest);
    uint16_t runCodes[kLengthSymbols] = {};
    CanonicalCodes(runLengths, kLengthSymbols, runCodes);
    static int const order[kLengthSymbols] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int sent = kLengthSymbols;
    while (sent > 4 && runLengths[order[sent - 1]] == 0)
        --sent;
    blank.header = {{kLiteralCodes - 257, 5}, {kDistanceCodes - 1, 5}, {static_cast<uint32_t>(sent - 4), 4}};
    for (int i = 0; i < sent; ++i)
        blank.header.emplace_back(runLengths[order[i]], 3);
    for (stRun const& run : runs)
    {
        blank.header.emplace_back(runCodes[run.symbol], runLengths[run.symbol]);
        if (run.bits)
            blank.header.emplace_back(run.extra, run.bits);
    }
    return blank;
}

stBlankCode const& BlankCode()
{
    static stBlankCode const code = MakeBlankCode();
    return code;
}

void StartBlankBlock(CBitSink& sink)
{
    sink.Put(2 << 1, 3); // not the last block, Huffman codes of its own
    for (auto const& bits : BlankCode().header)
        sink.Put(bits.first, bits.second);
}

// The block's end, then an empty stored block to end on a byte.
void EndBlankBlock(CBitSink& sink)
{
    stBlankCode const& code = BlankCode();
    sink.Put(code.code[kEndOfBlock], code.length[kEndOfBlock]);
    sink.Put(0, 3);
    sink.Align();
    sink.Put(0xFFFF0000u, 32);
}

// A copy of length bytes (3 to 258) at distance one.
void PutCopy(CBitSink& sink, stBlankCode const& code, int length)
{
    static int const base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 13,  15,  17,  19,  23,
                               27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227};
    if (length == kLongestCopy)
        sink.Put(code.code[kLiteralCodes - 1], code.length[kLiteralCodes - 1]);
    else
    {
        int const index = static_cast<int>(std::upper_bound(std::begin(base), std::end(base), length) - base) - 1;
        int const symbol = kEndOfBlock + 1 + index;
        int const extra = index < 8 ? 0 : (index - 4) / 4;
        sink.Put(code.code[symbol], code.length[symbol]);
        if (extra)
            sink.Put(static_cast<uint32_t>(length - base[index]), extra);
    }
    sink.Put(0, 1);
}

// The filtered bytes [from, to) of rows rowBytes long, zeros but for each row's filter type at
// its start, in the blank block begun.
void PutBlankRows(CBitSink& sink, size_t from, size_t to, size_t rowBytes)
{
    stBlankCode const& code = BlankCode();
    while (from < to)
    {
        size_t const end = std::min(to, (from / rowBytes + 1) * rowBytes);
        if (from % rowBytes == 0)
        {
            sink.Put(code.code[kPngFilterUp], code.length[kPngFilterUp]);
            ++from;
        }
        if (from == end)
            continue;
        sink.Put(code.code[0], code.length[0]);
        // Copies of 258 while more than 260 are left, then at most two that leave none.
        size_t left = end - from - 1;
        while (left >= 3)
        {
            size_t const take = left >= kLongestCopy + 3 || left == kLongestCopy
                                    ? kLongestCopy
                                    : (left > kLongestCopy ? left - 3 : left);
            PutCopy(sink, code, static_cast<int>(take));
            left -= take;
        }
        for (; left > 0; --left)
            sink.Put(code.code[0], code.length[0]);
        from = end;
    }
}
} // namespace RasterBands
using namespace RasterBands;

namespace
{
// A run of n zeros leaves the sum of the bytes as it is and adds n times it to the sum of sums.
uint32_t AdlerOfZeros(uint32_t adler, uint64_t count)
{
    constexpr uint64_t kBase = 65521;
    uint64_t const a = adler & 0xFFFF;
    uint64_t const b = (adler >> 16) & 0xFFFF;
    return static_cast<uint32_t>(((b + a * (count % kBase)) % kBase) << 16 | a);
}
} // namespace

bool FilterUpByForm(int form, unsigned char const* row, unsigned char const* above, int width, unsigned char* out,
                    unsigned char* ink)
{
#if defined(__x86_64__) || defined(__i386__)
    if (form == 1 && HasShuffles())
        return FilterUpShuffled(row, above, width, out, ink), true;
    if (form == 2 && HasWideShuffles())
        return FilterUpWide(row, above, width, out, ink), true;
#endif
    if (form != 0)
        return false;
    FilterUpPlain(row, above, width, out, ink);
    return true;
}

// The Adler-32 checksum of data that is mostly zero bytes: zero blocks are not summed byte by byte.
uint32_t AdlerOfSparse(uint32_t adler, unsigned char const* data, size_t length)
{
    constexpr size_t kBlock = 64;
    uint64_t zeros = 0;
    size_t stretch = 0; // the start of the bytes not yet summed, none of them in zeros
    auto addZeros = [&adler, &zeros] {
        adler = AdlerOfZeros(adler, zeros);
        zeros = 0;
    };
    for (size_t at = 0; at < length; at += kBlock)
    {
        size_t const n = std::min(kBlock, length - at);
        if (IsZero(data + at, n))
        {
            if (stretch < at)
                adler = static_cast<uint32_t>(adler32(adler, data + stretch, static_cast<uInt>(at - stretch)));
            zeros += n;
            stretch = at + n;
        }
        else if (zeros)
            addZeros();
    }
    if (zeros)
        addZeros();
    else if (stretch < length)
        adler = static_cast<uint32_t>(adler32(adler, data + stretch, static_cast<uInt>(length - stretch)));
    return adler;
}

std::vector<unsigned char> BlankDeflateBlock(size_t rowBytes, size_t from, size_t to)
{
    std::vector<unsigned char> block;
    CBitSink sink(block);
    StartBlankBlock(sink);
    PutBlankRows(sink, from, to, rowBytes);
    EndBlankBlock(sink);
    return block;
}

namespace
{
// Filters and compresses the band as one piece of the image's raw deflate stream: ended on a
// byte boundary (a sync flush), the last one with the stream's final block. Blank stretches of
// the rows filtered are written as blocks of their own, the rest through zlib. A row is made white
// once the row below it was filtered, while it is still in the cache: done, the band is white.
bool CompressBand(stBand& band, int width)
{
    z_stream stream{};
    if (deflateInit2(&stream, kPngCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    size_t const rowBytes = 1 + 3 * static_cast<size_t>(width);
    std::vector<unsigned char> filtered(rowBytes * kFilterRows);
    size_t const blocks = InkBlocks(width);
    std::vector<unsigned char> ink(blocks * kFilterRows);
    std::vector<unsigned char> out(kOutputBuffer);
    band.compressed.clear();
    band.adler = adler32(0, nullptr, 0);
    band.length = 0;
    bool ok = true;
    unsigned char* const pixels = band.image.bits();
    size_t const lineBytes = static_cast<size_t>(band.image.bytesPerLine());
    auto line = [pixels, lineBytes](int row) { return pixels + lineBytes * static_cast<size_t>(row); };
    CBitSink sink(band.compressed);
    // What the stream was given last: zlib's bytes, or a blank block not yet ended.
    enum
    {
        Nothing,
        Deflated,
        Blank
    } last = Nothing;
    bool pending = false;  // zlib was given bytes since its last flush
    size_t sinceFlush = 0; // and this many since its last full flush
    auto deflateWith = [&](unsigned char* in, size_t length, int flush) {
        stream.next_in = in;
        stream.avail_in = static_cast<uInt>(length);
        do
        {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            if (deflate(&stream, flush) == Z_STREAM_ERROR)
                return false;
            band.compressed.insert(band.compressed.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
        pending = flush == Z_NO_FLUSH;
        return true;
    };
    auto compress = [&](unsigned char* in, size_t length) {
        if (length == 0)
            return true;
        if (last == Blank)
            EndBlankBlock(sink);
        last = Deflated;
        while (length > 0)
        {
            size_t const take = std::min(length, kDeflateStretch - sinceFlush);
            sinceFlush += take;
            int flush = Z_NO_FLUSH;
            if (sinceFlush == kDeflateStretch)
            {
                flush = Z_FULL_FLUSH;
                sinceFlush = 0;
            }
            if (!deflateWith(in, take, flush))
                return false;
            in += take;
            length -= take;
        }
        return true;
    };
    auto blank = [&](size_t from, size_t to) {
        if (last != Blank)
        {
            if (pending && !deflateWith(nullptr, 0, Z_FULL_FLUSH))
                return false;
            sinceFlush = 0;
            StartBlankBlock(sink);
            last = Blank;
        }
        PutBlankRows(sink, from, to, rowBytes);
        return true;
    };
    for (int first = 0; first < band.rows && ok; first += kFilterRows)
    {
        int const count = std::min(kFilterRows, band.rows - first);
        for (int i = 0; i < count; ++i)
        {
            int const row = first + i;
            unsigned char const* above = row > 0 ? line(row - 1) : (band.above.empty() ? nullptr : band.above.data());
            FilterUp(line(row), above, width, filtered.data() + i * rowBytes, ink.data() + i * blocks);
            if (row > 0)
                std::memset(line(row - 1), 0xFF, lineBytes);
        }
        size_t const bytes = count * rowBytes;
        // The checksum sums the marked blocks only: the others are zeros.
        constexpr size_t kBlockBytes = 3 * kInkPixels;
        auto adler = static_cast<uint32_t>(band.adler);
        for (int i = 0; i < count; ++i)
        {
            unsigned char const* row = filtered.data() + i * rowBytes;
            unsigned char const* marks = ink.data() + i * blocks;
            adler = static_cast<uint32_t>(adler32(adler, row, 1));
            for (size_t block = 0; block < blocks;)
            {
                size_t end = block + 1;
                while (end < blocks && marks[end] == marks[block])
                    ++end;
                size_t const from = 1 + block * kBlockBytes;
                size_t const to = std::min(rowBytes, 1 + end * kBlockBytes);
                adler = marks[block] ? AdlerOfSparse(adler, row + from, to - from) : AdlerOfZeros(adler, to - from);
                block = end;
            }
        }
        band.adler = adler;
        band.length += bytes;
        // The blank stretches (unmarked blocks, and the rows' types between them) long enough, or
        // going on with the blank block that ended the rows before, are blank blocks.
        unsigned char* const in = filtered.data();
        size_t handed = 0; // the bytes before are written
        size_t constexpr kNone = ~size_t(0);
        size_t stretch = kNone; // the start of the blank stretch under way
        auto endStretch = [&](size_t to) {
            size_t const from = stretch;
            stretch = kNone;
            if (to - from < kBlankStretch && !(from == 0 && last == Blank))
                return true;
            if (!compress(in + handed, from - handed) || !blank(from, to))
                return false;
            handed = to;
            return true;
        };
        for (int i = 0; i < count && ok; ++i)
        {
            size_t const start = i * rowBytes;
            if (stretch == kNone)
                stretch = start;
            unsigned char const* marks = ink.data() + i * blocks;
            for (size_t block = 0; block < blocks && ok; ++block)
                if (marks[block])
                {
                    if (stretch != kNone)
                        ok = endStretch(start + 1 + block * kBlockBytes);
                }
                else if (stretch == kNone)
                    stretch = start + 1 + block * kBlockBytes;
        }
        if (ok && stretch != kNone)
            ok = endStretch(bytes);
        ok = ok && compress(in + handed, bytes - handed);
    }
    if (ok)
    {
        if (last == Blank)
            EndBlankBlock(sink);
        if (band.last)
            ok = deflateWith(nullptr, 0, Z_FINISH);
        else if (pending)
            ok = deflateWith(nullptr, 0, Z_SYNC_FLUSH);
    }
    deflateEnd(&stream);
    if (ok)
        for (int row = std::max(0, band.rows - 1); row < band.image.height(); ++row)
            std::memset(line(row), 0xFF, lineBytes);
    return ok;
}
} // namespace

namespace
{
bool CompressJpegBand(stBand& band, int width, int height);
} // namespace

struct CRasterRowWriter::stState
{
    explicit stState(QString const& path) : file(boost::filesystem::path(String::QtToBytes(path))) {}

    Velkor::FileDetail::CReplacingFileWriter file;
    bool jpeg = false;
    int bandRows = 0;
    int width = 0;
    int height = 0;
    int submitted = 0;
    char message[JMSG_LENGTH_MAX + 64] = {};

    // The bands, the framework's pool whose workers encode them, and a PNG stream's running
    // checksum. A worker gives a band back white.
    std::vector<std::unique_ptr<stBand>> bands;
    stBand* current = nullptr;
    // The bands given to workers to paint, in the image's order, not yet handed on to be encoded.
    std::deque<stBand*> painting;
    std::mutex mutex;
    std::condition_variable compressed;
    uint64_t nextSequence = 0;
    uint64_t nextToWrite = 0;
    std::vector<unsigned char> lastRow;
    uLong adler = 1;
    // A JPEG's rows after the last whole row of block units, and the unit row the next band
    // starts at.
    std::vector<unsigned char> carry;
    int carryRows = 0;
    int nextUnit = 0;

    // The reason of a failure: the file's own when a write failed, else the encoder's.
    QString Reason() const
    {
        if (!file.Error().empty())
            return QString::fromStdString(file.Error());
        return QString::fromLatin1(message[0] ? message : "the image could not be encoded");
    }

    bool WriteChunk(char const* type, unsigned char const* data, size_t length)
    {
        unsigned char head[8];
        PutBigEndian(head, static_cast<uint32_t>(length));
        std::memcpy(head + 4, type, 4);
        uLong crc = crc32(0, head + 4, 4);
        if (length > 0) // a null buffer would reset the checksum
            crc = crc32(crc, data, static_cast<uInt>(length));
        unsigned char tail[4];
        PutBigEndian(tail, static_cast<uint32_t>(crc));
        return file.Write(reinterpret_cast<char const*>(head), 8) &&
               (length == 0 || file.Write(reinterpret_cast<char const*>(data), length)) &&
               file.Write(reinterpret_cast<char const*>(tail), 4);
    }

    // A worker's task: the band encoded, then made white for its next drawing (a PNG band that
    // was compressed is white already).
    void Encode(stBand* band)
    {
        bool ok = false;
        try
        {
            ok = jpeg ? CompressJpegBand(*band, width, height) : CompressBand(*band, width);
            if (jpeg || !ok)
                band->image.fill(Qt::white);
        }
        catch (...)
        {
            ok = false;
        }
        std::lock_guard<std::mutex> lock(mutex);
        band->failed = !ok;
        band->stage = stBand::Compressed;
        compressed.notify_all();
    }

    void Queue(stBand* band)
    {
        pool->AddTask([this, band] { Encode(band); });
    }

    // A worker's task: the band painted, then waiting for its turn to be encoded.
    void Paint(stBand* band)
    {
        bool ok = false;
        try
        {
            ok = band->paint(band->image);
        }
        catch (...)
        {
            ok = false;
        }
        std::lock_guard<std::mutex> lock(mutex);
        band->paint = nullptr;
        band->paintFailed = !ok;
        band->stage = stBand::Painted;
        compressed.notify_all();
    }

    enum TenmWait
    {
        WaitForNone,
        WaitForOne,
        WaitForAll
    };

    // Writes the compressed bands that are next in the file, in their order; waits until one
    // was written, or all, as asked.
    bool WriteCompressed(TenmWait wait)
    {
        for (bool wroteOne = false;; wroteOne = true)
        {
            stBand* next = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex);
                auto ready = [this, &next] {
                    for (auto& band : bands)
                        if (band->stage == stBand::Compressed && band->sequence == nextToWrite)
                            next = band.get();
                    return next != nullptr || nextToWrite == nextSequence;
                };
                if (wait == WaitForAll || (wait == WaitForOne && !wroteOne))
                    compressed.wait(lock, ready);
                else
                    ready();
                if (!next)
                    return true;
            }
            if (next->failed)
            {
                if (jpeg)
                    std::snprintf(message, sizeof(message), "JPEG: %s", next->error.c_str());
                else
                    std::snprintf(message, sizeof(message), "PNG: a band could not be compressed");
                return false;
            }
            if (jpeg)
            {
                if (!file.Write(reinterpret_cast<char const*>(next->compressed.data()), next->compressed.size()))
                    return false;
            }
            else if (!WriteChunk("IDAT", next->compressed.data(), next->compressed.size()))
                return false;
            else
                adler = adler32_combine(adler, next->adler, static_cast<z_off_t>(next->length));
            next->compressed.clear();
            std::lock_guard<std::mutex> lock(mutex);
            next->stage = stBand::Free;
            ++nextToWrite;
        }
    }

    // Waits until the band next in the file is encoded or the first band being painted is
    // painted: a painted band is handed on to be encoded while an earlier one still is.
    void WaitForTurn()
    {
        std::unique_lock<std::mutex> lock(mutex);
        compressed.wait(lock, [this] {
            for (auto& band : bands)
                if (band->stage == stBand::Compressed && band->sequence == nextToWrite)
                    return true;
            return !painting.empty() && painting.front()->stage == stBand::Painted;
        });
    }

    // Queued bands are dropped; those being encoded are finished.
    void StopWorkers()
    {
        if (!pool)
            return;
        pool->ClearTasks();
        pool->StopThreads(true);
        pool.reset();
    }

    void StartWorkers(unsigned long count) { pool = std::make_unique<Velkor::Paralel::CThreadPool>(count, count); }

    // Last, so that it is gone before the bands its tasks encode.
    std::unique_ptr<Velkor::Paralel::CThreadPool> pool;
};

namespace
{
using stState = CRasterRowWriter::stState;

// The band buffers the drawing and the workers pass round.
bool MakeBands(stState& s, int bandRows, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        auto band = std::make_unique<stBand>();
        band->image = QImage(s.width, bandRows, QImage::Format_RGB32);
        if (band->image.isNull())
        {
            std::snprintf(s.message, sizeof(s.message), "no memory for a band of %d x %d pixels", s.width, bandRows);
            return false;
        }
        band->image.fill(Qt::white);
        s.bands.push_back(std::move(band));
    }
    return true;
}

// A worker for each core the process may use, up to eight (the drawing thread waits while they
// paint and encode); a band for each of them, one drawn or waiting for its turn to be encoded,
// one written meanwhile and one to spare.
bool StartBandWorkers(stState& s, int bandRows)
{
    size_t const workers = std::min<size_t>(kMaxWorkers, Velkor::Paralel::AvailableCores());
    if (!MakeBands(s, bandRows, workers + 3))
        return false;
    s.StartWorkers(static_cast<unsigned long>(workers));
    return true;
}

bool PngBegin(stState& s, int bandRows)
{
    static unsigned char const signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13] = {};
    PutBigEndian(header, static_cast<uint32_t>(s.width));
    PutBigEndian(header + 4, static_cast<uint32_t>(s.height));
    header[8] = 8; // bits a sample
    header[9] = 2; // RGB
    unsigned char density[9] = {};
    PutBigEndian(density, kDotsPerMetre);
    PutBigEndian(density + 4, kDotsPerMetre);
    density[8] = 1; // per metre
    // The zlib header of the stream that the bands' pieces continue: deflate, 32K window, fastest.
    static unsigned char const zlibHeader[2] = {0x78, 0x01};
    if (!s.file.Write(reinterpret_cast<char const*>(signature), sizeof(signature)) ||
        !s.WriteChunk("IHDR", header, sizeof(header)) || !s.WriteChunk("pHYs", density, sizeof(density)) ||
        !s.WriteChunk("IDAT", zlibHeader, sizeof(zlibHeader)))
        return false;

    s.adler = adler32(0, nullptr, 0);
    return StartBandWorkers(s, bandRows);
}

// The JPEG band takes the rows carried over before it and encodes as many of its own as end a
// row of block units (all at the image's end); the rows after those are carried over to the next.
void CarryJpegRows(stState& s, stBand& band)
{
    size_t const rowBytes = 4 * static_cast<size_t>(s.width);
    int const total = s.carryRows + band.rows;
    int const encode = band.last ? total : total / kJpegUnit * kJpegUnit;
    int const tail = total - encode;
    band.firstUnit = s.nextUnit;
    band.encodeRows = encode;
    s.nextUnit += (encode + kJpegUnit - 1) / kJpegUnit;
    if (encode == 0)
    {
        // Too few rows for a unit: they all wait for the next band.
        band.head.clear();
        band.headRows = 0;
        s.carry.resize(rowBytes * static_cast<size_t>(total));
        for (int i = 0; i < band.rows; ++i)
            std::memcpy(s.carry.data() + rowBytes * static_cast<size_t>(s.carryRows + i), band.image.constScanLine(i),
                        rowBytes);
        s.carryRows = total;
        return;
    }
    band.head.swap(s.carry);
    band.headRows = s.carryRows;
    s.carry.resize(rowBytes * static_cast<size_t>(tail));
    for (int i = 0; i < tail; ++i)
        std::memcpy(s.carry.data() + rowBytes * static_cast<size_t>(i), band.image.constScanLine(band.rows - tail + i),
                    rowBytes);
    s.carryRows = tail;
}

// Queues the band drawn (its rows and place set) for a worker to encode.
void HandOver(stState& s, stBand* band)
{
    if (!s.jpeg)
    {
        band->above.swap(s.lastRow);
        s.lastRow.assign(band->image.constScanLine(band->rows - 1),
                         band->image.constScanLine(band->rows - 1) + 4 * s.width);
    }
    else
        CarryJpegRows(s, *band);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        band->sequence = s.nextSequence++;
        band->stage = stBand::Queued;
    }
    s.Queue(band);
}

// Hands the bands that workers painted on to be encoded, in the image's order, as far as they are
// painted; waits until one was handed on, or all, as asked.
bool TakePainted(stState& s, stState::TenmWait wait)
{
    for (bool tookOne = false; !s.painting.empty(); tookOne = true)
    {
        stBand* band = s.painting.front();
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            auto painted = [band] { return band->stage == stBand::Painted; };
            if (wait == stState::WaitForAll || (wait == stState::WaitForOne && !tookOne))
                s.compressed.wait(lock, painted);
            else if (!painted())
                return true;
        }
        s.painting.pop_front();
        if (band->paintFailed)
        {
            std::snprintf(s.message, sizeof(s.message), "%s: a band could not be drawn", s.jpeg ? "JPEG" : "PNG");
            return false;
        }
        HandOver(s, band);
    }
    return true;
}

// A free band, once the bands next in the image were painted, encoded and written if none was.
QImage* TakeBand(stState& s)
{
    for (;;)
    {
        if (!TakePainted(s, stState::WaitForNone) || !s.WriteCompressed(stState::WaitForNone))
            return nullptr;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            for (auto& band : s.bands)
                if (band->stage == stBand::Free)
                {
                    band->stage = stBand::Drawing;
                    s.current = band.get();
                    return &band->image;
                }
        }
        if (s.nextToWrite == s.nextSequence && s.painting.empty())
        {
            std::snprintf(s.message, sizeof(s.message), "no band is free");
            return nullptr;
        }
        s.WaitForTurn();
    }
}

// Queues the band drawn for a worker, and writes the bands encoded that are next in the file.
bool SubmitBand(stState& s, int rows)
{
    stBand* band = s.current;
    s.current = nullptr;
    band->rows = rows;
    band->last = s.submitted + rows == s.height;
    if (!TakePainted(s, stState::WaitForAll))
        return false;
    HandOver(s, band);
    return s.WriteCompressed(stState::WaitForNone);
}

bool PngEnd(stState& s)
{
    if (!s.WriteCompressed(stState::WaitForAll))
        return false;
    unsigned char adler[4];
    PutBigEndian(adler, static_cast<uint32_t>(s.adler));
    return s.WriteChunk("IDAT", adler, sizeof(adler)) && s.WriteChunk("IEND", nullptr, 0);
}

// The settings of every JPEG written: BGRX rows, the library's defaults (YCbCr, chroma halved
// both ways, its standard Huffman tables) at the quality chosen, 96 dpi.
void JpegSetUp(jpeg_compress_struct& compress, int width, int height)
{
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = 4;
    compress.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, kJpegQuality, TRUE);
    compress.density_unit = 1;
    compress.X_density = compress.Y_density = 96;
}

struct stJpegBandError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegBandErrorExit(j_common_ptr common)
{
    auto* error = reinterpret_cast<stJpegBandError*>(common->err);
    (*common->err->format_message)(common, error->message);
    std::longjmp(error->jump, 1);
}

void JpegMessage(j_common_ptr) {}

// The rows as a JPEG image of their own in memory, a restart marker after every row of block
// units when asked (the buffer is the caller's to free).
bool JpegEncodeRows(jpeg_compress_struct* compress, stJpegBandError* error, JSAMPROW const* rows, int count, int width,
                    bool restarts, unsigned char** out, unsigned long* size)
{
    if (setjmp(error->jump))
        return false;
    jpeg_create_compress(compress);
    jpeg_mem_dest(compress, out, size);
    JpegSetUp(*compress, width, count);
    if (compress->comp_info[0].h_samp_factor * DCTSIZE != kJpegUnit ||
        compress->comp_info[0].v_samp_factor * DCTSIZE != kJpegUnit)
    {
        std::snprintf(error->message, sizeof(error->message), "unexpected block units");
        return false;
    }
    compress->restart_in_rows = restarts ? 1 : 0;
    jpeg_start_compress(compress, TRUE);
    for (int row = 0; row < count;)
        row += static_cast<int>(
            jpeg_write_scanlines(compress, const_cast<JSAMPARRAY>(rows + row), static_cast<JDIMENSION>(count - row)));
    jpeg_finish_compress(compress);
    return true;
}

// Encodes the band's rows (those carried over from the bands before, then its own) as its piece
// of the image's one scan, whose every row of block units ends with a restart marker: the first
// piece with the image's headers (its height), each later one after the marker that ends the
// unit row before, the markers numbered in the image's count. An image of one piece has no
// restart markers. Without one inside, a piece's scan is the bytes between its headers and its
// end marker.
bool CompressJpegBand(stBand& band, int width, int height)
{
    band.compressed.clear();
    if (band.encodeRows == 0)
        return true;
    std::vector<JSAMPROW> rows(static_cast<size_t>(band.encodeRows));
    size_t const rowBytes = 4 * static_cast<size_t>(width);
    for (int i = 0; i < band.encodeRows; ++i)
        rows[static_cast<size_t>(i)] = i < band.headRows
                                           ? band.head.data() + rowBytes * static_cast<size_t>(i)
                                           : const_cast<JSAMPROW>(band.image.constScanLine(i - band.headRows));
    bool const whole = band.firstUnit == 0 && band.last;
    jpeg_compress_struct compress{};
    stJpegBandError error{};
    compress.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegBandErrorExit;
    error.manager.output_message = JpegMessage;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    bool ok = JpegEncodeRows(&compress, &error, rows.data(), band.encodeRows, width, !whole, &out, &size);
    jpeg_destroy_compress(&compress);
    size_t sof = 0, scan = 0;
    for (size_t at = 2; ok && at + 4 <= size && out[at] == 0xFF;)
    {
        size_t const length = size_t(out[at + 2]) << 8 | out[at + 3];
        if (out[at + 1] == 0xC0)
            sof = at;
        if (out[at + 1] == 0xDA)
        {
            scan = at + 2 + length;
            break;
        }
        at += 2 + length;
    }
    if (ok && (sof == 0 || scan == 0 || scan + 2 > size || out[size - 2] != 0xFF || out[size - 1] != 0xD9))
    {
        std::snprintf(error.message, sizeof(error.message), "a band's image has no scan");
        ok = false;
    }
    if (ok)
    {
        if (band.firstUnit == 0)
        {
            // The headers hold the restart interval libjpeg chose: one row of units.
            band.compressed.assign(out, out + scan);
            band.compressed[sof + 5] = static_cast<unsigned char>(height >> 8);
            band.compressed[sof + 6] = static_cast<unsigned char>(height);
        }
        else
        {
            band.compressed.push_back(0xFF);
            band.compressed.push_back(static_cast<unsigned char>(0xD0 + (band.firstUnit - 1) % kJpegRestartMarkers));
        }
        size_t const from = band.compressed.size();
        band.compressed.insert(band.compressed.end(), out + scan, out + size - 2);
        // A 0xFF byte of the coded data is followed by a zero: the others start the markers.
        int const shift = band.firstUnit % kJpegRestartMarkers;
        for (size_t at = from; shift != 0 && at + 1 < band.compressed.size(); ++at)
            if (band.compressed[at] == 0xFF && band.compressed[at + 1] >= 0xD0 && band.compressed[at + 1] <= 0xD7)
            {
                band.compressed[at + 1] =
                    static_cast<unsigned char>(0xD0 + (band.compressed[at + 1] - 0xD0 + shift) % kJpegRestartMarkers);
                ++at;
            }
    }
    else
        band.error = error.message;
    std::free(out);
    return ok;
}

bool JpegEnd(stState& s)
{
    static char const end[2] = {char(0xFF), char(0xD9)};
    return s.WriteCompressed(stState::WaitForAll) && s.file.Write(end, sizeof(end));
}

} // namespace

bool CRasterRowWriter::Writes(QByteArray const& format)
{
    return format == "png" || format == "jpg" || format == "jpeg";
}

QString CRasterRowWriter::RefusalForSize(QByteArray const& format, double width, double height)
{
    auto pixels = [](double side) { return QString::number(side, 'f', 0); };
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return QStringLiteral("an image of %1 x %2 pixels cannot be written").arg(width).arg(height);
    if ((format == "ico" || format == "cur") && (width > kMaxIconSide || height > kMaxIconSide))
        return QStringLiteral("the image of %1 x %2 pixels is too large for %3, which holds at most %4 pixels a side: "
                              "export it as PNG (or PDF) instead")
            .arg(pixels(width), pixels(height), QString::fromLatin1(format.toUpper()))
            .arg(kMaxIconSide);
    if ((format == "jpg" || format == "jpeg") && (width > kJpegMaxSide || height > kJpegMaxSide))
        return QStringLiteral("the image of %1 x %2 pixels is too large for JPEG, which holds at most %3 pixels a "
                              "side: export it as PDF (or PNG) instead")
            .arg(pixels(width), pixels(height))
            .arg(kJpegMaxSide);
    if (width > kMaxWidth)
        return QStringLiteral("the image of %1 x %2 pixels is too wide for the image writer (at most %3 pixels): "
                              "export it as PDF instead")
            .arg(pixels(width), pixels(height))
            .arg(kMaxWidth);
    return QString();
}

CRasterRowWriter::CRasterRowWriter(QString const& path, QByteArray const& format) : m_path(path), m_format(format) {}

CRasterRowWriter::~CRasterRowWriter()
{
    Abort();
}

bool CRasterRowWriter::Fail(QString const& reason)
{
    m_error = reason;
    Abort();
    return false;
}

bool CRasterRowWriter::Begin(int width, int height, int bandRows)
{
    Abort();
    m_error.clear();
    QString const refusal = RefusalForSize(m_format, width, height);
    if (!refusal.isEmpty())
        return Fail(refusal);
    if (bandRows <= 0)
        return Fail(QStringLiteral("bands of %1 rows").arg(bandRows));
    m_state = std::make_unique<stState>(m_path);
    m_state->jpeg = m_format != "png";
    m_state->bandRows = bandRows;
    m_state->width = width;
    m_state->height = height;
    std::string error;
    if (!m_state->file.Open(error))
        return Fail(QString::fromStdString(error));
    bool begun = false;
    if (m_state->jpeg)
        begun = StartBandWorkers(*m_state, bandRows);
    else
        begun = PngBegin(*m_state, bandRows);
    return begun || Fail(m_state->Reason());
}

QImage* CRasterRowWriter::Band()
{
    if (!m_state)
        return nullptr;
    QImage* band = TakeBand(*m_state);
    if (!band)
        Fail(m_state->Reason());
    return band;
}

bool CRasterRowWriter::Submit(int rows)
{
    if (!m_state)
        return Fail(m_error.isEmpty() ? QStringLiteral("the image was not started") : m_error);
    if (!m_state->current)
        return Fail(QStringLiteral("a band was handed over without being drawn"));
    QImage const& band = m_state->current->image;
    if (rows <= 0 || rows > band.height() || m_state->submitted + rows > m_state->height)
        return Fail(QStringLiteral("%1 rows after %2 of %3").arg(rows).arg(m_state->submitted).arg(m_state->height));
    bool const ok = SubmitBand(*m_state, rows);
    m_state->submitted += rows;
    return ok || Fail(m_state->Reason());
}

bool CRasterRowWriter::SubmitPainted(int rows, std::function<bool(QImage&)> paint)
{
    if (!m_state)
        return Fail(m_error.isEmpty() ? QStringLiteral("the image was not started") : m_error);
    if (m_state->current)
        return Fail(QStringLiteral("a band was taken and not handed over"));
    if (rows <= 0 || rows > m_state->bandRows || m_state->submitted + rows > m_state->height)
        return Fail(QStringLiteral("%1 rows after %2 of %3").arg(rows).arg(m_state->submitted).arg(m_state->height));
    if (!TakeBand(*m_state))
        return Fail(m_state->Reason());
    stState& s = *m_state;
    stBand* band = s.current;
    s.current = nullptr;
    band->rows = rows;
    band->last = s.submitted + rows == s.height;
    band->paint = std::move(paint);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        band->stage = stBand::Painting;
    }
    s.painting.push_back(band);
    s.submitted += rows;
    s.pool->AddTask([&s, band] { s.Paint(band); });
    return (TakePainted(s, stState::WaitForNone) && s.WriteCompressed(stState::WaitForNone)) || Fail(s.Reason());
}

bool CRasterRowWriter::Finish()
{
    if (!m_state)
        return Fail(m_error.isEmpty() ? QStringLiteral("the image was not started") : m_error);
    if (m_state->submitted != m_state->height)
        return Fail(QStringLiteral("%1 of %2 rows were written").arg(m_state->submitted).arg(m_state->height));
    bool const ended =
        TakePainted(*m_state, stState::WaitForAll) && (m_state->jpeg ? JpegEnd(*m_state) : PngEnd(*m_state));
    if (!ended)
        return Fail(m_state->Reason());
    m_state->StopWorkers();
    std::string error;
    if (!m_state->file.Commit(error))
        return Fail(QString::fromStdString(error));
    m_state.reset();
    return true;
}

void CRasterRowWriter::Abort()
{
    if (!m_state)
        return;
    m_state->StopWorkers();
    m_state->file.Abort();
    m_state.reset();
}
} // namespace Extension
} // namespace Diagram
