/*
 * Drives the pool from outside and checks worker counts, task order, the lifetime of task
 * arguments, error reports and shutdown. Gates keep tasks running for as long as a test needs a
 * busy worker, and atomics captured by reference show how far the tasks have come. Such locals are
 * often declared after the pool and die before it, so a test lets its tasks finish before the
 * scope ends.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/tests/channelCapture.h"
#include "vkCore/vkParalelExecution/tests/testSupport.h"
#include "vkCore/vkParalelExecution/threadPool/threadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

using Velkor::Paralel::CThreadPool;
using VkTest::WaitUntil;

// The number started is the larger of count and the smaller of queue length and free slots. For
// {4, 2, 10, 4} that is min(10, 4) = 4, then max(4, 2) = 4; for {1, 2, 0, 2} it is min(0, 1) = 0,
// then max(0, 2) = 2.
TEST(ThreadPool, WorkersStartedByChangeMaximumThreads)
{
    struct stCase
    {
        unsigned long maximum;
        unsigned long count;
        int queued; // tasks queued (on a pool of maximum 0) before the change
        unsigned long expectedThreads;
    };
    const stCase cases[] = {
        {4, 2, 0, 2},  // count is a floor
        {4, 2, 10, 4}, // as many as the queue needs, up to the maximum
        {1, 2, 0, 2},  // the floor even beyond the maximum
        {3, 0, 1, 1},
    };
    for (const stCase& c : cases)
    {
        CThreadPool pool(0, 0);
        VkTest::CGate gate;
        std::atomic<int> ran{0};
        for (int i = 0; i < c.queued; ++i)
            pool.AddTaskFunction([&] {
                gate.Wait();
                ++ran;
            });
        EXPECT_EQ(0u, pool.GetThreadCount()) << "maximum 0 starts no worker";
        pool.ChangeMaximumThreads(c.maximum, c.count);
        EXPECT_EQ(c.expectedThreads, pool.GetThreadCount()) << c.maximum << "/" << c.count << "/" << c.queued;
        // Opened only after the count is checked, so that no task finishes before then.
        gate.Open();
        // gate and ran are destroyed before pool joins its workers, so each task must have made
        // its last use of them by now.
        ASSERT_TRUE(WaitUntil([&] { return ran.load() == c.queued; }));
        pool.WaitForQueue();
    }
}

TEST(ThreadPool, OneWorkerRunsTasksInQueueOrder)
{
    CThreadPool pool(1, 1);
    VkTest::CLog log;
    // i is passed as an lvalue, but the holder stores decayed copies, so each task keeps the
    // number it was queued with.
    for (int i = 0; i < 20; ++i)
        pool.AddTask([&log](int n) { log.Add(std::to_string(n)); }, i);
    pool.WaitForQueue();
    const std::vector<std::string> entries = log.Get();
    ASSERT_EQ(20u, entries.size());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(std::to_string(i), entries[i]);
    EXPECT_EQ(1u, pool.GetThreadCount());
}

TEST(ThreadPool, TaskArgumentsLiveAndDieWithTheTask)
{
    // Declared outside the block with the pools, because their destructors may still destroy tasks
    // that count down here.
    std::atomic<int> alive{0};
    struct stCounted
    {
        explicit stCounted(std::atomic<int>& counter) : m_counter(counter) { ++m_counter; }
        ~stCounted() { --m_counter; }
        std::atomic<int>& m_counter;
    };
    {
        // A count of 0 with an empty queue starts no worker; the first AddTask does.
        CThreadPool pool(2, 0);
        std::atomic<int> seen{0};
        // The holder passes its stored arguments as lvalues, so a move-only argument is taken by
        // reference and stays owned by the task.
        pool.AddTask([&seen](std::unique_ptr<stCounted>& held) { seen += held ? 1 : 0; },
                     std::unique_ptr<stCounted>(new stCounted(alive)));
        pool.WaitForQueue();
        EXPECT_EQ(1, seen.load());
        EXPECT_TRUE(WaitUntil([&] { return alive.load() == 0; })) << "destroyed with the task";

        // A queued task that never runs is destroyed by ClearTasks.
        CThreadPool idle(0, 0);
        idle.AddTask([](std::unique_ptr<stCounted>&) {}, std::unique_ptr<stCounted>(new stCounted(alive)));
        EXPECT_EQ(1, alive.load());
        idle.ClearTasks();
        EXPECT_EQ(0, alive.load());
        // Left in the queue on purpose: only the destructor of idle can bring alive back to 0.
        idle.AddTask([](std::unique_ptr<stCounted>&) {}, std::unique_ptr<stCounted>(new stCounted(alive)));
    }
    EXPECT_EQ(0, alive.load()) << "the destructor destroys queued tasks unrun";
}

// Copying a std::function copies its target, which here calls the holder's copy constructor. That
// reports a failed check, which the test expects as an exception, and never touches the source.
TEST(ThreadPool, CopyingATaskHolderIsAFailedCheck)
{
    using THolder = Velkor::Paralel::Private::TupleParamHolder<void (*)(int), int>;
    CThreadPool::TTask task(THolder([](int) {}, 1));
    try
    {
        CThreadPool::TTask copy(task);
        ADD_FAILURE() << "the copy must be refused";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.GetMessage().GetString()).find("TupleParamHolder"));
    }
    // An emptied holder would throw std::bad_function_call here.
    EXPECT_NO_THROW(task()) << "the original still holds its arguments";
}

TEST(ThreadPool, ThrowingTaskIsReportedAndTheWorkerGoesOn)
{
    struct stCase
    {
        const char* name;
        std::function<void()> task;
        const char* expected;
    };
    const stCase cases[] = {
        {"framework", [] { VK_THROW_EXCEPTION_MSG("pool task failed %d", 7); }, "pool task failed 7"},
        {"standard", [] { throw std::runtime_error("plain failure"); }, "plain failure"},
        {"other", [] { throw 42; }, "unknown exception"},
        {"empty", std::function<void()>(), "bad_function_call"},
    };
    for (const stCase& c : cases)
    {
        CThreadPool pool(1, 1);
        std::atomic<bool> next{false};
        VkTest::CConsoleCapture capture;
        // The case is const and AddTaskFunction takes an rvalue, so a temporary copy is handed
        // over.
        pool.AddTaskFunction(std::function<void()>(c.task));
        // The single worker runs tasks in order, so once next is set the failed task has been
        // reported and the same worker has gone on.
        pool.AddTaskFunction([&next] { next = true; });
        ASSERT_TRUE(WaitUntil([&] { return next.load(); })) << c.name;
        pool.WaitForQueue();
        const std::string out = capture.Take();
        EXPECT_NE(std::string::npos, out.find("#ERROR in CThreadPool: ")) << c.name << ": " << out;
        EXPECT_NE(std::string::npos, out.find(c.expected)) << c.name << ": " << out;
        EXPECT_EQ(1u, pool.GetThreadCount()) << c.name;
    }
}

// Two tasks block in the gate and three stay queued. Lowering the maximum joins both workers,
// which leave after their current task without taking another. Then min(3 queued, 1 free slot) = 1
// and a count of 1 give one new worker for the remaining three.
TEST(ThreadPool, LoweringTheMaximumJoinsWorkersAndQueuedTasksRunAfterwards)
{
    CThreadPool pool(2, 2);
    VkTest::CGate gate;
    std::atomic<int> started{0};
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i)
        pool.AddTaskFunction([&] {
            ++started;
            gate.Wait();
            ++ran;
        });
    ASSERT_TRUE(WaitUntil([&] { return started.load() == 2; }));
    std::atomic<bool> lowered{false};
    // Needs its own thread: the call blocks in join until the gate opens, and this thread opens
    // it.
    std::thread lowering([&] {
        pool.ChangeMaximumThreads(1, 1);
        lowered = true;
    });
    VkTest::SleepMs(50);
    EXPECT_FALSE(lowered.load()) << "waits for the running tasks";
    gate.Open();
    lowering.join();
    // Not an exact 2, since the new worker may already have run some of the queued tasks.
    EXPECT_GE(ran.load(), 2);
    ASSERT_TRUE(WaitUntil([&] { return ran.load() == 5; }));
    pool.WaitForQueue();
    EXPECT_EQ(1u, pool.GetThreadCount());
}

// The maximum stays 3 until the old workers are joined, so the task that queues another sees no
// idle worker and 2 < 3, and would start one. That needs the threads mutex, held by the thread
// that is joining this very worker. AddTaskFunction gives up on the new worker while a stop is
// under way, which breaks the circle.
TEST(ThreadPool, TaskQueuingATaskWhileTheMaximumIsLoweredDoesNotDeadlock)
{
    CThreadPool pool(3, 2);
    ASSERT_TRUE(WaitUntil([&] { return pool.GetIdleCount() == 2; })) << "so that no third worker starts";
    VkTest::CGate queueNow, releaseOther;
    std::atomic<int> busy{0};
    std::atomic<bool> queuedRan{false};
    pool.AddTaskFunction([&] {
        ++busy;
        queueNow.Wait();
        pool.AddTaskFunction([&] { queuedRan = true; }); // no idle worker, below the maximum
    });
    pool.AddTaskFunction([&] {
        ++busy;
        releaseOther.Wait();
    });
    ASSERT_TRUE(WaitUntil([&] { return busy.load() == 2; }));
    ASSERT_EQ(2u, pool.GetThreadCount());
    std::atomic<bool> lowered{false};
    std::thread lowering([&] {
        pool.ChangeMaximumThreads(1, 1);
        lowered = true;
    });
    VkTest::SleepMs(50); // the lowering thread now holds the threads mutex and joins
    queueNow.Open();
    // The second task still blocks here, so the join cannot finish while the first one queues its
    // task.
    VkTest::SleepMs(50);
    releaseOther.Open();
    lowering.join();
    ASSERT_TRUE(WaitUntil([&] { return queuedRan.load(); })) << "the queued task runs on the new worker";
    pool.WaitForQueue();
}

TEST(ThreadPool, ClearTasksLeavesTheRunningTask)
{
    CThreadPool pool(1, 1);
    VkTest::CGate gate;
    std::atomic<int> ran{0};
    std::atomic<bool> running{false};
    pool.AddTaskFunction([&] {
        running = true;
        gate.Wait();
        ++ran;
    });
    // Once running is set the first task has left the queue, so ClearTasks can only drop the three
    // behind it.
    ASSERT_TRUE(WaitUntil([&] { return running.load(); }));
    for (int i = 0; i < 3; ++i)
        pool.AddTaskFunction([&] { ++ran; });
    pool.ClearTasks();
    gate.Open();
    pool.WaitForQueue();
    EXPECT_EQ(1, ran.load());
}

TEST(ThreadPool, WaitForQueueOnIdlePoolReturnsAtOnce)
{
    CThreadPool pool(3, 3);
    VkTest::CStopwatch watch;
    pool.WaitForQueue();
    // Without workers WaitForQueue returns on the thread count of 0, before it looks at the queue.
    CThreadPool none(0, 0);
    none.WaitForQueue();
    EXPECT_LT(watch.ElapsedMs(), 5000);
}
