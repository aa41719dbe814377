/*
 * Each provider answers GetCurrentDateTime in its own way: the real clock reads CTime::GetNow, the
 * fixed clock returns the stored time, and the offset clock reads GetNow and moves it forward. The
 * offset constructors all pass through the matching SetOffset, so the conversion to seconds is
 * written once.
 */
#include "vkCore/vkTime/time/dateTimeProvider.h"

namespace Velkor
{
CTime CDateTimeProviderRealClock::GetCurrentDateTime() const
{
    return CTime::GetNow();
}

CDateTimeProviderFixedClock::CDateTimeProviderFixedClock(CTime time) : m_time(time) {}

CDateTimeProviderFixedClock::CDateTimeProviderFixedClock(int year, int month, int day, int hour, int minute, int second,
                                                         int milisecond)
    : m_time(year, month, day, hour, minute, second, milisecond)
{
}

CTime CDateTimeProviderFixedClock::GetCurrentDateTime() const
{
    return m_time;
}

CDateTimeProviderOffsetedClock::CDateTimeProviderOffsetedClock() : m_offsetSeconds(0) {}
CDateTimeProviderOffsetedClock::CDateTimeProviderOffsetedClock(unsigned long seconds) : m_offsetSeconds(0)
{
    SetOffset(seconds);
}
CDateTimeProviderOffsetedClock::CDateTimeProviderOffsetedClock(unsigned long minutes, unsigned long seconds)
    : m_offsetSeconds(0)
{
    SetOffset(minutes, seconds);
}
CDateTimeProviderOffsetedClock::CDateTimeProviderOffsetedClock(unsigned long hours, unsigned long minutes,
                                                               unsigned long seconds)
    : m_offsetSeconds(0)
{
    SetOffset(hours, minutes, seconds);
}

// Each overload replaces the earlier offset and does not add to it.
void CDateTimeProviderOffsetedClock::SetOffset(unsigned long seconds)
{
    m_offsetSeconds = seconds;
}
void CDateTimeProviderOffsetedClock::SetOffset(unsigned long minutes, unsigned long seconds)
{
    // Widened before multiplying, because unsigned long has only 32 bits on some platforms and the
    // product could wrap there.
    m_offsetSeconds = static_cast<unsigned long long>(minutes) * 60 + seconds;
}
void CDateTimeProviderOffsetedClock::SetOffset(unsigned long hours, unsigned long minutes, unsigned long seconds)
{
    // For 1 hour, 2 minutes and 3 seconds this gives 3600 + 120 + 3 = 3723.
    m_offsetSeconds =
        static_cast<unsigned long long>(hours) * 3600 + static_cast<unsigned long long>(minutes) * 60 + seconds;
}

CTime CDateTimeProviderOffsetedClock::GetCurrentDateTime() const
{
    CTime now = CTime::GetNow();
    // Changes only the local copy, so each call starts again from the present clock reading.
    now.AddSeconds(static_cast<long>(m_offsetSeconds));
    return now;
}
} // namespace Velkor
