/*
 * Runs each routine on a pooled thread that is reused afterwards. Execute takes a free slot, moves
 * an idle or new thread to the working set and hands it the routine; the thread wakes, runs it,
 * drops it, returns itself to the idle set and releases the slot. m_lock covers both sets, while
 * events wake the threads and whoever waits for the working set to empty.
 */
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadPoolV1.h"

#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include "vkCore/vkParalelExecution/paralelReport.h"

namespace Velkor
{
namespace Paralel
{

// ---- CThreadPoolThreadV1 ----

CThreadPoolThreadV1::CThreadPoolThreadV1(CThreadPoolV1& pool)
    : m_pool(pool), m_thread(&CThreadPoolThreadV1::onRun, this)
{
}

CThreadPoolThreadV1::~CThreadPoolThreadV1()
{
    m_routine.reset();
    m_state.reset();
    if (m_thread.joinable())
        m_thread.detach();
}

// Must be called on a thread without a routine. State and routine are stored before the event is
// set, because onRun reads both as soon as it wakes.
XThreadStateV1 CThreadPoolThreadV1::StartThreadRoutine(boost::shared_ptr<IThreadRoutineV1> routine)
{
    XThreadStateV1 state(new CThreadStateV1(static_cast<unsigned long>(m_thread.native_handle())));
    state->SetInitializing(true);
    m_state = state;
    m_routine = routine;
    m_wakeUp.SetEvent();
    // Returns the local pointer: the thread may already have finished and reset m_state.
    return state;
}

void CThreadPoolThreadV1::ResetThreadRoutine()
{
    // Cleared on the state the caller may still share, before the routine is released; a caller
    // seeing running false may briefly find the routine still alive.
    if (m_state)
        m_state->SetRunning(false);
    m_routine.reset();
    m_state.reset();
}

void CThreadPoolThreadV1::Stop()
{
    // Set before the event, or the thread could wake, miss the stop and go on to the routine
    // check.
    m_stop = true;
    m_wakeUp.SetEvent();
}

void CThreadPoolThreadV1::WaitForStop()
{
    // A successful join makes the thread no longer joinable; a timeout just tries again, so
    // without an earlier Stop this does not end.
    while (m_thread.joinable())
        m_thread.try_join_for(boost::chrono::seconds(5));
}

void CThreadPoolThreadV1::onRun()
{
    for (;;)
    {
        m_wakeUp.WaitAndResetEvent(Synchronization::CEventFlag::kInfinite);
        if (m_stop.load())
            return;
        if (!VK_CHECK(m_routine && m_state, "onRun"))
            return;
        // Running is set before initializing is cleared, so that the two are not both off in
        // between.
        m_state->SetRunning(true);
        m_state->SetInitializing(false);
        try
        {
            m_routine->onRun();
        }
        catch (...)
        {
            ReportCurrentException("#ERROR in CThreadPoolThread: %s\n", __FILE__, __LINE__, __PRETTY_FUNCTION__);
        }
        try
        {
            // Has to come before AddAvailableThread: once idle, the thread can be given a new
            // routine, which a later reset would wipe out.
            ResetThreadRoutine();
        }
        catch (...)
        {
            ReportCurrentException("#ERROR in CThreadPoolThread: %s\n", __FILE__, __LINE__, __PRETTY_FUNCTION__);
        }
        m_pool.AddAvailableThread(this);
    }
}

// ---- CThreadPoolV1 ----

CThreadPoolV1::CThreadPoolV1(unsigned long maximum) : m_freeSlots(maximum), m_maximum(maximum) {}

CThreadPoolV1::~CThreadPoolV1()
{
    EraseWorkingThreads();
}

// The caller keeps ownership, so the routine must outlive its run.
XThreadStateV1 CThreadPoolV1::Execute(IThreadRoutineV1& routine)
{
    return Execute(boost::shared_ptr<IThreadRoutineV1>(&routine, KeepAliveDeallocator()));
}

XThreadStateV1 CThreadPoolV1::Execute(IThreadRoutineV1* routine, bool takeOwnership)
{
    // The plain shared_ptr deletes the routine with its last reference, which may happen on the
    // pool thread in ResetThreadRoutine.
    if (takeOwnership)
        return Execute(boost::shared_ptr<IThreadRoutineV1>(routine));
    return Execute(boost::shared_ptr<IThreadRoutineV1>(routine, KeepAliveDeallocator()));
}

XThreadStateV1 CThreadPoolV1::Execute(boost::shared_ptr<IThreadRoutineV1> routine)
{
    CThreadPoolThreadV1* thread = GetOrCreateNextAvailableThread();
    return thread->StartThreadRoutine(routine);
}

CThreadPoolThreadV1* CThreadPoolV1::GetOrCreateNextAvailableThread()
{
    // Blocks while all slots are taken. It comes before m_lock because AddAvailableThread needs
    // that lock to release a slot.
    m_freeSlots.Acquire();
    Synchronization::CMutexLockGuard guard(m_lock);
    CThreadPoolThreadV1* thread = nullptr;
    if (!m_idle.empty())
    {
        thread = *m_idle.begin();
        m_idle.erase(m_idle.begin());
    }
    else
    {
        try
        {
            thread = new CThreadPoolThreadV1(*this);
        }
        catch (...)
        {
            // No thread exists that would give this slot back later.
            m_freeSlots.Release();
            throw;
        }
    }
    m_working.insert(thread);
    return thread;
}

void CThreadPoolV1::AddAvailableThread(CThreadPoolThreadV1* thread)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    m_idle.insert(thread);
    m_working.erase(thread);
    // Released after the thread is in m_idle, so whoever gets the slot finds it there instead of
    // creating another.
    m_freeSlots.Release();
    m_threadsChanged.SetEvent();
}

void CThreadPoolV1::SetMaximumThreads(unsigned long maximum)
{
    m_freeSlots.ChangeCount(maximum);
    Synchronization::CMutexLockGuard guard(m_lock);
    m_maximum = maximum;
}

void CThreadPoolV1::WaitForAllDone()
{
    for (;;)
    {
        {
            // The lock is dropped again before the wait below, since finishing threads need it to
            // leave m_working.
            Synchronization::CMutexLockGuard guard(m_lock);
            if (m_working.empty())
                return;
        }
        m_threadsChanged.WaitAndResetEvent(Synchronization::CEventFlag::kInfinite);
    }
}

// Counts idle threads too: 2 idle and 1 working give 3.
unsigned long CThreadPoolV1::GetWorkingThreadsCount()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return static_cast<unsigned long>(m_idle.size() + m_working.size());
}

void CThreadPoolV1::EraseWorkingThreads()
{
    // Takes m_lock itself, so it is called before the guard; afterwards the threads to stop are in
    // m_idle.
    WaitForAllDone();
    Synchronization::CMutexLockGuard guard(m_lock);
    // All are told to stop before the first join, so they wind down side by side.
    for (CThreadPoolThreadV1* thread : m_idle)
        thread->Stop();
    for (CThreadPoolThreadV1* thread : m_idle)
    {
        thread->WaitForStop();
        delete thread;
    }
    m_idle.clear();
}

} // namespace Paralel
} // namespace Velkor
