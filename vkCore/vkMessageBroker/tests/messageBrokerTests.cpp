#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageBroker/messageBroker.h"
#include "vkCore/vkParalelExecution/tests/channelCapture.h"
#include "vkCore/vkParalelExecution/tests/testSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor::MessageBroker;
using VkTest::CLog;
using VkTest::WaitUntil;

namespace
{
std::atomic<int> g_dataDeleted{0};
std::atomic<int> g_callbacksDeleted{0};

class CTestData : public IEventData
{
public:
    CTestData(std::int64_t type, std::int32_t mode, int payload) : IEventData(type, mode), m_payload(payload) {}
    ~CTestData() override { ++g_dataDeleted; }
    int m_payload;
};

// Logs its deliveries ("sync:", "async:") with its name and the payload and releases the
// delivery's reference; asynchronous deliveries go through the broker's queue.
class CTestCallback : public CMessageCallbackBase
{
public:
    typedef std::function<void(const CTestCallback&, int)> THandler;

    CTestCallback(EventCallbackType type, const std::string& name, CLog& log, THandler handler = THandler())
        : CMessageCallbackBase(type), m_name(name), m_log(log), m_handler(handler)
    {
    }
    ~CTestCallback() override { ++g_callbacksDeleted; }

    void onEventSynchronous(IEventData* data) override { Handle("sync:", data); }
    void onEventAsynchronous(IEventData* data) override { GetBroker()->NotifyAsynchronousEvent(this, data); }
    void onProceedEvent(IEventData* data) override { Handle("async:", data); }

    std::string m_name;

private:
    void Handle(const char* kind, IEventData* data)
    {
        const int payload = static_cast<CTestData*>(data)->m_payload;
        struct stRelease
        {
            IEventData* data;
            ~stRelease() { data->ReleaseReference(); }
        } release{data};
        m_log.Add(kind + m_name + ":" + std::to_string(payload));
        if (m_handler)
            m_handler(*this, payload);
    }

    CLog& m_log;
    THandler m_handler;
};

class CTestDemand : public IDemandEventPure
{
public:
    explicit CTestDemand(CLog& log) : m_log(log) {}
    void onDemandReply() override { m_log.Add("demand"); }

private:
    CLog& m_log;
};

void Reset()
{
    g_dataDeleted = 0;
    g_callbacksDeleted = 0;
}
} // namespace

TEST(MessageBroker, SynchronousDeliveryTable)
{
    struct stCase
    {
        const char* title;
        std::int64_t type;
        std::int32_t mode;
        std::uint64_t found;
        std::vector<std::string> expected;
    };
    const stCase cases[] = {
        {"nobody registered: the data goes at once", 7, enmDeliverySynchronous, 0, {}},
        {"two callbacks in registration order", 5, enmDeliverySynchronous, 2, {"sync:first:1", "sync:second:1"}},
        {"one callback of another type", 6, enmDeliverySynchronous, 1, {"sync:third:1"}},
    };
    for (const stCase& c : cases)
    {
        Reset();
        CLog log;
        {
            CMessageBroker broker;
            broker.RegisterCallback(5, new CTestCallback(Request, "first", log));
            broker.RegisterCallback(5, new CTestCallback(Message, "second", log));
            broker.RegisterCallback(6, new CTestCallback(Demand, "third", log));
            EXPECT_EQ(c.found, broker.SendEvent(new CTestData(c.type, c.mode, 1))) << c.title;
            EXPECT_EQ(c.expected, log.Get()) << c.title;
            EXPECT_EQ(1, g_dataDeleted.load()) << c.title << ": deleted with its last reference";
        }
        EXPECT_EQ(3, g_callbacksDeleted.load()) << c.title << ": the broker's end deletes its callbacks";
    }
}

TEST(MessageBroker, AsynchronousDeliveryOnHandlerThreads)
{
    struct stCase
    {
        const char* title;
        unsigned long threads;
        bool inOrder;
    };
    const stCase cases[] = {{"one thread, queue order", 1, true}, {"master with a pool of 3", 3, false}};
    for (const stCase& c : cases)
    {
        Reset();
        CLog log;
        std::mutex idsMutex;
        std::set<std::thread::id> handlerThreads;
        CMessageBroker broker;
        broker.RegisterCallback(9, new CTestCallback(Message, "m", log, [&](const CTestCallback&, int) {
                                    std::lock_guard<std::mutex> hold(idsMutex);
                                    handlerThreads.insert(std::this_thread::get_id());
                                }));
        broker.StartAsynchronouHandler(c.threads);
        EXPECT_TRUE(broker.IsAsynchronousHandlerRunning());
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(1u, broker.SendEvent(new CTestData(9, enmDeliveryAsynchronous, i)));
        ASSERT_TRUE(WaitUntil([&] { return g_dataDeleted.load() == 30; })) << c.title;
        broker.WaitUntilEventsAvailable();
        const std::vector<std::string> got = log.Get();
        ASSERT_EQ(30u, got.size()) << c.title;
        if (c.inOrder)
        {
            for (int i = 0; i < 30; ++i)
                EXPECT_EQ("async:m:" + std::to_string(i), got[i]) << c.title;
        }
        std::lock_guard<std::mutex> hold(idsMutex);
        EXPECT_EQ(0u, handlerThreads.count(std::this_thread::get_id())) << c.title;
        if (c.inOrder)
        {
            EXPECT_EQ(1u, handlerThreads.size()) << c.title;
        }
        broker.StopAsynchronousHandler();
        EXPECT_FALSE(broker.IsAsynchronousHandlerRunning());
    }
}

TEST(MessageBroker, DelayedStartHappensOnceAtTheFirstAsynchronousEvent)
{
    Reset();
    CLog log;
    CMessageBroker broker;
    broker.RegisterCallback(1, new CTestCallback(Message, "m", log));
    broker.StartDelayedAsynchronousHandler(3);
    broker.SendEvent(new CTestData(1, enmDeliverySynchronous, 0));
    EXPECT_FALSE(broker.IsAsynchronousHandlerRunning()) << "a synchronous event starts nothing";
    broker.SendEvent(new CTestData(1, enmDeliveryAsynchronous, 1));
    EXPECT_TRUE(broker.IsAsynchronousHandlerRunning());
    broker.SendEvent(new CTestData(1, enmDeliveryAsynchronous, 2));
    ASSERT_TRUE(WaitUntil([&] { return g_dataDeleted.load() == 3; }));
    broker.WaitUntilEventsAvailable();
    EXPECT_EQ(3u, log.Get().size());
}

TEST(MessageBroker, UnregisterDropsQueuedDeliveries)
{
    Reset();
    CLog log;
    CMessageBroker broker;
    CTestCallback* dropped = new CTestCallback(Message, "dropped", log);
    broker.RegisterCallback(4, dropped);
    broker.RegisterCallback(4, new CTestCallback(Message, "kept", log));
    CTestData* first = new CTestData(4, enmDeliveryAsynchronous, 1);
    broker.SendEvent(first);
    EXPECT_EQ(2u, first->GetReferenceCount());
    broker.SendEvent(new CTestData(4, enmDeliveryAsynchronous, 2));
    EXPECT_EQ(4u, broker.GetQueueSize());
    broker.UnregisterCallback(dropped);
    EXPECT_EQ(2u, broker.GetQueueSize()) << "both deliveries of the callback are gone";
    EXPECT_EQ(1, g_callbacksDeleted.load()) << "deleted at once: nothing of it runs";
    EXPECT_EQ(0, g_dataDeleted.load()) << "the other callback still holds each data";
    while (broker.WaitAndProceedOneEvent(0))
    {
    }
    EXPECT_EQ((std::vector<std::string>{"async:kept:1", "async:kept:2"}), log.Get());
    EXPECT_EQ(2, g_dataDeleted.load());
}

TEST(MessageBroker, UnregisterDuringADeferredCallKeepsTheCallbackAlive)
{
    // A request callback is called after the registry lock is released; a concurrent unregister
    // must not free it under the running call.
    Reset();
    CLog log;
    CMessageBroker broker;
    VkTest::CGate entered, release;
    CTestCallback* callback = new CTestCallback(Request, "slow", log, [&](const CTestCallback& self, int) {
        entered.Open();
        release.Wait();
        log.Add("still alive:" + self.m_name);
    });
    broker.RegisterCallback(3, callback);
    std::thread sender([&] { broker.SendEvent(new CTestData(3, enmDeliverySynchronous, 1)); });
    entered.Wait();
    broker.UnregisterCallback(callback);
    EXPECT_EQ(0, g_callbacksDeleted.load()) << "deletion waits for the running call";
    release.Open();
    sender.join();
    EXPECT_EQ(1, g_callbacksDeleted.load());
    EXPECT_EQ((std::vector<std::string>{"sync:slow:1", "still alive:slow"}), log.Get());
    EXPECT_EQ(1, g_dataDeleted.load());
}

TEST(MessageBroker, UnregisterWhileAQueuedDeliveryRuns)
{
    Reset();
    CLog log;
    CMessageBroker broker;
    VkTest::CGate entered, release;
    CTestCallback* callback = new CTestCallback(Message, "queued", log, [&](const CTestCallback&, int) {
        entered.Open();
        release.Wait();
    });
    broker.RegisterCallback(2, callback);
    broker.StartAsynchronouHandler(1);
    broker.SendEvent(new CTestData(2, enmDeliveryAsynchronous, 1));
    entered.Wait();
    broker.UnregisterCallback(callback);
    EXPECT_EQ(0, g_callbacksDeleted.load());
    release.Open();
    ASSERT_TRUE(WaitUntil([&] { return g_callbacksDeleted.load() == 1; })) << "deleted after its last entry";
    broker.StopAsynchronousHandler();
}

TEST(MessageBroker, ConcurrentSendsAndUnregistersLoseNothing)
{
    Reset();
    CLog log;
    const int callbacks = 8;
    const int events = 200;
    {
        CMessageBroker broker;
        std::vector<CTestCallback*> registered;
        for (int i = 0; i < callbacks; ++i)
        {
            registered.push_back(new CTestCallback(i % 2 ? Request : Message, "c" + std::to_string(i), log));
            broker.RegisterCallback(1, registered.back());
        }
        broker.StartAsynchronouHandler(3);
        std::thread sender([&] {
            for (int i = 0; i < events; ++i)
                broker.SendEvent(new CTestData(1, i % 3 ? enmDeliveryAsynchronous : enmDeliverySynchronous, i));
        });
        std::thread unregistering([&] {
            for (CTestCallback* callback : registered)
            {
                VkTest::SleepMs(2);
                broker.UnregisterCallback(callback);
            }
        });
        sender.join();
        unregistering.join();
        broker.WaitUntilEventsAvailable();
        broker.StopAsynchronousHandler();
    }
    EXPECT_EQ(callbacks, g_callbacksDeleted.load());
    EXPECT_EQ(events, g_dataDeleted.load()) << "every reference was released, delivered or dropped";
}

TEST(MessageBroker, HandlerReportsExceptionsAndGoesOn)
{
    Reset();
    CLog log;
    CMessageBroker broker;
    broker.RegisterCallback(8, new CTestCallback(Message, "m", log, [](const CTestCallback&, int payload) {
                                if (payload == 0)
                                    VK_THROW_EXCEPTION_MSG("handler failed");
                                if (payload == 1)
                                    throw 5;
                            }));
    VkTest::CConsoleCapture capture;
    broker.StartAsynchronouHandler(1);
    for (int i = 0; i < 3; ++i)
        broker.SendEvent(new CTestData(8, enmDeliveryAsynchronous, i));
    ASSERT_TRUE(WaitUntil([&] { return g_dataDeleted.load() == 3; }));
    broker.StopAsynchronousHandler();
    const std::string out = capture.Take();
    EXPECT_NE(std::string::npos, out.find("#EXCEPTION (Velkor::exception) in CMessageBrokerThreads::threadMaster\n"))
        << out;
    EXPECT_NE(std::string::npos, out.find("handler failed")) << out;
    EXPECT_NE(std::string::npos, out.find("#EXCEPTION (unknown) in CMessageBrokerThreads::threadMaster\n")) << out;
    EXPECT_EQ(3u, log.Get().size()) << "the entry after the failures is handled";
}

TEST(MessageBroker, WaitsDemandsAndStops)
{
    CLog log;
    CMessageBroker broker;
    VkTest::CStopwatch watch;
    EXPECT_TRUE(broker.WaitForEvent(500).IsEmpty());
    EXPECT_GE(watch.ElapsedMs(), 490);
    VkTest::CStopwatch idle;
    broker.WaitUntilEventsAvailable();
    broker.StopAsynchronousHandler(); // never started
    EXPECT_LT(idle.ElapsedMs(), 5000);

    CTestDemand demand(log);
    broker.NotifyDemandReply(&demand);
    VkTest::CStopwatch at;
    stMessageBrokerEvent entry = broker.WaitForEvent(20000);
    EXPECT_LT(at.ElapsedMs(), 5000) << "a queued entry returns at once";
    EXPECT_TRUE(broker.ProceedEvent(entry));
    EXPECT_FALSE(broker.ProceedEvent(stMessageBrokerEvent()));
    EXPECT_EQ(std::vector<std::string>{"demand"}, log.Get());

    // Stop returns only after the entries handed to the pool have been handled.
    Reset();
    std::atomic<int> handled{0};
    broker.RegisterCallback(1, new CTestCallback(Message, "p", log, [&](const CTestCallback&, int) {
                                VkTest::SleepMs(20);
                                ++handled;
                            }));
    broker.StartAsynchronouHandler(3);
    for (int i = 0; i < 6; ++i)
        broker.SendEvent(new CTestData(1, enmDeliveryAsynchronous, i));
    ASSERT_TRUE(WaitUntil([&] { return broker.GetQueueSize() == 0; }));
    broker.StopAsynchronousHandler();
    EXPECT_EQ(6, handled.load());
}

TEST(MessageBroker, DebugListing)
{
    CLog log;
    CMessageBroker broker;
    broker.RegisterCallback(11, new CTestCallback(Request, "r", log));
    VkTest::CConsoleCapture capture;
    broker.DebugListAllRegisteredCallbacks();
    broker.DebugShowData();
    EXPECT_EQ("\n#WARNING: MessageBroker contains following callbacks: \nRequest - not available in release(11)\n"
              "Message types: \n",
              capture.Take());
}

TEST(MessageBroker, UnregisteringACallbackRegisteredTwiceLeavesNoDelivery)
{
    Reset();
    CLog log;
    {
        CMessageBroker broker;
        IMessageCallback* twice = broker.RegisterCallback(5, new CTestCallback(Message, "twice", log));
        broker.RegisterCallback(6, twice);
        broker.UnregisterCallback(twice);
        EXPECT_EQ(1, g_callbacksDeleted.load());
        EXPECT_EQ(0u, broker.SendEvent(new CTestData(5, enmDeliverySynchronous, 1)));
        EXPECT_EQ(0u, broker.SendEvent(new CTestData(6, enmDeliverySynchronous, 2)));
        EXPECT_TRUE(log.Get().empty());
    }
    EXPECT_EQ(1, g_callbacksDeleted.load());
}
