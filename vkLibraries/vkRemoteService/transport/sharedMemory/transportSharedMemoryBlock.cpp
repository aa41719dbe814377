#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryBlock.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/sync/scoped_lock.hpp>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace Velkor
{
namespace RemoteService
{
namespace
{
#if defined(__SANITIZE_THREAD__)
// The spin primitives lock with inline assembly, which ThreadSanitizer does not see: tell it.
void LockAcquired(void* mutex)
{
    __tsan_acquire(mutex);
}
void LockReleasing(void* mutex)
{
    __tsan_release(mutex);
}
#else
void LockAcquired(void*) {}
void LockReleasing(void*) {}
#endif

// The event's mutex held for the scope.
class CEventLock
{
public:
    explicit CEventLock(boost::interprocess::ipcdetail::spin_mutex& mutex) : m_lock(mutex) { LockAcquired(&mutex); }
    ~CEventLock() { LockReleasing(m_lock.mutex()); }
    boost::interprocess::scoped_lock<boost::interprocess::ipcdetail::spin_mutex>& Lock() { return m_lock; }

private:
    boost::interprocess::scoped_lock<boost::interprocess::ipcdetail::spin_mutex> m_lock;
};
} // namespace

void stMemorySharedEvent::Notify()
{
    CEventLock hold(mutex);
    signalled = 1;
    condition.notify_all();
}

bool stMemorySharedEvent::IsSet()
{
    CEventLock hold(mutex);
    return signalled != 0;
}

bool stMemorySharedEvent::Wait(bool reset, unsigned long timeoutMs)
{
    CEventLock hold(mutex);
    for (;;)
    {
        if (signalled)
        {
            if (reset)
                signalled = 0;
            return true;
        }
        bool woken = true;
        LockReleasing(&mutex);
        if (timeoutMs == kInfinite)
            condition.wait(hold.Lock());
        else
        {
            const boost::posix_time::ptime deadline = boost::posix_time::microsec_clock::universal_time() +
                                                      boost::posix_time::milliseconds(static_cast<long>(timeoutMs));
            woken = condition.timed_wait(hold.Lock(), deadline);
        }
        LockAcquired(&mutex);
        if (!woken && !signalled)
            return false;
    }
}
} // namespace RemoteService
} // namespace Velkor
