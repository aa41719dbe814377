#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <zlib.h>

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

    // The calling thread's scope (the innermost), or null; the scope around this one, or null.
    static CPieceDeflateScope* Current();
    CPieceDeflateScope* Outer() const { return m_outer; }
    // zlib's calls on the streams this scope follows, answered as zlib answers them; false for
    // another stream, which zlib takes. A call that fails for want of memory or a thread abandons
    // its stream and answers Z_MEM_ERROR.
    void Started(z_streamp stream, int level);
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
    CPieceDeflateScope* m_outer;
};
} // namespace Extension
} // namespace Diagram
