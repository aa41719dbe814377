#pragma once

// Velkor::CTimeDuration: a signed span of time in microseconds; zero is its null value.

namespace boost
{
namespace posix_time
{
class time_duration;
}
} // namespace boost

namespace Velkor
{
class CTimeDuration
{
public:
    CTimeDuration();
    CTimeDuration(const boost::posix_time::time_duration& duration);
    // A negative part (read as signed) makes the whole span negative: minus
    // the sum of the absolute values.
    CTimeDuration(unsigned long hours, unsigned long minutes, unsigned long seconds);
    CTimeDuration(const CTimeDuration& other);
    CTimeDuration& operator=(const CTimeDuration& other);
    ~CTimeDuration();

    // False exactly for the zero duration.
    bool IsValid() const;
    const boost::posix_time::time_duration& GetInternalBoostDuration() const;

    long GetDays() const;
    long GetHours() const;
    long GetMinutes() const;
    long GetSeconds() const;
    long GetTotalMinutes() const;
    long GetTotalSeconds() const;
    long GetTotalMiliseconds() const;
    long GetTotalMicroseconds() const;
    long GetTotalNanoseconds() const;

private:
    boost::posix_time::time_duration* m_duration;
};
} // namespace Velkor
