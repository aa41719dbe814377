#pragma once

// Process-wide singletons made on first use, destroyed at exit and made again when used
// after that (the phoenix rule). No lock: the first use must not race.

#include <loki/Singleton.h>

namespace Velkor
{
template <class T>
struct TPhoenixSingleton
{
    typedef Loki::SingletonHolder<T, Loki::CreateUsingNew, Loki::PhoenixSingleton, Loki::SingleThreaded, Loki::Mutex>
        holder_type;

    static T& Instance() { return holder_type::Instance(); }
};
} // namespace Velkor
