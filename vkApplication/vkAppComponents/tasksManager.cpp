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
XString FromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return XString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString ToQString(const XString& text)
{
    return QString::fromUtf8(text.GetString(), static_cast<int>(text.GetLength()));
}
} // namespace

CTasksManagerSchedulerProxy::CTasksManagerSchedulerProxy(Velkor::Paralel::IParalelTaskScheduler& scheduler)
    : QObject(nullptr), m_scheduler(&scheduler)
{
    SetGlobalCallbacks(stCallbacks());
}

CTasksManagerSchedulerProxy::~CTasksManagerSchedulerProxy() = default;

stCallbacks::TCallback CTasksManagerSchedulerProxy::Bind(const char* name)
{
    const XString notification(name);
    return [this, notification](XParalelTask task) { onTaskNotification(task, notification); };
}

void CTasksManagerSchedulerProxy::RegisterAndUpdateCallback(XParalelTask task, stCallbacks& callbacks)
{
    {
        CMutexLockGuard hold(m_lock);
        stTaskRecord& record = m_records[task->m_uuid];
        record.m_callbacks = callbacks;
        record.m_task = task;
    }
    if (!callbacks.m_fnRegistered.empty())
        callbacks.m_fnRegistered = Bind("onSingleTaskRegistered");
    if (!callbacks.m_fnExecuted.empty())
        callbacks.m_fnExecuted = Bind("onSingleTaskExecuted");
    if (!callbacks.m_fnCompleted.empty())
        callbacks.m_fnCompleted = Bind("onSingleTaskCompleted");
    if (!callbacks.m_fnKilled.empty())
        callbacks.m_fnKilled = Bind("onSingleTaskKilled");
    if (!callbacks.m_fnException.empty())
        callbacks.m_fnException = Bind("onSingleTaskException");
}

void CTasksManagerSchedulerProxy::RunTask(XParalelTask task, stCallbacks callbacks)
{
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
    if (!callbacks.m_fnRegistered.empty())
        bound.m_fnRegistered = Bind("onGlobalRegistered");
    if (!callbacks.m_fnExecuted.empty())
        bound.m_fnExecuted = Bind("onGlobalExecuted");
    if (!callbacks.m_fnException.empty())
        bound.m_fnException = Bind("onGlobalException");
    bound.m_fnCompleted = Bind("onGlobalCompleted");
    bound.m_fnKilled = Bind("onGlobalKilled");
    m_globalCallbacks = callbacks;
    m_scheduler->SetGlobalCallbacks(bound);
}

void CTasksManagerSchedulerProxy::onTaskNotification(XParalelTask task, const XString& name)
{
    const XString uuid = task->m_uuid;
    {
        CMutexLockGuard hold(m_lock);
        m_records[uuid].m_task = task;
    }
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
        if (notification == XString("onGlobalCompleted") || notification == XString("onGlobalKilled"))
            m_records.erase(found);
    }
    const stCallbacks::TCallback* callback = nullptr;
    if (notification == XString("onSingleTaskRegistered"))
        callback = &own.m_fnRegistered;
    else if (notification == XString("onSingleTaskExecuted"))
        callback = &own.m_fnExecuted;
    else if (notification == XString("onSingleTaskCompleted"))
        callback = &own.m_fnCompleted;
    else if (notification == XString("onSingleTaskKilled"))
        callback = &own.m_fnKilled;
    else if (notification == XString("onSingleTaskException"))
        callback = &own.m_fnException;
    else if (notification == XString("onGlobalRegistered"))
        callback = &m_globalCallbacks.m_fnRegistered;
    else if (notification == XString("onGlobalExecuted"))
        callback = &m_globalCallbacks.m_fnExecuted;
    else if (notification == XString("onGlobalCompleted"))
        callback = &m_globalCallbacks.m_fnCompleted;
    else if (notification == XString("onGlobalKilled"))
        callback = &m_globalCallbacks.m_fnKilled;
    else if (notification == XString("onGlobalException"))
        callback = &m_globalCallbacks.m_fnException;
    else
        VK_THROW_EXCEPTION_MSG("Unknown type [%s]", notification.GetString());
    // A copy: the callback may replace the global callbacks.
    const stCallbacks::TCallback call = *callback;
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
    m_private->m_proxy.SetGlobalCallbacks(callbacks);
}
} // namespace AppComponents
