/*
 * Tests the atomic counters, the hook called by failed checks, the per-thread record of the last
 * failure and the null location. The hook is a process-wide variable, so tests that replace it
 * must put the old one back; HookScope does this for the recording hook.
 */
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkDebug/interlocked.h"
#include "vkCore/vkDebug/locationInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{
std::vector<bool> g_hookCalls;
void RecordingHook(bool result)
{
    g_hookCalls.push_back(result);
}

// Installs the recording hook for one test and restores the previous one.
struct HookScope
{
    // This initializer runs before the constructor body, so it saves the old hook before the body
    // replaces it.
    TCustomAssertHandler previous = g_customAssertHandler;
    HookScope()
    {
        g_hookCalls.clear();
        g_customAssertHandler = &RecordingHook;
    }
    ~HookScope() { g_customAssertHandler = previous; }
};
} // namespace

TEST(Interlocked, ReturnsNewValue)
{
    long v = 0;
    EXPECT_EQ(1, VkInterlockedIncrement(&v));
    EXPECT_EQ(0, VkInterlockedDecrement(&v));
    EXPECT_EQ(-1, VkInterlockedDecrement(&v));
    EXPECT_EQ(-1, v);
}

// Each pass adds two and takes one away, a net gain of one, so 4 threads of 100000 passes must end
// at 400000. A lost update would change the sum.
TEST(Interlocked, CountsFromManyThreads)
{
    long v = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&v] {
            for (int i = 0; i < 100000; ++i)
            {
                VkInterlockedIncrement(&v);
                VkInterlockedIncrement(&v);
                VkInterlockedDecrement(&v);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(400000, v);
}

TEST(AssertHook, PassingCheckDoesNotCallHook)
{
    HookScope scope;
    // Clears a failure left on this thread by an earlier test, so that the null name below proves
    // the passing check recorded nothing.
    Velkor::ResetLastFailedCheck();
    EXPECT_TRUE(VK_CHECK(1 + 1 == 2, "Passing"));
    EXPECT_TRUE(g_hookCalls.empty());
    EXPECT_EQ(nullptr, Velkor::GetLastFailedCheck().name);
}

TEST(AssertHook, FailedCheckRecordsAndCallsHookAndGoesOn)
{
    HookScope scope;
    // The check must stay on the very next line, or the expected number no longer fits.
    int line = __LINE__ + 1;
    bool passed = VK_CHECK(false, "SetLength");
    EXPECT_FALSE(passed);
    ASSERT_EQ(1u, g_hookCalls.size());
    EXPECT_FALSE(g_hookCalls[0]);
    const Velkor::stFailedCheck& record = Velkor::GetLastFailedCheck();
    EXPECT_STREQ("SetLength", record.name);
    EXPECT_EQ(line, record.line);
    // Paths are relative to the source tree.
    EXPECT_STREQ("vkCore/vkDebug/tests/debugTests.cpp", record.file);
}

TEST(AssertHook, RecordIsPerThread)
{
    HookScope scope;
    Velkor::ResetLastFailedCheck();
    // The join finishes the other thread's write to g_hookCalls before this thread goes on.
    std::thread([] { VK_CHECK(false, "OtherThread"); }).join();
    EXPECT_EQ(nullptr, Velkor::GetLastFailedCheck().name);
}

TEST(AssertHook, HookMayRaise)
{
    TCustomAssertHandler previous = g_customAssertHandler;
    // The exception copies the name, so its text no longer depends on the record.
    g_customAssertHandler = [](bool) { throw std::runtime_error(Velkor::GetLastFailedCheck().name); };
    try
    {
        VK_CHECK(false, "Raised");
        ADD_FAILURE() << "hook did not raise";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("Raised", e.what());
    }
    g_customAssertHandler = previous;
}

// The statement runs in a child process, so clearing the hook there leaves this process unchanged.
// The pattern expects the check's name before the text of its condition.
TEST(AssertHookDeathTest, FailedCheckWithoutHookAborts)
{
    EXPECT_DEATH(
        {
            g_customAssertHandler = nullptr;
            VK_CHECK(false, "AddRef");
        },
        "AddRef.*false");
}

TEST(AssertHook, XErrorChannelHandlerStartsNull)
{
    EXPECT_EQ(nullptr, g_customXErrorChannelHandler);
}

TEST(LocationInfo, NullLocationAndFields)
{
    const Velkor::stLocationInfo& a = Velkor::stLocationInfo::GetNullLocation();
    EXPECT_EQ(&a, &Velkor::stLocationInfo::GetNullLocation());
    EXPECT_EQ(nullptr, a.file);
    EXPECT_EQ(nullptr, a.function);
    EXPECT_EQ(0, a.line);

    static const char file[] = "a/b.cpp";
    static const char function[] = "void f()";
    Velkor::stLocationInfo loc(file, 42, function);
    // Compares addresses, not characters: the record must keep the pointers it was given.
    EXPECT_EQ(file, loc.file);
    EXPECT_EQ(function, loc.function);
    EXPECT_EQ(42, loc.line);
}
