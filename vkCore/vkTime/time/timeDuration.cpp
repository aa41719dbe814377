#include "vkCore/vkTime/time/timeDuration.h"

#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cmath>
#include <cstdlib>

namespace pt = boost::posix_time;

namespace Velkor
{
namespace
{
const long long kMicrosecondsPerSecond = 1000000LL;
}

CTimeDuration::CTimeDuration() : m_duration(new pt::time_duration(0, 0, 0)) {}

CTimeDuration::CTimeDuration(const pt::time_duration& duration) : m_duration(new pt::time_duration(duration)) {}

CTimeDuration::CTimeDuration(unsigned long hours, unsigned long minutes, unsigned long seconds)
    : m_duration(new pt::time_duration(0, 0, 0))
{
    const long h = static_cast<long>(hours), m = static_cast<long>(minutes), s = static_cast<long>(seconds);
    const pt::time_duration span = pt::hours(std::labs(h)) + pt::minutes(std::labs(m)) + pt::seconds(std::labs(s));
    *m_duration = (h < 0 || m < 0 || s < 0) ? -span : span;
}

CTimeDuration::CTimeDuration(const CTimeDuration& other) : m_duration(new pt::time_duration(*other.m_duration)) {}

CTimeDuration& CTimeDuration::operator=(const CTimeDuration& other)
{
    *m_duration = *other.m_duration;
    return *this;
}

CTimeDuration::~CTimeDuration()
{
    delete m_duration;
}

bool CTimeDuration::IsValid() const
{
    return m_duration->total_microseconds() != 0;
}

const pt::time_duration& CTimeDuration::GetInternalBoostDuration() const
{
    return *m_duration;
}

long CTimeDuration::GetDays() const
{
    return static_cast<long>(std::floor(static_cast<double>(GetHours()) / 24.0));
}

long CTimeDuration::GetHours() const
{
    return static_cast<long>(GetTotalMicroseconds() / (3600 * kMicrosecondsPerSecond));
}

long CTimeDuration::GetMinutes() const
{
    return GetTotalMinutes() - 60 * GetHours();
}

long CTimeDuration::GetSeconds() const
{
    return GetTotalSeconds() - 60 * GetTotalMinutes();
}

long CTimeDuration::GetTotalMinutes() const
{
    return static_cast<long>(GetTotalMicroseconds() / (60 * kMicrosecondsPerSecond));
}

long CTimeDuration::GetTotalSeconds() const
{
    return static_cast<long>(GetTotalMicroseconds() / kMicrosecondsPerSecond);
}

long CTimeDuration::GetTotalMiliseconds() const
{
    return static_cast<long>(GetTotalMicroseconds() / 1000);
}

long CTimeDuration::GetTotalMicroseconds() const
{
    return static_cast<long>(m_duration->total_microseconds());
}

long CTimeDuration::GetTotalNanoseconds() const
{
    return GetTotalMicroseconds() * 1000;
}
} // namespace Velkor
