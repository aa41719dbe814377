/*
 * Drives the execution manager with probe clients that count themselves and their runs, and checks
 * ownership, concurrency, pauses and failure handling from those counts. A client and its
 * duplicates share one probe, so the totals cover the whole family whichever thread a run lands
 * on. A test registers clients, runs them with a limit on how many go at once, and reads the
 * counters once the runs have ended. The probe must outlive the manager and the clients, because
 * they hold a reference to it.
 */
#include "vkCore/vkParalelExecution/paralelExecutionManager/paralelExecutionManager.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include "testSupport.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

using namespace Velkor::ParalelExecution;
using VkTest::CStopwatch;
using VkTest::WaitUntil;

namespace
{
// Largest size_t value. As a concurrency limit it lets all clients run at once, and as a delay it
// means that no delay is set.
const size_t g_all = size_t(-1);

// Shared counters of a family of clients and their duplicates.
struct stProbe
{
    // Clients constructed and not yet destroyed; back at 0 it shows that the manager deleted
    // everything it owned.
    std::atomic<int> alive{0};
    std::atomic<int> runs{0};
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    int waitForRunning = 0; // when set, each run waits until that many run at once
    int runMs = 0;
};

class CProbeClient : public IParalelExecutionClient
{
public:
    explicit CProbeClient(stProbe& probe, int failure = 0) : m_probe(probe), m_failure(failure) { ++m_probe.alive; }
    ~CProbeClient() override { --m_probe.alive; }
    // The copy shares the probe and the failure kind, so it is counted with the original and fails
    // in the same way.
    IParalelExecutionClient* Duplicate() override { return new CProbeClient(m_probe, m_failure); }
    void Execute() override
    {
        const int now = ++m_probe.running;
        int most = m_probe.mostRunning.load();
        // Raises the maximum without a lock. When another thread changed it first, the exchange
        // fails and reloads most, and the loop ends once the stored value is at least now. With
        // now 3 and a stored 2 it writes 3; if another run has stored 4 meanwhile, it leaves that
        // alone.
        while (now > most && !m_probe.mostRunning.compare_exchange_weak(most, now))
        {
        }
        // Waits on the maximum and not on the current number, which falls again as soon as the
        // first client leaves and could keep a slower one waiting. The 5000 ms bound ends the wait
        // if that many never run together.
        if (m_probe.waitForRunning > 0)
            WaitUntil([this]() { return m_probe.mostRunning.load() >= m_probe.waitForRunning; }, 5000);
        VkTest::SleepMs(m_probe.runMs);
        // Once the counters show the run as ended the test may go on and end this client:
        // nothing of it is read after them.
        const int failure = m_failure;
        ++m_probe.runs;
        --m_probe.running;
        // Failure 1 raises the framework's exception, 2 a standard one and 3 a plain int. The
        // counters are already updated, so a failing run still counts as run.
        if (failure == 1)
            VK_THROW_EXCEPTION_MSG("client failed %d", 7);
        if (failure == 2)
            throw std::runtime_error("plain failure");
        if (failure == 3)
            throw 42;
    }

private:
    stProbe& m_probe;
    int m_failure;
};

using VkTest::S;
} // namespace

TEST(ParalelExecutionManager, RegistrationOwnsDuplicatesAndOwnedClients)
{
    stProbe probe;
    {
        CParalelExecutionManager manager;
        // The count includes the client passed in: 3 means the original and two duplicates.
        manager.RegisterClient(new CProbeClient(probe), true, 3);
        EXPECT_EQ(3u, manager.GetTasks().size());
        EXPECT_EQ(3, probe.alive.load());
        EXPECT_TRUE(std::all_of(manager.GetTasks().begin(), manager.GetTasks().end(),
                                [](stParalelExecutionTask* t) { return t->m_owned && t->m_client; }));
        manager.Clear();
        EXPECT_EQ(0, probe.alive.load());
        EXPECT_TRUE(manager.GetTasks().empty());

        // A count of 0 registers nothing, but the manager has taken ownership, so the client is
        // deleted at once.
        manager.RegisterClient(new CProbeClient(probe), true, 0);
        EXPECT_EQ(0, probe.alive.load());
        EXPECT_TRUE(manager.GetTasks().empty());

        CProbeClient mine(probe);
        // A client given by reference stays the caller's and becomes the first task as not owned;
        // the second task is a duplicate that the manager owns.
        manager.RegisterClient(mine, 2);
        EXPECT_FALSE(manager.GetTasks().front()->m_owned);
        EXPECT_TRUE(manager.GetTasks().back()->m_owned);
        manager.RunClients(g_all);
        EXPECT_EQ(2, probe.runs.load());
        manager.Clear();
        EXPECT_EQ(1, probe.alive.load()); // the caller's client stays
        // Leaves two owned clients for the destructor. By then the caller's client is no longer
        // among the tasks, which matters because it is destroyed before the manager.
        manager.RegisterClient(new CProbeClient(probe), true, 2);
    } // the destructor clears
    EXPECT_EQ(0, probe.alive.load());
}

TEST(ParalelExecutionManager, ConcurrencyFollowsTheLimit)
{
    struct stCase
    {
        size_t maxConcurrent;
        int clients;
        int expectedMost;
    };
    for (const stCase& c : {stCase{1, 3, 1}, stCase{2, 5, 2}, stCase{g_all, 4, 4}, stCase{10, 3, 3}})
    {
        SCOPED_TRACE(c.clients);
        stProbe probe;
        probe.runMs = 20;
        // Where every client may run at once, each waits until all of them run.
        if (c.expectedMost == c.clients)
            probe.waitForRunning = c.clients;
        // The condition above leaves out limits below the client count: that many would not come
        // together, and the runs would sit out their 5000 ms.
        CParalelExecutionManager manager;
        manager.RegisterClient(new CProbeClient(probe), true, c.clients);
        CStopwatch watch;
        manager.RunClients(c.maxConcurrent);
        EXPECT_EQ(c.clients, probe.runs.load());
        EXPECT_EQ(c.expectedMost, probe.mostRunning.load());
        if (c.maxConcurrent == 1)
        {
            // Three runs of 20 ms in a row take at least 60 ms.
            EXPECT_GE(watch.ElapsedMs(), 60); // one after the other
        }

        // A second run of the same tasks with another limit.
        probe.mostRunning = 0;
        // Must be cleared before a run with limit 1, where a client would wait in vain for the
        // others.
        probe.waitForRunning = 0;
        manager.RunClients(1);
        EXPECT_EQ(2 * c.clients, probe.runs.load());
        EXPECT_EQ(1, probe.mostRunning.load());
    }
}

TEST(ParalelExecutionManager, RandomDelayRule)
{
    struct stCase
    {
        size_t min;
        size_t max;
        size_t expected;
    };
    // A minimum of 0 or g_all means no delay whatever the maximum is; a maximum of 0 or g_all
    // gives the minimum itself.
    for (const stCase& c : {stCase{0, 500, g_all}, stCase{g_all, 500, g_all}, stCase{100, 0, 100},
                            stCase{100, g_all, 100}, stCase{0, 0, g_all}})
        EXPECT_EQ(c.expected, CParalelExecutionManager::CalculateRandomDelay(c.min, c.max)) << c.min << " " << c.max;
    for (int i = 0; i < 200; ++i)
    {
        const size_t delay = CParalelExecutionManager::CalculateRandomDelay(100, 200);
        ASSERT_GE(delay, 100u);
        // The upper bound is excluded: 100 and 200 give 100 to 199.
        ASSERT_LT(delay, 200u);
    }
}

TEST(ParalelExecutionManager, PausesBeforeStartsAndInsideThreads)
{
    stProbe probe;
    CParalelExecutionManager manager;
    manager.RegisterClient(new CProbeClient(probe), true, 3);
    manager.SetStartDelay(15, 0);
    CStopwatch starts;
    manager.RunClients(g_all);
    // Three starts with 15 ms before each make 45 ms, so the first start is delayed as well.
    EXPECT_GE(starts.ElapsedMs(), 45);

    manager.SetStartDelay(g_all, g_all);
    // With the upper bound excluded, 200 and 201 leave 200 as the one possible delay.
    manager.SetThreadDelay(200, 201);
    CStopwatch inside;
    manager.RunClientsWithoutWait(g_all);
    // Three runs are left over from the first part, so 6 would mean that the new ones had already
    // finished.
    EXPECT_LT(probe.runs.load(), 6); // still pausing in their threads
    manager.WaitForClients();
    EXPECT_GE(inside.ElapsedMs(), 200);
    EXPECT_EQ(6, probe.runs.load());
}

TEST(ParalelExecutionManager, FailuresAreRecordedAndTracedWithoutStoppingOthers)
{
    Velkor::MessageCenter::CMessageOutputStringBuffer trace;
    Velkor::MessageCenter::g_channelTrace->CreatePipe(trace);
    stProbe probe;
    CParalelExecutionManager manager;
    CProbeClient good(probe);
    CProbeClient framework(probe, 1);
    CProbeClient standard(probe, 2);
    CProbeClient other(probe, 3);
    // A count of 1 adds no duplicates, so the tasks stand in the order of this list and errors[0]
    // to errors[3] can be matched to the clients.
    for (CProbeClient* client : {&good, &framework, &standard, &other})
        manager.RegisterClient(*client, 1);
    manager.RunClients(1);
    // Detaches the buffer before it is read and before it goes out of scope as a local.
    Velkor::MessageCenter::g_channelTrace->DestroyPipe(trace);

    EXPECT_EQ(4, probe.runs.load());
    std::vector<std::string> errors;
    for (stParalelExecutionTask* task : manager.GetTasks())
        errors.push_back(S(task->m_error));
    EXPECT_EQ("", errors[0]);
    EXPECT_NE(std::string::npos, errors[1].find("client failed 7")) << errors[1];
    EXPECT_NE(std::string::npos, errors[2].find("plain failure")) << errors[2];
    EXPECT_FALSE(errors[3].empty());
    const std::string traced = S(trace.GetBuffer());
    EXPECT_NE(std::string::npos, traced.find("#ERROR in CParalelExecutionThread: ")) << traced;
    EXPECT_NE(std::string::npos, traced.find("plain failure")) << traced;
}

TEST(ParalelExecutionManager, SingleClientsRunOnDetachedThreads)
{
    stProbe probe;
    CParalelExecutionManager manager;
    CProbeClient byReference(probe);
    manager.RunSingleClient(byReference);
    EXPECT_TRUE(manager.GetTasks().empty());
    // The client lives on this stack and its thread is detached, so the test waits for the run
    // through the probe.
    ASSERT_TRUE(WaitUntil([&probe]() { return probe.runs.load() == 1; }));

    // Unlike the call by reference, a client passed with ownership is kept as a task, which is why
    // it can run again below.
    manager.RunSingleClient(new CProbeClient(probe, 1), true);
    ASSERT_EQ(1u, manager.GetTasks().size());
    ASSERT_TRUE(WaitUntil([&probe]() { return probe.runs.load() == 2 && probe.running.load() == 0; }));
    manager.RunClients(g_all); // the registered single client runs again with the others
    EXPECT_EQ(3, probe.runs.load());
    EXPECT_NE(std::string::npos, S(manager.GetTasks().front()->m_error).find("client failed 7"));
    manager.Clear();
    EXPECT_EQ(1, probe.alive.load());
}
