#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/events/eventFlag.h"
#include "vkCore/vkParalelExecution/events/semaphore.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadStateV1.h"

#include <atomic>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>
#include <set>

namespace Velkor
{
namespace Paralel
{

class IThreadPoolV1
{
public:
    virtual ~IThreadPoolV1() = default;
    // The caller keeps the routine alive until its run has ended.
    virtual XThreadStateV1 Execute(IThreadRoutineV1& routine) = 0;
    virtual XThreadStateV1 Execute(boost::shared_ptr<IThreadRoutineV1> routine) = 0;
    // With takeOwnership the pool deletes the routine after its run.
    virtual XThreadStateV1 Execute(IThreadRoutineV1* routine, bool takeOwnership) = 0;
};

class CThreadPoolV1;

// One reusable pool thread: waits for a routine, runs it and hands itself back to its pool.
class CThreadPoolThreadV1
{
public:
    explicit CThreadPoolThreadV1(CThreadPoolV1& pool);
    ~CThreadPoolThreadV1();
    VK_NO_COPY(CThreadPoolThreadV1);

    XThreadStateV1 StartThreadRoutine(boost::shared_ptr<IThreadRoutineV1> routine);
    void ResetThreadRoutine();
    void Stop();
    void WaitForStop();

private:
    void onRun();

    Synchronization::CEventFlag m_wakeUp;
    std::atomic<bool> m_stop{false};
    CThreadPoolV1& m_pool;
    boost::shared_ptr<IThreadRoutineV1> m_routine;
    XThreadStateV1 m_state;
    boost::thread m_thread; // last: started once the members above exist
};

// Runs routines on reusable threads, at most the maximum number at once; further Execute
// calls wait for a free thread. Threads are created on demand and kept while the pool lives.
// A routine's exception is reported on the "message" channel and its thread goes on serving.
class CThreadPoolV1 : public IThreadPoolV1
{
public:
    explicit CThreadPoolV1(unsigned long maximum);
    ~CThreadPoolV1() override;
    VK_NO_COPY(CThreadPoolV1);

    XThreadStateV1 Execute(IThreadRoutineV1& routine) override;
    XThreadStateV1 Execute(boost::shared_ptr<IThreadRoutineV1> routine) override;
    XThreadStateV1 Execute(IThreadRoutineV1* routine, bool takeOwnership) override;

    CThreadPoolThreadV1* GetOrCreateNextAvailableThread();
    void AddAvailableThread(CThreadPoolThreadV1* thread);
    // Lowering the maximum waits until that many slots are free; idle threads stay.
    void SetMaximumThreads(unsigned long maximum);
    void WaitForAllDone();
    // Every thread the pool holds, idle and working.
    unsigned long GetWorkingThreadsCount();

private:
    void EraseWorkingThreads();

    Synchronization::CMutexLock m_lock;
    Synchronization::CEventFlag m_threadsChanged;
    Synchronization::CSemaphore m_freeSlots;
    unsigned long m_maximum;
    std::set<CThreadPoolThreadV1*> m_idle;
    std::set<CThreadPoolThreadV1*> m_working;
};

} // namespace Paralel
} // namespace Velkor
