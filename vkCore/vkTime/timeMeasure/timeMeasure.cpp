#include "vkCore/vkTime/timeMeasure/timeMeasure.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/chrono/process_cpu_clocks.hpp>
#include <boost/chrono/system_clocks.hpp>
#include <boost/chrono/thread_clock.hpp>

namespace Velkor
{

namespace
{
std::int64_t Nanoseconds(const boost::chrono::nanoseconds& duration)
{
    return static_cast<std::int64_t>(duration.count());
}

std::int64_t SystemNow()
{
    return Nanoseconds(boost::chrono::duration_cast<boost::chrono::nanoseconds>(
        boost::chrono::system_clock::now().time_since_epoch()));
}

std::int64_t ThreadNow()
{
    return Nanoseconds(boost::chrono::duration_cast<boost::chrono::nanoseconds>(
        boost::chrono::thread_clock::now().time_since_epoch()));
}

double Seconds(std::int64_t nanoseconds)
{
    return static_cast<double>(nanoseconds) / 1000.0 / 1000.0 / 1000.0;
}

XString TextOrEmpty(const char* text)
{
    return XString(text ? text : "");
}
} // namespace

struct CAdvancedTimeMeasure::stStart
{
    std::int64_t wall;
    std::int64_t processReal;
    std::int64_t processUser;
    std::int64_t processSystem;
    std::int64_t thread;
};

CAdvancedTimeMeasure::CAdvancedTimeMeasure(bool start)
{
    if (start)
        Start();
}

CAdvancedTimeMeasure::~CAdvancedTimeMeasure() = default;

void CAdvancedTimeMeasure::Start()
{
    std::unique_ptr<stStart> record(new stStart);
    record->wall = SystemNow();
    const auto process = boost::chrono::process_cpu_clock::now().time_since_epoch().count();
    record->processReal = static_cast<std::int64_t>(process.real);
    record->processUser = static_cast<std::int64_t>(process.user);
    record->processSystem = static_cast<std::int64_t>(process.system);
    record->thread = ThreadNow();
    m_start = std::move(record);
}

const stAdvancedTimeMeasureResult& CAdvancedTimeMeasure::Stop()
{
    if (!m_start)
        return m_results;
    const auto process = boost::chrono::process_cpu_clock::now().time_since_epoch().count();
    const std::int64_t real = static_cast<std::int64_t>(process.real) - m_start->processReal;
    const std::int64_t user = static_cast<std::int64_t>(process.user) - m_start->processUser;
    const std::int64_t system = static_cast<std::int64_t>(process.system) - m_start->processSystem;

    const std::int64_t wall = SystemNow() - m_start->wall;
    m_results.wallNanoseconds = static_cast<double>(wall);
    m_results.wallSeconds = Seconds(wall);
    m_results.processRealSeconds = Seconds(real);
    m_results.processUserSeconds = Seconds(user);
    m_results.processSystemSeconds = Seconds(system);
    m_results.threadSeconds = Seconds(ThreadNow() - m_start->thread);
    m_results.ticks = 0.0;
    m_start.reset();
    return m_results;
}

CDurationProfiler::stData::stData(const char* name, const char* label)
    : measure(true), name(TextOrEmpty(name)), label(TextOrEmpty(label)), text("")
{
}

CDurationProfiler::CDurationProfiler(const char* label) : CDurationProfiler(nullptr, label) {}

CDurationProfiler::CDurationProfiler(const char* name, const char* label)
    : m_location(&GetTraceLogLocation()), m_data(new stData(name, label))
{
}

CDurationProfiler::~CDurationProfiler()
{
    StopNow();
}

const stLocationInfo& CDurationProfiler::GetTraceLogLocation()
{
    static const stLocationInfo location(
        "vkCore/vkTime/timeMeasure/timeMeasure.cpp", 149,
        "const Velkor::stLocationInfo &Velkor::CDurationProfiler::GetTraceLogLocation()");
    return location;
}

void CDurationProfiler::CloseSegment()
{
    const double seconds = m_data->measure.Stop().wallSeconds;
    m_data->text.AppendFormatWithDelimiter("%.3fs %ts", ", ", seconds, m_data->label);
}

void CDurationProfiler::SplitTime(const char* label)
{
    if (m_data->stopped)
        return;
    CloseSegment();
    m_data->label = TextOrEmpty(label);
    m_data->measure.Start();
}

void CDurationProfiler::StopNow()
{
    if (m_data->stopped)
        return;
    m_data->stopped = true;
    CloseSegment();
    const XString line(String::CSmartStringFormat::FromFormat("PROFILING: %ts\n", m_data->text));
    if (m_data->name.IsNullOrEmpty())
    {
        if (IsChannelActive(MessageCenter::g_channelTrace))
            vkTraceFileLineCategoryWritter(*MessageCenter::g_channelTrace, *m_location).WriteD(line.GetString());
    }
    else if (IsChannelActive(MessageCenter::g_channelLog))
    {
        vkTraceFileLineCategoryWritter(*MessageCenter::g_channelLog, *m_location)
            .WriteCD(m_data->name.GetString(), line.GetString());
    }
}

} // namespace Velkor
