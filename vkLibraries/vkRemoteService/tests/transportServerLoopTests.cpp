// The server transports container (handles, runs, logins, callbacks) and the server loops with
// their threads.
#include "vkLibraries/vkRemoteService/transport/base/transportServerLoop.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/transport/cron/transportCron.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace TransportServerLoopTest
{
using namespace Velkor::RemoteService;
using VkTest::Clock;
using VkTest::MessageOf;
using VkTest::MsSince;

// A transport that reports running without a thread, or never.
class CFlagTransport : public CTransportServerBase
{
public:
    explicit CFlagTransport(bool runs = true) : m_runs(runs) {}
    bool IsTransportConfigured() const override { return true; }
    bool IsTransportRunning() const override { return m_running; }
    bool IsTransportStarted() const override { return m_running; }
    void RunTransport() override { m_running = m_runs; }
    void StopTransport(bool) override { m_running = false; }

    std::atomic<bool> m_running{false};
    bool m_runs;
};

class CDerivedFlagTransport : public CFlagTransport
{
};

// A loop fed from a queue; an empty entry is an empty connection.
template <class TBase>
class CQueueTransport : public TBase
{
public:
    template <class... TArgs>
    explicit CQueueTransport(TArgs&&... args) : TBase(std::forward<TArgs>(args)...)
    {
    }
    ~CQueueTransport() override { Finish(); }

    void Finish();
    void Push(int value)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_queue.push_back(value);
        m_changed.notify_all();
    }

    bool IsTransportConfigured() const override { return true; }
    void onServerInitialization() override
    {
        if (m_failInit)
            VK_THROW_EXCEPTION_MSG("Can't open the channel");
        ++m_initCount;
    }
    XTransportConnection onServerWaitForConnection() override
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_changed.wait(hold, [this] { return m_wake || !m_queue.empty(); });
        if (m_wake && m_queue.empty())
        {
            m_wake = false;
            return XTransportConnection();
        }
        const int value = m_queue.front();
        m_queue.pop_front();
        ++m_waits;
        if (value < 0)
            return XTransportConnection();
        return XTransportConnection(new stTransportConnectionInfo<int>(value));
    }
    void onWakeupServer() override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_wake = true;
        m_changed.notify_all();
    }
    void onServerDenitialization() override { ++m_deinitCount; }
    void onServerHandleConnection(XTransportConnection connection) override
    {
        const int value = static_cast<stTransportConnectionInfo<int>&>(*connection).data;
        const int now = ++m_concurrent;
        int seen = m_maxConcurrent.load();
        while (now > seen && !m_maxConcurrent.compare_exchange_weak(seen, now))
        {
        }
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_threads.insert(boost::this_thread::get_id());
        }
        if (m_holdMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_holdMs));
        --m_concurrent;
        if (value == 13)
            VK_THROW_EXCEPTION_MSG("unlucky connection");
        ++m_handled;
        if (m_done)
            ++*m_done;
    }
    void onServerClosedConnection(XTransportConnection connection) override
    {
        ++m_closed;
        TBase::onServerClosedConnection(connection);
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<int> m_queue;
    bool m_wake = false;
    bool m_failInit = false;
    int m_holdMs = 0;
    std::atomic<int>* m_done = nullptr;
    std::atomic<int> m_initCount{0}, m_deinitCount{0}, m_waits{0}, m_handled{0}, m_closed{0};
    std::atomic<int> m_concurrent{0}, m_maxConcurrent{0};
    std::set<boost::thread::id> m_threads;
};

template <>
void CQueueTransport<CTransportServerLoopBase>::Finish()
{
    StopAndJoin();
}
template <>
void CQueueTransport<CTransportServerThreadedLoopBase>::Finish()
{
    StopAndWaitForHandlers();
}

typedef CQueueTransport<CTransportServerLoopBase> CPlainLoop;
typedef CQueueTransport<CTransportServerThreadedLoopBase> CThreadedLoop;

bool WaitUntil(const std::function<bool()>& condition, long limitMs = 30000)
{
    const auto start = Clock::now();
    while (!condition())
    {
        if (MsSince(start) > limitMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(RemoteServerTransportsContainer, HandlesStayUniqueAndLookupsNameWhatIsMissing)
{
    CRemoteServerTransportsDebugContainer container;
    CFlagTransport first, second, third;
    CDerivedFlagTransport derived;
    EXPECT_EQ(container.RegisterServerTransport(first), 1);
    EXPECT_EQ(container.RegisterServerTransport(second), 2);
    EXPECT_EQ(container.RegisterServerTransport(third), 3);
    EXPECT_EQ(container.GetTransportsCount(), 3);
    container.UnregisterServerTransport(second);
    // A new handle never equals one still in use.
    EXPECT_EQ(container.RegisterServerTransport(derived), 4);
    EXPECT_EQ(&container.GetServerTransportInterface(3), &third);
    EXPECT_EQ(MessageOf([&] { container.GetServerTransportInterface(2); }),
              "Transport interface with handle [2] not exists");
    EXPECT_EQ(MessageOf([&] { container.GetServerTransportInterface(7); }),
              "Transport interface with handle [7] not exists");
    EXPECT_EQ(&container.GetServerTransportInterfaceByType(typeid(CDerivedFlagTransport)), &derived);
    EXPECT_EQ(&container.GetServerTransportInterfaceByType(typeid(CFlagTransport)), &first);
    EXPECT_EQ(MessageOf([&] { container.GetServerTransportInterfaceByType(typeid(CTransportServerBase)); }),
              "Can't find transport with such type");

    // A transport destroyed while registered unregisters itself.
    {
        CFlagTransport shortLived;
        container.RegisterServerTransport(shortLived);
        EXPECT_EQ(container.GetTransportsCount(), 4);
    }
    EXPECT_EQ(container.GetTransportsCount(), 3);
}

TEST(RemoteServerTransportsContainer, AnEmptyContainerRunsAtOnceAndReportsNoError)
{
    CRemoteServerTransportsDebugContainer container;
    EXPECT_TRUE(container.IsAllTransportRunning());
    EXPECT_TRUE(container.IsAllTransportFinalized());
    EXPECT_FALSE(container.HasErrorState());
    EXPECT_TRUE(container.GetLastError().IsNull());
    const auto start = Clock::now();
    container.RunTransports(true);
    EXPECT_LT(MsSince(start), 1000);
}

TEST(RemoteServerTransportsContainer, RunTransportsNamesTheTransportThatCannotRunOrDoesNotStart)
{
    CRemoteServerTransportsDebugContainer container;
    CFlagTransport running;
    CTransportCron emptyCron;
    container.RegisterServerTransport(running);
    container.RegisterServerTransport(emptyCron);
    EXPECT_EQ(MessageOf([&] { container.RunTransports(false); }),
              "Can't run transport [Velkor::RemoteService::CTransportCron] because isn't configured");
    // Transports started before the failing one keep running.
    EXPECT_TRUE(running.IsTransportRunning());
    container.UnregisterServerTransport(emptyCron);

    CDerivedFlagTransport neverRuns;
    neverRuns.m_runs = false;
    container.RegisterServerTransport(neverRuns);
    const auto start = Clock::now();
    EXPECT_EQ(MessageOf([&] { container.RunTransports(true, 200); }),
              "Transport [TransportServerLoopTest::CDerivedFlagTransport] isn't running after 200 ms");
    EXPECT_GE(MsSince(start), 200);
    EXPECT_LT(MsSince(start), 30000);
    container.StopTransports(true);
    EXPECT_TRUE(container.IsAllTransportFinalized());
}

TEST(RemoteServerTransportsContainer, LoginsCompareUserAndPasswordExactly)
{
    CRemoteServerTransportsDebugContainer container;
    EXPECT_TRUE(container.OnClientAuthenticate(nullptr, "anyone", "anything"));
    container.SetAllowedBasicAuth("admin", "S3cret");
    struct stCase
    {
        const char* user;
        const char* password;
        bool accepted;
    } cases[] = {{"admin", "S3cret", true},
                 {"Admin", "S3cret", false},
                 {"admin", "s3cret", false},
                 {"admin", "", false},
                 {"", "", false}};
    for (const stCase& item : cases)
        EXPECT_EQ(container.OnClientAuthenticate(nullptr, item.user, item.password), item.accepted)
            << item.user << "/" << item.password;
}

TEST(RemoteServerTransportsContainer, CallbacksSeeEachRequestBeforeTheHandler)
{
    CRemoteServerTransportsDebugContainer container;
    std::vector<std::string> order;
    Velkor::Events::CallbackHandleHolder first =
        container.SetIncommingCommandCallback([&](const stRemoteServiceRequest&) { order.push_back("first"); });
    Velkor::Events::CallbackHandleHolder second =
        container.SetIncommingCommandCallback([&](const stRemoteServiceRequest&) { order.push_back("second"); });
    container.m_onRequest = [&](const stRemoteServiceRequest&, stRemoteServiceResponse&) {
        order.push_back("handler");
    };
    container.m_onNotification = [&](const stRemoteServiceRequest&) { order.push_back("notification"); };
    stRemoteServiceRequest request;
    stRemoteServiceResponse response;
    container.ProceedIncommingRequest(request, response);
    first.unregister();
    container.ProceedIncommingNotification(request);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "handler", "second", "notification"}));
}

TEST(TransportServerLoop, RunsOnceStopsAndKeepsTheStartedFlag)
{
    CPlainLoop loop;
    loop.StopTransport(true);
    EXPECT_FALSE(loop.IsTransportStarted());
    loop.RunTransport();
    loop.RunTransport();
    EXPECT_TRUE(loop.IsTransportRunning());
    EXPECT_EQ(loop.m_initCount.load(), 1);
    // Empty connections are skipped; the others are handled on the main thread.
    loop.Push(-1);
    loop.Push(-1);
    loop.Push(5);
    ASSERT_TRUE(WaitUntil([&] { return loop.m_handled.load() == 1; }));
    EXPECT_EQ(loop.m_waits.load(), 3);
    EXPECT_EQ(loop.m_closed.load(), 1);
    loop.StopTransport(true);
    EXPECT_FALSE(loop.IsTransportRunning());
    EXPECT_TRUE(loop.IsTransportStarted());
    EXPECT_EQ(loop.m_deinitCount.load(), 1);
    // A second run starts a new main thread.
    loop.RunTransport();
    EXPECT_EQ(loop.m_initCount.load(), 2);
}

TEST(TransportServerLoop, AFailedInitialisationIsRaisedToTheCallerOfRun)
{
    CPlainLoop loop;
    loop.m_failInit = true;
    const auto start = Clock::now();
    EXPECT_EQ(MessageOf([&] { loop.RunTransport(); }), "Can't open the channel");
    EXPECT_LT(MsSince(start), 30000);
    EXPECT_FALSE(loop.IsTransportRunning());
    EXPECT_TRUE(loop.HasErrorState());
    EXPECT_EQ(VkTest::Text(loop.GetLastError()), "Can't open the channel");

    CRemoteServerTransportsDebugContainer container;
    CPlainLoop failing;
    failing.m_failInit = true;
    container.RegisterServerTransport(failing);
    EXPECT_EQ(MessageOf([&] { container.RunTransports(true); }), "Can't open the channel");
    EXPECT_TRUE(container.HasErrorState());
}

TEST(TransportServerThreadedLoop, HandlesConnectionsOnSeveralPoolThreadsBoundedByThePool)
{
    const int kConnections = 12;
    {
        CThreadedLoop loop(Velkor::DI::CContainer::GetNullContainer(), 4UL);
        loop.m_holdMs = 100;
        loop.RunTransport();
        for (int i = 0; i < kConnections; ++i)
            loop.Push(i + 100);
        ASSERT_TRUE(WaitUntil([&] { return loop.m_handled.load() >= 1; }));
        EXPECT_TRUE(loop.IsAnyThreadRunning());
        EXPECT_LT(loop.m_handled.load(), kConnections);
        // Stopping waits for the handlers still running; connections not yet taken stay queued.
        loop.Finish();
        EXPECT_EQ(loop.m_handled.load(), loop.m_closed.load());
        EXPECT_LE(loop.m_maxConcurrent.load(), 4);
        EXPECT_GE(loop.m_maxConcurrent.load(), 2);
        EXPECT_GE(loop.m_threads.size(), 2u);
        EXPECT_FALSE(loop.IsAnyThreadRunning());
        EXPECT_EQ(loop.GetActiveConnectionsCount(), 0);
    }
}

TEST(TransportServerThreadedLoop, DestroyingTheTransportWaitsForRunningHandlers)
{
    std::atomic<int> done{0};
    std::unique_ptr<CThreadedLoop> loop(new CThreadedLoop(8UL));
    loop->m_holdMs = 300;
    loop->m_done = &done;
    loop->RunTransport();
    for (int i = 0; i < 5; ++i)
        loop->Push(i);
    ASSERT_TRUE(WaitUntil([&] { return loop->m_concurrent.load() == 5; }));
    EXPECT_EQ(done.load(), 0);
    const auto start = Clock::now();
    loop.reset();
    EXPECT_EQ(done.load(), 5);
    EXPECT_GE(MsSince(start), 100);
    EXPECT_LT(MsSince(start), 30000);
}

TEST(TransportServerThreadedLoop, UsesTheContainersPoolAndClosesAFailedConnectionOnce)
{
    Velkor::Paralel::CThreadPoolV1 pool(3);
    Velkor::DI::CContainer container(Velkor::DI::CContainer::ConfigurationImmediate);
    container.Store<Velkor::Paralel::IThreadPoolV1>(pool);
    Velkor::CExceptionRecorderHandler recorder;
    // Its own pool would run one handler at a time.
    CThreadedLoop loop(container, 1UL);
    loop.m_holdMs = 150;
    loop.SetCustomExceptionHandler(recorder);
    loop.RunTransport();
    loop.Push(13);
    loop.Push(1);
    loop.Push(2);
    ASSERT_TRUE(WaitUntil([&] { return loop.m_closed.load() == 3 && !loop.IsAnyThreadRunning(); }));
    EXPECT_EQ(loop.m_handled.load(), 2);
    EXPECT_GE(loop.m_maxConcurrent.load(), 2);
    EXPECT_TRUE(recorder.IsExceptionRecorded());
    EXPECT_EQ(MessageOf([&] { recorder.ThrowIfAnyExists(); }), "unlucky connection");
    loop.Finish();
}
} // namespace TransportServerLoopTest
