#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryBlock.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/sync/scoped_lock.hpp>

namespace Velkor
{
namespace RemoteService
{
typedef boost::interprocess::scoped_lock<boost::interprocess::ipcdetail::spin_mutex> TEventLock;

void stMemorySharedEvent::Notify()
{
    TEventLock hold(mutex);
    signalled = 1;
    condition.notify_all();
}

bool stMemorySharedEvent::IsSet()
{
    TEventLock hold(mutex);
    return signalled != 0;
}

bool stMemorySharedEvent::Wait(bool reset, unsigned long timeoutMs)
{
    TEventLock hold(mutex);
    for (;;)
    {
        if (signalled)
        {
            if (reset)
                signalled = 0;
            return true;
        }
        if (timeoutMs == kInfinite)
            condition.wait(hold);
        else
        {
            const boost::posix_time::ptime deadline = boost::posix_time::microsec_clock::universal_time() +
                                                      boost::posix_time::milliseconds(static_cast<long>(timeoutMs));
            if (!condition.timed_wait(hold, deadline) && !signalled)
                return false;
        }
    }
}
} // namespace RemoteService
} // namespace Velkor
