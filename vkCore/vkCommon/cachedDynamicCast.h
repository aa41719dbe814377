#pragma once

// dynamic_cast for hot paths. A cross or down cast walks the class hierarchy and compares type
// names; its result lies at a fixed distance from the object for one virtual table (the most
// derived type and the subobject's place in it, or the table of a constructor or destructor
// under way). The distance found by the first cast through a table is kept per thread and used
// for every later object with that table. A cast to the source's own type or to one of its
// unambiguous public bases is the plain conversion that dynamic_cast gives, without a look-up.

#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <unordered_map>

namespace Velkor
{
template <class T, class S>
T* CachedDynamicCast(S* object)
{
    static_assert(std::is_polymorphic<S>::value, "the source type has a virtual table");
    static_assert(!std::is_pointer<T>::value, "the target is named as a type, not a pointer");
    if (!object)
        return nullptr;
    using Target = typename std::remove_cv<T>::type;
    using Source = typename std::remove_cv<S>::type;
    // A cast to void names the most derived object, which only dynamic_cast finds.
    if constexpr (!std::is_void<Target>::value && std::is_convertible<Source*, Target*>::value)
        return static_cast<Target*>(const_cast<Source*>(object));
    else
    {
        constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
        thread_local std::unordered_map<const void*, std::ptrdiff_t> distances;
        const void* table = nullptr;
        std::memcpy(&table, static_cast<const void*>(object), sizeof(table));
        auto found = distances.find(table);
        if (found == distances.end())
        {
            Target* cast = dynamic_cast<Target*>(const_cast<Source*>(object));
            const std::ptrdiff_t distance =
                cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(object) : kNone;
            found = distances.emplace(table, distance).first;
        }
        if (found->second == kNone)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(const_cast<Source*>(object)) + found->second);
    }
}
} // namespace Velkor
