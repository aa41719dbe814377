#pragma once

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTime/time/dateTimeProvider.h"

#include <cstdint>

namespace Velkor
{
namespace Paralel
{

// Unit of a rule's time window; any other code counts the interval length as milliseconds.
enum TaskTimeInterval : std::int32_t
{
    enmTaskTimeIntervalMiliseconds = 1,
    enmTaskTimeIntervalSeconds = 3,
    enmTaskTimeIntervalMinutes = 4,
    enmTaskTimeIntervalHours = 5,
    enmTaskTimeIntervalDays = 6,
};

// The clock the rules read (process-wide); tests put a fixed or offset clock in. The provider
// must outlive its use; null restores the real local time.
void SetLimitsClock(const IDateTimeProvider* clock);
CTime GetLimitsNow();

struct stLimitPointsTestResult
{
    bool m_passed = true;
    std::uint64_t m_waitMs = 0;
    std::int64_t m_elapsedMs = 0;
    std::uint64_t m_intervalLength = 0;
    TaskTimeInterval m_intervalUnit = TaskTimeInterval(0);
    XString m_reason;
};

struct stParalelTaskLimitBase
{
    stParalelTaskLimitBase(TaskTimeInterval unit, std::uint64_t length, std::uint64_t limit)
        : m_intervalUnit(unit), m_intervalLength(length), m_limit(limit)
    {
    }
    virtual ~stParalelTaskLimitBase() = default;

    virtual stLimitPointsTestResult Test(size_t points) = 0;
    virtual void Lock(size_t points) = 0;
    virtual void Unlock(size_t points) = 0;
    virtual void Reset();

    std::int64_t ExtractTimeLimit() const;
    void CheckTimeLimits(stLimitPointsTestResult& result);

    TaskTimeInterval m_intervalUnit;
    std::uint64_t m_intervalLength;
    std::int64_t m_windowMs = 0;
    CTime m_windowStart;
    std::uint64_t m_limit;
};

// At most m_limit starts per window.
struct stParalelTaskCountLimit : stParalelTaskLimitBase
{
    using stParalelTaskLimitBase::stParalelTaskLimitBase;
    stLimitPointsTestResult Test(size_t points) override;
    void Lock(size_t points) override;
    void Unlock(size_t points) override;
    void Reset() override;

    std::uint64_t m_remaining = 0;
};

// At most m_limit points started per window.
struct stParalelTaskWeightLimit : stParalelTaskLimitBase
{
    using stParalelTaskLimitBase::stParalelTaskLimitBase;
    stLimitPointsTestResult Test(size_t points) override;
    void Lock(size_t points) override;
    void Unlock(size_t points) override;
    void Reset() override;

    std::uint64_t m_remaining = 0;
};

// At most m_limit tasks running at once; no time window.
struct stParalelTaskConcurentLimit : stParalelTaskLimitBase
{
    explicit stParalelTaskConcurentLimit(std::uint64_t limit)
        : stParalelTaskLimitBase(enmTaskTimeIntervalMiliseconds, ~std::uint64_t(0), limit),
          m_available(static_cast<std::int64_t>(limit))
    {
    }
    stLimitPointsTestResult Test(size_t points) override;
    void Lock(size_t points) override;
    void Unlock(size_t points) override;
    void Reset() override;

    std::uint64_t m_retryWaitMs = 500;
    std::int64_t m_available;
};

} // namespace Paralel
} // namespace Velkor
