#pragma once

// Small helpers of the saver's writers: names of related objects and typed handles of list
// items.

#include "vkCore/vkString/SmartString/SmartString.h"
#include "vkCore/vkString/vkString.h"

namespace XmlSerialization
{
namespace SaverDetail
{
// The related object's name; the null string when there is no such object.
template <class THandle>
XString NameOf(THandle handle)
{
    return handle.IsEmpty() ? String::NullString() : XString(handle->GetName());
}

// A typed handle of the list's item at the index.
template <class THandle, class TList>
THandle ItemOf(TList list, size_t index)
{
    THandle handle;
    handle.Attach(list->GetAt(index));
    return handle;
}

// The same object, or both empty.
template <class THandle, class TOther>
bool SameObject(const THandle& a, const TOther& b)
{
    return static_cast<const void*>(a.IsEmpty() ? nullptr : a.GetPtr()) ==
           static_cast<const void*>(b.IsEmpty() ? nullptr : b.GetPtr());
}
} // namespace SaverDetail
} // namespace XmlSerialization
