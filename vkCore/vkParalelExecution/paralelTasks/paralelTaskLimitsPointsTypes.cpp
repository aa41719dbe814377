#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimitsPointsTypes.h"

#include "vkCore/vkParalelExecution/paralelReport.h"
#include "vkCore/vkTime/time/timeDuration.h"

#include <atomic>

namespace Velkor
{
namespace Paralel
{

namespace
{
std::atomic<const IDateTimeProvider*> g_limitsClock{nullptr};

XString NowText()
{
    return GetLimitsNow().ToString("%Y-%m-%d %H:%M:%S%F");
}
} // namespace

void SetLimitsClock(const IDateTimeProvider* clock)
{
    g_limitsClock = clock;
}

CTime GetLimitsNow()
{
    const IDateTimeProvider* clock = g_limitsClock.load();
    return clock ? clock->GetCurrentDateTime() : CTime::GetNow();
}

std::int64_t stParalelTaskLimitBase::ExtractTimeLimit() const
{
    const std::int64_t length = static_cast<std::int64_t>(m_intervalLength);
    switch (m_intervalUnit)
    {
    case enmTaskTimeIntervalSeconds: return length * 1000;
    case enmTaskTimeIntervalMinutes: return length * 60000;
    case enmTaskTimeIntervalHours: return length * 3600000;
    case enmTaskTimeIntervalDays: return length * 86400000;
    default: return length;
    }
}

void stParalelTaskLimitBase::Reset()
{
    m_windowStart = GetLimitsNow();
    m_windowMs = ExtractTimeLimit();
}

void stParalelTaskLimitBase::CheckTimeLimits(stLimitPointsTestResult& result)
{
    std::int64_t elapsed = 0;
    if (m_windowStart.IsValid())
        elapsed = (GetLimitsNow() - m_windowStart).GetTotalMiliseconds();
    if (elapsed < m_windowMs)
    {
        result.m_waitMs = static_cast<std::uint64_t>(m_windowMs - elapsed);
        result.m_elapsedMs = elapsed;
        result.m_intervalLength = m_intervalLength;
        result.m_intervalUnit = m_intervalUnit;
        return;
    }
    Reset();
}

// ---- count ----

stLimitPointsTestResult stParalelTaskCountLimit::Test(size_t)
{
    stLimitPointsTestResult result;
    CheckTimeLimits(result);
    result.m_passed = m_remaining != 0;
    if (!result.m_passed)
        result.m_reason = FormatText("Count limit failed. Current count %d/%d", m_remaining, m_limit);
    return result;
}

void stParalelTaskCountLimit::Lock(size_t)
{
    VK_PARALEL_TRACE("[%s] Locking count of %d/%d\n", NowText(), m_remaining, m_limit);
    --m_remaining;
}

void stParalelTaskCountLimit::Unlock(size_t) {}

void stParalelTaskCountLimit::Reset()
{
    stParalelTaskLimitBase::Reset();
    m_remaining = m_limit;
    VK_PARALEL_TRACE("[%s] Reseting count of %d/%d\n", NowText(), m_remaining, m_limit);
}

// ---- weight ----

stLimitPointsTestResult stParalelTaskWeightLimit::Test(size_t points)
{
    stLimitPointsTestResult result;
    CheckTimeLimits(result);
    result.m_passed = m_remaining >= points;
    if (!result.m_passed)
        result.m_reason =
            FormatText("Weight limit failed. Required %d but currently only %d/%d", points, m_remaining, m_limit);
    return result;
}

void stParalelTaskWeightLimit::Lock(size_t points)
{
    VK_PARALEL_TRACE("[%s] Locking weight %d of %d/%d\n", NowText(), points, m_remaining, m_limit);
    m_remaining -= points;
}

void stParalelTaskWeightLimit::Unlock(size_t) {}

void stParalelTaskWeightLimit::Reset()
{
    stParalelTaskLimitBase::Reset();
    m_remaining = m_limit;
    VK_PARALEL_TRACE("[%s] Reseting weight %d/%d\n", NowText(), m_remaining, m_limit);
}

// ---- concurrency ----

stLimitPointsTestResult stParalelTaskConcurentLimit::Test(size_t)
{
    stLimitPointsTestResult result;
    result.m_intervalUnit = enmTaskTimeIntervalMiliseconds;
    result.m_passed = m_available > 0;
    if (!result.m_passed)
    {
        result.m_waitMs = m_retryWaitMs;
        result.m_reason = FormatText("Concurrent limit failed. Required %d but currently only %d/%d", 1, 0, m_limit);
    }
    return result;
}

void stParalelTaskConcurentLimit::Lock(size_t)
{
    VK_PARALEL_TRACE("[%s] Locking concurrent %d of %d/%d\n", NowText(), 1, m_available, m_limit);
    --m_available;
}

void stParalelTaskConcurentLimit::Unlock(size_t)
{
    ++m_available;
}

void stParalelTaskConcurentLimit::Reset()
{
    stParalelTaskLimitBase::Reset();
    m_available = static_cast<std::int64_t>(m_limit);
    VK_PARALEL_TRACE("[%s] Reseting concurrent  %d/%d\n", NowText(), m_available, m_limit);
}

} // namespace Paralel
} // namespace Velkor
