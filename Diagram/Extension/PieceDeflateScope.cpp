#include "Diagram/Extension/PieceDeflateScope.h"

#include "vkCore/vkParalelExecution/threadPool/threadPool.h"
#include "vkLibraries/vkCompression/pieceDeflate.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>

#include <dlfcn.h>

namespace Diagram
{
namespace Extension
{
namespace PieceDeflateDetail
{
// zlib's own entry points of the three this file takes over for the process (below), found
// past this program in the lookup order.
struct stZlib
{
    int (*init)(z_streamp, int, char const*, int);
    int (*run)(z_streamp, int);
    int (*end)(z_streamp);
};

void* NextFunction(char const* owner, char const* name)
{
    void* const function = ::dlsym(RTLD_NEXT, name);
    if (!function)
    {
        std::fprintf(stderr, "Error: %s's %s was not found (%s)\n", owner, name, ::dlerror());
        std::abort();
    }
    return function;
}

stZlib const& Zlib()
{
    static stZlib const zlib{
        reinterpret_cast<int (*)(z_streamp, int, char const*, int)>(NextFunction("zlib", "deflateInit_")),
        reinterpret_cast<int (*)(z_streamp, int)>(NextFunction("zlib", "deflate")),
        reinterpret_cast<int (*)(z_streamp)>(NextFunction("zlib", "deflateEnd"))};
    return zlib;
}

thread_local CPieceDeflateScope* t_scope = nullptr;
thread_local CPieceDeflateAhead* t_ahead = nullptr;

// Workers of a pool at most: the calling thread takes pieces too.
constexpr size_t kMaxHelpers = 7;

// The workers a pool of pieces gets on the cores the process may use.
size_t HelpersOnTheseCores()
{
    unsigned const cores = Velkor::Paralel::AvailableCores();
    return cores > 1 ? std::min<size_t>(kMaxHelpers, cores - 1) : 0;
}
} // namespace PieceDeflateDetail

CPieceDeflateScope::CPieceDeflateScope(size_t threshold) : m_threshold(threshold), m_outer(PieceDeflateDetail::t_scope)
{
    PieceDeflateDetail::t_scope = this;
}

CPieceDeflateScope::~CPieceDeflateScope()
{
    PieceDeflateDetail::t_scope = m_outer;
    // A stream taken and not ended: what it holds can't reach zlib's own state.
    while (!m_streams.empty())
    {
        if (m_streams.back().pieces)
            PieceDeflateDetail::Zlib().end(m_streams.back().stream);
        m_streams.pop_back();
    }
}

CPieceDeflateScope* CPieceDeflateScope::Current()
{
    return PieceDeflateDetail::t_scope;
}

CPieceDeflateScope::stStream* CPieceDeflateScope::Find(z_streamp stream)
{
    for (stStream& s : m_streams)
        if (s.stream == stream)
            return &s;
    return nullptr;
}

void CPieceDeflateScope::Forget(stStream* stream)
{
    m_streams.erase(m_streams.begin() + (stream - m_streams.data()));
}

void CPieceDeflateScope::Abandon(stStream* stream)
{
    PieceDeflateDetail::Zlib().end(stream->stream);
    Forget(stream);
}

void CPieceDeflateScope::Started(z_streamp stream, int level)
{
    if (stStream* s = Find(stream))
        *s = stStream{stream, level, nullptr};
    else
        m_streams.push_back({stream, level, nullptr});
}

bool CPieceDeflateScope::Deflate(z_streamp stream, int flush, int& result)
{
    stStream* s = Find(stream);
    if (!s)
        return false;
    try
    {
        return DeflateFollowed(s, flush, result);
    }
    catch (std::exception const&)
    {
        // No memory or thread for the pieces: zlib's contract is an error code, not an exception.
        stream->msg = const_cast<char*>("out of memory for the pieces");
        Abandon(s);
        ++m_failed;
        result = Z_MEM_ERROR;
        return true;
    }
}

bool CPieceDeflateScope::DeflateFollowed(stStream* s, int flush, int& result)
{
    z_streamp const stream = s->stream;
    if (!s->pieces)
    {
        // The first call decides: a large part without a flush is compressed in pieces.
        if (flush != Z_NO_FLUSH || stream->avail_in < m_threshold)
        {
            Forget(s);
            return false;
        }
        if (!m_pool)
        {
            m_helpers = PieceDeflateDetail::HelpersOnTheseCores();
            if (m_helpers > 0)
                m_pool = std::make_unique<Velkor::Paralel::CThreadPool>(m_helpers, m_helpers);
        }
        s->pieces = std::make_unique<Velkor::CPieceDeflater>(s->level, m_pool.get(), m_helpers);
        if (!m_known.empty() && Velkor::CPieceDeflater::LevelOf(s->level) == m_knownLevel)
            s->pieces->Know(std::move(m_known));
        m_known.clear();
        ++m_pieced;
    }
    Velkor::CPieceDeflater& pieces = *s->pieces;
    if (pieces.Finished() && flush != Z_FINISH)
    {
        result = Z_STREAM_ERROR;
        return true;
    }
    uInt const in = stream->avail_in;
    uInt const room = stream->avail_out;
    bool ok = true;
    if (in)
    {
        ok = pieces.Add(stream->next_in, in);
        stream->next_in += in;
        stream->avail_in = 0;
        stream->total_in += in;
    }
    if (ok && flush == Z_FINISH)
        ok = pieces.Finish();
    else if (ok && flush != Z_NO_FLUSH)
        ok = pieces.Flush();
    size_t const out = pieces.Take(stream->next_out, room);
    stream->next_out += out;
    stream->avail_out -= static_cast<uInt>(out);
    stream->total_out += out;
    stream->adler = pieces.Adler();
    if (!ok)
    {
        stream->msg = const_cast<char*>("a piece could not be compressed");
        result = Z_STREAM_ERROR;
        ++m_failed;
    }
    else if (pieces.Finished() && pieces.Pending() == 0)
        result = Z_STREAM_END;
    else if (in == 0 && out == 0 && flush != Z_FINISH)
        result = Z_BUF_ERROR;
    else
        result = Z_OK;
    return true;
}

void CPieceDeflateScope::Know(int level, std::vector<Velkor::CPieceDeflater::stKnownPiece> pieces)
{
    m_knownLevel = Velkor::CPieceDeflater::LevelOf(level);
    m_known = std::move(pieces);
}

bool CPieceDeflateScope::End(z_streamp stream, int& result)
{
    stStream* s = Find(stream);
    if (!s)
        return false;
    // zlib's own state was never fed: ending it only frees it.
    result = PieceDeflateDetail::Zlib().end(stream);
    if (s->pieces)
        m_knownTaken += s->pieces->KnownTaken();
    if (result == Z_OK && s->pieces && !(s->pieces->Finished() && s->pieces->Pending() == 0))
    {
        result = Z_DATA_ERROR;
        ++m_failed;
    }
    Forget(s);
    return true;
}
namespace PieceDeflateDetail
{
// Pieces under way at most, for each worker: the device's content is copied for them.
constexpr size_t kQueuedForAWorker = 3;

bool IsBuffer(QIODevice* device)
{
    return device->metaObject() == &QBuffer::staticMetaObject;
}
} // namespace PieceDeflateDetail

CPieceDeflateAhead::CPieceDeflateAhead(int level, size_t threshold)
    : m_level(Velkor::CPieceDeflater::LevelOf(level)), m_threshold(threshold)
{
    m_helpers = PieceDeflateDetail::HelpersOnTheseCores();
    if (m_helpers == 0 || PieceDeflateDetail::t_ahead)
        return;
    try
    {
        m_pool = std::make_unique<Velkor::Paralel::CThreadPool>(m_helpers, m_helpers);
    }
    catch (std::exception const&)
    {
        // No memory or thread: the pieces are made when the stream is compressed.
        return;
    }
    PieceDeflateDetail::t_ahead = this;
}

CPieceDeflateAhead::~CPieceDeflateAhead()
{
    Stop();
}

CPieceDeflateAhead* CPieceDeflateAhead::Current()
{
    return PieceDeflateDetail::t_ahead;
}

void CPieceDeflateAhead::Stop()
{
    if (PieceDeflateDetail::t_ahead == this)
        PieceDeflateDetail::t_ahead = nullptr;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ended.wait(lock, [&] { return m_running == 0; });
}

std::vector<Velkor::CPieceDeflater::stKnownPiece> CPieceDeflateAhead::Take()
{
    Stop();
    std::vector<Velkor::CPieceDeflater::stKnownPiece> made;
    if (!m_failed)
        made.assign(std::make_move_iterator(m_pieces.begin()), std::make_move_iterator(m_pieces.end()));
    m_pieces.clear();
    return made;
}

void CPieceDeflateAhead::Wrote(QIODevice* device, qint64 size)
{
    if (device != m_device)
    {
        // Before one is taken the latest buffer written is followed; it is alive while written.
        if (m_taken || !PieceDeflateDetail::IsBuffer(device))
            return;
        m_device = device;
        m_count = static_cast<size_t>(static_cast<QBuffer*>(device)->data().size());
        m_next = m_threshold;
    }
    else
        m_count += static_cast<size_t>(size);
    if (m_count < m_next)
        return;
    // Another device may have taken the address of the one followed.
    if (!PieceDeflateDetail::IsBuffer(device))
    {
        m_next = SIZE_MAX;
        return;
    }
    m_taken = true;
    m_count = static_cast<size_t>(static_cast<QBuffer*>(device)->data().size());
    Cut(static_cast<QBuffer*>(device)->data());
}

void CPieceDeflateAhead::Cut(QByteArray const& content)
{
    using Velkor::CPieceDeflater;
    size_t const size = static_cast<size_t>(content.size());
    unsigned char const* const bytes = reinterpret_cast<unsigned char const*>(content.constData());
    while (m_cut + CPieceDeflater::kPiece <= size && !m_failed)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_running >= m_helpers * PieceDeflateDetail::kQueuedForAWorker)
                break;
            ++m_running;
        }
        size_t const window = std::min(CPieceDeflater::kWindow, m_cut);
        CPieceDeflater::stKnownPiece* const piece = &*m_pieces.emplace(m_pieces.end());
        try
        {
            auto input = std::make_shared<std::vector<unsigned char>>(bytes + m_cut - window,
                                                                      bytes + m_cut + CPieceDeflater::kPiece);
            m_pool->AddTask([this, piece, input, window] {
                try
                {
                    if (!CPieceDeflater::MakePiece(m_level, input->data(), window, input->data() + window,
                                                   input->size() - window, *piece))
                        piece->out.clear();
                }
                catch (...)
                {
                    piece->out.clear();
                }
                std::lock_guard<std::mutex> lock(m_mutex);
                --m_running;
                m_ended.notify_one();
            });
        }
        catch (std::exception const&)
        {
            // No memory or thread: the pieces are made when the stream is compressed.
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_running;
            m_failed = true;
            break;
        }
        m_cut += CPieceDeflater::kPiece;
    }
    // Pieces left while the workers are busy are looked at again a little later.
    m_next = std::max(m_cut + CPieceDeflater::kPiece, m_count + (CPieceDeflater::kPiece >> 2));
}
} // namespace Extension
} // namespace Diagram

// Qt's write of a device for the whole process (this program's definition comes first in the
// lookup): passed on to Qt's own, then told to the calling thread's CPieceDeflateAhead.
qint64 QIODevice::write(char const* data, qint64 maxSize)
{
    using tWrite = qint64 (*)(QIODevice*, char const*, qint64);
    static tWrite const qtWrite = reinterpret_cast<tWrite>(
        Diagram::Extension::PieceDeflateDetail::NextFunction("Qt", "_ZN9QIODevice5writeEPKcx"));
    qint64 const written = qtWrite(this, data, maxSize);
    if (written > 0)
        if (Diagram::Extension::CPieceDeflateAhead* ahead = Diagram::Extension::PieceDeflateDetail::t_ahead)
            ahead->Wrote(this, written);
    return written;
}

// Qt's read of a device for the whole process: a read of a buffer device larger than the
// threshold of the calling thread's CPieceDeflateScope returns that many bytes (a read may return
// fewer than asked; Qt's PDF writer reads the page's content so until its end), so that the
// content is not copied beside the page in parts of 10 MB.
QByteArray QIODevice::read(qint64 maxSize)
{
    using tRead = QByteArray (*)(QIODevice*, qint64);
    static tRead const qtRead =
        reinterpret_cast<tRead>(Diagram::Extension::PieceDeflateDetail::NextFunction("Qt", "_ZN9QIODevice4readEx"));
    if (Diagram::Extension::CPieceDeflateScope const* scope = Diagram::Extension::CPieceDeflateScope::Current())
        if (maxSize > static_cast<qint64>(scope->Threshold()) && Diagram::Extension::PieceDeflateDetail::IsBuffer(this))
            maxSize = static_cast<qint64>(scope->Threshold());
    return qtRead(this, maxSize);
}

// zlib's deflate entry points for the whole process (this program's definitions come first in the
// lookup): a stream a CPieceDeflateScope of the calling thread takes is compressed in pieces,
// every other call goes straight to zlib.
extern "C" int deflateInit_(z_streamp stream, int level, char const* version, int streamSize)
{
    using namespace Diagram::Extension;
    int const result = PieceDeflateDetail::Zlib().init(stream, level, version, streamSize);
    if (result == Z_OK)
        if (CPieceDeflateScope* scope = CPieceDeflateScope::Current())
            try
            {
                scope->Started(stream, level);
            }
            catch (std::exception const&)
            {
                PieceDeflateDetail::Zlib().end(stream);
                return Z_MEM_ERROR;
            }
    return result;
}

extern "C" int deflate(z_streamp stream, int flush)
{
    using namespace Diagram::Extension;
    int result = Z_OK;
    for (CPieceDeflateScope* scope = CPieceDeflateScope::Current(); scope; scope = scope->Outer())
        if (scope->Deflate(stream, flush, result))
            return result;
    return PieceDeflateDetail::Zlib().run(stream, flush);
}

extern "C" int deflateEnd(z_streamp stream)
{
    using namespace Diagram::Extension;
    int result = Z_OK;
    for (CPieceDeflateScope* scope = CPieceDeflateScope::Current(); scope; scope = scope->Outer())
        if (scope->End(stream, result))
            return result;
    return PieceDeflateDetail::Zlib().end(stream);
}
