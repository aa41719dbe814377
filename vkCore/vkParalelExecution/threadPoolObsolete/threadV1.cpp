#include "vkCore/vkParalelExecution/threadPoolObsolete/threadV1.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadPoolV1.h"

#include <chrono>
#include <pthread.h>
#include <thread>

namespace Velkor
{
namespace Paralel
{

CThreadV1::CThreadV1() : m_state(new CThreadStateV1) {}

CThreadV1::~CThreadV1()
{
    m_stop = true;
    try
    {
        WaitForThread();
    }
    catch (...)
    {
    }
}

CThreadV1* CThreadV1::Duplicate()
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

XThreadStateV1 CThreadV1::GetState() const
{
    std::lock_guard<std::mutex> hold(m_handleMutex);
    return m_state;
}

XThreadStateV1 CThreadV1::StartThread()
{
    std::lock_guard<std::mutex> holdThread(m_threadMutex);
    std::unique_lock<std::mutex> hold(m_handleMutex);
    if (m_state->IsRunning() || m_state->IsInitializing())
        VK_THROW_EXCEPTION_MSG("Thread is already running");
    hold.unlock();
    // The previous run has ended: its thread is about to leave.
    if (m_thread.joinable())
    {
        if (m_thread.get_id() == boost::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
    hold.lock();
    XThreadStateV1 state(new CThreadStateV1);
    state->SetInitializing(true);
    m_state = state;
    m_thread = boost::thread(&CThreadV1::RunInCurrentThread, this);
    state->SetNativeHandle(static_cast<unsigned long>(m_thread.native_handle()));
    return state;
}

void CThreadV1::RunInCurrentThread()
{
    XThreadStateV1 state = GetState();
    state->SetRunning(true);
    state->SetInitializing(false);
    if (!m_stop.load())
        onRun();
    // The handle stays for the joiner (WaitForThread, StartThread or the destructor), so the
    // ending run and a concurrent join never act on it at the same time.
    state->SetRunning(false);
}

void CThreadV1::StopThread(bool wait)
{
    m_stop = true;
    onStop();
    if (wait)
        WaitForThread();
}

void CThreadV1::WaitForThread()
{
    while (GetState()->IsInitializing())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const XThreadStateV1 state = GetState();
    if (state->GetNativeHandle() != 0 && state->GetNativeHandle() == static_cast<unsigned long>(pthread_self()))
    {
        // The routine waits for itself: it lets go of its handle, unless another thread is
        // joining it right now and keeps the handle.
        std::unique_lock<std::mutex> holdThread(m_threadMutex, std::try_to_lock);
        if (holdThread.owns_lock() && m_thread.joinable() && m_thread.get_id() == boost::this_thread::get_id())
            m_thread.detach();
        state->SetRunning(false);
        return;
    }
    // Joined without the handle mutex: the routine may still ask for its id or state.
    std::lock_guard<std::mutex> holdThread(m_threadMutex);
    while (m_thread.joinable())
        m_thread.try_join_for(boost::chrono::seconds(1));
    GetState()->SetRunning(false);
}

void CThreadV1::DetachFromThread()
{
    std::lock_guard<std::mutex> holdThread(m_threadMutex);
    if (m_thread.joinable())
        m_thread.detach();
    GetState()->SetRunning(false);
}

bool CThreadV1::IsThreadRunning() const
{
    const XThreadStateV1 state = GetState();
    return state->IsInitializing() || state->IsRunning();
}

unsigned long CThreadV1::GetId() const
{
    return GetState()->GetNativeHandle();
}

unsigned long CThreadV1::GetNativeHandle() const
{
    return GetState()->GetNativeHandle();
}

XThreadStateV1 CThreadV1::ExecuteFromThreadPool(CThreadPoolV1& pool)
{
    return pool.Execute(*this);
}

} // namespace Paralel
} // namespace Velkor
