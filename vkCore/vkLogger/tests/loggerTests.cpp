#include "vkCore/vkLogger/callbackHandleHolder.h"
#include "vkCore/vkLogger/callbackList.h"
#include "vkCore/vkLogger/logger.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Velkor::Logger;
using Velkor::Events::CallbackHandleHolder;

namespace
{
using VkTest::S;

struct stSeen
{
    int code;
    std::string text;
    bool operator==(const stSeen& other) const { return code == other.code && text == other.text; }
};

class CCountedTarget : public ILoggerTarget
{
public:
    explicit CCountedTarget(std::atomic<int>& alive) : m_alive(alive) { ++m_alive; }
    ~CCountedTarget() override { --m_alive; }
    void LogRecord(const stLogRecord& record) override { ++records; }
    int records = 0;

private:
    std::atomic<int>& m_alive;
};
} // namespace

TEST(Logger, TargetsReceiveRecordsInOrder)
{
    CLogger empty;
    empty.Log(XString("nobody listens"));

    CLogger logger;
    CLoggerTargetBuffer buffer(logger);
    std::vector<stSeen> seen;
    CLoggerTargetCallback callback(logger, [&seen](const stLogRecord& r) { seen.push_back({r.code, S(r.text)}); });
    CLoggerTargetCallback silent(logger, CLoggerTargetCallback::TCallback());
    CLoggerTargetCallback unregistered([&seen](const stLogRecord&) { seen.push_back({-1, "unregistered"}); });

    logger.Log(XString("a"));
    logger.Log(3, XString("b"));
    logger.Log(XString(""));
    logger.Log("%d-%ts", 5, XString("x"));
    logger.Log(7, "%s", "y\n");
    logger.Log(XString("100% done")); // a text, not a format
    logger.Log("z");
    unregistered.LogRecord(stLogRecord{});

    EXPECT_EQ("a\nb\n5-x\ny\n100% done\nz", S(buffer.GetBuffer()));
    const std::vector<stSeen> expected = {{0, "a"},   {3, "b"},         {0, ""},  {0, "5-x"},
                                          {7, "y\n"}, {0, "100% done"}, {0, "z"}, {-1, "unregistered"}};
    EXPECT_EQ(expected, seen);
}

TEST(Logger, OwnsSharedTargetsOnly)
{
    std::atomic<int> alive(0);
    CCountedTarget byReference(alive);
    {
        CLogger logger;
        logger.AddLogTarget(byReference);
        logger.AddLogTarget(boost::shared_ptr<ILoggerTarget>(new CCountedTarget(alive)));
        logger.AddLogTarget(boost::shared_ptr<ILoggerTarget>());
        EXPECT_EQ(2, alive.load());
        logger.Log(XString("r"));
        EXPECT_EQ(1, byReference.records);
    }
    EXPECT_EQ(1, alive.load());
}

TEST(Logger, EveryTargetSeesTheSameOrderAcrossThreads)
{
    CLogger logger;
    std::vector<int> first;
    std::vector<int> second;
    CLoggerTargetCallback a(logger, [&first](const stLogRecord& r) { first.push_back(r.code); });
    CLoggerTargetCallback b(logger, [&second](const stLogRecord& r) { second.push_back(r.code); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&logger, t]() {
            for (int i = 0; i < 500; ++i)
                logger.Log(t * 1000 + i, XString("m"));
        });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_EQ(2000u, first.size());
    EXPECT_EQ(first, second);
}

TEST(Logger, MessageTargetWritesToAnActiveMessageChannel)
{
    using namespace Velkor::MessageCenter;
    CLogger logger;
    CLoggerTargetXMessage target(logger);
    logger.Log(XString("before")); // the channel has no pipe yet

    CMessageOutputStringBufferWithCodeLocation output;
    g_channelMessage->CreatePipe(output);
    logger.Log(XString("hello"));
    logger.Log(XString("50% %s"));
    g_channelMessage->DestroyPipe(output);

    const std::string text = S(output.GetBuffer());
    EXPECT_NE(std::string::npos, text.find("logger.cpp(")) << text;
    EXPECT_NE(std::string::npos, text.find("CLoggerTargetXMessage::LogRecord")) << text;
    EXPECT_NE(std::string::npos, text.find(": hello\n")) << text;
    EXPECT_NE(std::string::npos, text.find(": 50% %s\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("before")) << text;
}

namespace
{
typedef eventpp::CallbackList<void(int)> TList;

struct stListFixture
{
    TList list;
    std::vector<std::string> calls;

    CallbackHandleHolder Add(const std::string& name)
    {
        return CallbackHandleHolder(
            list, list.append([this, name](int value) { calls.push_back(name + std::to_string(value)); }));
    }
};
} // namespace

TEST(CallbackHandleHolder, UnregisterRemovesTheCallbackOnce)
{
    CallbackHandleHolder none;
    EXPECT_FALSE(none.isRegistered());
    none.unregister();

    stListFixture f;
    CallbackHandleHolder a = f.Add("a");
    CallbackHandleHolder b = f.Add("b");
    EXPECT_TRUE(a.isRegistered());
    f.list(1);
    a.unregister();
    EXPECT_FALSE(a.isRegistered());
    a.unregister();
    f.list(2);
    {
        CallbackHandleHolder dropped = f.Add("c");
    } // destroying a holder leaves its callback registered
    f.list(3);
    EXPECT_EQ((std::vector<std::string>{"a1", "b1", "b2", "b3", "c3"}), f.calls);
    b.unregister();
}

TEST(CallbackHandleHolder, CopiesShareAndMovesExchangeTheAction)
{
    stListFixture f;
    CallbackHandleHolder a = f.Add("a");
    CallbackHandleHolder copy(a);
    a.unregister();
    EXPECT_TRUE(copy.isRegistered());
    copy.unregister(); // the callback is gone already: nothing happens
    EXPECT_TRUE(f.list.empty());

    CallbackHandleHolder b = f.Add("b");
    CallbackHandleHolder moved(std::move(b));
    EXPECT_FALSE(b.isRegistered());
    EXPECT_TRUE(moved.isRegistered());

    CallbackHandleHolder c = f.Add("c");
    moved = std::move(c); // exchange: c now holds b's action
    ASSERT_TRUE(c.isRegistered());
    c.unregister();
    f.list(1);
    EXPECT_EQ((std::vector<std::string>{"c1"}), f.calls);

    CallbackHandleHolder d = f.Add("d");
    moved = d; // the previous action (c's) is dropped without being run
    f.list(2);
    EXPECT_EQ((std::vector<std::string>{"c1", "c2", "d2"}), f.calls);
    moved.unregister();
    d.unregister();
    f.list(3);
    EXPECT_EQ((std::vector<std::string>{"c1", "c2", "d2", "c3"}), f.calls);
}

TEST(CallbackList, CallbacksRemovedDuringACallAreNotCalledLater)
{
    TList list;
    std::vector<int> order;
    TList::Handle second;
    list.append([&](int) {
        order.push_back(1);
        list.remove(second);
    });
    second = list.append([&](int) { order.push_back(2); });
    list.append([&](int) {
        order.push_back(3);
        list.append([&](int) { order.push_back(4); }); // appended now, called from the next call
    });
    list(0);
    EXPECT_EQ((std::vector<int>{1, 3}), order);
    EXPECT_FALSE(list.remove(second));
    EXPECT_FALSE(list.remove(TList::Handle()));
    order.clear();
    list(0);
    EXPECT_EQ((std::vector<int>{1, 3, 4}), order);
}

TEST(CallbackList, AppendRemoveAndCallFromSeveralThreads)
{
    TList list;
    std::atomic<long> sum(0);
    CallbackHandleHolder permanent(list, list.append([&sum](int v) { sum += v; }));
    std::atomic<bool> stop(false);
    std::thread caller([&]() {
        do
            list(1);
        while (!stop);
    });
    std::vector<std::thread> changers;
    for (int t = 0; t < 3; ++t)
        changers.emplace_back([&]() {
            for (int i = 0; i < 300; ++i)
            {
                CallbackHandleHolder holder(list, list.append([&sum](int v) { sum += v; }));
                holder.unregister();
            }
        });
    for (std::thread& thread : changers)
        thread.join();
    stop = true;
    caller.join();
    permanent.unregister();
    EXPECT_TRUE(list.empty());
    EXPECT_GT(sum.load(), 0);
}
