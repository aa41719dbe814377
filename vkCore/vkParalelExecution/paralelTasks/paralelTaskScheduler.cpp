#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskScheduler.h"

#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskThreadMain.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <cstdlib>
#include <mutex>

namespace Velkor
{
namespace Paralel
{

struct CParalelTaskScheduler::stPrivate
{
    stPrivate() : m_pool(50), m_dispatcher(m_storage, m_pool) {}

    CParalelTaskSchedulerStorage m_storage;
    CThreadPoolV1 m_pool;
    CParalelTaskSchedulerMainThread m_dispatcher;
    bool m_started = false;
    std::mutex m_startLock;
};

CParalelTaskScheduler::CParalelTaskScheduler() : m_private(new stPrivate) {}

CParalelTaskScheduler::~CParalelTaskScheduler()
{
    try
    {
        bool started;
        {
            std::lock_guard<std::mutex> hold(m_private->m_startLock);
            started = m_private->m_started;
        }
        if (started)
        {
            m_private->m_dispatcher.onStop();
            m_private->m_pool.WaitForAllDone();
        }
        delete m_private;
    }
    catch (...)
    {
        std::abort();
    }
}

void CParalelTaskScheduler::RunTask(XParalelTask task, stCallbacks callbacks)
{
    RunChildTask(task, XString(), callbacks);
}

void CParalelTaskScheduler::RunChildTask(XParalelTask task, XString ownerUuid, stCallbacks callbacks)
{
    {
        std::lock_guard<std::mutex> hold(m_private->m_startLock);
        if (!m_private->m_started)
        {
            m_private->m_pool.Execute(m_private->m_dispatcher);
            m_private->m_started = true;
        }
    }
    m_private->m_storage.ThrowStopExceptionIfNecessary();
    task->m_scheduler = this;
    m_private->m_storage.AddTask(task, ownerUuid, callbacks);
}

void CParalelTaskScheduler::RunTaskAndWait(XParalelTask task, XString ownerUuid, stCallbacks callbacks)
{
    CParalelTaskSchedulerStorage& storage = m_private->m_storage;
    storage.ThrowStopExceptionIfNecessary();
    task->m_scheduler = this;
    storage.MarkTaskAsWaiting(ownerUuid, true);
    try
    {
        storage.AddLocalRunningTask(task, ownerUuid, callbacks);
        for (;;)
        {
            stWaitForNextTaskInfo info;
            if (storage.TestAndLockNextTask(task, &info))
                break;
            if (info.m_waitMs != ~size_t(0))
                CTimeHelper::Sleep(static_cast<unsigned long>(info.m_waitMs));
        }
    }
    catch (...)
    {
        storage.MarkTaskAsWaiting(ownerUuid, false);
        throw;
    }
    CParalelTaskSchedulerTaskThread routine(task, storage);
    routine.onRun();
    storage.MarkTaskAsWaiting(ownerUuid, false);
    if (ownerUuid.IsNullOrEmpty())
        storage.RethrowOriginalExceptionIfExists();
    else
        storage.ThrowStopExceptionIfNecessary();
}

bool CParalelTaskScheduler::ExistsTaskWithUniqueId(const XString& uniqueId) const
{
    return m_private->m_storage.ExistsTaskWithUniqueId(uniqueId);
}

bool CParalelTaskScheduler::ExistsTaskTag(const XString& tag) const
{
    return m_private->m_storage.ExistsTaskWithTag(tag);
}

size_t CParalelTaskScheduler::GetRemainingTasksCount()
{
    return m_private->m_storage.GetTasksCount(CParalelTaskSchedulerStorage::enmTaskCounterAll);
}

void CParalelTaskScheduler::WaitForTasks(XString ownerUuid)
{
    CParalelTaskSchedulerStorage& storage = m_private->m_storage;
    storage.MarkTaskAsWaiting(ownerUuid, true);
    try
    {
        storage.WaitForOwnerComplete(ownerUuid);
    }
    catch (...)
    {
        storage.MarkTaskAsWaiting(ownerUuid, false);
        throw;
    }
    storage.MarkTaskAsWaiting(ownerUuid, false);
    if (ownerUuid.IsNullOrEmpty())
        storage.RethrowOriginalExceptionIfExists();
    else
        storage.ThrowStopExceptionIfNecessary();
}

void CParalelTaskScheduler::KillAllTaks()
{
    m_private->m_storage.KillAllTasks();
    try
    {
        WaitForTasks(XString());
    }
    catch (...)
    {
    }
}

IParalelTaskLimitsPoints& CParalelTaskScheduler::GetLimitsCfg()
{
    return m_private->m_storage.GetLimits();
}

void CParalelTaskScheduler::SetGlobalCallbacks(const stCallbacks& callbacks)
{
    m_private->m_storage.SetGlobalCallbacks(callbacks);
}

void CParalelTaskScheduler::SetWorkingThreadCount(size_t count)
{
    m_private->m_pool.SetMaximumThreads(static_cast<unsigned long>(count + 1));
}

void CParalelTaskScheduler::RunDirectTask(XParalelTask task)
{
    try
    {
        task->onExecuted();
        task->onRun();
        task->onCompleted();
    }
    catch (...)
    {
        try
        {
            task->onException();
        }
        catch (...)
        {
        }
    }
}

} // namespace Paralel
} // namespace Velkor
