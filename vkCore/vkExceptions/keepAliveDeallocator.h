#pragma once

namespace Velkor
{
// Deleter of a shared pointer that refers to an object without owning it: the caller keeps
// the object alive for as long as the pointer is used.
struct KeepAliveDeallocator
{
    template <class T>
    void operator()(T*) const
    {
    }
};
} // namespace Velkor
