#include "Diagram/Extension/PieceDeflateScope.h"

#include "vkCore/vkParalelExecution/threadPool/threadPool.h"
#include "vkLibraries/vkCompression/pieceDeflate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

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

void* ZlibFunction(char const* name)
{
    void* const function = ::dlsym(RTLD_NEXT, name);
    if (!function)
    {
        std::fprintf(stderr, "Error: zlib's %s was not found (%s)\n", name, ::dlerror());
        std::abort();
    }
    return function;
}

stZlib const& Zlib()
{
    static stZlib const zlib{reinterpret_cast<int (*)(z_streamp, int, char const*, int)>(ZlibFunction("deflateInit_")),
                             reinterpret_cast<int (*)(z_streamp, int)>(ZlibFunction("deflate")),
                             reinterpret_cast<int (*)(z_streamp)>(ZlibFunction("deflateEnd"))};
    return zlib;
}

thread_local CPieceDeflateScope* t_scope = nullptr;

// Workers of a scope's pool at most: the calling thread takes pieces too.
constexpr size_t kMaxHelpers = 7;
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
            unsigned const cores = Velkor::Paralel::AvailableCores();
            m_helpers = cores > 1 ? std::min<size_t>(PieceDeflateDetail::kMaxHelpers, cores - 1) : 0;
            if (m_helpers > 0)
                m_pool = std::make_unique<Velkor::Paralel::CThreadPool>(m_helpers, m_helpers);
        }
        s->pieces = std::make_unique<Velkor::CPieceDeflater>(s->level, m_pool.get(), m_helpers);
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

bool CPieceDeflateScope::End(z_streamp stream, int& result)
{
    stStream* s = Find(stream);
    if (!s)
        return false;
    // zlib's own state was never fed: ending it only frees it.
    result = PieceDeflateDetail::Zlib().end(stream);
    if (result == Z_OK && s->pieces && !(s->pieces->Finished() && s->pieces->Pending() == 0))
    {
        result = Z_DATA_ERROR;
        ++m_failed;
    }
    Forget(s);
    return true;
}
} // namespace Extension
} // namespace Diagram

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
