#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/events/eventFlag.h"
#include "vkCore/vkParalelExecution/events/semaphore.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTask.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimits.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <exception>
#include <vector>

namespace Velkor
{
namespace Paralel
{

// Marks a task that stops because the scheduler stops: not a failure. Never logged.
class CParalelTaskStopException : public CException
{
public:
    CParalelTaskStopException() = default;
    explicit CParalelTaskStopException(const XString& message) { SetMessage(message); }
};

// Counts the children of one owner; the event is set exactly while the count is zero.
struct stChildTaskCounterInfo
{
    size_t m_childCount = 0;
    Synchronization::CEventFlag m_noChildrenEvent{true};

    void IncreaseChildCounter()
    {
        m_noChildrenEvent.ResetEvent();
        ++m_childCount;
    }
    void DecreaseChildCounter()
    {
        --m_childCount;
        if (m_childCount == 0)
            m_noChildrenEvent.SetEvent();
    }
};
typedef boost::shared_ptr<stChildTaskCounterInfo> XChildTaskCounterInfo;

// What a search learns when no task may start: the smallest non-zero wait reported.
struct stWaitForNextTaskInfo
{
    size_t m_waitMs = ~size_t(0);
    XString m_reason;
};

// The state of one task scheduler: task records, child counters, limits, callbacks and the
// recorded failures. One recursive lock guards everything; hooks and callbacks run with it held.
class CParalelTaskSchedulerStorage
{
public:
    enum EnmTaskCounter
    {
        enmTaskCounterAll = 0,
        enmTaskCounterWaiting = 1,
        enmTaskCounterRunning = 2,
    };
    enum EnmTaskState
    {
        enmStateWaiting = 0,
        enmStateInProgress = 1,
        enmStateHeld = 2,
    };

    struct stTaskRecord
    {
        stTaskRecord(XParalelTask task, XString ownerUuid, stCallbacks callbacks);

        XUuid m_uuid;
        XUuid m_ownerUuid;
        bool m_hasOwner;
        XParalelTask m_task;
        XChildTaskCounterInfo m_children;
        std::int32_t m_state;
        XString m_uniqueId;
        XString m_tag;
        stCallbacks m_callbacks;
        XChildTaskCounterInfo m_ownerCounter; // the counter this task counts in
        std::uint64_t m_sequence = 0;         // submission order among equal keys
    };

    CParalelTaskSchedulerStorage();
    ~CParalelTaskSchedulerStorage();
    VK_NO_COPY(CParalelTaskSchedulerStorage);

    void AddTask(XParalelTask task, XString ownerUuid, stCallbacks callbacks);
    void AddLocalRunningTask(XParalelTask task, XString ownerUuid, stCallbacks callbacks);
    XParalelTask GetNextTask(stWaitForNextTaskInfo* info);
    bool TestAndLockNextTask(XParalelTask task, stWaitForNextTaskInfo* info);
    void MarkTaskAsComplete(XParalelTask task);
    void MarkTaskAsExceptionTriggered(XParalelTask task, std::exception_ptr exception);
    void MarkTaskAsWaiting(XParalelTask task, bool waiting);
    void MarkTaskAsWaiting(XString uuid, bool waiting);
    void RemoveAllWaitingTasks();
    void KillAllTasks();

    void AddFakeStopTask();
    bool WaitForNextTask(size_t ms);
    bool WaitForNewTasksOrTimeout(size_t ms);
    bool WaitForOwnerComplete(XString ownerUuid);
    XChildTaskCounterInfo GetChildTaskCounterSynchronization(XString uuid);

    bool ExistsTaskWithUuid(XString uuid) const;
    bool IsRunningTaskWithUuid(XString uuid) const;
    bool IsRunningTaskWithUniqueId(XString uniqueId) const;
    bool IsRunningTaskWithTag(XString tag) const;
    bool ExistsTaskWithUniqueId(XString uniqueId) const;
    bool ExistsTaskWithTag(XString tag) const;
    bool HasNextTask() const;
    size_t GetTasksCount(EnmTaskCounter kind) const;
    vkListString GetChildTasksRecursive(XString uuid, bool skipRunning) const;

    IParalelTaskLimitsPoints& GetLimits() { return m_limits.GetPoints(); }
    Synchronization::CSemaphore& GetAvailableItemsSemaphore() { return m_availableItems; }
    void SetGlobalCallbacks(const stCallbacks& callbacks);
    void ResetCallbacks();
    void ThrowStopExceptionIfNecessary() const;
    void RethrowOriginalExceptionIfExists();
    bool IsExceptionRecorded() const;

private:
    struct stContainer;
    void AddRecord(XParalelTask task, const XString& ownerUuid, const stCallbacks& callbacks, std::int32_t state);
    void MarkTaskAsAdded(XParalelTask task, const XString& ownerUuid, const stCallbacks& callbacks);
    void MarkTaskAsInProgress(XParalelTask task);
    const stTaskRecord& GetTaskRecord(const XUuid& uuid) const;
    bool IsWaiting(const XParalelTask& task) const;
    XParalelTask GetTaskByUuid(const XUuid& uuid) const;
    void RecordCurrentException();

    stContainer* m_tasks;
    XChildTaskCounterInfo m_topLevelChildren;
    Synchronization::CSemaphore m_availableItems{0};
    Synchronization::CEventFlag m_newTasksEvent;
    mutable Synchronization::CMutexRecursiveLock m_lock;
    CParalelTaskLimits m_limits;
    stCallbacks m_globalCallbacks;
    std::vector<std::exception_ptr> m_exceptionRecorder;
    std::uint64_t m_nextSequence = 0;
};

} // namespace Paralel
} // namespace Velkor
