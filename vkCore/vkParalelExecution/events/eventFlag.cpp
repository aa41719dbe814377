/*
 * Implements an event as a flag guarded by a mutex, with a condition variable for the waiters. A
 * set flag stays set until ResetEvent or WaitAndResetEvent clears it, and both waiting methods
 * share Wait.
 */
#include "vkCore/vkParalelExecution/events/eventFlag.h"

#include <chrono>
#include <cstdint>

namespace Velkor
{
namespace Synchronization
{

struct CEventFlag::stData
{
    bool m_flag = false;
    std::mutex m_mutex;
    std::condition_variable m_condition;
};

CEventFlag::CEventFlag() : m_data(new stData) {}

CEventFlag::CEventFlag(bool initial) : m_data(new stData)
{
    m_data->m_flag = initial;
}

CEventFlag::~CEventFlag()
{
    // No thread may still be waiting here, since the mutex and the condition go away with the
    // data.
    delete m_data;
}

void CEventFlag::SetEvent()
{
    std::lock_guard<std::mutex> hold(m_data->m_mutex);
    m_data->m_flag = true;
    m_data->m_condition.notify_all();
}

bool CEventFlag::IsEventSet()
{
    std::lock_guard<std::mutex> hold(m_data->m_mutex);
    return m_data->m_flag;
}

void CEventFlag::ResetEvent()
{
    std::lock_guard<std::mutex> hold(m_data->m_mutex);
    m_data->m_flag = false;
}

bool CEventFlag::WaitForEvent(unsigned long ms)
{
    return Wait(ms, false);
}

bool CEventFlag::WaitAndResetEvent(unsigned long ms)
{
    return Wait(ms, true);
}

bool CEventFlag::Wait(unsigned long ms, bool reset)
{
    std::unique_lock<std::mutex> hold(m_data->m_mutex);
    for (;;)
    {
        if (m_data->m_flag)
        {
            // Cleared under the same lock that saw it set, so of several resetting waiters one
            // takes the event and the others go on waiting.
            if (reset)
                m_data->m_flag = false;
            return true;
        }
        if (ms == kInfinite)
        {
            m_data->m_condition.wait(hold);
            continue;
        }
        // A time of 0 just polls the flag.
        if (static_cast<std::int64_t>(ms) <= 0)
            return false;
        // A wake-up that finds the flag clear starts a new wait of the full time.
        if (m_data->m_condition.wait_for(hold, std::chrono::milliseconds(ms)) == std::cv_status::timeout)
            return false;
    }
}

} // namespace Synchronization
} // namespace Velkor
