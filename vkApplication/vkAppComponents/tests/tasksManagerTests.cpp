#include "vkApplication/vkAppComponents/tasksManager.h"
#include "vkApplication/vkAppComponents/tests/kitTestSupport.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "testing/vkQtTestApplication.h"
#include "testing/vkTestChannelCapture.h"
#include "testing/vkTestExceptions.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace AppComponents;
using Velkor::DI::CContainer;
using Velkor::Paralel::IParalelTaskScheduler;
using Velkor::Paralel::stCallbacks;
using Velkor::Paralel::XParalelTask;
using VkTest::MessageOf;

namespace
{
const ::testing::Environment* const g_qtApplication =
    VkTest::AddQtApplication<QCoreApplication>("vkAppComponents_tests");

class CSleepingTask : public Velkor::Paralel::IParalelTask
{
public:
    CSleepingTask(const char* uuid, int milliseconds, std::atomic<bool>* started = nullptr)
        : m_milliseconds(milliseconds), m_started(started)
    {
        m_uuid = uuid;
    }
    void onRun() override
    {
        if (m_started)
            *m_started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(m_milliseconds));
    }

private:
    int m_milliseconds;
    std::atomic<bool>* m_started;
};

// The events that reached callbacks, each with whether it ran on the main thread.
class CEventLog
{
public:
    CEventLog() : m_main(std::this_thread::get_id()) {}
    stCallbacks::TCallback Recorder(const std::string& name)
    {
        return [this, name](XParalelTask) {
            std::lock_guard<std::mutex> hold(m_mutex);
            m_events.push_back(name + (std::this_thread::get_id() == m_main ? "@main" : "@worker"));
        };
    }
    std::vector<std::string> Get() const
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_events;
    }
    bool Has(const std::string& entry) const
    {
        for (const std::string& event : Get())
            if (event == entry)
                return true;
        return false;
    }

private:
    std::thread::id m_main;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// Runs the event loop until the condition holds (a generous cap only ends a broken run).
bool ProcessEventsUntil(const std::function<bool()>& condition)
{
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > cap)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Forwards to a real scheduler and keeps which callbacks it was handed.
class CObservedScheduler : public IParalelTaskScheduler
{
public:
    void RunTask(XParalelTask task, stCallbacks callbacks) override
    {
        m_received = callbacks;
        m_scheduler.RunTask(task, callbacks);
    }
    void RunChildTask(XParalelTask task, XString owner, stCallbacks callbacks) override
    {
        m_scheduler.RunChildTask(task, owner, callbacks);
    }
    void RunTaskAndWait(XParalelTask task, XString owner, stCallbacks callbacks) override
    {
        m_scheduler.RunTaskAndWait(task, owner, callbacks);
    }
    bool ExistsTaskWithUniqueId(const XString& id) const override { return m_scheduler.ExistsTaskWithUniqueId(id); }
    bool ExistsTaskTag(const XString& tag) const override { return m_scheduler.ExistsTaskTag(tag); }
    size_t GetRemainingTasksCount() override { return m_scheduler.GetRemainingTasksCount(); }
    void WaitForTasks(XString owner) override { m_scheduler.WaitForTasks(owner); }
    void KillAllTaks() override { m_scheduler.KillAllTaks(); }
    Velkor::Paralel::IParalelTaskLimitsPoints& GetLimitsCfg() override { return m_scheduler.GetLimitsCfg(); }
    void SetGlobalCallbacks(const stCallbacks& callbacks) override
    {
        m_globals = callbacks;
        m_scheduler.SetGlobalCallbacks(callbacks);
    }

    Velkor::Paralel::CParalelTaskScheduler m_scheduler;
    stCallbacks m_received;
    stCallbacks m_globals;
};

bool AllEmpty(const stCallbacks& callbacks)
{
    return callbacks.m_fnRegistered.empty() && callbacks.m_fnExecuted.empty() && callbacks.m_fnCompleted.empty() &&
           callbacks.m_fnException.empty() && callbacks.m_fnKilled.empty();
}

// An immediate container's tasks manager and its scheduler proxy, one global callback recorded
// in the log under the name.
struct stProxyKit
{
    stProxyKit(stCallbacks::TCallback stCallbacks::*callback, const char* name)
    {
        stCallbacks global;
        global.*callback = log.Recorder(name);
        tasks.SetGlobalCallbacks(global);
    }

    CContainer container{CContainer::ConfigurationImmediate};
    CTasksManager tasks{container};
    CTasksManagerSchedulerProxy& proxy = tasks.GetSchedulerProxy();
    CEventLog log;
};
} // namespace

TEST(TasksSchedulerProxy, OwnCallbacksRunOnTheMainThreadBeforeTheGlobalOne)
{
    stProxyKit kit(&stCallbacks::m_fnCompleted, "global-completed");
    CTasksManagerSchedulerProxy& proxy = kit.proxy;
    CEventLog& log = kit.log;

    stCallbacks own;
    own.m_fnRegistered = log.Recorder("registered");
    own.m_fnExecuted = log.Recorder("executed");
    own.m_fnCompleted = log.Recorder("completed");
    proxy.RunTask(XParalelTask(new CSleepingTask("t1", 20)), own);
    EXPECT_TRUE(proxy.HasTaskRecord("t1"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return log.Has("global-completed@main"); }));
    EXPECT_EQ((std::vector<std::string>{"registered@main", "executed@main", "completed@main", "global-completed@main"}),
              log.Get());
    EXPECT_FALSE(proxy.HasTaskRecord("t1"));
    EXPECT_EQ(0u, proxy.GetTaskRecordsCount());
}

TEST(TasksSchedulerProxy, EmptyCallbacksReachTheSchedulerEmptyAndTheRecordStillGoes)
{
    CObservedScheduler scheduler;
    {
        CTasksManagerSchedulerProxy proxy(scheduler);
        // Completed and killed are always bound, the others only when set.
        EXPECT_TRUE(scheduler.m_globals.m_fnRegistered.empty());
        EXPECT_TRUE(scheduler.m_globals.m_fnExecuted.empty());
        EXPECT_TRUE(scheduler.m_globals.m_fnException.empty());
        EXPECT_FALSE(scheduler.m_globals.m_fnCompleted.empty());
        EXPECT_FALSE(scheduler.m_globals.m_fnKilled.empty());

        proxy.RunTask(XParalelTask(new CSleepingTask("quiet", 1)), stCallbacks());
        EXPECT_TRUE(AllEmpty(scheduler.m_received));
        EXPECT_TRUE(proxy.HasTaskRecord("quiet"));
        ASSERT_TRUE(ProcessEventsUntil([&] { return !proxy.HasTaskRecord("quiet"); }));

        CEventLog log;
        stCallbacks own;
        own.m_fnCompleted = log.Recorder("completed");
        proxy.RunTask(XParalelTask(new CSleepingTask("one", 1)), own);
        EXPECT_FALSE(scheduler.m_received.m_fnCompleted.empty());
        EXPECT_TRUE(scheduler.m_received.m_fnRegistered.empty());
        ASSERT_TRUE(ProcessEventsUntil([&] { return !proxy.HasTaskRecord("one"); }));
        EXPECT_EQ((std::vector<std::string>{"completed@main"}), log.Get());
        scheduler.m_scheduler.WaitForTasks(String::NullString());
        scheduler.m_scheduler.SetGlobalCallbacks(stCallbacks());
    }
}

TEST(TasksSchedulerProxy, TaskRunDirectlyOnTheSchedulerKeepsItsOwnCallbacksThere)
{
    CContainer container(CContainer::ConfigurationImmediate);
    CTasksManager tasks(container);
    CEventLog log;
    stCallbacks global;
    global.m_fnExecuted = log.Recorder("global-executed");
    global.m_fnCompleted = log.Recorder("global-completed");
    tasks.SetGlobalCallbacks(global);
    stCallbacks own;
    own.m_fnExecuted = log.Recorder("executed");
    own.m_fnCompleted = log.Recorder("completed");
    tasks.GetScheduler().RunTask(XParalelTask(new CSleepingTask("direct", 5)), own);
    ASSERT_TRUE(ProcessEventsUntil([&] { return log.Has("global-completed@main"); }));
    EXPECT_TRUE(log.Has("executed@worker"));
    EXPECT_TRUE(log.Has("completed@worker"));
    EXPECT_TRUE(log.Has("global-executed@main"));
    EXPECT_FALSE(tasks.GetSchedulerProxy().HasTaskRecord("direct"));
}

TEST(TasksSchedulerProxy, LateAndUnknownNotifications)
{
    stProxyKit kit(&stCallbacks::m_fnKilled, "global-killed");
    CTasksManagerSchedulerProxy& proxy = kit.proxy;
    CEventLog& log = kit.log;

    // Delivered through the event loop for a task without a record: nothing called, nothing
    // raised, no record made; the trace channel says so.
    VkTest::CChannelTexts trace(Velkor::MessageCenter::g_channelTrace);
    for (const char* name : {"onGlobalKilled", "onSingleTaskCompleted", "noSuchName"})
        QMetaObject::invokeMethod(&proxy, "onMainThreadTaskNotification", Qt::QueuedConnection,
                                  Q_ARG(QString, QString("ghost")), Q_ARG(QString, QString(name)));
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    EXPECT_TRUE(log.Get().empty());
    EXPECT_EQ(0u, proxy.GetTaskRecordsCount());
    ASSERT_EQ(3u, trace.Texts().size());
    EXPECT_EQ("Task notification [onGlobalKilled] without record for task [ghost]\n", trace.Texts()[0]);

    // An unknown name for a recorded task raises on the main thread.
    XParalelTask task(new CSleepingTask("known", 1));
    stCallbacks none;
    proxy.RegisterAndUpdateCallback(task, none);
    EXPECT_EQ("Unknown type [noSuchName]",
              MessageOf([&] { proxy.onMainThreadTaskNotification("known", "noSuchName"); }));
    // A notification raised on the main thread is dispatched at once.
    proxy.onTaskNotification(task, "onGlobalKilled");
    EXPECT_EQ((std::vector<std::string>{"global-killed@main"}), log.Get());
    EXPECT_FALSE(proxy.HasTaskRecord("known"));
}

TEST(TasksSchedulerProxy, AnswersTheInterfaceCastAndRegistersInTheMainContainer)
{
    CContainer application(CContainer::ConfigurationImmediate);
    CTasksManager tasks(application);
    CTasksManagerSchedulerProxy& proxy = tasks.GetSchedulerProxy();
    EXPECT_EQ(static_cast<void*>(static_cast<IParalelTaskScheduler*>(&proxy)),
              proxy.qt_metacast("Velkor::Paralel::IParalelTaskScheduler"));
    tasks.RegisterToMainDI(application);
    EXPECT_EQ(static_cast<IParalelTaskScheduler*>(&proxy), &application.Get<IParalelTaskScheduler>());
}

TEST(TasksManager, DestroyedWhileATaskRuns)
{
    CEventLog log;
    std::atomic<bool> started{false};
    {
        CContainer container(CContainer::ConfigurationImmediate);
        CTasksManager tasks(container);
        stCallbacks own;
        own.m_fnCompleted = log.Recorder("completed");
        own.m_fnKilled = log.Recorder("killed");
        tasks.GetSchedulerProxy().RunTask(XParalelTask(new CSleepingTask("long", 200, &started)), own);
        tasks.GetSchedulerProxy().RunTask(XParalelTask(new CSleepingTask("next", 200)), own);
        while (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The queued notifications went with the proxy; whatever ran, ran on the main thread.
    QCoreApplication::processEvents();
    for (const std::string& event : log.Get())
        EXPECT_NE(std::string::npos, event.find("@main")) << event;
}
