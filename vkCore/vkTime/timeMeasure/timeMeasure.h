#pragma once

#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <cstdint>
#include <memory>

namespace Velkor
{

// The figures of one measurement; all 0 until the first stop.
struct stAdvancedTimeMeasureResult
{
    double wallNanoseconds = 0.0;
    double wallSeconds = 0.0;
    double ticks = 0.0; // no counter is read: always 0
    double threadSeconds = 0.0;
    double processRealSeconds = 0.0;
    double processUserSeconds = 0.0;
    double processSystemSeconds = 0.0;
};

// Measures one interval in wall-clock time, in the calling thread's CPU time and in the
// process's real, user and system CPU time. One thread at a time.
class CAdvancedTimeMeasure
{
public:
    explicit CAdvancedTimeMeasure(bool start);
    ~CAdvancedTimeMeasure();
    VK_NO_COPY(CAdvancedTimeMeasure);

    // Discards a running start record and takes a new one.
    void Start();
    // When running, computes the results and stops; otherwise changes nothing.
    const stAdvancedTimeMeasureResult& Stop();

private:
    struct stStart;
    std::unique_ptr<stStart> m_start;
    stAdvancedTimeMeasureResult m_results;
};

// The interface of a measure that measures nothing.
class CFastTimeMeasure
{
public:
    explicit CFastTimeMeasure(bool start) {}
    void Start() {}
    double Stop() { return static_cast<double>(m_stop); }

private:
    std::int64_t m_start = 0;
    std::int64_t m_stop = 0;
};

// A scoped profiler: measures from construction, splits into labelled segments and, when it
// stops, writes "PROFILING: " and the seconds of every segment to a channel: "trace" without
// a name, "log" with the name as category.
class CDurationProfiler
{
public:
    explicit CDurationProfiler(const char* label);
    CDurationProfiler(const char* name, const char* label);
    virtual ~CDurationProfiler();
    VK_NO_COPY(CDurationProfiler);

    // Closes the current segment and opens the next one.
    void SplitTime(const char* label);
    // Closes the last segment and writes the line; only the first call does anything.
    void StopNow();

    static const stLocationInfo& GetTraceLogLocation();

protected:
    // The code location of the messages (not owned); a derived profiler may set its own.
    const stLocationInfo* m_location;

private:
    struct stData
    {
        stData(const char* name, const char* label);
        CAdvancedTimeMeasure measure;
        XString name;
        XString label;
        XString text;
        bool stopped = false;
    };
    void CloseSegment();

    std::unique_ptr<stData> m_data;
};

} // namespace Velkor
