#pragma once

#include "vkCore/vkDebug/noCopy.h"

namespace boost
{
class mutex;
class recursive_mutex;
} // namespace boost

namespace Velkor
{
namespace Synchronization
{

// A lock whose kind its users need not know.
class IMutexLock
{
public:
    virtual ~IMutexLock() = default;
    virtual void Lock() = 0;
    virtual bool TryLock() = 0;
    virtual void Unlock() = 0;
};

// Plain, non-recursive mutex. Movable: a moved-from lock may only be destroyed.
class CMutexLock : public IMutexLock
{
public:
    CMutexLock();
    CMutexLock(CMutexLock&& other) noexcept;
    VK_NO_COPY(CMutexLock);
    CMutexLock& operator=(CMutexLock&&) = delete;
    ~CMutexLock() override;

    void Lock() override;
    bool TryLock() override;
    void Unlock() override;

private:
    boost::mutex* m_mutex;
};

// Recursive mutex: the holding thread may take it again; it is free after as many unlocks.
class CMutexRecursiveLock : public IMutexLock
{
public:
    CMutexRecursiveLock();
    VK_NO_COPY(CMutexRecursiveLock);
    ~CMutexRecursiveLock() override;

    void Lock() override;
    bool TryLock() override;
    void Unlock() override;

private:
    boost::recursive_mutex* m_mutex;
};

// Scoped hold of any IMutexLock.
class CMutexLockGuard
{
public:
    explicit CMutexLockGuard(IMutexLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CMutexLockGuard() { m_lock.Unlock(); }
    VK_NO_COPY(CMutexLockGuard);

private:
    IMutexLock& m_lock;
};

} // namespace Synchronization
} // namespace Velkor
