#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkTime/timeMeasure/timeMeasure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor;
using namespace Velkor::MessageCenter;

namespace
{

struct stCaptured
{
    std::string channel;
    std::string category;
    std::string text;
    const stLocationInfo* location;
};

// Records every message of the channels it is piped to.
class CCaptureOutput : public IMessageOutput
{
public:
    CCaptureOutput() : IMessageOutput(true) {}
    std::vector<stCaptured> messages;

protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override
    {
        messages.push_back({channel.GetName().GetString(), message.GetCategory().GetString(),
                            message.GetText().GetString(), &message.GetAs<IMessageCodeLocation>().GetCodeLocation()});
    }
};

// Pipes the "trace" and "log" channels to a capture for the life of the object.
class CCapture
{
public:
    explicit CCapture(bool trace = true, bool log = true) : m_trace(trace), m_log(log)
    {
        if (m_trace)
            g_channelTrace->CreatePipe(m_output);
        if (m_log)
            g_channelLog->CreatePipe(m_output);
    }
    ~CCapture()
    {
        if (m_trace)
            g_channelTrace->DestroyPipe(m_output);
        if (m_log)
            g_channelLog->DestroyPipe(m_output);
    }
    const std::vector<stCaptured>& Messages() const { return m_output.messages; }

private:
    bool m_trace;
    bool m_log;
    CCaptureOutput m_output;
};

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The seconds of each "N.NNNs label" segment of a profiling line.
std::vector<double> SegmentSeconds(const std::string& line)
{
    std::vector<double> seconds;
    std::regex segment("([0-9]+\\.[0-9]{3})s ");
    for (std::sregex_iterator it(line.begin(), line.end(), segment), end; it != end; ++it)
        seconds.push_back(std::atof((*it)[1].str().c_str()));
    return seconds;
}

} // namespace

TEST(AdvancedTimeMeasure, UnstartedAndRepeatedStopsKeepTheirResults)
{
    CAdvancedTimeMeasure idle(false);
    const stAdvancedTimeMeasureResult& zero = idle.Stop();
    EXPECT_EQ(0.0, zero.wallNanoseconds);
    EXPECT_EQ(0.0, zero.wallSeconds);
    EXPECT_EQ(0.0, zero.threadSeconds);
    EXPECT_EQ(0.0, zero.processRealSeconds);
    EXPECT_EQ(0.0, zero.processUserSeconds);
    EXPECT_EQ(0.0, zero.processSystemSeconds);

    CAdvancedTimeMeasure measure(true);
    SleepMs(20);
    const stAdvancedTimeMeasureResult first = measure.Stop();
    SleepMs(5);
    const stAdvancedTimeMeasureResult& second = measure.Stop();
    EXPECT_EQ(first.wallNanoseconds, second.wallNanoseconds);
    EXPECT_EQ(first.threadSeconds, second.threadSeconds);
    EXPECT_EQ(first.processRealSeconds, second.processRealSeconds);
    EXPECT_EQ(0.0, second.ticks);
}

TEST(AdvancedTimeMeasure, WallAndCpuFiguresFollowTheClocks)
{
    CAdvancedTimeMeasure sleeping(true);
    SleepMs(30);
    const stAdvancedTimeMeasureResult slept = sleeping.Stop();
    EXPECT_GE(slept.wallNanoseconds, 30e6);
    EXPECT_LT(slept.wallNanoseconds, 5e9);
    EXPECT_DOUBLE_EQ(slept.wallNanoseconds / 1e9, slept.wallSeconds);
    EXPECT_GE(slept.processRealSeconds, 0.015); // counted in 10 ms clock ticks
    EXPECT_LT(slept.threadSeconds, 0.02);       // sleeping costs the thread no CPU
    EXPECT_EQ(0.0, slept.ticks);

    // Spin until the thread has used 60 ms of CPU (a loaded machine only stretches the wall time).
    // The process user and system figures count in 10 ms clock ticks, so they may trail by a tick or two.
    CAdvancedTimeMeasure busy(true);
    const std::clock_t until = std::clock() + CLOCKS_PER_SEC * 6 / 100;
    volatile unsigned long counter = 0;
    while (std::clock() < until)
        counter = counter + 1;
    const stAdvancedTimeMeasureResult spun = busy.Stop();
    EXPECT_GE(spun.threadSeconds, 0.055);
    EXPECT_GE(spun.processUserSeconds + spun.processSystemSeconds, 0.035);
    EXPECT_GE(spun.processRealSeconds, spun.threadSeconds * 0.9);
}

TEST(AdvancedTimeMeasure, StartDiscardsARunningMeasurement)
{
    CAdvancedTimeMeasure measure(true);
    SleepMs(50);
    measure.Start();
    EXPECT_LT(measure.Stop().wallSeconds, 0.045);
}

TEST(FastTimeMeasure, MeasuresNothing)
{
    CFastTimeMeasure measure(true);
    measure.Start();
    SleepMs(2);
    EXPECT_EQ(0.0, measure.Stop());
}

TEST(DurationProfiler, WritesOneLineToTheChannelItsNameSelects)
{
    struct stCase
    {
        const char* name;
        const char* label;
        const char* channel;
        const char* category;
        const char* pattern;
    };
    const stCase cases[] = {
        {"vkOrm", "SELECT 1", "log", "vkOrm", "PROFILING: [0-9]+\\.[0-9]{3}s SELECT 1\n"},
        {nullptr, "Loading", "trace", "", "PROFILING: [0-9]+\\.[0-9]{3}s Loading\n"},
        {"", "Loading", "trace", "", "PROFILING: [0-9]+\\.[0-9]{3}s Loading\n"},
        // The line is not a format: percent signs reach the channel as written.
        {"db", "100% %s %d", "log", "db", "PROFILING: [0-9]+\\.[0-9]{3}s 100% %s %d\n"},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CCapture capture;
        {
            std::unique_ptr<CDurationProfiler> profiler(c.name ? new CDurationProfiler(c.name, c.label)
                                                               : new CDurationProfiler(c.label));
            SleepMs(12);
        }
        ASSERT_EQ(1u, capture.Messages().size());
        const stCaptured& m = capture.Messages()[0];
        EXPECT_EQ(c.channel, m.channel);
        EXPECT_EQ(c.category, m.category);
        EXPECT_TRUE(std::regex_match(m.text, std::regex(c.pattern))) << m.text;
        EXPECT_GE(SegmentSeconds(m.text).at(0), 0.012);
        EXPECT_EQ(&CDurationProfiler::GetTraceLogLocation(), m.location);
    }
}

TEST(DurationProfiler, SplitSegmentsCountFromThePreviousSplit)
{
    CCapture capture;
    {
        CDurationProfiler profiler("A");
        SleepMs(40);
        profiler.SplitTime("B");
        SleepMs(10);
        profiler.SplitTime("");
    }
    ASSERT_EQ(1u, capture.Messages().size());
    const std::string& text = capture.Messages()[0].text;
    EXPECT_TRUE(std::regex_match(text, std::regex("PROFILING: [0-9.]{5}s A, [0-9.]{5}s B, [0-9.]{5}s \n"))) << text;
    const std::vector<double> seconds = SegmentSeconds(text);
    ASSERT_EQ(3u, seconds.size());
    EXPECT_GE(seconds[0], 0.040);
    EXPECT_GE(seconds[1], 0.010);
    EXPECT_LT(seconds[1], seconds[0]);
}

TEST(DurationProfiler, StopsOnceAndWritesNothingToAnInactiveChannel)
{
    {
        CCapture capture;
        {
            CDurationProfiler profiler("vkOrm", "q");
            profiler.StopNow();
            profiler.StopNow();
        }
        EXPECT_EQ(1u, capture.Messages().size());
    }
    {
        // Only "trace" is piped: a named profiler writes to "log", so nothing arrives, and
        // having stopped, it writes nothing later either.
        CCapture traceOnly(true, false);
        CDurationProfiler named("vkOrm", "q");
        named.StopNow();
        EXPECT_TRUE(traceOnly.Messages().empty());
    }
    {
        std::unique_ptr<CDurationProfiler> unnamed(new CDurationProfiler("q"));
        ASSERT_FALSE(IsChannelActive(g_channelTrace));
        unnamed->StopNow();
        CCapture capture;
        unnamed.reset();
        EXPECT_TRUE(capture.Messages().empty());
    }
}

namespace
{
const stLocationInfo g_ownLocation("own/file", 7, "own function");

class COwnLocationProfiler : public CDurationProfiler
{
public:
    explicit COwnLocationProfiler(const char* label) : CDurationProfiler("own", label) { m_location = &g_ownLocation; }
};
} // namespace

TEST(DurationProfiler, DerivedProfilerReportsUnderItsOwnLocation)
{
    const stLocationInfo& base = CDurationProfiler::GetTraceLogLocation();
    EXPECT_STREQ("const Velkor::stLocationInfo &Velkor::CDurationProfiler::GetTraceLogLocation()", base.function);
    EXPECT_EQ(149, base.line);

    CCapture capture;
    {
        COwnLocationProfiler profiler("x");
    }
    ASSERT_EQ(1u, capture.Messages().size());
    EXPECT_EQ(&g_ownLocation, capture.Messages()[0].location);
    EXPECT_EQ("own", capture.Messages()[0].category);
}
