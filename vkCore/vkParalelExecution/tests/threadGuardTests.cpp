/*
 * Checks the guard through real scopes: one thread holds a key while another, started and joined
 * inside the holding block, enters the same key or a different one. Joining there makes the
 * overlap certain instead of a matter of timing. Results are read from the nested count of the
 * key, the recorded names of failed checks and the captured console text.
 */
#include "vkCore/vkParalelExecution/threadGuard/threadGuard.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkParalelExecution/tests/channelCapture.h"
#include "vkCore/vkString/tests/testHook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

using Velkor::Paralel::CThreadGuard;
using Velkor::Paralel::CThreadGuardAutoScope;

namespace
{
// Has to build the same string as the file and line constructor of CThreadGuardAutoScope, or Count
// would look up a key nobody holds and give 0.
std::string Key(const char* file, int line, const void* object)
{
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%s:%d (%p)", file, line, object);
    return buffer;
}

std::int64_t Count(const std::string& key)
{
    return CThreadGuard::Instance().GetCount(XString(key.c_str()));
}

// A plain int is enough: the handler runs in a thread that is joined before the count is read.
int g_xErrorCalls = 0;
void CountXError(bool)
{
    ++g_xErrorCalls;
}
} // namespace

TEST(ThreadGuard, NestedEntryOfOneThreadAndOtherObjectsAreNotReported)
{
    CRecordingHookScope hook;
    int first = 0;
    int second = 0;
    const std::string key = Key("guarded.cpp", 10, &first);
    {
        CThreadGuardAutoScope outer("guarded.cpp", 10, &first);
        CThreadGuardAutoScope inner("guarded.cpp", 10, &first);
        // The first entry stores a count of 1, the nested one raises it to 2.
        EXPECT_EQ(2, Count(key));
        // Same place, other object: another key, also from another thread.
        std::thread other([&] { CThreadGuardAutoScope scope("guarded.cpp", 10, &second); });
        // Joined while outer and inner still hold their key, so the other thread enters during the
        // hold.
        other.join();
    }
    EXPECT_EQ(0, Count(key));
    EXPECT_TRUE(CRecordingHookScope::Calls().empty());
}

TEST(ThreadGuard, SecondThreadInAHeldPlaceIsReportedAndTheKeyStaysWithTheFirst)
{
    int object = 0;
    const std::string key = Key("guarded.cpp", 20, &object);
    VkTest::CConsoleCapture capture;
    CRecordingHookScope hook;
    {
        CThreadGuardAutoScope held("guarded.cpp", 20, &object);
        std::thread second([&] { CThreadGuardAutoScope scope("guarded.cpp", 20, &object); });
        second.join();
        // The reported scope leaves the key to its holder: a third thread is reported too.
        EXPECT_EQ(1, Count(key));
        std::thread third([&] { CThreadGuardAutoScope scope("guarded.cpp", 20, &object); });
        third.join();
        EXPECT_EQ(1, Count(key));
    }
    EXPECT_EQ(0, Count(key));
    const std::string out = capture.Take();
    // The file and line form passes an empty text, which leaves two spaces in front of the
    // bracket.
    const std::string expected = "Error, multi access to guarded location!  [" + key + "]";
    const size_t at = out.find(expected);
    ASSERT_NE(std::string::npos, at) << out;
    EXPECT_NE(std::string::npos, out.find(expected, at + 1)) << out;
    EXPECT_EQ((std::vector<std::string>{"ErrorMultiAccess", "ErrorMultiAccess"}), CRecordingHookScope::Calls());
}

TEST(ThreadGuard, NamedScopeReportsItsTextAndTheErrorHookReplacesTheMessage)
{
    int object = 0;
    char key[64];
    std::snprintf(key, sizeof(key), "class (%p)", static_cast<const void*>(&object));
    CRecordingHookScope hook;
    {
        VkTest::CConsoleCapture capture;
        CThreadGuardAutoScope held("CCache::Fill", &object);
        std::thread([&] { CThreadGuardAutoScope scope("CCache::Fill", &object); }).join();
        EXPECT_NE(std::string::npos,
                  capture.Take().find(std::string("multi access to guarded location! CCache::Fill [") + key + "]"));
    }
    g_xErrorCalls = 0;
    // The handler replaces the console message only; the failed check still follows, so the two
    // blocks together record ErrorMultiAccess twice.
    g_customXErrorChannelHandler = &CountXError;
    {
        VkTest::CConsoleCapture capture;
        CThreadGuardAutoScope held("CCache::Fill", &object);
        std::thread([&] { CThreadGuardAutoScope scope("CCache::Fill", &object); }).join();
        EXPECT_EQ(std::string::npos, capture.Take().find("multi access"));
    }
    // The handler is a global pointer and would otherwise stay set for tests that run later.
    g_customXErrorChannelHandler = nullptr;
    EXPECT_EQ(1, g_xErrorCalls);
    EXPECT_EQ((std::vector<std::string>{"ErrorMultiAccess", "ErrorMultiAccess"}), CRecordingHookScope::Calls());
}

TEST(ThreadGuard, LeavingAnUnknownPlaceFailsACheckAndChangesNothing)
{
    int object = 0;
    const std::string key = Key("guarded.cpp", 30, &object);
    CRecordingHookScope hook;
    CThreadGuardAutoScope held("guarded.cpp", 30, &object);
    // The failed lookup returns before any count is touched, so the entry of held stays at 1.
    CThreadGuard::Instance().PopLocation(XString("never entered"));
    EXPECT_EQ((std::vector<std::string>{"PopLocation"}), CRecordingHookScope::Calls());
    EXPECT_EQ(1, Count(key));
}
