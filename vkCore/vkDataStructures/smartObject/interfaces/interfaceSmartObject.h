#pragma once

// The managed object, the holder that points to one, and the memory-manager interface.

#include "vkCore/vkString/vkString.h"

#include <cstdint>

namespace Velkor
{
namespace SmartObject3
{
// Every managed object; its address is its identity towards the managers.
class ISmartObject
{
public:
    virtual ~ISmartObject() {}
};

// Everything that points to a managed object.
class ISmartObjectHolder
{
public:
    // The collector asks the holder to release the object.
    virtual void OnGarbageCollectorDetach(ISmartObject* object) = 0;
    // Weak holders (list elements) are never asked to release.
    virtual bool IsWeakHolder() const = 0;
    virtual ~ISmartObjectHolder() {}
    virtual XString GetDebugText() const { return XString(); }
    virtual XString GetHolderTypeName() const { return XString(); }
};

// parent: the object that owns the holder; null for a root reference.
class IMemoryManager
{
public:
    virtual int64_t AttachObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent) = 0;
    virtual int64_t DetachObject(ISmartObject* object, ISmartObjectHolder* holder, ISmartObject* parent,
                                 bool deleteObject, bool delayCollection) = 0;
    virtual ~IMemoryManager() {}
};
} // namespace SmartObject3
} // namespace Velkor
