#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>

namespace Velkor
{
namespace Synchronization
{

CMutexLock::CMutexLock() : m_mutex(new boost::mutex()) {}

CMutexLock::CMutexLock(CMutexLock&& other) noexcept : m_mutex(other.m_mutex)
{
    other.m_mutex = nullptr;
}

CMutexLock::~CMutexLock()
{
    delete m_mutex;
}

void CMutexLock::Lock()
{
    m_mutex->lock();
}

bool CMutexLock::TryLock()
{
    return m_mutex->try_lock();
}

void CMutexLock::Unlock()
{
    m_mutex->unlock();
}

CMutexRecursiveLock::CMutexRecursiveLock() : m_mutex(new boost::recursive_mutex()) {}

CMutexRecursiveLock::~CMutexRecursiveLock()
{
    delete m_mutex;
}

void CMutexRecursiveLock::Lock()
{
    m_mutex->lock();
}

bool CMutexRecursiveLock::TryLock()
{
    return m_mutex->try_lock();
}

void CMutexRecursiveLock::Unlock()
{
    m_mutex->unlock();
}

} // namespace Synchronization
} // namespace Velkor
