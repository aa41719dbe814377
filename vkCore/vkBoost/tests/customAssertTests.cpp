#include "vkCore/vkBoost/custom_assert.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <gtest/gtest.h>

#include <boost/assert.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

using namespace Velkor::MessageCenter;

namespace
{
std::vector<bool> g_hookCalls;
void RecordingHook(bool result)
{
    g_hookCalls.push_back(result);
}

// Installs the recording hook for one test and puts the previous one back.
class CHookScope
{
public:
    CHookScope() : m_previous(g_customAssertHandler)
    {
        g_hookCalls.clear();
        g_customAssertHandler = &RecordingHook;
    }
    ~CHookScope() { g_customAssertHandler = m_previous; }

private:
    TCustomAssertHandler m_previous;
};

class CMessageCapture
{
public:
    CMessageCapture() { g_channelMessage->CreatePipe(m_buffer); }
    ~CMessageCapture() { g_channelMessage->DestroyPipe(m_buffer); }
    std::string Text() const { return m_buffer.GetBuffer().GetString(); }

private:
    CMessageOutputStringBuffer m_buffer;
};

bool Fails()
{
    return false;
}
} // namespace

TEST(BoostAssert, WritesToTheMessageChannelAndReturnsAfterTheHook)
{
    CHookScope hook;
    CMessageCapture capture;
    bool reachedAfter = false;
    const int line = __LINE__ + 1;
    BOOST_ASSERT(Fails());
    reachedAfter = true;
    EXPECT_TRUE(reachedAfter);
    EXPECT_EQ(std::vector<bool>{false}, g_hookCalls);
    const std::string expected =
        "BOOST ASSERTION FAILED [Fails()] at file vkCore/vkBoost/tests/customAssertTests.cpp, line: " +
        std::to_string(line) + ", func: ";
    EXPECT_EQ(0u, capture.Text().find(expected)) << capture.Text();
    EXPECT_NE(std::string::npos, capture.Text().find("WritesToTheMessageChannelAndReturnsAfterTheHook"))
        << capture.Text();
    EXPECT_EQ('\n', capture.Text().back());
    EXPECT_STREQ("Fails()", Velkor::GetLastFailedCheck().name);

    BOOST_ASSERT(!Fails()); // a passing assertion neither writes nor calls the hook
    EXPECT_EQ(1u, g_hookCalls.size());
}

TEST(BoostAssert, MessageFormAndBoostHeaderCode)
{
    CHookScope hook;
    CMessageCapture capture;
    BOOST_ASSERT_MSG(Fails(), "the reason");
    EXPECT_EQ("BOOST ASSERTION FAILED [Fails()] with message [the reason]\n", capture.Text());

    // Boost's own header code: an empty shared pointer's arrow asserts and then returns.
    boost::shared_ptr<int> empty;
    EXPECT_EQ(nullptr, empty.operator->());
    EXPECT_EQ(2u, g_hookCalls.size());
    EXPECT_NE(std::string::npos, capture.Text().find("BOOST ASSERTION FAILED [px != 0]")) << capture.Text();
}

TEST(BoostAssert, InactiveChannelWritesNothingButConsultsTheHook)
{
    CHookScope hook;
    ASSERT_FALSE(Velkor::IsChannelActive(g_channelMessage));
    BOOST_ASSERT(Fails());
    BOOST_ASSERT_MSG(Fails(), "m");
    EXPECT_EQ((std::vector<bool>{false, false}), g_hookCalls);
}

TEST(BoostAssertDeathTest, WithoutHookTheProcessEnds)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            g_customAssertHandler = nullptr;
            BOOST_ASSERT(Fails());
        },
        "assertion_failed_impl");
    EXPECT_DEATH(
        {
            g_customAssertHandler = nullptr;
            BOOST_ASSERT_MSG(Fails(), "m");
        },
        "assertion_failed_msg_impl");
}
