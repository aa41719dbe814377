#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskStorage.h"

#include "vkCore/vkParalelExecution/paralelReport.h"

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

namespace Velkor
{
namespace Paralel
{

namespace mi = boost::multi_index;
typedef CParalelTaskSchedulerStorage::stTaskRecord TRecord;

namespace Tags
{
struct StateOwner
{
};
struct StateUuid
{
};
struct StateTag
{
};
struct StateUnique
{
};
struct State
{
};
struct Tag
{
};
struct Unique
{
};
struct Owner
{
};
struct Uuid
{
};
} // namespace Tags

// Every key carries the submission sequence last, so equal keys keep their submission order.
struct CParalelTaskSchedulerStorage::stContainer
{
    typedef mi::multi_index_container<
        TRecord,
        mi::indexed_by<
            mi::ordered_non_unique<mi::tag<Tags::StateOwner>,
                                   mi::composite_key<TRecord, mi::member<TRecord, std::int32_t, &TRecord::m_state>,
                                                     mi::member<TRecord, bool, &TRecord::m_hasOwner>,
                                                     mi::member<TRecord, std::uint64_t, &TRecord::m_sequence>>>,
            mi::ordered_non_unique<mi::tag<Tags::StateUuid>,
                                   mi::composite_key<TRecord, mi::member<TRecord, std::int32_t, &TRecord::m_state>,
                                                     mi::member<TRecord, XUuid, &TRecord::m_uuid>>>,
            mi::ordered_non_unique<mi::tag<Tags::StateTag>,
                                   mi::composite_key<TRecord, mi::member<TRecord, std::int32_t, &TRecord::m_state>,
                                                     mi::member<TRecord, XString, &TRecord::m_tag>,
                                                     mi::member<TRecord, std::uint64_t, &TRecord::m_sequence>>>,
            mi::ordered_non_unique<mi::tag<Tags::StateUnique>,
                                   mi::composite_key<TRecord, mi::member<TRecord, std::int32_t, &TRecord::m_state>,
                                                     mi::member<TRecord, XString, &TRecord::m_uniqueId>,
                                                     mi::member<TRecord, std::uint64_t, &TRecord::m_sequence>>>,
            mi::ordered_non_unique<mi::tag<Tags::State>,
                                   mi::composite_key<TRecord, mi::member<TRecord, std::int32_t, &TRecord::m_state>,
                                                     mi::member<TRecord, std::uint64_t, &TRecord::m_sequence>>>,
            mi::ordered_non_unique<mi::tag<Tags::Tag>, mi::member<TRecord, XString, &TRecord::m_tag>>,
            mi::ordered_non_unique<mi::tag<Tags::Unique>, mi::member<TRecord, XString, &TRecord::m_uniqueId>>,
            mi::ordered_non_unique<mi::tag<Tags::Owner>,
                                   mi::composite_key<TRecord, mi::member<TRecord, XUuid, &TRecord::m_ownerUuid>,
                                                     mi::member<TRecord, std::uint64_t, &TRecord::m_sequence>>>,
            mi::ordered_unique<mi::tag<Tags::Uuid>, mi::member<TRecord, XUuid, &TRecord::m_uuid>>>>
        TSet;
    TSet m_set;
};

namespace
{
typedef Synchronization::CMutexLockGuard TGuard;

void Call(const stCallbacks::TCallback& callback, const XParalelTask& task)
{
    if (callback)
        callback(task);
}

bool IsEmptyUuid(const XString& uuid)
{
    return uuid.IsNullOrEmpty();
}
} // namespace

CParalelTaskSchedulerStorage::stTaskRecord::stTaskRecord(XParalelTask task, XString ownerUuid, stCallbacks callbacks)
    : m_uuid(task->m_uuid), m_ownerUuid(ownerUuid), m_hasOwner(!ownerUuid.IsNullOrEmpty()), m_task(task),
      m_children(new stChildTaskCounterInfo), m_state(enmStateWaiting), m_uniqueId(task->GetUniqueId()),
      m_tag(task->GetTag()), m_callbacks(callbacks)
{
}

CParalelTaskSchedulerStorage::CParalelTaskSchedulerStorage()
    : m_tasks(new stContainer), m_topLevelChildren(new stChildTaskCounterInfo)
{
}

CParalelTaskSchedulerStorage::~CParalelTaskSchedulerStorage()
{
    delete m_tasks;
}

void CParalelTaskSchedulerStorage::AddTask(XParalelTask task, XString ownerUuid, stCallbacks callbacks)
{
    TGuard guard(m_lock);
    AddRecord(task, ownerUuid, callbacks, enmStateWaiting);
}

void CParalelTaskSchedulerStorage::AddLocalRunningTask(XParalelTask task, XString ownerUuid, stCallbacks callbacks)
{
    TGuard guard(m_lock);
    AddRecord(task, ownerUuid, callbacks, enmStateHeld);
}

void CParalelTaskSchedulerStorage::AddRecord(XParalelTask task, const XString& ownerUuid, const stCallbacks& callbacks,
                                             std::int32_t state)
{
    if (!VK_CHECK(task && !ExistsTaskWithUuid(task->m_uuid), "AddTask"))
        return;
    if (!IsEmptyUuid(ownerUuid) && !VK_CHECK(IsRunningTaskWithUuid(ownerUuid), "AddTask"))
        return;
    TRecord record(task, ownerUuid, callbacks);
    record.m_state = state;
    record.m_sequence = m_nextSequence++;
    record.m_ownerCounter = GetChildTaskCounterSynchronization(ownerUuid);
    m_tasks->m_set.insert(record);
    if (state == enmStateWaiting)
    {
        m_newTasksEvent.SetEvent();
        m_availableItems.Release();
    }
    MarkTaskAsAdded(task, ownerUuid, callbacks);
}

void CParalelTaskSchedulerStorage::MarkTaskAsAdded(XParalelTask task, const XString& ownerUuid,
                                                   const stCallbacks& callbacks)
{
    GetChildTaskCounterSynchronization(ownerUuid)->IncreaseChildCounter();
    m_limits.ProceedRegisteredTask(*task);
    task->onRegistered();
    Call(callbacks.m_fnRegistered, task);
    Call(m_globalCallbacks.m_fnRegistered, task);
}

XParalelTask CParalelTaskSchedulerStorage::GetNextTask(stWaitForNextTaskInfo* info)
{
    TGuard guard(m_lock);
    auto& index = m_tasks->m_set.get<Tags::StateOwner>();
    // Waiting children first, then waiting top-level tasks; each kind in submission order.
    for (bool hasOwner : {true, false})
    {
        std::vector<XParalelTask> candidates;
        auto range = index.equal_range(boost::make_tuple(std::int32_t(enmStateWaiting), hasOwner));
        for (auto it = range.first; it != range.second; ++it)
            candidates.push_back(it->m_task);
        for (const XParalelTask& task : candidates)
        {
            if (!IsWaiting(task))
                continue;
            if (TestAndLockNextTask(task, info))
                return task;
        }
    }
    m_availableItems.Release();
    m_newTasksEvent.ResetEvent();
    return XParalelTask();
}

bool CParalelTaskSchedulerStorage::IsWaiting(const XParalelTask& task) const
{
    const auto& index = m_tasks->m_set.get<Tags::Uuid>();
    auto found = index.find(task->m_uuid);
    return found != index.end() && found->m_state == enmStateWaiting && found->m_task == task;
}

bool CParalelTaskSchedulerStorage::TestAndLockNextTask(XParalelTask task, stWaitForNextTaskInfo* info)
{
    TGuard guard(m_lock);
    const stTaskLimitsTestResult result = m_limits.TestAndChargeTaskLimits(*task);
    if (info && result.m_waitMs != 0 && result.m_waitMs < info->m_waitMs)
    {
        info->m_waitMs = result.m_waitMs;
        info->m_reason = result.m_reason;
    }
    if (!result.m_canStart)
        return false;
    MarkTaskAsInProgress(task);
    return true;
}

void CParalelTaskSchedulerStorage::MarkTaskAsInProgress(XParalelTask task)
{
    auto& index = m_tasks->m_set.get<Tags::Uuid>();
    auto found = index.find(task->m_uuid);
    if (found == index.end())
        VK_THROW_EXCEPTION_MSG("Can't find task [%s] in map", task->m_uuid);
    stCallbacks::TCallback executed = found->m_callbacks.m_fnExecuted;
    index.modify(found, [](TRecord& record) { record.m_state = enmStateInProgress; });
    // A throwing executed notification is recorded like any other failure; the task still runs
    // and is completed by its routine.
    try
    {
        Call(executed, task);
        m_limits.ProceedExecutedTask(*task);
        task->onExecuted();
        Call(m_globalCallbacks.m_fnExecuted, task);
    }
    catch (...)
    {
        MarkTaskAsExceptionTriggered(task, std::current_exception());
    }
}

void CParalelTaskSchedulerStorage::MarkTaskAsComplete(XParalelTask task)
{
    TGuard guard(m_lock);
    m_limits.ProceedCompletedTask(*task);
    auto& index = m_tasks->m_set.get<Tags::Uuid>();
    auto found = index.find(task->m_uuid);
    if (found == index.end())
        VK_THROW_EXCEPTION_MSG("Can't find task [%s] in map", task->m_uuid);
    const stCallbacks::TCallback completed = found->m_callbacks.m_fnCompleted;
    const XChildTaskCounterInfo ownerCounter = found->m_ownerCounter;
    bool failed = false;
    try
    {
        task->onCompleted();
        Call(completed, task);
    }
    catch (...)
    {
        failed = true;
        MarkTaskAsExceptionTriggered(task, std::current_exception());
    }
    if (!failed)
    {
        try
        {
            Call(m_globalCallbacks.m_fnCompleted, task);
        }
        catch (...)
        {
            MarkTaskAsExceptionTriggered(task, std::current_exception());
        }
    }
    ownerCounter->DecreaseChildCounter();
    found = index.find(task->m_uuid);
    if (found != index.end())
        index.erase(found);
}

void CParalelTaskSchedulerStorage::MarkTaskAsExceptionTriggered(XParalelTask task, std::exception_ptr exception)
{
    TGuard guard(m_lock);
    m_exceptionRecorder.push_back(exception);
    const TRecord& record = GetTaskRecord(task->m_uuid);
    const stCallbacks::TCallback callback = record.m_callbacks.m_fnException;
    // A failing exception hook is recorded too; the waiting tasks are removed in any case.
    try
    {
        task->onException();
    }
    catch (...)
    {
        RecordCurrentException();
    }
    try
    {
        Call(callback, task);
    }
    catch (...)
    {
        RecordCurrentException();
    }
    try
    {
        Call(m_globalCallbacks.m_fnException, task);
    }
    catch (...)
    {
        RecordCurrentException();
    }
    RemoveAllWaitingTasks();
}

void CParalelTaskSchedulerStorage::RecordCurrentException()
{
    m_exceptionRecorder.push_back(std::current_exception());
}

void CParalelTaskSchedulerStorage::RemoveAllWaitingTasks()
{
    TGuard guard(m_lock);
    auto& index = m_tasks->m_set.get<Tags::State>();
    for (;;)
    {
        auto it = index.lower_bound(boost::make_tuple(std::int32_t(enmStateWaiting)));
        if (it == index.end() || it->m_state != enmStateWaiting)
            break;
        const XParalelTask task = it->m_task;
        const stCallbacks::TCallback killed = it->m_callbacks.m_fnKilled;
        const XChildTaskCounterInfo ownerCounter = it->m_ownerCounter;
        index.erase(it);
        ownerCounter->DecreaseChildCounter();
        m_limits.ProceedRemovedTask(*task);
        try
        {
            task->onKilled();
            Call(killed, task);
            Call(m_globalCallbacks.m_fnKilled, task);
        }
        catch (...)
        {
            RecordCurrentException();
        }
    }
    VK_CHECK(!HasNextTask(), "RemoveAllWaitingTasks");
    while (m_availableItems.AcquireTimeout(0))
    {
    }
}

void CParalelTaskSchedulerStorage::KillAllTasks()
{
    TGuard guard(m_lock);
    if (m_tasks->m_set.empty())
        return;
    RemoveAllWaitingTasks();
    m_exceptionRecorder.push_back(
        std::make_exception_ptr(CParalelTaskStopException(XString("Kill all scheduller tasks"))));
}

void CParalelTaskSchedulerStorage::MarkTaskAsWaiting(XParalelTask task, bool waiting)
{
    TGuard guard(m_lock);
    if (!task)
        return;
    if (waiting)
        m_limits.ProceedTaskStartWaiting(*task);
    else
        m_limits.ProceedTaskStopWaiting(*task);
}

void CParalelTaskSchedulerStorage::MarkTaskAsWaiting(XString uuid, bool waiting)
{
    TGuard guard(m_lock);
    if (IsEmptyUuid(uuid))
        return;
    MarkTaskAsWaiting(GetTaskByUuid(uuid), waiting);
}

void CParalelTaskSchedulerStorage::AddFakeStopTask()
{
    m_availableItems.Release();
    m_newTasksEvent.SetEvent();
}

bool CParalelTaskSchedulerStorage::WaitForNextTask(size_t ms)
{
    if (ms == ~size_t(0))
    {
        m_availableItems.Acquire();
        return true;
    }
    return m_availableItems.AcquireTimeout(ms);
}

bool CParalelTaskSchedulerStorage::WaitForNewTasksOrTimeout(size_t ms)
{
    return m_newTasksEvent.WaitForEvent(ms);
}

bool CParalelTaskSchedulerStorage::WaitForOwnerComplete(XString ownerUuid)
{
    const XChildTaskCounterInfo counter = GetChildTaskCounterSynchronization(ownerUuid);
    return counter->m_noChildrenEvent.WaitForEvent(Synchronization::CEventFlag::kInfinite);
}

XChildTaskCounterInfo CParalelTaskSchedulerStorage::GetChildTaskCounterSynchronization(XString uuid)
{
    TGuard guard(m_lock);
    if (IsEmptyUuid(uuid))
        return m_topLevelChildren;
    return GetTaskRecord(uuid).m_children;
}

const TRecord& CParalelTaskSchedulerStorage::GetTaskRecord(const XUuid& uuid) const
{
    const auto& index = m_tasks->m_set.get<Tags::Uuid>();
    auto found = index.find(uuid);
    if (found == index.end())
        VK_THROW_EXCEPTION_MSG("Can't find task [%s] in map", uuid);
    return *found;
}

XParalelTask CParalelTaskSchedulerStorage::GetTaskByUuid(const XUuid& uuid) const
{
    return GetTaskRecord(uuid).m_task;
}

bool CParalelTaskSchedulerStorage::ExistsTaskWithUuid(XString uuid) const
{
    TGuard guard(m_lock);
    return m_tasks->m_set.get<Tags::Uuid>().count(uuid) != 0;
}

bool CParalelTaskSchedulerStorage::IsRunningTaskWithUuid(XString uuid) const
{
    TGuard guard(m_lock);
    return m_tasks->m_set.get<Tags::StateUuid>().count(boost::make_tuple(std::int32_t(enmStateInProgress), uuid)) != 0;
}

bool CParalelTaskSchedulerStorage::IsRunningTaskWithUniqueId(XString uniqueId) const
{
    TGuard guard(m_lock);
    return m_tasks->m_set.get<Tags::StateUnique>().count(
               boost::make_tuple(std::int32_t(enmStateInProgress), uniqueId)) != 0;
}

bool CParalelTaskSchedulerStorage::IsRunningTaskWithTag(XString tag) const
{
    TGuard guard(m_lock);
    return m_tasks->m_set.get<Tags::StateTag>().count(boost::make_tuple(std::int32_t(enmStateInProgress), tag)) != 0;
}

bool CParalelTaskSchedulerStorage::ExistsTaskWithUniqueId(XString uniqueId) const
{
    TGuard guard(m_lock);
    return m_tasks->m_set.get<Tags::Unique>().count(uniqueId) != 0;
}

bool CParalelTaskSchedulerStorage::ExistsTaskWithTag(XString tag) const
{
    TGuard guard(m_lock);
    return m_tasks->m_set.get<Tags::Tag>().count(tag) != 0;
}

bool CParalelTaskSchedulerStorage::HasNextTask() const
{
    TGuard guard(m_lock);
    return m_tasks->m_set.get<Tags::State>().count(boost::make_tuple(std::int32_t(enmStateWaiting))) != 0;
}

size_t CParalelTaskSchedulerStorage::GetTasksCount(EnmTaskCounter kind) const
{
    TGuard guard(m_lock);
    const auto& index = m_tasks->m_set.get<Tags::State>();
    switch (kind)
    {
    case enmTaskCounterAll: return m_tasks->m_set.size();
    case enmTaskCounterWaiting: return index.count(boost::make_tuple(std::int32_t(enmStateWaiting)));
    case enmTaskCounterRunning: return index.count(boost::make_tuple(std::int32_t(enmStateInProgress)));
    }
    VK_THROW_EXCEPTION_MSG("Unknown type");
}

vkListString CParalelTaskSchedulerStorage::GetChildTasksRecursive(XString uuid, bool skipRunning) const
{
    TGuard guard(m_lock);
    vkListString result;
    std::vector<std::pair<XUuid, std::int32_t>> children;
    const auto& index = m_tasks->m_set.get<Tags::Owner>();
    for (auto range = index.equal_range(boost::make_tuple(uuid)); range.first != range.second; ++range.first)
        children.emplace_back(range.first->m_uuid, range.first->m_state);
    for (const auto& child : children)
    {
        if (skipRunning && child.second == enmStateInProgress)
            continue;
        const vkListString below = GetChildTasksRecursive(child.first, false);
        result.insert(result.end(), below.begin(), below.end());
        result.push_back(child.first);
    }
    return result;
}

void CParalelTaskSchedulerStorage::SetGlobalCallbacks(const stCallbacks& callbacks)
{
    TGuard guard(m_lock);
    m_globalCallbacks = callbacks;
}

void CParalelTaskSchedulerStorage::ResetCallbacks()
{
    SetGlobalCallbacks(stCallbacks());
}

void CParalelTaskSchedulerStorage::ThrowStopExceptionIfNecessary() const
{
    TGuard guard(m_lock);
    if (!m_exceptionRecorder.empty())
        throw CParalelTaskStopException(XString("Stop tasks"));
}

void CParalelTaskSchedulerStorage::RethrowOriginalExceptionIfExists()
{
    TGuard guard(m_lock);
    if (m_exceptionRecorder.empty())
        return;
    std::exception_ptr first = m_exceptionRecorder.front();
    m_exceptionRecorder.clear();
    std::rethrow_exception(first);
}

bool CParalelTaskSchedulerStorage::IsExceptionRecorded() const
{
    TGuard guard(m_lock);
    return !m_exceptionRecorder.empty();
}

} // namespace Paralel
} // namespace Velkor
