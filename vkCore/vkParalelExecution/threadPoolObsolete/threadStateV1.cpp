#include "vkCore/vkParalelExecution/threadPoolObsolete/threadStateV1.h"

#include <chrono>
#include <thread>

namespace Velkor
{
namespace Paralel
{

void CThreadStateSetV1::Add(XThreadStateV1 state)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    m_states.insert(state);
}

bool CThreadStateSetV1::IsRunning()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    for (auto it = m_states.begin(); it != m_states.end();)
    {
        if (*it && (*it)->IsRunning())
            return true;
        it = m_states.erase(it);
    }
    return false;
}

void CThreadStateSetV1::WaitForThreads()
{
    while (IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace Paralel
} // namespace Velkor
