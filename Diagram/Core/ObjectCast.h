#pragma once

// dynamic_cast for the hot paths of the object tree, kept per virtual table
// (vkCore/vkCommon/cachedDynamicCast.h).

#include "vkCore/vkCommon/cachedDynamicCast.h"

namespace Diagram
{
template <class T, class S>
T* ObjectCast(S* object)
{
    return Velkor::CachedDynamicCast<T>(object);
}
} // namespace Diagram
