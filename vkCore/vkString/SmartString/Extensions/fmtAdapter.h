#pragma once

// The one place that uses fmt's internals: an fmt buffer that writes straight into the
// block of a string holder and grows it with the kernel's growth policy.

#include "vkCore/vkString/UniversalCore/StringHolder.h"

#include <fmt/format.h>
#include <fmt/printf.h>

namespace String
{
namespace FMT
{
template <typename Char>
class xstring_memory_buffer : public fmt::detail::buffer<Char>
{
public:
    typedef CStringHolder<string_trait<Char>> holder_type;

    // Writes after the first `size` characters of the holder, whose block must be private.
    xstring_memory_buffer(holder_type& holder, size_t size)
        : fmt::detail::buffer<Char>(holder.GetString(), size, holder.GetCapacity() - 1), m_pHolder(&holder)
    {
    }

    // Sets the holder's length to what has been written (and the NUL after it).
    void Commit() { m_pHolder->SetLength(this->size()); }

protected:
    void grow(size_t capacity) override
    {
        // Record what is written so far, then let the kernel grow the (private) block.
        m_pHolder->SetLength(this->size());
        Char* chars = m_pHolder->GetBuffer(capacity);
        this->set(chars, m_pHolder->GetCapacity() - 1);
    }

private:
    holder_type* m_pHolder;
};

inline void VPrintf(fmt::detail::buffer<char>& buffer, fmt::string_view format, fmt::printf_args args)
{
    fmt::detail::vprintf(buffer, format, args);
}

inline void VFormat(fmt::detail::buffer<char>& buffer, fmt::string_view format, fmt::format_args args)
{
    fmt::detail::vformat_to(buffer, format, args);
}
} // namespace FMT
} // namespace String
