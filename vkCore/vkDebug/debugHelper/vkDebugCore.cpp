/*
 * Measures named averages and durations and turns them into a text report. CDebugHelper passes
 * each logging call to its internal map, where the logger of that name is made on first use with
 * the type the call needs. Samples and clock readings then stay in that logger until ResetCounters
 * or destruction deletes it. A name therefore belongs to one kind of logger until the next reset.
 */
#include "vkCore/vkDebug/debugHelper/vkDebugCore.h"

#include "vkCore/vkExceptions/exception.h"

#include <boost/chrono/process_cpu_clocks.hpp>
#include <boost/chrono/system_clocks.hpp>
#include <boost/chrono/thread_clock.hpp>
#include <loki/Singleton.h>

#include <map>
#include <typeinfo>

namespace
{
const double g_nanosecondsPerSecond = 1000000000.0;

// The system clock follows adjustments of the machine's time, so a span taken across one includes
// the shift.
std::int64_t WallNow()
{
    return boost::chrono::duration_cast<boost::chrono::nanoseconds>(
               boost::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Counts CPU time of the calling thread only, so a Start and its End must run on the same thread
// for the difference to mean anything.
std::int64_t ThreadNow()
{
    return boost::chrono::duration_cast<boost::chrono::nanoseconds>(
               boost::chrono::thread_clock::now().time_since_epoch())
        .count();
}

// A single reading of the process clock carries all three values, so they belong to the same
// moment.
stLoggerDuration::stCpuTimes CpuNow()
{
    const boost::chrono::process_cpu_clock::times times =
        boost::chrono::process_cpu_clock::now().time_since_epoch().count();
    stLoggerDuration::stCpuTimes result;
    result.m_real = times.real;
    result.m_user = times.user;
    result.m_system = times.system;
    return result;
}

double Seconds(std::int64_t nanoseconds)
{
    return static_cast<double>(nanoseconds) / g_nanosecondsPerSecond;
}
} // namespace

void stLoggerAverageValue::AddSample(double value)
{
    // Updates the mean without keeping the samples: with two samples averaging 3.0, a new 6.0
    // gives (2 * 3.0 + 6.0) / 3 = 4.0. The count must grow only afterwards, because both uses here
    // need the old one.
    m_average = (static_cast<double>(m_count) * m_average + value) / static_cast<double>(m_count + 1);
    ++m_count;
}

XString stLoggerAverageValue::GetValueText() const
{
    return XString(XString::FromFormat("~%.2f (%d samples)", m_average, m_count));
}

XString stLoggerAverageValue::GetTypeText() const
{
    return XString("Average logger");
}

// Starting here gives valid start readings to a logger first made by LogDurationEnd, which then
// reports a span close to zero.
stLoggerDuration::stLoggerDuration()
{
    Start();
}

void stLoggerDuration::Start()
{
    m_cpuStart = CpuNow();
    m_threadStart = ThreadNow();
    m_wallStart = WallNow();
}

void stLoggerDuration::End()
{
    const stCpuTimes cpu = CpuNow();
    m_cpuElapsed.m_real = cpu.m_real - m_cpuStart.m_real;
    m_cpuElapsed.m_user = cpu.m_user - m_cpuStart.m_user;
    m_cpuElapsed.m_system = cpu.m_system - m_cpuStart.m_system;
    m_threadElapsed = ThreadNow() - m_threadStart;
    m_wallElapsed = WallNow() - m_wallStart;
}

// The spans are zero until the first End. Start does not clear them, so a report taken during a
// later run still shows the previous span.
XString stLoggerDuration::GetValueText() const
{
    return XString(XString::FromFormat("total ~%.2f sec [th: %.2f, cpu: r:%.2f; u:%.2f; s:%.2f]",
                                       Seconds(m_wallElapsed), Seconds(m_threadElapsed), Seconds(m_cpuElapsed.m_real),
                                       Seconds(m_cpuElapsed.m_user), Seconds(m_cpuElapsed.m_system)));
}

XString stLoggerDuration::GetTypeText() const
{
    return XString("Duration");
}

namespace Velkor
{
class CDebugHelper::CDebugHelperInternal
{
public:
    ~CDebugHelperInternal() { Clear(); }

    // The logger of that name, made on first use; a logger of another type raises.
    template <class T>
    T& GetLogger(XString::PCXSTR name)
    {
        const XString key(name);
        const auto found = m_loggers.find(key);
        if (found == m_loggers.end())
        {
            T* logger = new T();
            m_loggers.emplace(key, logger);
            return *logger;
        }
        // The pointer form of the cast yields null on a mismatch, which lets the message name both
        // types.
        T* logger = dynamic_cast<T*>(found->second);
        if (!logger)
        {
            const stLoggerBase& existing = *found->second;
            VK_THROW_EXCEPTION_MSG("Can't cast logger [%s] to type [%s]", typeid(existing).name(), typeid(T).name());
        }
        return *logger;
    }

    void Clear()
    {
        for (auto& entry : m_loggers)
            delete entry.second;
        // Emptying the map after the deletes keeps a later Clear, such as the one in the
        // destructor, from deleting the loggers twice.
        m_loggers.clear();
    }

    std::map<XString, stLoggerBase*> m_loggers;
};

CDebugHelper& CDebugHelper::Instance()
{
    // The phoenix policy makes the instance again if it is used after its destruction at program
    // exit; the new one starts without loggers.
    return Loki::SingletonHolder<CDebugHelper, Loki::CreateUsingNew, Loki::PhoenixSingleton, Loki::SingleThreaded,
                                 Loki::Mutex>::Instance();
}

CDebugHelper::CDebugHelper() : m_internal(new CDebugHelperInternal()) {}

CDebugHelper::~CDebugHelper()
{
    delete m_internal;
}

void CDebugHelper::LogAverageValue(const char* name, double value)
{
    m_internal->GetLogger<stLoggerAverageValue>(name).AddSample(value);
}

void CDebugHelper::LogDurationStart(const char* name)
{
    m_internal->GetLogger<stLoggerDuration>(name).Start();
}

void CDebugHelper::LogDurationEnd(const char* name)
{
    m_internal->GetLogger<stLoggerDuration>(name).End();
}

XString CDebugHelper::GetLoggerStatus()
{
    XString status("");
    for (const auto& entry : m_internal->m_loggers)
    {
        status.AppendFormat("%ts [%ts] = ", entry.second->GetTypeText(), entry.first);
        status += entry.second->GetValueText();
        status += "\n";
    }
    return status;
}

void CDebugHelper::ResetCounters()
{
    m_internal->Clear();
}
} // namespace Velkor
