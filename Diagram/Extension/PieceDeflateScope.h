#pragma once

#include "vkLibraries/vkCompression/pieceDeflate.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include <zlib.h>

class QByteArray;
class QIODevice;

namespace Velkor
{
class CPieceDeflater;
namespace Paralel
{
class CThreadPool;
}
} // namespace Velkor

namespace Diagram
{
namespace Extension
{
// While it lives, a zlib stream that the calling thread starts with deflateInit_ and first feeds
// at least threshold bytes without a flush is compressed by a Velkor::CPieceDeflater, on this
// thread and the workers of a pool of the scope's own (one for each further core the process may
// use, up to seven), instead of in zlib's one pass; every other stream goes to zlib as before.
// This program defines zlib's deflateInit_, deflate and deflateEnd for the whole process to that
// end (they pass on to zlib's own). Qt's PDF writer compresses a page's content so: one stream,
// fed in large parts, finished, then ended. The bytes differ from zlib's one pass but decompress
// to the same. On a stream taken so, only deflate and deflateEnd may be called (deflateReset,
// deflateParams, deflateCopy and the like would reach zlib's own state, never fed; nothing here
// calls them); a taken stream the scope ends before it is ended is abandoned, its zlib state
// freed, so that a later call fails as on an ended stream instead of writing a broken stream.
class CPieceDeflateScope
{
public:
    static constexpr size_t kThreshold = size_t(1) << 20;

    explicit CPieceDeflateScope(size_t threshold = kThreshold);
    ~CPieceDeflateScope();
    CPieceDeflateScope(CPieceDeflateScope const&) = delete;
    CPieceDeflateScope& operator=(CPieceDeflateScope const&) = delete;

    // The streams compressed in pieces so far, and those of them that failed (a piece not
    // compressed, no memory, ended unfinished): their output is broken.
    size_t PiecedStreams() const { return m_pieced; }
    size_t FailedStreams() const { return m_failed; }
    // A buffer device (QBuffer) read on the scope's thread gives at most this many bytes a read
    // (this program defines QIODevice::read for the whole process to that end).
    size_t Threshold() const { return m_threshold; }

    // The calling thread's scope (the innermost), or null; the scope around this one, or null.
    static CPieceDeflateScope* Current();
    CPieceDeflateScope* Outer() const { return m_outer; }
    // zlib's calls on the streams this scope follows, answered as zlib answers them; false for
    // another stream, which zlib takes. A call that fails for want of memory or a thread abandons
    // its stream and answers Z_MEM_ERROR.
    void Started(z_streamp stream, int level);
    // Pieces made ahead (CPieceDeflateAhead) at level, offered to the next stream taken at that level.
    void Know(int level, std::vector<Velkor::CPieceDeflater::stKnownPiece> pieces);
    // The pieces made ahead that the streams took.
    size_t KnownTaken() const { return m_knownTaken; }
    bool Deflate(z_streamp stream, int flush, int& result);
    bool End(z_streamp stream, int& result);

private:
    struct stStream
    {
        z_streamp stream;
        int level;
        std::unique_ptr<Velkor::CPieceDeflater> pieces;
    };
    stStream* Find(z_streamp stream);
    bool DeflateFollowed(stStream* stream, int flush, int& result);
    void Forget(stStream* stream);
    // Frees zlib's state of a stream and forgets it: later calls on it fail.
    void Abandon(stStream* stream);

    size_t m_threshold;
    std::vector<stStream> m_streams;
    std::unique_ptr<Velkor::Paralel::CThreadPool> m_pool;
    size_t m_helpers = 0;
    size_t m_pieced = 0;
    size_t m_failed = 0;
    int m_knownLevel = 0;
    std::vector<Velkor::CPieceDeflater::stKnownPiece> m_known;
    size_t m_knownTaken = 0;
    CPieceDeflateScope* m_outer;
};

// While it lives, the buffer device (QBuffer) the calling thread writes to through
// QIODevice::write that first holds threshold bytes is followed: each whole piece of its content
// (Velkor::CPieceDeflater's) is compressed on the workers of a pool of its own as soon as it is
// written, so that a CPieceDeflateScope given them (Take) finds the stream's pieces made when the
// device is compressed. Qt's PDF writer so writes a page's content while it draws. A device is
// read only while it is being written (alive then); which bytes a piece was made from is checked
// by the deflater where the piece is taken, so a device another writes over, or the wrong one
// followed, costs only the work. This program defines QIODevice::write for the whole process to
// that end (it passes on to Qt's own). Without a pool worker (one core) nothing is followed.
class CPieceDeflateAhead
{
public:
    explicit CPieceDeflateAhead(int level = Z_DEFAULT_COMPRESSION, size_t threshold = CPieceDeflateScope::kThreshold);
    ~CPieceDeflateAhead();
    CPieceDeflateAhead(CPieceDeflateAhead const&) = delete;
    CPieceDeflateAhead& operator=(CPieceDeflateAhead const&) = delete;

    // Stops following, waits for the pieces under way and hands over those made (index i is the
    // content's piece i; a piece not made is empty).
    std::vector<Velkor::CPieceDeflater::stKnownPiece> Take();
    int Level() const { return m_level; }

    // The calling thread's follower, or null; told of every write on that thread.
    static CPieceDeflateAhead* Current();
    void Wrote(QIODevice* device, long long size);

private:
    void Cut(QByteArray const& content);
    void Stop();

    int m_level;
    size_t m_threshold;
    std::unique_ptr<Velkor::Paralel::CThreadPool> m_pool;
    size_t m_helpers = 0;
    // The device followed (compared, never read outside its own writes) and whether it is taken.
    QIODevice* m_device = nullptr;
    bool m_taken = false;
    // Bytes written to it as counted, the count at which it is looked at next, the content cut.
    size_t m_count = 0;
    size_t m_next = 0;
    size_t m_cut = 0;
    std::deque<Velkor::CPieceDeflater::stKnownPiece> m_pieces;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    size_t m_running = 0;
    bool m_failed = false;
};
} // namespace Extension
} // namespace Diagram
