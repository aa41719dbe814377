#pragma once

// Velkor::CTime: a wall-clock date and time with microsecond resolution and a
// null value, over Boost.Date_Time.

#include "vkCore/vkString/vkString.h"

#include <ctime>
#include <locale>

namespace boost
{
namespace posix_time
{
class ptime;
class time_duration;
} // namespace posix_time
} // namespace boost

class QDate;
class QTime;
class QDateTime;

namespace Velkor
{
class CTimeDuration;

enum TenmTimeFacet : int
{
    TimeFacetOutput = 0,
    TimeFacetInput = 1
};

// The cached stream locale carrying a time facet of the kind for the
// format; built once per (kind, format) and kept for the life of the process.
const std::locale& GlobalCacheGetOrCreateLocale(const char* format, TenmTimeFacet kind);

class CTime
{
public:
    enum TenmTimestampType : int
    {
        TimestampUtc = 0,
        TimestampLocal = 1
    };

    CTime();
    CTime(const boost::posix_time::ptime& time);
    CTime(int year, int month, int day, int hour, int minute, int second, int milisecond);
    CTime(const CTime& other);
    CTime& operator=(const CTime& other);
    ~CTime();

    static CTime GetNow();
    static CTime FromTimestamp(const time_t& seconds, TenmTimestampType kind);
    static CTime FromTimestampLong(long seconds, TenmTimestampType kind);
    static CTime FromTimestampMiliseconds(long long miliseconds, TenmTimestampType kind);
    static CTime FromMicrosecondsSinceEpoch(unsigned long long microseconds);
    static CTime FromQDateTime(const QDateTime& dateTime);
    // Never raises: text that does not fit the format gives the null time.
    static CTime FromString(const char* text, const char* format);

    bool IsValid() const;
    bool operator==(std::nullptr_t) const { return !IsValid(); }
    bool operator!=(std::nullptr_t) const { return IsValid(); }

    boost::posix_time::ptime& GetInternalBoostTime();
    const boost::posix_time::ptime& GetInternalBoostTime() const;

    time_t GetTimestamp(TenmTimestampType kind) const;
    long GetTimestampLong(TenmTimestampType kind) const;
    long long GetTimestampMiliseconds(TenmTimestampType kind) const;
    unsigned long long GetMicrosecodsSinceEpoch() const;

    // Calendar and clock components; 0 for the null time.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetDayOfWeek() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetMilisecond() const;

    CTime GetDate() const;
    CTime ConvertUtcToLocal() const;
    CTime ConvertLocalToUtc() const;

    QDate AsQDate() const;
    QTime AsQTime() const;
    QDateTime AsQDateTime() const;

    // The null time gives the null string.
    XString ToString(const char* format) const;

    CTime& AddMiliSeconds(long n);
    CTime& AddSeconds(long n);
    CTime& AddMinutes(long n);
    CTime& AddHours(long n);
    CTime& AddDays(long n);
    CTime& AddMonths(long n);
    CTime& AddYears(long n);
    CTime& SetMiliSeconds(long value);
    CTime& SetSeconds(long value);
    CTime& SetMinutes(long value);
    CTime& SetHours(long value);
    CTime& SetDays(long value);
    CTime& SetMonths(long value);
    CTime& SetYears(long value);
    CTime& SetFromTimestamp(const time_t& seconds, TenmTimestampType kind);

    bool operator==(const CTime& other) const;
    bool operator!=(const CTime& other) const;
    // The null time orders before every other time.
    bool operator<(const CTime& other) const;
    bool operator>(const CTime& other) const;
    bool operator<=(const CTime& other) const;
    bool operator>=(const CTime& other) const;

    // Zero when either time is null.
    CTimeDuration operator-(const CTime& other) const;
    // Null when this time is null or the duration is zero.
    CTime operator+(const CTimeDuration& duration) const;

private:
    boost::posix_time::ptime* m_time;
};
} // namespace Velkor
