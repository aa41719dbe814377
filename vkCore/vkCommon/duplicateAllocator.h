#pragma once

// The copy policy of a container slot whose copies hold a duplicate of every item, shared by
// the container kit (containerKit.h, through Copy: the item's Clone()) and the child lists of
// introspectable objects (hc3Object.h: the item's Duplicate()).

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/vkString.h"

#include <typeinfo>

namespace Velkor
{
namespace Containers
{
struct DuplicateAllocator
{
    // The item's Clone(), which must be of the slot's type.
    template <class T>
    static T* Copy(const T& source)
    {
        auto* copy = source.Clone();
        T* typed = dynamic_cast<T*>(copy);
        if (!typed)
        {
            delete copy;
            VK_THROW_EXCEPTION_MSG("Error creating object [%ts] using obj.Duplicate()", XString(typeid(T).name()));
        }
        return typed;
    }
};
} // namespace Containers
} // namespace Velkor
