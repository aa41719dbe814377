/*
 * Moves task notifications from whatever thread raises them to the thread the proxy lives on. The
 * caller's callbacks go into a record under the task's UUID, and the scheduler gets binders in
 * their place. A binder refreshes the record and posts the UUID and a notification name as
 * strings; the dispatch finds the record again and calls the callback that the name selects. The
 * global completed and killed notifications end a record. Records are shared between threads under
 * one mutex. The manager at the end owns the scheduler and the proxy and fixes the order in which
 * they shut down.
 */
#include "vkApplication/vkAppComponents/tasksManager.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <QMetaObject>

namespace AppComponents
{
using Velkor::Paralel::stCallbacks;
using Velkor::Paralel::XParalelTask;
using Velkor::Synchronization::CMutexLockGuard;

namespace
{
// UTF-8 in both directions, so a UUID that travelled as a QString still equals its key in the
// record map.
XString FromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return XString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString ToQString(const XString& text)
{
    return QString::fromUtf8(text.GetString(), static_cast<int>(text.GetLength()));
}

// Each callback of a task and the notifications it is bound to: the task's own and the global
// one (completed and killed are bound globally even when not set).
struct stNotification
{
    // A pointer to member, so one table row picks the same slot from a task's own callbacks, the
    // global ones or a set being bound.
    stCallbacks::TCallback stCallbacks::*callback;
    const char* own;
    const char* global;
    bool alwaysGlobal;
};
// The dispatch finds a slot by comparing names, so a name must not occur twice in either column.
// For example "onSingleTaskKilled" selects m_fnKilled of the task, "onGlobalKilled" the same slot
// of the global callbacks.
const stNotification kNotifications[] = {
    {&stCallbacks::m_fnRegistered, "onSingleTaskRegistered", "onGlobalRegistered", false},
    {&stCallbacks::m_fnExecuted, "onSingleTaskExecuted", "onGlobalExecuted", false},
    {&stCallbacks::m_fnCompleted, "onSingleTaskCompleted", "onGlobalCompleted", true},
    {&stCallbacks::m_fnKilled, "onSingleTaskKilled", "onGlobalKilled", true},
    {&stCallbacks::m_fnException, "onSingleTaskException", "onGlobalException", false},
};
} // namespace

CTasksManagerSchedulerProxy::CTasksManagerSchedulerProxy(Velkor::Paralel::IParalelTaskScheduler& scheduler)
    : QObject(nullptr), m_scheduler(&scheduler)
{
    // Even an empty set binds completed and killed, so records are removed when no global
    // callbacks are ever given.
    SetGlobalCallbacks(stCallbacks());
}

CTasksManagerSchedulerProxy::~CTasksManagerSchedulerProxy() = default;

// The binder captures the proxy's address and must not be called after the proxy is gone.
stCallbacks::TCallback CTasksManagerSchedulerProxy::Bind(const char* name)
{
    const XString notification(name);
    return [this, notification](XParalelTask task) { onTaskNotification(task, notification); };
}

// Has to run before the task is handed to the scheduler, so that the first notification finds the
// caller's callbacks. Slots that are empty stay empty.
void CTasksManagerSchedulerProxy::RegisterAndUpdateCallback(XParalelTask task, stCallbacks& callbacks)
{
    {
        CMutexLockGuard hold(m_lock);
        stTaskRecord& record = m_records[task->m_uuid];
        // Copied before the loop below rewrites the slots. A record that held binders would post
        // the notification again instead of reaching the caller.
        record.m_callbacks = callbacks;
        record.m_task = task;
    }
    for (const stNotification& notification : kNotifications)
        if (!(callbacks.*notification.callback).empty())
            callbacks.*notification.callback = Bind(notification.own);
}

void CTasksManagerSchedulerProxy::RunTask(XParalelTask task, stCallbacks callbacks)
{
    // The parameter is a copy, so the binders replace nothing in the caller's own object.
    RegisterAndUpdateCallback(task, callbacks);
    m_scheduler->RunTask(task, callbacks);
}

void CTasksManagerSchedulerProxy::RunChildTask(XParalelTask task, XString ownerUuid, stCallbacks callbacks)
{
    RegisterAndUpdateCallback(task, callbacks);
    m_scheduler->RunChildTask(task, ownerUuid, callbacks);
}

void CTasksManagerSchedulerProxy::RunTaskAndWait(XParalelTask task, XString ownerUuid, stCallbacks callbacks)
{
    RegisterAndUpdateCallback(task, callbacks);
    m_scheduler->RunTaskAndWait(task, ownerUuid, callbacks);
}

bool CTasksManagerSchedulerProxy::ExistsTaskWithUniqueId(const XString& uniqueId) const
{
    return m_scheduler->ExistsTaskWithUniqueId(uniqueId);
}

bool CTasksManagerSchedulerProxy::ExistsTaskTag(const XString& tag) const
{
    return m_scheduler->ExistsTaskTag(tag);
}

size_t CTasksManagerSchedulerProxy::GetRemainingTasksCount()
{
    return m_scheduler->GetRemainingTasksCount();
}

void CTasksManagerSchedulerProxy::WaitForTasks(XString ownerUuid)
{
    m_scheduler->WaitForTasks(ownerUuid);
}

void CTasksManagerSchedulerProxy::KillAllTaks()
{
    m_scheduler->KillAllTaks();
}

Velkor::Paralel::IParalelTaskLimitsPoints& CTasksManagerSchedulerProxy::GetLimitsCfg()
{
    return m_scheduler->GetLimitsCfg();
}

void CTasksManagerSchedulerProxy::SetGlobalCallbacks(const stCallbacks& callbacks)
{
    stCallbacks bound;
    // With only the exception callback given, the scheduler receives three binders: exception,
    // completed and killed.
    for (const stNotification& notification : kNotifications)
        if (notification.alwaysGlobal || !(callbacks.*notification.callback).empty())
            bound.*notification.callback = Bind(notification.global);
    m_globalCallbacks = callbacks;
    m_scheduler->SetGlobalCallbacks(bound);
}

void CTasksManagerSchedulerProxy::onTaskNotification(XParalelTask task, const XString& name)
{
    const XString uuid = task->m_uuid;
    {
        CMutexLockGuard hold(m_lock);
        // Creates a record if there is none, as for a task started on the scheduler directly. Its
        // own callbacks are then empty and only global ones can run.
        m_records[uuid].m_task = task;
    }
    // Runs at once when the calling thread is the proxy's own, otherwise waits in that thread's
    // event queue. Only strings are passed; the task itself stays in the record.
    QMetaObject::invokeMethod(this, "onMainThreadTaskNotification", Qt::AutoConnection, Q_ARG(QString, ToQString(uuid)),
                              Q_ARG(QString, ToQString(name)));
}

void CTasksManagerSchedulerProxy::onMainThreadTaskNotification(QString uuid, QString name)
{
    const XString key = FromQString(uuid);
    const XString notification = FromQString(name);
    XParalelTask task;
    stCallbacks own;
    {
        // Held for the look-up and the copies only, so a callback runs without blocking threads
        // that report other tasks.
        CMutexLockGuard hold(m_lock);
        const auto found = m_records.find(key);
        if (found == m_records.end())
        {
            // Late, for instance after the task's global killed notification: nothing to call.
            VK_TRACE(Velkor::MessageCenter::g_channelTrace, "Task notification [%s] without record for task [%s]\n",
                     notification.GetString(), key.GetString());
            return;
        }
        task = found->second.m_task;
        own = found->second.m_callbacks;
        // The task's own completed or killed notification keeps the record, because the global one
        // still needs it. The copies above stay valid after the erase.
        if (notification == XString("onGlobalCompleted") || notification == XString("onGlobalKilled"))
            m_records.erase(found);
    }
    const stCallbacks::TCallback* callback = nullptr;
    for (const stNotification& bound : kNotifications)
    {
        if (notification == XString(bound.own))
            callback = &(own.*bound.callback);
        else if (notification == XString(bound.global))
            callback = &(m_globalCallbacks.*bound.callback);
    }
    // Reached only with a record: an unknown name for a task without one has already been traced
    // and dropped.
    if (!callback)
        VK_THROW_EXCEPTION_MSG("Unknown type [%s]", notification.GetString());
    // A copy: the callback may replace the global callbacks.
    const stCallbacks::TCallback call = *callback;
    // Completed and killed arrive globally even with no callback set; removing the record was then
    // their whole purpose.
    if (!call.empty())
        call(task);
}

bool CTasksManagerSchedulerProxy::HasTaskRecord(const XString& uuid) const
{
    CMutexLockGuard hold(m_lock);
    return m_records.find(uuid) != m_records.end();
}

size_t CTasksManagerSchedulerProxy::GetTaskRecordsCount() const
{
    CMutexLockGuard hold(m_lock);
    return m_records.size();
}

// The member order matters: the proxy points at the scheduler, so the scheduler is built first and
// destroyed last.
struct CTasksManager::stPrivate
{
    stPrivate() : m_proxy(m_scheduler) {}

    Velkor::Paralel::CParalelTaskScheduler m_scheduler;
    CTasksManagerSchedulerProxy m_proxy;
};

CTasksManager::CTasksManager(const Velkor::DI::CContainer& container)
    : CComponentManagerBase(container), m_private(new stPrivate)
{
}

CTasksManager::~CTasksManager()
{
    if (!m_private)
        return;
    // An exception must not leave the destructor, and the deletion below has to happen even if
    // waiting throws.
    try
    {
        m_private->m_scheduler.KillAllTaks();
        m_private->m_scheduler.WaitForTasks(String::NullString());
    }
    catch (...)
    {
        // A task's failure was the caller's to wait for; the tasks are gone either way.
    }
    // No binder of the proxy stays with the scheduler that outlives it for a moment.
    m_private->m_scheduler.SetGlobalCallbacks(stCallbacks());
    delete m_private;
    m_private = nullptr;
}

Velkor::Paralel::IParalelTaskScheduler& CTasksManager::GetScheduler()
{
    return m_private->m_scheduler;
}

CTasksManagerSchedulerProxy& CTasksManager::GetSchedulerProxy()
{
    return m_private->m_proxy;
}

void CTasksManager::RegisterToMainDI(Velkor::DI::CContainer& container)
{
    container.Store<Velkor::Paralel::IParalelTaskScheduler>(m_private->m_proxy);
}

void CTasksManager::SetGlobalCallbacks(stCallbacks callbacks)
{
    // Goes through the proxy, which adds the binders that remove records and keeps the callbacks
    // on its own thread.
    m_private->m_proxy.SetGlobalCallbacks(callbacks);
}
} // namespace AppComponents
