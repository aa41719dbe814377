#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <utility>

namespace Velkor
{
namespace Synchronization
{

// An object stored together with the recursive lock that guards it.
template <class T>
class CMutexObject
{
public:
    template <class... Args>
    explicit CMutexObject(Args&&... args) : m_object(std::forward<Args>(args)...)
    {
    }
    VK_NO_COPY(CMutexObject);

    T& GetObjectUnlocked() { return m_object; }
    CMutexRecursiveLock& GetLock() { return m_lock; }

private:
    T m_object;
    CMutexRecursiveLock m_lock;
};

// Scoped exclusive access to the object of a CMutexObject: holds the store's lock from
// construction to Release() or destruction.
template <class T>
class CMutexObjectExclusiveAccess
{
public:
    explicit CMutexObjectExclusiveAccess(CMutexObject<T>& store) : m_store(store), m_object(nullptr)
    {
        m_store.GetLock().Lock();
        m_object = &m_store.GetObjectUnlocked();
    }
    ~CMutexObjectExclusiveAccess() { Release(); }
    VK_NO_COPY(CMutexObjectExclusiveAccess);

    void Release()
    {
        if (m_object)
        {
            m_object = nullptr;
            m_store.GetLock().Unlock();
        }
    }

    T* operator->()
    {
        if (!m_object)
            VK_THROW_EXCEPTION_MSG("Can't get released object");
        return m_object;
    }
    T& operator*() { return *operator->(); }

private:
    CMutexObject<T>& m_store;
    T* m_object;
};

} // namespace Synchronization
} // namespace Velkor
