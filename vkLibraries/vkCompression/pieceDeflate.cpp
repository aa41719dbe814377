/*
 * Turns input into one zlib stream by cutting it into pieces, compressing them on the calling
 * thread and the pool, and joining the results in input order. Add gathers whole pieces for
 * Compress, which shares them out through a job, waits, then appends output and combines checksums
 * on the calling thread alone. Input short of a piece stays in m_carry, with its window in
 * m_before, until a later Add, Flush or Finish. A failed piece sets m_failed for good.
 */
#include "vkLibraries/vkCompression/pieceDeflate.h"

#include "vkCore/vkParalelExecution/threadPool/threadPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include <zlib.h>

namespace Velkor
{
namespace PieceDeflateDetail
{
void Append(std::vector<unsigned char>& to, unsigned char const* data, size_t size)
{
    to.insert(to.end(), data, data + size);
}

// The last kWindow bytes of what is before followed by data.
std::vector<unsigned char> WindowOf(std::vector<unsigned char> const& before, unsigned char const* data, size_t size)
{
    // With 10000 bytes of data and a full before, the last 22768 bytes of before come first, then
    // all the data: 32768 in total. Data of a window or more leaves before unused.
    size_t const window = CPieceDeflater::kWindow;
    std::vector<unsigned char> out;
    if (size < window)
    {
        size_t const keep = std::min(before.size(), window - size);
        Append(out, before.data() + before.size() - keep, keep);
    }
    size_t const from = size > window ? size - window : 0;
    Append(out, data + from, size - from);
    return out;
}
} // namespace PieceDeflateDetail

// One unit of work: borrowed input and window, owned output. The memory behind data and window
// must stay unchanged until the piece is compressed.
struct CPieceDeflater::stPiece
{
    unsigned char const* data;
    size_t size;
    // The window before the piece: in the input itself, or a copy where it spans two parts.
    unsigned char const* window;
    size_t windowSize;
    std::vector<unsigned char> windowCopy;
    std::vector<unsigned char> out;
    uint32_t adler = 0;
    // Made ahead from what should be this piece's input, or null.
    stKnownPiece* known = nullptr;
    bool taken = false;
};

namespace PieceDeflateDetail
{
// A thread's raw deflate stream and output buffer, kept from one piece to the next.
struct stCompressor
{
    int level;
    z_stream z{};
    bool started = false;
    std::vector<unsigned char> buffer;

    explicit stCompressor(int level_) : level(level_) {}
    ~stCompressor()
    {
        if (started)
            deflateEnd(&z);
    }
    stCompressor(stCompressor const&) = delete;
    stCompressor& operator=(stCompressor const&) = delete;

    bool Compress(CPieceDeflater::stPiece& piece)
    {
        if (piece.known && TakeKnown(piece))
            return true;
        return Compress(piece.window, piece.windowSize, piece.data, piece.size, piece.out, piece.adler);
    }

    // Swaps in a ready-made result if the checksums match; false just means the piece is
    // compressed the normal way. One thread claims each piece, so its known entry needs no lock.
    static bool TakeKnown(CPieceDeflater::stPiece& piece)
    {
        CPieceDeflater::stKnownPiece& known = *piece.known;
        if (known.out.empty() || piece.size != CPieceDeflater::kPiece)
            return false;
        uint32_t const adler = static_cast<uint32_t>(adler32(1, piece.data, static_cast<uInt>(piece.size)));
        // The CRC covers the window too, since compressed data can refer back into it: the same
        // output after another window would decode differently.
        if (adler != known.adler || CrcOf(piece.window, piece.windowSize, piece.data, piece.size) != known.crc)
            return false;
        piece.out.swap(known.out);
        piece.adler = adler;
        piece.taken = true;
        return true;
    }

    static uint32_t CrcOf(unsigned char const* window, size_t windowSize, unsigned char const* data, size_t size)
    {
        uLong crc = crc32(0, window, static_cast<uInt>(windowSize));
        return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
    }

    bool Compress(unsigned char const* window, size_t windowSize, unsigned char const* data, size_t size,
                  std::vector<unsigned char>& out, uint32_t& sum)
    {
        if (!started)
        {
            // Negative window bits give raw deflate, without a header or checksum of its own, so
            // that pieces can be joined; 15 stands for the 32 KiB window.
            if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;
            started = true;
        }
        else if (deflateReset(&z) != Z_OK)
            return false;
        // Must come after the init or reset and before deflate, because a reset forgets the last
        // piece's dictionary.
        if (windowSize != 0 && deflateSetDictionary(&z, window, static_cast<uInt>(windowSize)) != Z_OK)
            return false;
        // A sync flush adds an empty stored block to the bound of the compressed data.
        size_t const bound = deflateBound(&z, static_cast<uLong>(size)) + 16;
        if (buffer.size() < bound)
            buffer.resize(bound);
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(size);
        size_t done = 0;
        for (;;)
        {
            z.next_out = buffer.data() + done;
            z.avail_out = static_cast<uInt>(buffer.size() - done);
            int const result = deflate(&z, Z_SYNC_FLUSH);
            done = buffer.size() - z.avail_out;
            // Z_BUF_ERROR is no failure here: if the flush exactly filled the buffer, the next
            // call has nothing left to write.
            if (result != Z_OK && result != Z_BUF_ERROR)
                return false;
            // Room left over means the flush is complete. A full buffer may mean more output is
            // due, so it is doubled and deflate goes on at done.
            if (z.avail_out != 0)
                break;
            buffer.resize(buffer.size() * 2);
        }
        out.assign(buffer.data(), buffer.data() + done);
        sum = static_cast<uint32_t>(adler32(1, data, static_cast<uInt>(size)));
        return true;
    }
};

// The pieces of one call, shared by the calling thread and the pool's tasks.
struct stJob
{
    stJob(std::vector<CPieceDeflater::stPiece>& pieces_, int level_) : pieces(pieces_), level(level_) {}

    std::vector<CPieceDeflater::stPiece>& pieces;
    int level;
    // Hands out each index once, so threads write to different pieces without a lock; the mutex
    // guards tasksEnded.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable ended;
    size_t tasksEnded = 0;

    void Run()
    {
        try
        {
            stCompressor compressor(level);
            for (size_t i = next.fetch_add(1); i < pieces.size(); i = next.fetch_add(1))
                if (!compressor.Compress(pieces[i]))
                    failed = true;
        }
        catch (...)
        {
            // No exception may leave Run: on the calling thread it would destroy the job while
            // tasks still use it.
            failed = true;
        }
    }
};
} // namespace PieceDeflateDetail

CPieceDeflater::CPieceDeflater(int level, Paralel::CThreadPool* pool, size_t helpers)
    : m_level(LevelOf(level)), m_pool(pool), m_helpers(pool ? helpers : 0),
      m_adler(static_cast<uint32_t>(adler32(0, nullptr, 0)))
{
    // The zlib header: deflate with a 32 KiB window, the level's class, no dictionary.
    unsigned const levelClass = m_level < 2 ? 0 : m_level < 6 ? 1 : m_level == 6 ? 2 : 3;
    // At level 6 the class is 2, so 0x7880 leaves 3 modulo 31, and adding 28 gives 0x789C, a
    // multiple of 31 as the format demands.
    unsigned header = (0x78u << 8) | (levelClass << 6);
    header += 31 - header % 31;
    m_output.push_back(static_cast<unsigned char>(header >> 8));
    m_output.push_back(static_cast<unsigned char>(header & 0xFF));
}

CPieceDeflater::~CPieceDeflater() = default;

bool CPieceDeflater::Compress(std::vector<stPiece>& pieces)
{
    if (pieces.empty())
        return !m_failed;
    PieceDeflateDetail::stJob job(pieces, m_level);
    // The calling thread takes a share, so a single piece needs no task. The empty case has
    // returned above, so the subtraction cannot wrap.
    size_t const helpers = std::min(m_helpers, pieces.size() - 1);
    size_t tasks = 0;
    try
    {
        for (; tasks < helpers; ++tasks)
            m_pool->AddTask([&job] {
                job.Run();
                // Counting and notifying under the mutex keeps the waiting caller from destroying
                // the job before notify_one is done.
                std::lock_guard<std::mutex> lock(job.mutex);
                ++job.tasksEnded;
                job.ended.notify_one();
            });
    }
    catch (...)
    {
        // The pieces the tasks would have taken are left to this thread.
    }
    job.Run();
    {
        // The tasks read the job: every one must have ended, not only every piece.
        std::unique_lock<std::mutex> lock(job.mutex);
        job.ended.wait(lock, [&] { return job.tasksEnded == tasks; });
    }
    // Checked before the join, so nothing of a failed batch reaches m_output.
    if (job.failed)
        return !(m_failed = true);
    for (stPiece& piece : pieces)
    {
        m_knownTaken += piece.taken ? 1 : 0;
        PieceDeflateDetail::Append(m_output, piece.out.data(), piece.out.size());
        std::vector<unsigned char>().swap(piece.out);
        m_adler = static_cast<uint32_t>(adler32_combine(m_adler, piece.adler, static_cast<z_off_t>(piece.size)));
    }
    return true;
}

int CPieceDeflater::LevelOf(int level)
{
    return level == Z_DEFAULT_COMPRESSION ? 6 : level;
}

bool CPieceDeflater::MakePiece(int level, unsigned char const* window, size_t windowSize, unsigned char const* data,
                               size_t size, stKnownPiece& made)
{
    // A thread's compressor is kept from one piece to the next (zlib's state is large).
    thread_local std::unique_ptr<PieceDeflateDetail::stCompressor> kept;
    int const used = LevelOf(level);
    if (!kept || kept->level != used)
        kept = std::make_unique<PieceDeflateDetail::stCompressor>(used);
    PieceDeflateDetail::stCompressor& compressor = *kept;
    // On failure out is left as it was; if empty, it later tells TakeKnown to skip the entry.
    if (!compressor.Compress(window, windowSize, data, size, made.out, made.adler))
        return false;
    made.crc = PieceDeflateDetail::stCompressor::CrcOf(window, windowSize, data, size);
    return true;
}

bool CPieceDeflater::Add(unsigned char const* data, size_t size)
{
    if (m_failed || m_finished)
        return false;
    std::vector<stPiece> pieces;
    size_t at = 0;
    if (!m_carry.empty())
    {
        // With 200000 bytes carried and 100000 coming in, 62144 complete the piece and at moves
        // past them; the other 37856 end up in m_carry.
        at = std::min(kPiece - m_carry.size(), size);
        PieceDeflateDetail::Append(m_carry, data, at);
        if (m_carry.size() < kPiece)
            return true;
        pieces.push_back({m_carry.data(), m_carry.size(), m_before.data(), m_before.size(), {}, {}});
    }
    // The window before data + at.
    std::vector<unsigned char> const& before = pieces.empty() ? m_before : m_carry;
    size_t const start = at;
    for (; size - at >= kPiece; at += kPiece)
    {
        stPiece piece{data + at, kPiece, data + at - std::min(kWindow, at - start), 0, {}, {}, 0};
        // kPiece is larger than kWindow, so only the first piece of this loop needs a copied
        // window; later ones find theirs in data.
        if (at - start >= kWindow)
            piece.windowSize = kWindow;
        else
        {
            piece.windowCopy = PieceDeflateDetail::WindowOf(before, data + start, at - start);
            piece.window = piece.windowCopy.data();
            piece.windowSize = piece.windowCopy.size();
        }
        // Moving keeps the heap buffer of windowCopy, so the window pointer set above stays valid.
        pieces.push_back(std::move(piece));
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        if (m_pieces + i < m_known.size())
            pieces[i].known = &m_known[m_pieces + i];
    if (!Compress(pieces))
        return false;
    m_pieces += pieces.size();
    if (m_pieces >= m_known.size())
        std::vector<stKnownPiece>().swap(m_known);
    // The rest waits for more.
    std::vector<unsigned char> window = PieceDeflateDetail::WindowOf(before, data + start, at - start);
    // before refers to m_before or m_carry, so the new window is built apart and both are changed
    // only now.
    m_before.swap(window);
    m_carry.assign(data + at, data + size);
    return true;
}

bool CPieceDeflater::Flush()
{
    if (m_failed)
        return false;
    // Each piece ends with a sync flush, so with nothing carried the output already ends on a
    // byte.
    if (m_carry.empty())
        return true;
    std::vector<stPiece> pieces;
    pieces.push_back({m_carry.data(), m_carry.size(), m_before.data(), m_before.size(), {}, {}, 0});
    if (!Compress(pieces))
        return false;
    // Later input no longer starts on a piece of its own index.
    m_pieces = m_known.size();
    std::vector<stKnownPiece>().swap(m_known);
    std::vector<unsigned char> window = PieceDeflateDetail::WindowOf(m_before, m_carry.data(), m_carry.size());
    m_before.swap(window);
    m_carry.clear();
    return true;
}

bool CPieceDeflater::Finish()
{
    if (m_finished)
        return !m_failed;
    if (!Flush())
        return false;
    // A last block of fixed codes holding only its end code, then the checksum, high byte first.
    unsigned char const end[6] = {0x03,
                                  0x00,
                                  static_cast<unsigned char>(m_adler >> 24),
                                  static_cast<unsigned char>(m_adler >> 16),
                                  static_cast<unsigned char>(m_adler >> 8),
                                  static_cast<unsigned char>(m_adler)};
    // For empty input at level 6 the whole stream is 78 9C 03 00 00 00 00 01, as the Adler-32 of
    // nothing is 1.
    PieceDeflateDetail::Append(m_output, end, sizeof(end));
    m_finished = true;
    return true;
}

size_t CPieceDeflater::Take(unsigned char* out, size_t room)
{
    size_t const n = std::min(room, Pending());
    if (n)
        std::memcpy(out, m_output.data() + m_taken, n);
    m_taken += n;
    // A partial take only moves m_taken; the buffer is emptied once all of it has been handed out.
    if (m_taken == m_output.size())
    {
        m_output.clear();
        m_taken = 0;
    }
    return n;
}
} // namespace Velkor
