#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

namespace Velkor
{
namespace Synchronization
{

// A signed counter changed and read only under its own lock.
class CMutexCounter
{
public:
    CMutexCounter() = default;
    VK_NO_COPY(CMutexCounter);

    void Increment(int n)
    {
        CMutexLockGuard guard(m_lock);
        m_value += n;
    }
    void Decrement(int n)
    {
        CMutexLockGuard guard(m_lock);
        m_value -= n;
    }
    int GetValue()
    {
        CMutexLockGuard guard(m_lock);
        return m_value;
    }

private:
    CMutexLock m_lock;
    int m_value = 0;
};

} // namespace Synchronization
} // namespace Velkor
