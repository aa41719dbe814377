#pragma once

// The tasks manager: one task scheduler for the components, and a proxy over it that moves
// every task notification to the proxy's own thread (the main thread) before it calls the
// caller's callbacks.

#include "vkApplication/vkAppComponents/componentManagerBase.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskScheduler.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <QObject>
#include <QString>

#include <map>

Q_DECLARE_INTERFACE(Velkor::Paralel::IParalelTaskScheduler, "Velkor::Paralel::IParalelTaskScheduler")

namespace AppComponents
{
class ITasksManager
{
public:
    virtual Velkor::Paralel::IParalelTaskScheduler& GetScheduler() = 0;

protected:
    ~ITasksManager() = default;
};

class CTasksManagerSchedulerProxy : public QObject, public Velkor::Paralel::IParalelTaskScheduler
{
    Q_OBJECT
    Q_INTERFACES(Velkor::Paralel::IParalelTaskScheduler)

public:
    explicit CTasksManagerSchedulerProxy(Velkor::Paralel::IParalelTaskScheduler& scheduler);
    ~CTasksManagerSchedulerProxy() override;

    void RunTask(Velkor::Paralel::XParalelTask task, Velkor::Paralel::stCallbacks callbacks) override;
    void RunChildTask(Velkor::Paralel::XParalelTask task, XString ownerUuid,
                      Velkor::Paralel::stCallbacks callbacks) override;
    void RunTaskAndWait(Velkor::Paralel::XParalelTask task, XString ownerUuid,
                        Velkor::Paralel::stCallbacks callbacks) override;
    bool ExistsTaskWithUniqueId(const XString& uniqueId) const override;
    bool ExistsTaskTag(const XString& tag) const override;
    size_t GetRemainingTasksCount() override;
    void WaitForTasks(XString ownerUuid) override;
    void KillAllTaks() override;
    Velkor::Paralel::IParalelTaskLimitsPoints& GetLimitsCfg() override;
    // Keeps the callbacks; the scheduler gets binders for the set ones, and always for
    // completed and killed, whose dispatch removes the task's record.
    void SetGlobalCallbacks(const Velkor::Paralel::stCallbacks& callbacks) override;

    // Records the task with the caller's callbacks and replaces each set callback by a binder
    // that reports the event to this proxy.
    void RegisterAndUpdateCallback(Velkor::Paralel::XParalelTask task, Velkor::Paralel::stCallbacks& callbacks);
    // On any thread: records the task and invokes the main-thread dispatch by name.
    void onTaskNotification(Velkor::Paralel::XParalelTask task, const XString& name);

    bool HasTaskRecord(const XString& uuid) const;
    size_t GetTaskRecordsCount() const;

public slots:
    // On the proxy's thread: calls the callback that the name chooses. A notification for a
    // task without a record is dropped; an unknown name raises "Unknown type [%s]".
    void onMainThreadTaskNotification(QString uuid, QString name);

private:
    struct stTaskRecord
    {
        Velkor::Paralel::XParalelTask m_task;
        Velkor::Paralel::stCallbacks m_callbacks;
    };

    Velkor::Paralel::stCallbacks::TCallback Bind(const char* name);

    Velkor::Paralel::IParalelTaskScheduler* m_scheduler;
    std::map<XString, stTaskRecord> m_records;
    mutable Velkor::Synchronization::CMutexRecursiveLock m_lock;
    Velkor::Paralel::stCallbacks m_globalCallbacks;
};

class CTasksManager : public CComponentManagerBase, public ITasksManager
{
public:
    explicit CTasksManager(const Velkor::DI::CContainer& container);
    // Kills the running tasks and waits for them, so that no notification reaches the proxy
    // after it has gone; then the proxy, then the scheduler.
    virtual ~CTasksManager();

    // The scheduler itself: its tasks' own callbacks run on the scheduler's threads.
    Velkor::Paralel::IParalelTaskScheduler& GetScheduler() override;
    // Stores the proxy as the container's IParalelTaskScheduler.
    void RegisterToMainDI(Velkor::DI::CContainer& container);
    void SetGlobalCallbacks(Velkor::Paralel::stCallbacks callbacks);

    CTasksManagerSchedulerProxy& GetSchedulerProxy();

private:
    struct stPrivate;
    stPrivate* m_private;
};
} // namespace AppComponents
