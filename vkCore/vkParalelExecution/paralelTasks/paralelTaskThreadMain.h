#pragma once

#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskStorage.h"
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadPoolV1.h"

#include <atomic>

namespace Velkor
{
namespace Paralel
{

// Runs one task's work and reports its outcome to the storage.
class CParalelTaskSchedulerTaskThread : public IThreadRoutineV1
{
public:
    CParalelTaskSchedulerTaskThread(XParalelTask task, CParalelTaskSchedulerStorage& storage)
        : m_task(task), m_storage(storage)
    {
    }
    void onRun() override;
    void onStop() override {}

private:
    XParalelTask m_task;
    CParalelTaskSchedulerStorage& m_storage;
};

// The dispatcher: sleeps until tasks wait, takes the next task that may start and hands it to a
// task routine on another pool thread.
class CParalelTaskSchedulerMainThread : public IThreadRoutineV1
{
public:
    CParalelTaskSchedulerMainThread(CParalelTaskSchedulerStorage& storage, IThreadPoolV1& pool)
        : m_storage(storage), m_pool(pool)
    {
    }
    void onRun() override;
    void onStop() override;

private:
    CParalelTaskSchedulerStorage& m_storage;
    IThreadPoolV1& m_pool;
    std::atomic<bool> m_stop{false};
};

} // namespace Paralel
} // namespace Velkor
