#pragma once

// FNV-1a with 64 bits: a fast digest that tells contents apart (not a cryptographic one). A
// digest of several pieces is the digest of their concatenation when each call continues from
// the one before.

#include <cstddef>
#include <cstdint>

namespace Velkor
{
constexpr std::uint64_t kFnv1a64Start = 14695981039346656037ull;

inline std::uint64_t Fnv1a64(const void* data, std::size_t size, std::uint64_t digest = kFnv1a64Start)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        digest = (digest ^ bytes[i]) * 1099511628211ull;
    return digest;
}
} // namespace Velkor
