#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskThreadMain.h"

#include "vkCore/vkParalelExecution/paralelReport.h"

namespace Velkor
{
namespace Paralel
{

void CParalelTaskSchedulerTaskThread::onRun()
{
    try
    {
        m_task->onRun();
    }
    catch (const CParalelTaskStopException&)
    {
        // The scheduler stops: not a failure.
    }
    catch (...)
    {
        m_storage.MarkTaskAsExceptionTriggered(m_task, std::current_exception());
    }
    m_storage.MarkTaskAsComplete(m_task);
}

void CParalelTaskSchedulerMainThread::onRun()
{
    const size_t infinite = ~size_t(0);
    m_storage.WaitForNextTask(infinite);
    if (m_stop.load())
        return;
    do
    {
        stWaitForNextTaskInfo info;
        XParalelTask task = m_storage.GetNextTask(&info);
        if (task)
        {
            CParalelTaskSchedulerTaskThread* routine = new CParalelTaskSchedulerTaskThread(task, m_storage);
            m_pool.Execute(routine, true);
        }
        else
        {
            VK_PARALEL_TRACE("Limits reached. Next task in %dms. (%s)\n", static_cast<long long>(info.m_waitMs),
                             info.m_reason);
            m_storage.WaitForNewTasksOrTimeout(info.m_waitMs);
        }
        m_storage.WaitForNextTask(infinite);
    } while (!m_stop.load());
}

void CParalelTaskSchedulerMainThread::onStop()
{
    m_stop = true;
    m_storage.AddFakeStopTask();
}

} // namespace Paralel
} // namespace Velkor
