#pragma once

#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <utility>

namespace Velkor
{
namespace Synchronization
{

// A value that travels together with its lock; read or write it while holding the lock.
template <class T>
class CMutexVariable : public IMutexLock
{
public:
    CMutexVariable() : m_value() {}
    explicit CMutexVariable(T value) : m_value(std::move(value)) {}

    void Lock() override { m_lock.Lock(); }
    bool TryLock() override { return m_lock.TryLock(); }
    void Unlock() override { m_lock.Unlock(); }

    T& Value() { return m_value; }
    const T& Value() const { return m_value; }

    // Reads or replaces the value under the lock.
    T GetValueLocked()
    {
        CMutexLockGuard guard(m_lock);
        return m_value;
    }
    void SetValueLocked(T value)
    {
        CMutexLockGuard guard(m_lock);
        m_value = std::move(value);
    }

private:
    T m_value;
    CMutexLock m_lock;
};

} // namespace Synchronization
} // namespace Velkor
