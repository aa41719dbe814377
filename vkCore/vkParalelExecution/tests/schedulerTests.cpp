/*
 * Drives the parallel task scheduler and its storage with scripted tasks and checks the order in
 * which things happened. The tasks write each step to a shared thread-safe log, and the tests
 * compare that log with the expected entries once the work has settled. Gates keep chosen tasks
 * running while others are queued behind them, so the outcome depends on the scheduler's rules and
 * not on thread timing. The scenario table runs through one common loop with a hand-driven clock;
 * the storage test calls the storage directly on the test thread, without a scheduler.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskScheduler.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskStorage.h"
#include "vkCore/vkParalelExecution/tests/testSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "testing/vkTestStrings.h"

using namespace Velkor::Paralel;
using VkTest::CLog;
using VkTest::WaitUntil;

namespace
{
using VkTest::S;

// A task that logs every step of its life ("run:", "exec:", "done:", "exc:", "kill:") and runs
// a scripted body.
class CScenarioTask : public IParalelTask
{
public:
    typedef std::function<void(CScenarioTask&)> TBody;

    // The log is held by reference and written from the scheduler's threads, so it has to outlive
    // the scheduler; the tests declare the log first. An omitted body gives a task that does
    // nothing but log.
    CScenarioTask(const std::string& name, CLog& log, TBody body = TBody()) : m_name(name), m_log(log), m_body(body)
    {
        // The uuid is derived from the name, so "C1" becomes "uuid-C1". Names must therefore
        // differ among tasks held at the same time, as parents and waits are addressed by uuid.
        m_uuid = XString(("uuid-" + name).c_str());
    }

    // A body that throws leaves before "end:" is logged, so "run:" without "end:" marks a task
    // that failed or was stopped.
    void onRun() override
    {
        m_log.Add("run:" + m_name);
        // Calling an empty std::function would throw std::bad_function_call and turn a task
        // without a body into a failing one.
        if (m_body)
            m_body(*this);
        m_log.Add("end:" + m_name);
    }
    void onExecuted() override { m_log.Add("exec:" + m_name); }
    void onCompleted() override { m_log.Add("done:" + m_name); }
    void onException() override { m_log.Add("exc:" + m_name); }
    void onKilled() override { m_log.Add("kill:" + m_name); }
    XString GetLimitsGroup() override { return m_group; }
    XString GetLimitsName() override { return m_limitsName; }
    XString GetTag() override { return m_tag; }
    vkListString GetDependencyNotRegisteredTag() override { return m_notRegisteredTags; }

    std::string m_name;
    CLog& m_log;
    TBody m_body;
    // Limit rules can select tasks by this group; the unchargeable rule in the scenarios names
    // "work" and so applies to parent, child and bystander alike.
    XString m_group{"work"};
    XString m_limitsName{"job"};
    XString m_tag{""};
    // Tags that must not belong to any registered task before this one may start.
    vkListString m_notRegisteredTags;
};

// Time source that stands still until a test advances it, which makes time-window limits
// independent of real time.
class CSchedulerClock : public Velkor::IDateTimeProvider
{
public:
    CSchedulerClock() : m_now(2026, 5, 4, 12, 0, 0, 0) {}
    Velkor::CTime GetCurrentDateTime() const override
    {
        // The scheduler may ask for the time on its own threads while the test thread is advancing
        // it, hence the lock in both methods.
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_now;
    }
    void Advance(long ms)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_now.AddMiliSeconds(ms);
    }

private:
    mutable std::mutex m_mutex;
    Velkor::CTime m_now;
};

// What one scenario does and expects.
struct stSchedulerScenario
{
    const char* title;
    // Applied to the scheduler's limits before the script submits its first task.
    std::function<void(IParalelTaskLimitsPoints&)> rules;
    // Submits the tasks; runs on the test thread with the scheduler and the log.
    std::function<void(CParalelTaskScheduler&, CLog&, CSchedulerClock&)> script;
    std::vector<std::string> expectedStarts; // order of "exec:" entries
    // Compared in order with the "kill:" entries, so tasks removed while waiting must be listed in
    // the order of their removal.
    std::vector<std::string> expectedKilled;
    const char* expectedFailure; // message raised by WaitForTasks(""), or null
};

XParalelTask Task(const std::string& name, CLog& log, CScenarioTask::TBody body = CScenarioTask::TBody())
{
    return XParalelTask(new CScenarioTask(name, log, body));
}

std::vector<std::string> Texts(const vkListString& list)
{
    std::vector<std::string> result;
    for (const XString& item : list)
        result.push_back(S(item));
    return result;
}

// Blocks until the entry shows up in the log, up to the default limit of WaitUntil. On a timeout
// the fatal assertion ends just this helper; the calling script carries on with the failure
// recorded.
void WaitFor(CLog& log, const std::string& entry)
{
    ASSERT_TRUE(WaitUntil([&] { return log.IndexOf(entry) >= 0; })) << "waiting for " << entry;
}
} // namespace

TEST(TaskScheduler, Scenarios)
{
    const std::vector<stSchedulerScenario> scenarios = {
        {"waiting children start before waiting top-level tasks",
         [](IParalelTaskLimitsPoints& p) { p.SetFixedConcurentLimit(1, XString(), XString()); },
         [](CParalelTaskScheduler& scheduler, CLog& log, CSchedulerClock&) {
             // The gate is shared and captured by value because the script returns while the task
             // body may still be using it.
             auto gate = std::make_shared<VkTest::CGate>();
             scheduler.RunTask(Task("T1", log,
                                    [gate, &log](CScenarioTask& self) {
                                        gate->Wait();
                                        // The children are queued from inside T1, after T2 was
                                        // queued. With a single slot the expected order T1, C1,
                                        // C2, T2 shows both of them overtaking the older top-level
                                        // task.
                                        self.m_scheduler->RunChildTask(Task("C1", log), self.m_uuid, stCallbacks());
                                        self.m_scheduler->RunChildTask(Task("C2", log), self.m_uuid, stCallbacks());
                                    }),
                               stCallbacks());
             // T1 must own the only slot before T2 is submitted; otherwise the start order would
             // not be settled.
             WaitFor(log, "exec:T1");
             scheduler.RunTask(Task("T2", log), stCallbacks());
             gate->Open();
         },
         {"T1", "C1", "C2", "T2"},
         {},
         nullptr},
        {"the first failure removes the waiting tasks and reaches the top-level waiter",
         [](IParalelTaskLimitsPoints& p) { p.SetFixedConcurentLimit(1, XString(), XString()); },
         [](CParalelTaskScheduler& scheduler, CLog& log, CSchedulerClock&) {
             auto gate = std::make_shared<VkTest::CGate>();
             scheduler.RunTask(Task("T1", log,
                                    [gate](CScenarioTask&) {
                                        gate->Wait();
                                        VK_THROW_EXCEPTION_MSG("T1 failed with %d", 5);
                                    }),
                               stCallbacks());
             // With T1 in the single slot, T2 and T3 are certain to be still waiting when the
             // failure comes.
             WaitFor(log, "exec:T1");
             scheduler.RunTask(Task("T2", log), stCallbacks());
             scheduler.RunTask(Task("T3", log), stCallbacks());
             gate->Open();
             // The failure has to be recorded before T4 is submitted, or T4 would be accepted. T4
             // is refused at submission, so it appears neither among the starts nor among the
             // killed tasks.
             WaitFor(log, "done:T1");
             try
             {
                 scheduler.RunTask(Task("T4", log), stCallbacks());
                 ADD_FAILURE() << "new tasks are refused after a failure";
             }
             catch (const CParalelTaskStopException& e)
             {
                 EXPECT_EQ("Stop tasks", S(e.GetMessage()));
             }
         },
         {"T1"},
         {"T2", "T3"},
         "T1 failed with 5"},
        {"a count rule of 2 per second holds the third task until its window rolls over",
         [](IParalelTaskLimitsPoints& p) { p.SetCountLimit(2, 1, enmTaskTimeIntervalSeconds, XString(), XString()); },
         [](CParalelTaskScheduler& scheduler, CLog& log, CSchedulerClock& clock) {
             for (const char* name : {"T1", "T2", "T3"})
                 scheduler.RunTask(Task(name, log), stCallbacks());
             WaitFor(log, "done:T1");
             WaitFor(log, "done:T2");
             // Real time passes here while the scheduler's clock does not, giving a wrongly
             // released T3 the chance to show itself.
             VkTest::SleepMs(300);
             EXPECT_LT(log.IndexOf("exec:T3"), 0) << "held while the clock stands in the first second";
             EXPECT_EQ(1u, scheduler.GetRemainingTasksCount());
             // Moves the clock from 12:00:00 to 12:00:01. T1 and T2 used up the two starts of the
             // first second, so T3 is now free to start and the runner's WaitForTasks can finish.
             clock.Advance(1000);
         },
         {"T1", "T2", "T3"},
         {},
         nullptr},
        {"an unchargeable slot is given back while its task waits for a child",
         [](IParalelTaskLimitsPoints& p) { p.SetUnchargeableConcurentLimit(1, XString("work"), XString()); },
         [](CParalelTaskScheduler& scheduler, CLog& log, CSchedulerClock&) {
             auto gate = std::make_shared<VkTest::CGate>();
             scheduler.RunTask(Task("P", log,
                                    [gate, &log](CScenarioTask& self) {
                                        gate->Wait();
                                        self.m_scheduler->RunChildTask(Task("C", log), self.m_uuid, stCallbacks());
                                        // P and C share the group whose limit is 1. C can start
                                        // just because P gives up its slot during this wait, and P
                                        // must regain the slot before it resumes, which keeps T
                                        // waiting until P is done.
                                        self.m_scheduler->WaitForTasks(self.m_uuid);
                                        log.Add("resumed:P");
                                    }),
                               stCallbacks());
             WaitFor(log, "exec:P");
             scheduler.RunTask(Task("T", log), stCallbacks());
             gate->Open();
         },
         {"P", "C", "T"},
         {},
         nullptr},
        {"a parent waiting for a failing child stops without failing itself",
         [](IParalelTaskLimitsPoints&) {},
         [](CParalelTaskScheduler& scheduler, CLog& log, CSchedulerClock&) {
             scheduler.RunTask(Task("P", log,
                                    [&log](CScenarioTask& self) {
                                        self.m_scheduler->RunChildTask(
                                            Task("C", log, [](CScenarioTask&) { throw std::runtime_error("child"); }),
                                            self.m_uuid, stCallbacks());
                                        // The wait leaves by an exception once C has failed, so
                                        // the next line is not reached. That exception stops P
                                        // without counting as a second failure.
                                        self.m_scheduler->WaitForTasks(self.m_uuid); // raises the stop
                                        log.Add("after-wait:P");
                                    }),
                               stCallbacks());
         },
         {"P", "C"},
         {},
         "child"},
    };

    for (const stSchedulerScenario& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.title);
        CSchedulerClock clock;
        // The limits keep using this clock until it is replaced, so it is set before the scheduler
        // exists and removed after the scheduler's block has ended.
        SetLimitsClock(&clock);
        CLog log;
        std::string failure;
        {
            CParalelTaskScheduler scheduler;
            scenario.rules(scheduler.GetLimitsCfg());
            scenario.script(scheduler, log, clock);
            try
            {
                // Waits for the top-level tasks and raises the first recorded failure, if there is
                // one. Both handlers reduce it to its text, since a task may fail with the
                // library's exception or a standard one.
                scheduler.WaitForTasks(XString());
            }
            catch (const Velkor::CException& e)
            {
                failure = S(e.GetMessage());
            }
            catch (const std::exception& e)
            {
                failure = e.what();
            }
            // Holds after a failure too: killed tasks no longer count as remaining.
            EXPECT_EQ(0u, scheduler.GetRemainingTasksCount());
            // After the failure has been reported the scheduler accepts tasks again.
            scheduler.RunTask(Task("after", log), stCallbacks());
            scheduler.WaitForTasks(XString());
        }
        // Must happen before the clock goes out of scope at the end of the iteration, and before
        // the fatal assertion below, which would leave the test at once.
        SetLimitsClock(nullptr);
        std::vector<std::string> starts = log.With("exec:");
        ASSERT_FALSE(starts.empty());
        // The extra task is the last one started; it is taken off so that the rest can be compared
        // with the scenario's own list.
        EXPECT_EQ("after", starts.back());
        starts.pop_back();
        EXPECT_EQ(scenario.expectedStarts, starts);
        EXPECT_EQ(scenario.expectedKilled, log.With("kill:"));
        EXPECT_EQ(scenario.expectedFailure ? scenario.expectedFailure : "", failure);
        // Every started task completed exactly once; failures get onException first.
        for (const std::string& name : scenario.expectedStarts)
            EXPECT_GE(log.IndexOf("done:" + name), 0) << name;
        // The extra checks are chosen by words in the title, so a reworded title has to keep
        // "unchargeable", "failing child" or "first failure" for them to run.
        if (std::string(scenario.title).find("unchargeable") != std::string::npos)
        {
            EXPECT_LT(log.IndexOf("exec:C"), log.IndexOf("resumed:P")) << "the child ran while its parent waited";
            EXPECT_LT(log.IndexOf("done:P"), log.IndexOf("exec:T")) << "the parent took its slot back";
        }
        if (std::string(scenario.title).find("failing child") != std::string::npos)
        {
            // IndexOf gives -1 for a missing entry, so a negative result means that P never got
            // past its wait.
            EXPECT_LT(log.IndexOf("after-wait:P"), 0);
            EXPECT_EQ(std::vector<std::string>{"C"}, log.With("exc:")) << "the stopped parent is no failure";
        }
        if (scenario.expectedFailure && std::string(scenario.title).find("first failure") != std::string::npos)
        {
            // The exception hook runs before the completion hook, and a failed task gets both.
            EXPECT_LT(log.IndexOf("exc:T1"), log.IndexOf("done:T1"));
        }
    }
}

TEST(TaskScheduler, TwoFailuresRaiseTheFirstOnly)
{
    CLog log;
    CParalelTaskScheduler scheduler;
    // Both tasks must run at once; with one thread the failure of the first would remove the
    // second while it was still waiting.
    scheduler.SetWorkingThreadCount(2);
    auto gate = std::make_shared<VkTest::CGate>();
    std::atomic<int> inside{0};
    for (const char* name : {"A", "B"})
        scheduler.RunTask(Task(name, log,
                               [gate, &inside, name](CScenarioTask&) {
                                   ++inside;
                                   gate->Wait();
                                   // The delay lets A's failure be recorded first, which makes
                                   // "failure A" the one to be raised.
                                   if (std::string(name) == "B")
                                       VkTest::SleepMs(100);
                                   throw std::runtime_error(std::string("failure ") + name);
                               }),
                          stCallbacks());
    ASSERT_TRUE(WaitUntil([&] { return inside.load() == 2; }));
    gate->Open();
    // Both failures must have happened before the wait below, so that the second one had its
    // chance to be recorded or dropped.
    ASSERT_TRUE(WaitUntil([&] { return log.With("done:").size() == 2; }));
    try
    {
        scheduler.WaitForTasks(XString());
        ADD_FAILURE() << "must raise";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string("failure A"), e.what());
    }
    EXPECT_NO_THROW(scheduler.WaitForTasks(XString())) << "the second failure is forgotten";
}

TEST(TaskScheduler, CallbacksInOrderAndGlobalAfterOwn)
{
    CLog log;
    CParalelTaskScheduler scheduler;
    // The name is captured by value because the returned callbacks are used after this lambda's
    // parameter is gone.
    auto callbacks = [&log](const std::string& who) {
        stCallbacks c;
        c.m_fnRegistered = [&log, who](XParalelTask) { log.Add(who + ":registered"); };
        c.m_fnExecuted = [&log, who](XParalelTask) { log.Add(who + ":executed"); };
        c.m_fnCompleted = [&log, who](XParalelTask) { log.Add(who + ":completed"); };
        c.m_fnException = [&log, who](XParalelTask) { log.Add(who + ":exception"); };
        c.m_fnKilled = [&log, who](XParalelTask) { log.Add(who + ":killed"); };
        return c;
    };
    scheduler.SetGlobalCallbacks(callbacks("global"));
    scheduler.RunTask(Task("T", log), callbacks("own"));
    scheduler.WaitForTasks(XString());
    // Own callbacks precede global ones at each stage, but the task's own hook changes place:
    // "exec:T" falls between the two callbacks, while "done:T" comes before both. The exception
    // and killed callbacks stay silent for a task that ends normally.
    const std::vector<std::string> expected = {
        "own:registered", "global:registered", "own:executed",    "exec:T", "global:executed", "run:T", "end:T",
        "done:T",         "own:completed",     "global:completed"};
    EXPECT_EQ(expected, log.Get());
}

TEST(TaskScheduler, KillAllTaksRemovesWaitingAndWaitsForRunning)
{
    CLog log;
    CParalelTaskScheduler scheduler;
    scheduler.KillAllTaks(); // nothing held: nothing recorded
    EXPECT_NO_THROW(scheduler.RunTask(Task("first", log), stCallbacks()));
    scheduler.WaitForTasks(XString());

    // One slot for everything: R occupies it, so W1 and W2 stay waiting and can be killed without
    // having started.
    scheduler.GetLimitsCfg().SetFixedConcurentLimit(1, XString(), XString());
    auto gate = std::make_shared<VkTest::CGate>();
    scheduler.RunTask(Task("R", log, [gate](CScenarioTask&) { gate->Wait(); }), stCallbacks());
    WaitFor(log, "exec:R");
    scheduler.RunTask(Task("W1", log), stCallbacks());
    scheduler.RunTask(Task("W2", log), stCallbacks());
    std::atomic<bool> killed{false};
    // The call blocks until R ends, and R ends when this test opens the gate, so it needs a thread
    // of its own.
    std::thread killer([&] {
        scheduler.KillAllTaks();
        killed = true;
    });
    // Seeing both kills while the gate is still closed proves that waiting tasks are removed
    // first, without waiting for R.
    ASSERT_TRUE(WaitUntil([&] { return log.With("kill:").size() == 2; }));
    VkTest::SleepMs(50);
    EXPECT_FALSE(killed.load()) << "waits for the running task";
    // Submissions are refused as long as the kill is under way.
    EXPECT_THROW(scheduler.RunTask(Task("refused", log), stCallbacks()), CParalelTaskStopException);
    gate->Open();
    killer.join();
    EXPECT_EQ((std::vector<std::string>{"W1", "W2"}), log.With("kill:"));
    // Once KillAllTaks has returned, tasks are accepted again without a WaitForTasks in between.
    EXPECT_NO_THROW(scheduler.RunTask(Task("again", log), stCallbacks()));
    EXPECT_NO_THROW(scheduler.WaitForTasks(XString()));
    EXPECT_GE(log.IndexOf("done:again"), 0);
}

TEST(TaskScheduler, RunTaskAndWaitRunsOnTheCallerWhenDependenciesAllow)
{
    CLog log;
    CParalelTaskScheduler scheduler;
    auto gate = std::make_shared<VkTest::CGate>();
    auto* blocker = new CScenarioTask("B", log, [gate](CScenarioTask&) { gate->Wait(); });
    // The tag is set before submission, so the task is registered under it from the start.
    blocker->m_tag = XString("busy");
    scheduler.RunTask(XParalelTask(blocker), stCallbacks());
    WaitFor(log, "exec:B");

    std::thread::id ranOn;
    auto* dependent = new CScenarioTask("D", log, [&ranOn](CScenarioTask&) { ranOn = std::this_thread::get_id(); });
    dependent->m_notRegisteredTags.push_back(XString("busy"));
    VkTest::CStopwatch watch;
    // The test thread is about to block in RunTaskAndWait, so another thread has to open the gate.
    // It sleeps 300 ms after the stopwatch has started, which gives the lower bound checked below.
    std::thread opener([gate] {
        VkTest::SleepMs(300);
        gate->Open();
    });
    scheduler.RunTaskAndWait(XParalelTask(dependent), XString(), stCallbacks());
    EXPECT_GE(watch.ElapsedMs(), 300) << "retried until the tagged task had completed";
    // The dependent task ran on the calling thread and not on a worker, so ranOn needs no
    // synchronisation.
    EXPECT_EQ(std::this_thread::get_id(), ranOn);
    EXPECT_LT(log.IndexOf("done:B"), log.IndexOf("exec:D"));
    opener.join();
    scheduler.WaitForTasks(XString());

    // A failure of the task run on the caller is raised to that caller.
    EXPECT_THROW(scheduler.RunTaskAndWait(Task("F", log, [](CScenarioTask&) { throw std::logic_error("x"); }),
                                          XString(), stCallbacks()),
                 std::logic_error);
    // The failure was already handed to the caller above, so it is not kept and does not block new
    // tasks.
    EXPECT_NO_THROW(scheduler.RunTask(Task("ok", log), stCallbacks()));
    scheduler.WaitForTasks(XString());
}

TEST(TaskScheduler, StopExceptionOfATaskIsNoFailure)
{
    CLog log;
    CParalelTaskScheduler scheduler;
    // A task that ends with the stop exception counts as completed: "done:" is logged, "exc:" is
    // not, and the waiter sees nothing.
    scheduler.RunTask(Task("S", log, [](CScenarioTask&) { throw CParalelTaskStopException(XString("Stop tasks")); }),
                      stCallbacks());
    EXPECT_NO_THROW(scheduler.WaitForTasks(XString()));
    EXPECT_GE(log.IndexOf("done:S"), 0);
    EXPECT_TRUE(log.With("exc:").empty());
}

TEST(TaskScheduler, EdgeCases)
{
    CLog log;
    {
        CParalelTaskScheduler idle; // never started: destroyed at once
        VkTest::CStopwatch watch;
        idle.WaitForTasks(XString());
        EXPECT_LT(watch.ElapsedMs(), 5000);
        EXPECT_EQ(0u, idle.GetRemainingTasksCount());
        // Waiting for the children of an unknown uuid is an error, unlike the wait on an idle
        // scheduler above.
        EXPECT_THROW(idle.WaitForTasks(XString("no-such-task")), Velkor::CException);
    }
    {
        CParalelTaskScheduler sleeping;
        sleeping.RunTask(Task("one", log), stCallbacks());
        sleeping.WaitForTasks(XString());
        EXPECT_FALSE(sleeping.ExistsTaskTag(XString("")));
    } // its dispatcher sleeps without limit: the stop task wakes it

    // Four task threads besides the dispatcher.
    CParalelTaskScheduler scheduler;
    scheduler.SetWorkingThreadCount(4);
    auto gate = std::make_shared<VkTest::CGate>();
    std::atomic<int> inside{0};
    for (int i = 0; i < 6; ++i)
        scheduler.RunTask(Task("w" + std::to_string(i), log,
                               [gate, &inside](CScenarioTask&) {
                                   ++inside;
                                   gate->Wait();
                               }),
                          stCallbacks());
    // Six tasks compete for four threads, so the counter stops at 4 while the gate is closed. The
    // pause that follows gives a fifth task time to enter if the limit were not kept; after
    // opening, the last two bring it to 6.
    ASSERT_TRUE(WaitUntil([&] { return inside.load() == 4; }));
    VkTest::SleepMs(100);
    EXPECT_EQ(4, inside.load());
    gate->Open();
    scheduler.WaitForTasks(XString());
    EXPECT_EQ(6, inside.load());

    // RunDirectTask: executed, run, exception; no completion; returns normally.
    CLog direct;
    // An int is thrown to show that exceptions outside the std::exception hierarchy are caught as
    // well. The throw also explains why "end:X" is missing from the log.
    CParalelTaskScheduler::RunDirectTask(Task("X", direct, [](CScenarioTask&) { throw 1; }));
    EXPECT_EQ((std::vector<std::string>{"exec:X", "run:X", "exc:X"}), direct.Get());
}

TEST(TaskSchedulerStorage, CountsLookupsAndDescendants)
{
    CLog log;
    CParalelTaskSchedulerStorage storage;
    EXPECT_FALSE(storage.HasNextTask());
    stWaitForNextTaskInfo info;
    EXPECT_FALSE(storage.GetNextTask(&info));
    EXPECT_TRUE(storage.WaitForNextTask(0)) << "the fruitless search gave its unit back";
    storage.KillAllTasks();
    EXPECT_FALSE(storage.IsExceptionRecorded());
    try
    {
        // A counter kind the storage does not know raises an error instead of returning some
        // number.
        storage.GetTasksCount(CParalelTaskSchedulerStorage::EnmTaskCounter(3));
        ADD_FAILURE();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Unknown type", S(e.GetMessage()));
    }

    auto* parent = new CScenarioTask("P", log);
    parent->m_tag = XString("pt");
    XParalelTask p(parent);
    storage.AddTask(p, XString(), stCallbacks());
    EXPECT_TRUE(storage.WaitForNextTask(0));
    // Taking P from the queue puts it in progress, which the running count and the tag lookup
    // below rely on.
    EXPECT_EQ(p, storage.GetNextTask(&info));
    XParalelTask c1 = Task("C1", log), c2 = Task("C2", log), g1 = Task("G1", log);
    storage.AddTask(c1, p->m_uuid, stCallbacks());
    // C2 is held without being queued or in progress. The total is therefore 3, while the waiting
    // count covers C1 alone and the running count P alone.
    storage.AddLocalRunningTask(c2, p->m_uuid, stCallbacks());
    EXPECT_EQ(3u, storage.GetTasksCount(CParalelTaskSchedulerStorage::enmTaskCounterAll));
    EXPECT_EQ(1u, storage.GetTasksCount(CParalelTaskSchedulerStorage::enmTaskCounterWaiting));
    EXPECT_EQ(1u, storage.GetTasksCount(CParalelTaskSchedulerStorage::enmTaskCounterRunning));
    EXPECT_TRUE(storage.ExistsTaskWithTag(XString("pt")));
    EXPECT_TRUE(storage.IsRunningTaskWithTag(XString("pt")));
    EXPECT_TRUE(storage.ExistsTaskWithUuid(c2->m_uuid));
    EXPECT_FALSE(storage.IsRunningTaskWithUuid(c2->m_uuid)) << "held, not in progress";
    // Moves C1 from waiting to in progress, so that G1 can be added below it as the one waiting
    // task.
    EXPECT_TRUE(storage.TestAndLockNextTask(c1, nullptr));
    storage.AddTask(g1, c1->m_uuid, stCallbacks());
    const vkListString all = storage.GetChildTasksRecursive(p->m_uuid, false);
    EXPECT_EQ((std::vector<std::string>{"uuid-G1", "uuid-C1", "uuid-C2"}), Texts(all))
        << "every descendant after its own descendants";
    // With true, C1 is left out because it is in progress, and G1 below it is absent too; the held
    // C2 remains.
    const vkListString notRunning = storage.GetChildTasksRecursive(p->m_uuid, true);
    ASSERT_EQ(1u, notRunning.size());
    EXPECT_EQ("uuid-C2", S(notRunning.front()));

    // A failure removes the waiting task from its owner's counter; running and held stay.
    storage.MarkTaskAsExceptionTriggered(c1, std::make_exception_ptr(std::runtime_error("c1")));
    EXPECT_EQ((std::vector<std::string>{"G1"}), log.With("kill:"));
    EXPECT_EQ(3u, storage.GetTasksCount(CParalelTaskSchedulerStorage::enmTaskCounterAll));
    EXPECT_THROW(storage.ThrowStopExceptionIfNecessary(), CParalelTaskStopException);
    storage.MarkTaskAsComplete(c1);
    // The first call released C1, so completing it again is an error and not a silent repeat.
    EXPECT_THROW(storage.MarkTaskAsComplete(c1), Velkor::CException);
    // Raises the stored exception with its original type and forgets it, which is why the second
    // call passes.
    EXPECT_THROW(storage.RethrowOriginalExceptionIfExists(), std::runtime_error);
    EXPECT_NO_THROW(storage.RethrowOriginalExceptionIfExists());
}
