/*
 * Implements CTime as the owner of one heap-allocated Boost ptime, which exists from construction
 * to destruction, so methods use m_time without testing the pointer. A null time is Boost's
 * not_a_date_time, and most methods test for it, or for any special value, before doing
 * arithmetic. The value carries no zone: callers must know whether it is UTC or local, and the
 * timestamp kind or the Convert methods move between the two. Text goes through stream locales
 * held in a process-wide cache, because each format needs its own Boost facet.
 */
#include "vkCore/vkTime/time/time.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkTime/time/timeDuration.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <QDateTime>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <sstream>
#include <utility>

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace Velkor
{
namespace
{
// The special values take the two highest counts and the lowest one, away from any real date. Null
// sits just below positive infinity, which is why operator< has to treat it separately.
const long long kNullCount = 0x7FFFFFFFFFFFFFFELL;
const long long kPosInfinityCount = 0x7FFFFFFFFFFFFFFFLL;
const long long kNegInfinityCount = static_cast<long long>(0x8000000000000000ULL);
const long kNullLong = Velkor::kNullInteger;

const pt::ptime& Epoch()
{
    // Built on first use, so code that runs during static initialisation in another source file
    // also finds it ready.
    static const pt::ptime epoch(gr::date(1970, 1, 1));
    return epoch;
}
// Made during static initialisation as well.
const pt::ptime& g_epochInit = Epoch();

// The library's count: Gregorian day number times a day in microseconds
// plus the microseconds of the day; special values have their own counts.
long long Count(const pt::ptime& t)
{
    if (t.is_not_a_date_time())
        return kNullCount;
    if (t.is_pos_infinity())
        return kPosInfinityCount;
    if (t.is_neg_infinity())
        return kNegInfinityCount;
    // This starts from Boost's day number and not from 1970, so it serves comparison only.
    // GetMicrosecodsSinceEpoch uses it just for the special values.
    return static_cast<long long>(t.date().day_number()) * 86400000000LL + t.time_of_day().total_microseconds();
}

// Whole seconds since the epoch, truncated toward zero.
long long SecondsSinceEpoch(const pt::ptime& t)
{
    return (t - Epoch()).total_seconds();
}

pt::ptime UtcToLocal(const pt::ptime& utc)
{
    // Uses the C library's zone rules for the process, including daylight saving, and raises
    // std::out_of_range for dates before 1970.
    return boost::date_time::c_local_adjustor<pt::ptime>::utc_to_local(utc);
}

// The value read as local time, as seconds since the epoch in UTC.
long long LocalToUtcSeconds(const pt::ptime& value)
{
    // Treats the local reading as if it were UTC, only to learn the zone offset that applies
    // around that time.
    const pt::ptime local = UtcToLocal(value);
    // This equals value - (local - value), the reading less the offset. One hour ahead of UTC,
    // 10:00 on the first day is 36000, its shifted form is 39600, and 72000 - 39600 = 32400, which
    // is 09:00.
    return 2 * SecondsSinceEpoch(value) - SecondsSinceEpoch(local);
}

[[noreturn]] void RaiseUnknownKind()
{
    VK_THROW_EXCEPTION_MSG("Unknown timestamp type");
}

// The kind is part of the key because one format string needs different facets for writing and for
// reading.
struct stLocaleKey
{
    int kind;
    XString format;
    bool operator<(const stLocaleKey& other) const
    {
        if (kind != other.kind)
            return kind < other.kind;
        return format < other.format;
    }
};

struct stLocaleEntry
{
    TenmTimeFacet kind;
    XString format;
    std::locale locale;
};

// The cache is reached from every thread that writes or reads times as
// text; the lock keeps concurrent first uses from corrupting the map.
// It is never destroyed, so late writers at exit still find it.
struct stLocaleCache
{
    // Held shared for lookups and exclusively for inserting, so threads using known formats do not
    // wait for each other.
    std::shared_mutex lock;
    std::map<stLocaleKey, stLocaleEntry> entries;
};

stLocaleCache& LocaleCache()
{
    static stLocaleCache* cache = new stLocaleCache;
    return *cache;
}
// Forces the cache to be made during static initialisation; anyone who calls earlier still gets it
// through the function.
stLocaleCache& g_localeCacheInit = LocaleCache();
} // namespace

// The returned reference stays valid for the rest of the process, because entries are never erased
// and a std::map does not move its elements when others are added.
const std::locale& GlobalCacheGetOrCreateLocale(const char* format, TenmTimeFacet kind)
{
    stLocaleCache& cache = LocaleCache();
    stLocaleKey key{static_cast<int>(kind), XString(format)};
    {
        // The inner block releases the shared lock before the exclusive one is requested. A
        // std::shared_mutex cannot be upgraded, and a thread that kept its shared hold would block
        // itself.
        std::shared_lock<std::shared_mutex> read(cache.lock);
        auto it = cache.entries.find(key);
        if (it != cache.entries.end())
            return it->second.locale;
    }

    // Built without holding the lock. It starts from the global locale of this moment, so a later
    // change of the global locale does not reach formats already cached.
    stLocaleEntry entry{kind, key.format, std::locale()};
    // The locale takes ownership of the facet and deletes it with its last copy, so there is no
    // delete here.
    if (kind == TimeFacetOutput)
        entry.locale = std::locale(entry.locale, new pt::time_facet(format));
    else if (kind == TimeFacetInput)
        entry.locale = std::locale(entry.locale, new pt::time_input_facet(format));
    else
        VK_CHECK(false, "GlobalCacheGetOrCreateLocale");

    std::unique_lock<std::shared_mutex> write(cache.lock);
    // If another thread inserted the same key in the meantime, emplace keeps that entry and this
    // one is dropped, so all callers share one locale per key.
    auto inserted = cache.entries.emplace(key, std::move(entry));
    return inserted.first->second.locale;
}

CTime::CTime() : m_time(new pt::ptime(pt::not_a_date_time)) {}

CTime::CTime(const pt::ptime& time) : m_time(new pt::ptime(time)) {}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int milisecond)
    : m_time(new pt::ptime(pt::not_a_date_time))
{
    try
    {
        // Boost checks the parts and raises types derived from std::out_of_range, for example for
        // 29 February 2021.
        const gr::date date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                            static_cast<unsigned short>(day));
        pt::time_duration clock;
        // One negative part makes the whole clock time negative: hour -1 with minute 30 means
        // minus 90 minutes, not minus 30. The milliseconds are added afterwards with their own
        // sign.
        if (hour < 0 || minute < 0 || second < 0)
            clock = -(pt::hours(std::labs(hour)) + pt::minutes(std::labs(minute)) + pt::seconds(std::labs(second)));
        else
            clock = pt::hours(hour) + pt::minutes(minute) + pt::seconds(second);
        *m_time = pt::ptime(date, clock) + pt::milliseconds(milisecond);
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor raised, so the allocation
        // has to be released here.
        delete m_time;
        throw;
    }
}

CTime::CTime(const CTime& other) : m_time(new pt::ptime(*other.m_time)) {}

// Copies the value into the ptime already owned. The pointers stay where they are, so
// self-assignment needs no test.
CTime& CTime::operator=(const CTime& other)
{
    *m_time = *other.m_time;
    return *this;
}

CTime::~CTime()
{
    delete m_time;
}

CTime CTime::GetNow()
{
    // Local wall clock time, not UTC, with a fraction as fine as the system clock gives.
    return CTime(pt::microsec_clock::local_time());
}

CTime CTime::FromTimestamp(const time_t& seconds, TenmTimestampType kind)
{
    CTime result;
    result.SetFromTimestamp(seconds, kind);
    return result;
}

CTime CTime::FromTimestampLong(long seconds, TenmTimestampType kind)
{
    // Both cases return before the kind is looked at, so an unknown kind raises only for counts
    // from zero up.
    if (seconds == kNullLong || seconds < 0)
        return CTime();
    return FromTimestamp(static_cast<time_t>(seconds), kind);
}

CTime CTime::FromTimestampMiliseconds(long long miliseconds, TenmTimestampType kind)
{
    if (miliseconds == kNullCount)
        return CTime();
    // Division truncates toward zero, so -500 gives second 0 and leaves -500 milliseconds to be
    // added below, which ends at 23:59:59.5 on the last day of 1969.
    const long long seconds = miliseconds / 1000;
    CTime result;
    // When this is skipped the result stays null, and adding the remainder to a null ptime leaves
    // it null.
    if (seconds != kNullLong && miliseconds > -1000)
        result.SetFromTimestamp(static_cast<time_t>(seconds), kind);
    *result.m_time += pt::microseconds((miliseconds % 1000) * 1000);
    return result;
}

CTime CTime::FromMicrosecondsSinceEpoch(unsigned long long microseconds)
{
    // The unsigned argument carries a signed count, so times before 1970 arrive as very large
    // numbers and become negative again here.
    const long long count = static_cast<long long>(microseconds);
    if (count == kNullCount)
        return CTime();
    if (count == kPosInfinityCount)
        return CTime(pt::ptime(pt::pos_infin));
    if (count == kNegInfinityCount)
        return CTime(pt::ptime(pt::neg_infin));
    return CTime(Epoch() + pt::microseconds(count));
}

CTime CTime::FromQDateTime(const QDateTime& dateTime)
{
    // The moment is stored as a local reading, the counterpart of AsQDateTime.
    return FromTimestampMiliseconds(dateTime.toMSecsSinceEpoch(), TimestampLocal);
}

CTime CTime::FromString(const char* text, const char* format)
{
    const XString value(text);
    if (value.IsNullOrEmpty())
        return CTime();
    const std::string plain(value.GetString());
    if (plain == "not-a-date-time" || plain == "0000-00-00 00:00:00")
        return CTime();
    try
    {
        std::istringstream in(plain);
        in.imbue(GlobalCacheGetOrCreateLocale(format, TimeFacetInput));
        // Makes a failed parse raise, so that it reaches the handler below and becomes a null
        // time.
        in.exceptions(std::ios_base::failbit);
        pt::ptime parsed(pt::not_a_date_time);
        in >> parsed;
        return CTime(parsed);
    }
    catch (const std::exception&)
    {
        return CTime();
    }
}

bool CTime::IsValid() const
{
    return !m_time->is_not_a_date_time();
}

// Gives direct access to the held value, so a change through the reference changes this time. The
// reference is good only while the object lives.
pt::ptime& CTime::GetInternalBoostTime()
{
    return *m_time;
}
const pt::ptime& CTime::GetInternalBoostTime() const
{
    return *m_time;
}

time_t CTime::GetTimestamp(TenmTimestampType kind) const
{
    // Tested before the special values, so a wrong kind raises even for a null time.
    if (kind != TimestampUtc && kind != TimestampLocal)
        RaiseUnknownKind();
    // The infinities have no count in seconds either, so they return the same null marker as a
    // null time.
    if (m_time->is_special())
        return static_cast<time_t>(kNullLong);
    if (kind == TimestampUtc)
        return static_cast<time_t>(SecondsSinceEpoch(*m_time));
    return static_cast<time_t>(LocalToUtcSeconds(*m_time));
}

long CTime::GetTimestampLong(TenmTimestampType kind) const
{
    return static_cast<long>(GetTimestamp(kind));
}

long long CTime::GetTimestampMiliseconds(TenmTimestampType kind) const
{
    // The seconds carry no fraction, so the milliseconds are put back here: 1614834367 and 123
    // give 1614834367123.
    return static_cast<long long>(GetTimestamp(kind)) * 1000 + GetMilisecond();
}

unsigned long long CTime::GetMicrosecodsSinceEpoch() const
{
    // FromMicrosecondsSinceEpoch recognises these reserved counts and restores the same special
    // value.
    if (m_time->is_special())
        return static_cast<unsigned long long>(Count(*m_time));
    return static_cast<unsigned long long>((*m_time - Epoch()).total_microseconds());
}

// This and the other component getters give 0 for null and for both infinities, since Boost has no
// calendar fields for them.
int CTime::GetYear() const
{
    return m_time->is_special() ? 0 : static_cast<int>(m_time->date().year());
}
int CTime::GetMonth() const
{
    return m_time->is_special() ? 0 : static_cast<int>(m_time->date().month());
}
int CTime::GetDay() const
{
    return m_time->is_special() ? 0 : static_cast<int>(m_time->date().day());
}
int CTime::GetDayOfWeek() const
{
    // Sunday is 0 in Boost's numbering, so the result alone cannot tell a Sunday from a special
    // value.
    return m_time->is_special() ? 0 : static_cast<int>(m_time->date().day_of_week());
}
int CTime::GetHour() const
{
    return m_time->is_special() ? 0 : static_cast<int>(m_time->time_of_day().hours());
}
int CTime::GetMinute() const
{
    return m_time->is_special() ? 0 : static_cast<int>(m_time->time_of_day().minutes());
}
int CTime::GetSecond() const
{
    return m_time->is_special() ? 0 : static_cast<int>(m_time->time_of_day().seconds());
}
int CTime::GetMilisecond() const
{
    if (m_time->is_special())
        return 0;
    // Keeps whole milliseconds and drops the finer digits: a fraction of .123456 gives 123.
    return static_cast<int>((m_time->time_of_day().total_microseconds() % 1000000) / 1000);
}

CTime CTime::GetDate() const
{
    if (!IsValid())
        return CTime();
    // An infinity has no date part to cut out, so it is returned as it is.
    if (m_time->is_special())
        return *this;
    return CTime(pt::ptime(m_time->date()));
}

CTime CTime::ConvertUtcToLocal() const
{
    if (m_time->is_special())
        return *this;
    return CTime(UtcToLocal(*m_time));
}

CTime CTime::ConvertLocalToUtc() const
{
    if (m_time->is_special())
        return *this;
    // Worked out in whole seconds, so the result carries no fraction.
    return CTime(Epoch() + pt::seconds(static_cast<long>(LocalToUtcSeconds(*m_time))));
}

QDate CTime::AsQDate() const
{
    if (m_time->is_special())
        return QDate();
    return QDate(GetYear(), GetMonth(), GetDay());
}

QTime CTime::AsQTime() const
{
    if (m_time->is_special())
        return QTime();
    return QTime(GetHour(), GetMinute(), GetSecond(), GetMilisecond());
}

QDateTime CTime::AsQDateTime() const
{
    if (m_time->is_special())
        return QDateTime();
    // Qt reads these parts in the process's local zone, so the value should hold local time.
    // Digits finer than a millisecond are not passed on.
    return QDateTime(AsQDate(), AsQTime(), Qt::LocalTime);
}

XString CTime::ToString(const char* format) const
{
    // Null gives a null string rather than an empty one, so callers can tell it from text. The
    // infinities pass on and are written by the facet, for example as "-infinity".
    if (!IsValid())
        return XString(static_cast<const char*>(nullptr));
    std::ostringstream out;
    out.imbue(GlobalCacheGetOrCreateLocale(format, TimeFacetOutput));
    out << *m_time;
    const std::string text = out.str();
    return XString(text.c_str(), text.size());
}

// The Add methods change this object and return it, so calls can be chained. Copy the time first
// if the old value is still needed.
CTime& CTime::AddMiliSeconds(long n)
{
    *m_time += pt::milliseconds(n);
    return *this;
}
CTime& CTime::AddSeconds(long n)
{
    *m_time += pt::seconds(n);
    return *this;
}
CTime& CTime::AddMinutes(long n)
{
    *m_time += pt::minutes(n);
    return *this;
}
CTime& CTime::AddHours(long n)
{
    *m_time += pt::hours(n);
    return *this;
}
CTime& CTime::AddDays(long n)
{
    *m_time += gr::days(n);
    return *this;
}
// Boost moves by calendar months: a day missing from the target month becomes its last day, and a
// last day stays a last day, so 30 April plus one month is 31 May. A null time raises
// std::out_of_range here.
CTime& CTime::AddMonths(long n)
{
    *m_time += gr::months(static_cast<int>(n));
    return *this;
}
// A year is twelve calendar months, so 29 February 2024 plus one year is 28 February 2025.
CTime& CTime::AddYears(long n)
{
    *m_time += gr::months(static_cast<int>(12 * n));
    return *this;
}

// The Set methods add the difference between the wanted and the present value, so a value out of
// range carries over: 75 seconds at 10:20:30 adds 45 and gives 10:21:15.
CTime& CTime::SetMiliSeconds(long value)
{
    return AddMiliSeconds(value - GetMilisecond());
}
CTime& CTime::SetSeconds(long value)
{
    return AddSeconds(value - GetSecond());
}
CTime& CTime::SetMinutes(long value)
{
    return AddMinutes(value - GetMinute());
}
CTime& CTime::SetHours(long value)
{
    return AddHours(value - GetHour());
}
// Day 30 set on 10 February 2021 adds 20 days and gives 2 March.
CTime& CTime::SetDays(long value)
{
    return AddDays(value - GetDay());
}
// Goes through AddMonths, so its month-end rule applies: setting month 5 on 30 April gives 31 May.
CTime& CTime::SetMonths(long value)
{
    return AddMonths(value - GetMonth());
}
CTime& CTime::SetYears(long value)
{
    return AddYears(value - GetYear());
}

CTime& CTime::SetFromTimestamp(const time_t& seconds, TenmTimestampType kind)
{
    // The count is always taken from the epoch in UTC. The kind only decides which clock reading
    // is stored.
    const pt::ptime utc = Epoch() + pt::seconds(static_cast<long>(seconds));
    if (kind == TimestampUtc)
        *m_time = utc;
    else if (kind == TimestampLocal)
        *m_time = UtcToLocal(utc);
    else
        RaiseUnknownKind();
    return *this;
}

bool CTime::operator==(const CTime& other) const
{
    // Two null times share one count and so are equal.
    return Count(*m_time) == Count(*other.m_time);
}
bool CTime::operator!=(const CTime& other) const
{
    return !(*this == other);
}

bool CTime::operator<(const CTime& other) const
{
    // Testing the other side first makes null < null false, which sorting and ordered containers
    // rely on. Next, a null on this side comes before everything else, even negative infinity.
    if (!other.IsValid())
        return false;
    if (!IsValid())
        return true;
    return Count(*m_time) < Count(*other.m_time);
}
bool CTime::operator>(const CTime& other) const
{
    // The remaining comparisons are all built on operator<, so the place of null is decided in one
    // method.
    return other < *this;
}
bool CTime::operator<=(const CTime& other) const
{
    return !(other < *this);
}
bool CTime::operator>=(const CTime& other) const
{
    return !(*this < other);
}

CTimeDuration CTime::operator-(const CTime& other) const
{
    // Only null is stopped here; the infinities count as valid and go on to Boost's own
    // arithmetic.
    if (!IsValid() || !other.IsValid())
        return CTimeDuration();
    return CTimeDuration(*m_time - *other.m_time);
}

CTime CTime::operator+(const CTimeDuration& duration) const
{
    // A zero difference does not count as a valid duration, so t + (t - t) gives a null time.
    if (!IsValid() || !duration.IsValid())
        return CTime();
    return CTime(*m_time + duration.GetInternalBoostDuration());
}
} // namespace Velkor
