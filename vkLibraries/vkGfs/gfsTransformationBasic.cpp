/*
 * Turns plain bytes into stored bytes and back in three ways: copied, doubled, or handed to code
 * the user supplies. Decoding goes through a read state that the base class creates and deletes.
 * The copying and doubling decoders go on from the position kept in that state, so an entry can be
 * read in pieces, and they return 0 once the stored bytes are used up.
 */
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"
#include "vkLibraries/vkGfs/gfsTransformationCallback.h"

#include "vkCore/vkDebug/assertHook.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

namespace Velkor
{

// The state refers to the stored bytes without copying them, so they must stay in place until the
// state goes back to DeinitDecryptDataDescriptor.
IGfsDecoderDescriptor* CGfsEncoderDecoderBase::InitDecryptDataDescriptor(const char* stored, size_t storedSize,
                                                                         size_t plainSize) const
{
    return new CGfsEncoderDecoderDescriptor(stored, storedSize, plainSize);
}

void CGfsEncoderDecoderBase::DeinitDecryptDataDescriptor(IGfsDecoderDescriptor* state) const
{
    delete state;
}

CGfsEncoderDecoderDescriptor* CGfsEncoderDecoderBase::GetDescriptor(IGfsDecoderDescriptor* state)
{
    // dynamic_cast gives null for a null state as well as for one of another type, so one check
    // covers both.
    CGfsEncoderDecoderDescriptor* descriptor = dynamic_cast<CGfsEncoderDecoderDescriptor*>(state);
    VK_CHECK(descriptor != nullptr, "GfsDecoderDescriptor");
    return descriptor;
}

// ---------------------------------------------------------------------------

void CGfsEncoderDecoderNone::CryptData(const char* data, size_t size, std::ofstream& out) const
{
    if (size)
        out.write(data, static_cast<std::streamsize>(size));
}

size_t CGfsEncoderDecoderNone::DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const
{
    CGfsEncoderDecoderDescriptor* d = GetDescriptor(state);
    if (!d || d->m_position >= d->m_storedSize)
        return 0;
    size_t left = d->m_storedSize - d->m_position;
    if (size > left)
        size = left;
    std::memcpy(dst, d->m_storedData + d->m_position, size);
    d->m_position += size;
    return size;
}

// ---------------------------------------------------------------------------

void CGfsEncoderDecoderDoubler::CryptData(const char* data, size_t size, std::ofstream& out) const
{
    std::vector<char> doubled(size * 2);
    for (size_t i = 0; i < size; ++i)
    {
        doubled[2 * i] = data[i];
        doubled[2 * i + 1] = data[i];
    }
    if (size)
        out.write(doubled.data(), static_cast<std::streamsize>(doubled.size()));
}

size_t CGfsEncoderDecoderDoubler::DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const
{
    CGfsEncoderDecoderDescriptor* d = GetDescriptor(state);
    if (!d || d->m_position >= d->m_storedSize)
        return 0;
    size_t left = d->m_storedSize - d->m_position;
    // Comparing with left / 2 keeps size * 2 from overflowing. With 6 stored bytes left, a request
    // for 2 takes 4 and gives 2; with 5 left, a request for 3 takes all 5 and gives 3, so no more
    // than size bytes reach dst.
    size_t take = (size > left / 2) ? left : size * 2;
    const char* src = d->m_storedData + d->m_position;
    size_t produced = 0;
    for (size_t i = 0; i < take; i += 2)
        dst[produced++] = src[i];
    d->m_position += take;
    return produced;
}

// ---------------------------------------------------------------------------

void CGfsEncoderDecoderCallback::CryptData(const char* data, size_t size, std::ofstream& out) const
{
    if (m_delegate)
        m_delegate->CryptData(data, size, out);
    else if (m_encode)
        m_encode(data, size, out);
}

size_t CGfsEncoderDecoderCallback::DecryptData(IGfsDecoderDescriptor* state, char* dst, size_t size) const
{
    // The state is checked before user code sees it. That code has to advance m_position itself,
    // as nothing here does.
    if (!GetDescriptor(state))
        return 0;
    if (m_delegate)
        return m_delegate->DecryptData(state, dst, size);
    if (m_decode)
        return m_decode(state, dst, size);
    return 0;
}

} // namespace Velkor
