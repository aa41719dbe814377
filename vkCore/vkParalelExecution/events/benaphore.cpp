/*
 * Admits one holder at a time. The first claimant enters on the counter alone; later ones poll for
 * a permit, which the leaving holder adds when other claims remain.
 */
#include "vkCore/vkParalelExecution/events/benaphore.h"

#include <sched.h>
#include <time.h>

namespace Velkor
{
namespace Synchronization
{

namespace
{
void BackOff(unsigned& tries)
{
    ++tries;
    // Tries 1 to 7 return at once, 8 to 63 yield the processor, and later ones sleep half a
    // millisecond.
    if (tries < 8)
        return;
    if (tries < 64)
    {
        sched_yield();
        return;
    }
    timespec pause{0, 500000};
    nanosleep(&pause, nullptr);
}
} // namespace

void CBenaphoreSingleObject::WaitForExclusiveAccess()
{
    if (__atomic_add_fetch(&m_claims, 1, __ATOMIC_ACQ_REL) == 1)
        return;
    unsigned tries = 0;
    for (;;)
    {
        std::uint32_t permits = __atomic_load_n(&m_permits, __ATOMIC_ACQUIRE);
        while (permits > 0)
        {
            // A failed exchange reloads permits, so the inner loop retries with the current count.
            if (__atomic_compare_exchange_n(&m_permits, &permits, permits - 1, false, __ATOMIC_ACQ_REL,
                                            __ATOMIC_ACQUIRE))
                return;
        }
        BackOff(tries);
    }
}

void CBenaphoreSingleObject::UnlockExclusiveAccess()
{
    if (__atomic_sub_fetch(&m_claims, 1, __ATOMIC_ACQ_REL) != 0)
        __atomic_add_fetch(&m_permits, 1, __ATOMIC_ACQ_REL);
}

} // namespace Synchronization
} // namespace Velkor
