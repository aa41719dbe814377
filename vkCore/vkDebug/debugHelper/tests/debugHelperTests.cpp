#include "vkCore/vkDebug/debugHelper/vkDebugCore.h"
#include "vkCore/vkDebug/debugHelper/vkDebugMemory.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using Velkor::CDebugHelper;
using Velkor::CDebugHelperMemory;
using VkTest::S;

namespace
{
// The texts written to the "trace" channel while the object lives.
class CTraceTexts
{
public:
    CTraceTexts() { Velkor::MessageCenter::g_channelTrace->CreatePipe(m_output); }
    ~CTraceTexts() { Velkor::MessageCenter::g_channelTrace->DestroyPipe(m_output); }
    std::string Text() const { return S(m_output.GetBuffer()); }

private:
    Velkor::MessageCenter::CMessageOutputStringBuffer m_output;
};

class DebugHelper : public ::testing::Test
{
protected:
    void SetUp() override { CDebugHelper::Instance().ResetCounters(); }
    void TearDown() override { CDebugHelper::Instance().ResetCounters(); }
};
} // namespace

TEST_F(DebugHelper, AverageAndDurationLoggersReportInNameOrder)
{
    CDebugHelper& helper = CDebugHelper::Instance();
    EXPECT_EQ("", S(helper.GetLoggerStatus()));
    for (double sample : {1.0, 2.0, 6.0})
        helper.LogAverageValue("b", sample);
    helper.LogDurationStart("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    helper.LogDurationEnd("a");
    const std::string status = S(helper.GetLoggerStatus());
    const std::regex expected("Duration \\[a\\] = total ~0\\.(0[3-9]|[1-9][0-9]) sec \\[th: [0-9.]+, cpu: "
                              "r:[0-9]+\\.[0-9]{2}; u:[0-9.]+; s:[0-9.]+\\]\n"
                              "Average logger \\[b\\] = ~3\\.00 \\(3 samples\\)\n");
    EXPECT_TRUE(std::regex_match(status, expected)) << status;

    // A second end measures from the same start; a reset forgets every logger.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    helper.LogDurationEnd("a");
    const std::string later = S(helper.GetLoggerStatus());
    EXPECT_GE(std::stod(later.substr(later.find('~') + 1)), 0.15) << later;
    helper.ResetCounters();
    EXPECT_EQ("", S(helper.GetLoggerStatus()));
    helper.LogDurationEnd("fresh"); // made at its end: measures from its creation
    EXPECT_NE(std::string::npos, S(helper.GetLoggerStatus()).find("Duration [fresh] = total ~0.00 sec"));
}

TEST_F(DebugHelper, NameKeepsItsLoggerType)
{
    CDebugHelper& helper = CDebugHelper::Instance();
    helper.LogDurationStart("same");
    EXPECT_EQ("Can't cast logger [16stLoggerDuration] to type [20stLoggerAverageValue]",
              VkTest::MessageOf([&] { helper.LogAverageValue("same", 1.0); }));
    helper.LogAverageValue("other", 1.0);
    EXPECT_EQ("Can't cast logger [20stLoggerAverageValue] to type [16stLoggerDuration]",
              VkTest::MessageOf([&] { helper.LogDurationEnd("other"); }));
}

TEST(DebugHelperMemory, DumpsRowsOfFortyBytes)
{
    struct stCase
    {
        std::vector<unsigned char> bytes;
        std::string dump;
    };
    std::vector<unsigned char> forty(40, 'z');
    std::vector<unsigned char> fortyOne(41, 0x7F);
    fortyOne[40] = '~';
    std::string zRow, zHex, delRow, delHex;
    for (int i = 0; i < 40; ++i)
    {
        zRow += "z  ";
        zHex += "7a ";
        delRow += "?  ";
        delHex += "7f ";
    }
    const stCase cases[] = {
        {{0x41, 0x00, 0x0A}, "Memory [size:3]:\nA     ?  \n41 00 0a \n\n\n"},
        {{}, "Memory [size:0]:\n\n\n\n\n"},
        {forty, "Memory [size:40]:\n" + zRow + "\n" + zHex + "\n\n" + "\n\n\n" + "\n"}, // then an empty pair
        {fortyOne, "Memory [size:41]:\n" + delRow + "\n" + delHex + "\n\n~  \n7e \n\n\n"},
        {{' ', 0x80, 0xFF, '!'}, "Memory [size:4]:\n?  ?  ?  !  \n20 80 ff 21 \n\n\n"},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.bytes.size());
        CTraceTexts trace;
        CDebugHelperMemory::TraceMemoryBlock(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(c.dump, trace.Text());
    }
    // Nothing is built for an inactive channel.
    CDebugHelperMemory::TraceMemoryBlock(forty.data(), forty.size());
}
