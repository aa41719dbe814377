#pragma once

// Named loggers for code under investigation: averages of sampled values and durations
// (wall, thread and process clocks), reported together by GetLoggerStatus. One thread at a
// time; the helper is a process-wide singleton made on first use.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <cstdint>

namespace Loki
{
template <class T>
struct CreateUsingNew;
}

// The base of the named loggers.
struct stLoggerBase
{
    virtual ~stLoggerBase() = default;
    // The current measurement.
    virtual XString GetValueText() const = 0;
    // The logger's kind.
    virtual XString GetTypeText() const = 0;
};

struct stLoggerAverageValue : public stLoggerBase
{
    std::int64_t m_count = 0;
    double m_average = 0.0;

    void AddSample(double value);
    XString GetValueText() const override;
    XString GetTypeText() const override;
};

// Starts and spans in nanoseconds of each clock.
struct stLoggerDuration : public stLoggerBase
{
    struct stCpuTimes
    {
        std::int64_t m_real = 0;
        std::int64_t m_user = 0;
        std::int64_t m_system = 0;
    };

    stLoggerDuration();

    std::int64_t m_wallStart = 0;
    std::int64_t m_wallElapsed = 0;
    stCpuTimes m_cpuStart;
    stCpuTimes m_cpuElapsed;
    std::int64_t m_threadStart = 0;
    std::int64_t m_threadElapsed = 0;

    void Start();
    // The spans from the (unchanged) starts to now.
    void End();
    XString GetValueText() const override;
    XString GetTypeText() const override;
};

namespace Velkor
{
class CDebugHelper
{
public:
    static CDebugHelper& Instance();

    void LogAverageValue(const char* name, double value);
    void LogDurationStart(const char* name);
    void LogDurationEnd(const char* name);
    // "<type> [<name>] = <value>\n" per logger, in name order.
    XString GetLoggerStatus();
    // Removes every logger.
    void ResetCounters();

    class CDebugHelperInternal;

private:
    friend struct Loki::CreateUsingNew<CDebugHelper>;
    CDebugHelper();
    ~CDebugHelper();
    VK_NO_COPY(CDebugHelper);

    CDebugHelperInternal* m_internal;
};
} // namespace Velkor

namespace Profiling
{
// Profiler switches; this framework profiles nothing, so they have no effect.
class CProfiler
{
public:
    static void ProfileToFileOn(const char*) {}
    static void ProfileToFileOff() {}
    static void ProfileToFileOff(const char*) {}
    static void ProfileToNetworkOn() {}
    static void ProfileToNetworkOff() {}
};
} // namespace Profiling
