/*
 * Checks the older thread pool and thread class with routines that block on a gate, count their
 * runs or throw. Gates and atomic flags make a test wait until a routine is really inside its run
 * before it looks at the state, and a call expected to block is made from a helper thread so that
 * the test can release it. Routines are mostly locals passed by reference, so a test waits for the
 * pool to finish before they go out of scope. The thread classes stop themselves in their own
 * destructors for the same reason.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/tests/channelCapture.h"
#include "vkCore/vkParalelExecution/tests/testSupport.h"
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadPoolV1.h"
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadV1.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

using namespace Velkor::Paralel;
using VkTest::WaitUntil;

namespace
{
// A routine whose run is the given function; counts its own destruction.
class CRoutine : public IThreadRoutineV1
{
public:
    explicit CRoutine(std::function<void()> run, std::atomic<int>* deleted = nullptr)
        : m_run(std::move(run)), m_deleted(deleted)
    {
    }
    // The counter is optional. When given, it must still exist at deletion, since it is written
    // here.
    ~CRoutine() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    void onRun() override { m_run(); }
    void onStop() override {}

private:
    std::function<void()> m_run;
    std::atomic<int>* m_deleted;
};
} // namespace

TEST(ThreadPoolV1, MaximumHoldsFurtherRunsAndIdleThreadsAreReused)
{
    CThreadPoolV1 pool(2);
    VkTest::CGate gate;
    std::atomic<int> started{0};
    CRoutine blocking([&] {
        ++started;
        gate.Wait();
    });
    CRoutine blocking2([&] {
        ++started;
        gate.Wait();
    });
    XThreadStateV1 first = pool.Execute(blocking);
    XThreadStateV1 second = pool.Execute(blocking2);
    // Both threads must be busy before the third call; otherwise that call could find a free one
    // and return at once.
    ASSERT_TRUE(WaitUntil([&] { return started.load() == 2; }));
    EXPECT_TRUE(first->IsRunning());
    EXPECT_FALSE(first->IsInitializing());

    std::atomic<bool> thirdStarted{false};
    CRoutine third([&] { thirdStarted = true; });
    std::atomic<bool> thirdReturned{false};
    // Execute blocks its caller while the pool is full, so it runs on a thread of its own and the
    // test stays free to open the gate.
    std::thread caller([&] {
        pool.Execute(third);
        thirdReturned = true;
    });
    VkTest::SleepMs(100);
    EXPECT_FALSE(thirdReturned.load()) << "the third Execute waits for a free thread";
    // The gate must open before the join: the caller waits for a free thread, and both threads
    // wait on the gate.
    gate.Open();
    caller.join();
    pool.WaitForAllDone();
    EXPECT_TRUE(thirdStarted.load());
    EXPECT_FALSE(first->IsRunning());
    // Both runs are over and the count is still 2, so it covers idle threads that the pool keeps
    // as well as busy ones.
    EXPECT_EQ(2u, pool.GetWorkingThreadsCount());

    CRoutine fourth([] {});
    pool.Execute(fourth);
    pool.WaitForAllDone();
    EXPECT_EQ(2u, pool.GetWorkingThreadsCount()) << "an idle thread is reused";
}

TEST(ThreadPoolV1, StateGoesInitializingRunningEnded)
{
    CThreadPoolV1 pool(1);
    VkTest::CGate gate;
    std::atomic<bool> inside{false};
    CRoutine routine([&] {
        inside = true;
        gate.Wait();
    });
    XThreadStateV1 state = pool.Execute(routine);
    // The state reads as running as soon as Execute returns, even if the routine has not been
    // entered yet. The closed gate keeps the run from ending before this check.
    EXPECT_TRUE(state->IsRunning());
    ASSERT_TRUE(WaitUntil([&] { return inside.load(); }));
    EXPECT_FALSE(state->IsInitializing());
    EXPECT_TRUE(state->IsRunning());
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return !state->IsRunning(); }));
    pool.WaitForAllDone();
}

TEST(ThreadPoolV1, OwnershipOfRoutines)
{
    struct stCase
    {
        const char* name;
        int expectedDeleted;
        std::function<void(CThreadPoolV1&, std::atomic<int>&)> execute;
    };
    // Holds the routine of the "not owned" case so that the test can delete it after the pool is
    // gone.
    CRoutine* kept = nullptr;
    boost::shared_ptr<IThreadRoutineV1> shared;
    const stCase cases[] = {
        {"owned", 1, [](CThreadPoolV1& pool, std::atomic<int>& d) { pool.Execute(new CRoutine([] {}, &d), true); }},
        {"not owned", 0,
         [&kept](CThreadPoolV1& pool, std::atomic<int>& d) {
             kept = new CRoutine([] {}, &d);
             pool.Execute(kept, false);
         }},
        {"shared", 0,
         [&shared](CThreadPoolV1& pool, std::atomic<int>& d) {
             shared.reset(new CRoutine([] {}, &d));
             // The pool may drop its share after the run, but the test's own pointer keeps the
             // routine alive, so 0 deletions are expected.
             pool.Execute(shared);
         }},
    };
    for (const stCase& c : cases)
    {
        std::atomic<int> deleted{0};
        {
            CThreadPoolV1 pool(1);
            c.execute(pool, deleted);
            pool.WaitForAllDone();
        }
        // Compared after the inner scope has destroyed the pool, so a deletion done by its
        // destructor counts too, and before the test frees its own routines.
        EXPECT_EQ(c.expectedDeleted, deleted.load()) << c.name;
        // Both releases must happen inside the loop body, because the routines' destructors write
        // to the local counter deleted.
        shared.reset();
        delete kept; // the caller's own routine
        kept = nullptr;
    }
}

TEST(ThreadPoolV1, ThrowingRoutineIsReportedAndTheThreadServesTheNextRun)
{
    struct stCase
    {
        const char* name;
        std::function<void()> run;
        const char* expected;
    };
    const stCase cases[] = {
        {"framework", [] { VK_THROW_EXCEPTION_MSG("routine failed"); }, "routine failed"},
        {"standard", [] { throw std::logic_error("logic failure"); }, "logic failure"},
        {"other", [] { throw 3.5; }, "unknown exception"},
    };
    for (const stCase& c : cases)
    {
        CThreadPoolV1 pool(1);
        VkTest::CConsoleCapture capture;
        // The local routine outlives its run because the wait below comes before the end of the
        // loop body.
        CRoutine failing(c.run);
        pool.Execute(failing);
        pool.WaitForAllDone();
        std::atomic<bool> next{false};
        CRoutine following([&] { next = true; });
        pool.Execute(following);
        pool.WaitForAllDone();
        EXPECT_TRUE(next.load()) << c.name;
        // Still one thread after two runs: the exception was caught inside the thread, which went
        // on to serve the next routine.
        EXPECT_EQ(1u, pool.GetWorkingThreadsCount()) << c.name;
        const std::string out = capture.Take();
        EXPECT_NE(std::string::npos, out.find("#ERROR in CThreadPoolThread: ")) << c.name << ": " << out;
        EXPECT_NE(std::string::npos, out.find(c.expected)) << c.name << ": " << out;
    }
}

TEST(ThreadPoolV1, ZeroMaximumWaitsUntilRaisedAndLoweringWaitsForSlots)
{
    CThreadPoolV1 pool(0);
    std::atomic<bool> ran{false};
    CRoutine routine([&] { ran = true; });
    std::thread caller([&] { pool.Execute(routine); });
    VkTest::SleepMs(100);
    EXPECT_FALSE(ran.load());
    // The waiting Execute is released by raising the maximum, with no second call to Execute.
    pool.SetMaximumThreads(2);
    caller.join();
    pool.WaitForAllDone();
    EXPECT_TRUE(ran.load());

    VkTest::CGate gate;
    CRoutine blocking([&] { gate.Wait(); });
    pool.Execute(blocking);
    std::atomic<bool> lowered{false};
    // Lowering the maximum blocks until the running routine gives up its slot, so it needs a
    // helper thread; on this thread the gate below would stay closed.
    std::thread lowering([&] {
        pool.SetMaximumThreads(0);
        lowered = true;
    });
    VkTest::SleepMs(100);
    EXPECT_FALSE(lowered.load());
    gate.Open();
    lowering.join();
    pool.SetMaximumThreads(1);
    pool.WaitForAllDone();
}

TEST(ThreadPoolV1, ThreadStateSet)
{
    CThreadStateSetV1 set;
    VkTest::CStopwatch watch;
    // An empty set has nothing to wait for and must return; the generous bound merely tells that
    // from a hang.
    set.WaitForThreads();
    EXPECT_LT(watch.ElapsedMs(), 5000);
    // A new state that was not set to running counts as ended, so the wait below depends on the
    // other one alone.
    XThreadStateV1 ended(new CThreadStateV1);
    XThreadStateV1 running(new CThreadStateV1);
    running->SetRunning(true);
    set.Add(ended);
    set.Add(running);
    EXPECT_TRUE(set.IsRunning());
    // Captures the state by value, so the helper thread holds a pointer of its own.
    std::thread finisher([running] {
        VkTest::SleepMs(50);
        running->SetRunning(false);
    });
    set.WaitForThreads();
    EXPECT_FALSE(set.IsRunning());
    finisher.join();
}

namespace
{
class CCountingThread : public CThreadV1
{
public:
    explicit CCountingThread(VkTest::CGate* gate = nullptr) : m_gate(gate) {}
    // Stopping here and not later matters: onRun is virtual and uses m_runs and m_gate, which are
    // gone once this destructor has finished.
    ~CCountingThread() override { StopThread(true); }
    void onRun() override
    {
        ++m_runs;
        if (m_gate)
            m_gate->Wait();
    }
    std::atomic<int> m_runs{0};

private:
    VkTest::CGate* m_gate;
};
} // namespace

TEST(ThreadV1, StartRunRestartAndStop)
{
    VkTest::CGate gate;
    // The gate is declared first, so it is destroyed after the thread that may still wait on it.
    CCountingThread thread(&gate);
    XThreadStateV1 state = thread.StartThread();
    ASSERT_TRUE(WaitUntil([&] { return thread.m_runs.load() == 1; }));
    EXPECT_TRUE(thread.IsThreadRunning());
    try
    {
        // The closed gate holds the first run, so this start surely meets a running thread.
        thread.StartThread();
        ADD_FAILURE() << "a second start must raise";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Thread is already running", std::string(e.GetMessage().GetString()));
    }
    gate.Open();
    thread.WaitForThread();
    EXPECT_FALSE(state->IsRunning());
    EXPECT_FALSE(thread.IsThreadRunning());

    // The gate stays open from the first run, so the second passes it without waiting.
    thread.StartThread();
    thread.WaitForThread();
    EXPECT_EQ(2, thread.m_runs.load()) << "started again after the run ended";

    // Nothing is running here, so the call just leaves the stop flag set. The next start still
    // gives a state that ends, but onRun is skipped and the count stays at 2.
    thread.StopThread(true);
    XThreadStateV1 stopped = thread.StartThread();
    ASSERT_TRUE(WaitUntil([&] { return !stopped->IsRunning(); }));
    thread.WaitForThread();
    EXPECT_EQ(2, thread.m_runs.load()) << "onRun is not called once the stop flag is set";
    EXPECT_THROW(thread.Duplicate(), Velkor::CException);
}

TEST(ThreadV1, ExecuteFromThreadPool)
{
    CThreadPoolV1 pool(1);
    CCountingThread thread;
    // The run is tracked by the state the pool returns; the thread object just supplies the
    // routine.
    XThreadStateV1 state = thread.ExecuteFromThreadPool(pool);
    pool.WaitForAllDone();
    EXPECT_EQ(1, thread.m_runs.load());
    EXPECT_FALSE(thread.IsThreadRunning()) << "its own state is not involved";
}

namespace
{
// Catches what its run throws and hands it to its own exception handler.
class CFailingThread : public CThreadV1
{
public:
    ~CFailingThread() override { StopThread(true); }
    void onRun() override
    {
        try
        {
            VK_THROW_EXCEPTION_MSG("routine failed");
        }
        catch (...)
        {
            // Called inside the catch block, where the exception is still the current one and can
            // be picked up without being passed on.
            ProceedException();
        }
    }
};
} // namespace

TEST(ThreadV1, RunFailureReachesTheThreadsOwnHandler)
{
    // Declared before the thread that reports to it, so it is destroyed after that thread has
    // stopped.
    Velkor::CExceptionRecorderHandler recorder;
    CFailingThread thread;
    thread.SetCustomExceptionHandler(recorder);
    thread.StartThread();
    thread.WaitForThread();
    ASSERT_TRUE(recorder.IsExceptionRecorded());
    try
    {
        // Throws the recorded exception on the test's thread, which shows that the message
        // survived the way from the other one.
        recorder.ThrowIfAnyExists();
        ADD_FAILURE() << "the recorded failure must be thrown again";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("routine failed", std::string(e.GetMessage().GetString()));
    }
}

namespace
{
// Polls the stop flag, then asks for its id, state and handle while it is being stopped.
class CAskingThread : public CThreadV1
{
public:
    ~CAskingThread() override { StopThread(true); }
    void onRun() override
    {
        m_started = true;
        while (!IsSetStopFlag())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Give the stopping thread time to start joining.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // These three calls run on the thread while another one waits for it to end. If they
        // waited for something the stopping side holds, neither would go on.
        m_id = GetId();
        m_running = IsThreadRunning();
        m_handle = GetNativeHandle();
    }
    // Atomic because the routine writes these members while the starting thread polls m_started
    // and later reads the rest.
    std::atomic<bool> m_started{false};
    std::atomic<unsigned long> m_id{0};
    std::atomic<bool> m_running{false};
    std::atomic<unsigned long> m_handle{0};
};
} // namespace

// The "threadsafe" style runs the test binary anew for the child. Both outcomes there exit with
// code 0, so the verdict rests on the text written to stderr: "stopped" needs an ended state, a
// nonzero id equal to the state's handle and to the thread's own handle, and a thread that still
// saw itself as running. A hang is ended by the alarm after 20 seconds, which fails the exit code
// check.
TEST(ThreadV1, RoutineAskingForItsIdWhileStoppedEnds)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // In a child process that a hang would leave behind: the alarm ends it.
    EXPECT_EXIT(
        {
            ::alarm(20);
            CAskingThread thread;
            XThreadStateV1 state = thread.StartThread();
            while (!thread.m_started)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            thread.StopThread(true);
            const bool ok = !state->IsRunning() && thread.m_id == state->GetNativeHandle() && thread.m_id != 0 &&
                            thread.m_handle == thread.m_id && thread.m_running;
            std::fputs(ok ? "stopped\n" : "wrong answers\n", stderr);
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "stopped");
}
