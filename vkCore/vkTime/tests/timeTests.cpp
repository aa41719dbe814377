/*
 * Checks CTime, CTimeDuration, the tick counters and the clock providers against fixed texts,
 * counts and exceptions. Most checks build a time from parts or from a count, write it out through
 * Text and compare the strings, so a failure shows a readable date. The daylight saving test takes
 * its expected values from the system's date program, run by RunProgram, while CZoneScope holds
 * the process in one time zone. The locale cache is shared by the whole process, so formats used
 * in one test stay cached for the ones after it.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkTime/time/dateTimeProvider.h"
#include "vkCore/vkTime/time/time.h"
#include "vkCore/vkTime/time/timeDuration.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <QDateTime>

#include "testing/vkTestExceptions.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to the spawned program so that it inherits the environment, including a TZ that
// CZoneScope has set.
extern char** environ;

using Velkor::CTime;
using Velkor::CTimeDuration;

namespace
{
using VkTest::MessageOf;
// %F writes the fraction with its leading dot, and writes nothing at all when the fraction is
// zero. That is why whole seconds end at the seconds digits while 80 milliseconds give ".080000".
const char* const kStandard = "%Y-%m-%d %H:%M:%S%F";

std::string Text(const CTime& t, const char* format = kStandard)
{
    return t.ToString(format).GetString();
}

// Runs the process time zone as the given zone for the life of the object.
class CZoneScope
{
public:
    // The environment and the C library's zone state belong to the whole process, so no other
    // thread should convert local times while an object of this class lives.
    explicit CZoneScope(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        // The text has to be copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (old)
            m_oldZone = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so later conversions see the new zone.
        tzset();
    }
    ~CZoneScope()
    {
        // A TZ that was unset must be removed again, since an empty TZ is a different setting from
        // none.
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};

// Output of a program run with an argument list (no shell); empty on failure.
std::string RunProgram(const std::vector<std::string>& arguments)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, and the child's copy of the
    // read end is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // The array points into the caller's strings, which outlive the spawn call. The null pointer
    // added after the loop ends the list, as the exec family requires.
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before it reads. Otherwise the read loop would never
    // see end of file, because a writer would still be open.
    close(fds[1]);
    std::string output;
    if (rc == 0)
    {
        char buffer[256];
        ssize_t n;
        // Output is drained to end of file before waiting, so a child that fills the pipe cannot
        // block while the parent waits for its exit.
        while ((n = read(fds[0], buffer, sizeof(buffer))) > 0)
            output.append(buffer, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        // Text from a child that was killed or returned a nonzero status is thrown away, so
        // callers need only test for an empty string.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            output.clear();
    }
    close(fds[0]);
    // Strips the line end that programs such as date print, so the result compares directly with
    // Text.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}
} // namespace

TEST(CTime, NullTimeAndItsTextForms)
{
    const CTime null;
    EXPECT_FALSE(null.IsValid());
    EXPECT_TRUE(null == nullptr);
    EXPECT_TRUE(null.ToString(kStandard).IsNull());
    // The empty text stops at the emptiness test in FromString, while the last two are compared
    // literally and never reach the parser.
    for (const char* text : {"(NULL)", "", "not-a-date-time", "0000-00-00 00:00:00"})
        EXPECT_FALSE(CTime::FromString(text, kStandard).IsValid()) << text;
    EXPECT_FALSE(CTime::FromString(nullptr, kStandard).IsValid());
}

TEST(CTime, StandardFormWrittenAndReadBack)
{
    struct Row
    {
        CTime time;
        const char* text;
    };
    // The clock parts may run past their usual range and carry into the date: 25 hours on 4 March
    // is 01:00 on 5 March, and minus 30 minutes is 23:30 on 3 March.
    const Row rows[] = {
        {CTime(2021, 3, 4, 5, 6, 7, 0), "2021-03-04 05:06:07"},
        {CTime(2021, 3, 4, 5, 6, 7, 80), "2021-03-04 05:06:07.080000"},
        {CTime(2021, 3, 4, 25, 0, 0, 0), "2021-03-05 01:00:00"},
        {CTime(2021, 3, 4, 0, -30, 0, 0), "2021-03-03 23:30:00"},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.text, Text(row.time));
        const CTime back = CTime::FromString(row.text, kStandard);
        EXPECT_TRUE(back == row.time) << row.text << " read as " << Text(back);
    }
    EXPECT_EQ("20210304-050607", Text(CTime(2021, 3, 4, 5, 6, 7, 0), "%Y%m%d-%H%M%S"));
    EXPECT_TRUE(CTime::FromString("20210304-050607", "%Y%m%d-%H%M%S") == CTime(2021, 3, 4, 5, 6, 7, 0));
}

TEST(CTime, FromStringOfBadTextGivesNullWithoutRaising)
{
    // Boost raises for a month 13 or a 30 February, and FromString turns that into a null time,
    // unlike the constructor, which lets the exception out.
    for (const char* text : {"2021-13-04 05:06:07", "yesterday", "2021-02-30 00:00:00"})
        EXPECT_FALSE(CTime::FromString(text, kStandard).IsValid()) << text;
}

TEST(CTime, ConstructorRangeErrors)
{
    try
    {
        CTime(2021, 2, 29, 0, 0, 0, 0);
        FAIL() << "nothing raised";
    }
    catch (const std::out_of_range& e)
    {
        // The exact text is Boost's own, which shows that the constructor passes the exception on
        // unchanged.
        EXPECT_STREQ("Day of month is not valid for year", e.what());
    }
    EXPECT_THROW(CTime(2021, 13, 1, 0, 0, 0, 0), std::out_of_range);
    // Boost's calendar starts at the year 1400, so 1300 is out of range even though the month and
    // day are fine.
    EXPECT_THROW(CTime(1300, 1, 1, 0, 0, 0, 0), std::out_of_range);
}

// Null has a very high internal count, so comparing counts alone would sort it after ordinary
// times. These checks hold operator< to its separate handling of null, which comes even before
// negative infinity.
TEST(CTime, OrderingPutsNullFirst)
{
    const CTime null, other;
    const CTime t(2021, 3, 4, 5, 6, 7, 0);
    const CTime infinite(boost::posix_time::ptime(boost::posix_time::neg_infin));
    EXPECT_TRUE(null < t);
    EXPECT_TRUE(null < infinite);
    EXPECT_FALSE(t < null);
    EXPECT_FALSE(null > t);
    EXPECT_TRUE(null == other);
    EXPECT_FALSE(null < other);
    EXPECT_TRUE(null <= other);
    EXPECT_TRUE(null >= other);
    EXPECT_TRUE(infinite < t);
    EXPECT_TRUE(t > infinite);
    EXPECT_EQ("-infinity", Text(infinite));
}

TEST(CTime, DifferencesAndSums)
{
    const CTime t(2021, 3, 4, 5, 6, 7, 0);
    const CTime u(2021, 3, 5, 6, 7, 8, 9);
    // Equal times give a duration that does not count as valid, and adding such a duration gives a
    // null time rather than the time itself.
    EXPECT_FALSE((t - t).IsValid());
    EXPECT_FALSE((t + (t - t)).IsValid());
    EXPECT_TRUE(t + (u - t) == u);
    EXPECT_FALSE((CTime() - t).IsValid());
    EXPECT_FALSE((CTime() + (u - t)).IsValid());
}

TEST(CTime, TimestampsUtc)
{
    // FromTimestampLong gives null both for the null integer marker and for a count below zero,
    // without looking at the kind.
    EXPECT_FALSE(CTime::FromTimestampLong(0x7FFFFFFE, CTime::TimestampUtc).IsValid());
    EXPECT_FALSE(CTime::FromTimestampLong(-1, CTime::TimestampUtc).IsValid());
    EXPECT_EQ("1970-01-01 00:00:00", Text(CTime::FromTimestampLong(0, CTime::TimestampUtc)));
    EXPECT_EQ("1970-01-01 00:00:01.500000", Text(CTime::FromTimestampMiliseconds(1500, CTime::TimestampUtc)));
    // Values down to -999 still give a time, because dividing by 1000 truncates to second 0 and
    // the negative remainder is then added: -500 lands half a second before the epoch. From -1000
    // down the result is null.
    EXPECT_FALSE(CTime::FromTimestampMiliseconds(-1000, CTime::TimestampUtc).IsValid());
    EXPECT_EQ("1969-12-31 23:59:59.500000", Text(CTime::FromTimestampMiliseconds(-500, CTime::TimestampUtc)));

    // This is 2021-03-04 05:06:07 UTC, the same moment that many other tests build from parts.
    const time_t t = 1614834367;
    EXPECT_EQ(t, CTime::FromTimestamp(t, CTime::TimestampUtc).GetTimestamp(CTime::TimestampUtc));
    const CTime withMs = CTime::FromTimestampMiliseconds(1614834367123LL, CTime::TimestampUtc);
    EXPECT_EQ(1614834367123LL, withMs.GetTimestampMiliseconds(CTime::TimestampUtc));

    const CTime::TenmTimestampType bad = static_cast<CTime::TenmTimestampType>(2);
    // The lambdas below capture nothing, so they read the value from a variable with static
    // storage.
    static CTime::TenmTimestampType s_bad;
    s_bad = bad;
    EXPECT_EQ("Unknown timestamp type", MessageOf([] { CTime::FromTimestamp(0, s_bad); }));
    EXPECT_EQ("Unknown timestamp type", MessageOf([] { CTime(2021, 1, 1, 0, 0, 0, 0).GetTimestamp(s_bad); }));
}

TEST(CTime, MicrosecondsSinceEpochKeepSpecialValues)
{
    // Null and the infinities travel as reserved counts, so a time stored as a number comes back
    // as the same special value. Ordinary times are counted from 1970.
    EXPECT_EQ(0x7FFFFFFFFFFFFFFEULL, CTime().GetMicrosecodsSinceEpoch());
    EXPECT_FALSE(CTime::FromMicrosecondsSinceEpoch(0x7FFFFFFFFFFFFFFEULL).IsValid());
    const CTime t(2021, 3, 4, 5, 6, 7, 80);
    EXPECT_TRUE(CTime::FromMicrosecondsSinceEpoch(t.GetMicrosecodsSinceEpoch()) == t);
    const CTime plus(boost::posix_time::ptime(boost::posix_time::pos_infin));
    EXPECT_TRUE(CTime::FromMicrosecondsSinceEpoch(plus.GetMicrosecodsSinceEpoch()) == plus);
    EXPECT_EQ("+infinity", Text(plus));
}

TEST(CTime, MonthArithmeticAndSetters)
{
    struct Row
    {
        CTime start;
        long months;
        const char* expected;
    };
    // Boost keeps a month's last day on the last day: 31 January goes to 28 February, and 30 April
    // goes to 31 May, not 30 May. A mid-month day such as the 15th keeps its number.
    const Row rows[] = {
        {CTime(2021, 1, 31, 10, 0, 0, 0), 1, "2021-02-28 10:00:00"},
        {CTime(2021, 4, 30, 0, 0, 0, 0), 1, "2021-05-31 00:00:00"},
        {CTime(2024, 2, 29, 0, 0, 0, 0), 12, "2025-02-28 00:00:00"},
        {CTime(2021, 3, 15, 0, 0, 0, 0), -3, "2020-12-15 00:00:00"},
    };
    for (const Row& row : rows)
    {
        CTime t = row.start;
        EXPECT_EQ(row.expected, Text(t.AddMonths(row.months)));
    }
    CTime leap(2024, 2, 29, 0, 0, 0, 0);
    EXPECT_EQ("2025-02-28 00:00:00", Text(leap.AddYears(1)));
    CTime clock(2021, 3, 4, 10, 20, 30, 0);
    // The setter adds the difference to the present value, here 75 - 30 = 45 seconds, so the
    // surplus carries into the minute.
    EXPECT_EQ("2021-03-04 10:21:15", Text(clock.SetSeconds(75)));
    EXPECT_EQ("2021-03-04 10:21:15.250000", Text(clock.SetMiliSeconds(250)));
    CTime null;
    // Day and hour steps leave a null time null, but a month step on one raises, because it needs
    // a real year, month and day to start from.
    EXPECT_FALSE(null.AddDays(3).AddHours(2).IsValid());
    EXPECT_THROW(CTime().AddMonths(1), std::out_of_range);
}

TEST(CTime, ComponentsAndQtForms)
{
    const CTime t(2021, 3, 4, 5, 6, 7, 89);
    EXPECT_EQ(2021, t.GetYear());
    EXPECT_EQ(3, t.GetMonth());
    EXPECT_EQ(4, t.GetDay());
    EXPECT_EQ(4, t.GetDayOfWeek()); // Thursday
    EXPECT_EQ(5, t.GetHour());
    EXPECT_EQ(6, t.GetMinute());
    EXPECT_EQ(7, t.GetSecond());
    EXPECT_EQ(89, t.GetMilisecond());
    EXPECT_EQ("2021-03-04 00:00:00", Text(t.GetDate()));
    EXPECT_FALSE(CTime().GetDate().IsValid());
    EXPECT_EQ(QDate(2021, 3, 4), t.AsQDate());
    EXPECT_EQ(QTime(5, 6, 7, 89), t.AsQTime());
    // Both directions use the process's local zone, so the round trip gives back the same clock
    // reading whatever that zone is.
    EXPECT_TRUE(CTime::FromQDateTime(t.AsQDateTime()) == t);
    EXPECT_TRUE(CTime().AsQDateTime().isNull());
}

TEST(CTime, LocaleCacheGivesOneLocalePerKindAndFormat)
{
    // Two strings with equal text but separate storage: the cache must match formats by content,
    // not by address.
    const std::string a = "%Y/%m/%d", b = "%Y/%m/%d";
    const std::locale& first = Velkor::GlobalCacheGetOrCreateLocale(a.c_str(), Velkor::TimeFacetOutput);
    const std::locale& second = Velkor::GlobalCacheGetOrCreateLocale(b.c_str(), Velkor::TimeFacetOutput);
    const std::locale& input = Velkor::GlobalCacheGetOrCreateLocale(a.c_str(), Velkor::TimeFacetInput);
    // Comparing addresses proves that the second call returned the stored entry rather than an
    // equal copy.
    EXPECT_EQ(&first, &second);
    EXPECT_NE(&first, &input);
    // An unknown kind is a failed check (raised by the test main's hook).
    EXPECT_THROW(Velkor::GlobalCacheGetOrCreateLocale("%Y", static_cast<Velkor::TenmTimeFacet>(2)), Velkor::CException);
}

TEST(CTime, LocaleCacheIsSafeFromManyThreads)
{
    // Every thread asks for formats that no other test used, first uses racing.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    const CTime t(2021, 3, 4, 5, 6, 7, 0);
    // All eight threads walk through the same 200 formats, so they compete to create the same
    // entries. The number in brackets makes each format new to the cache, and literal text in a
    // format must match when it is read back.
    for (int thread = 0; thread < 8; ++thread)
        threads.emplace_back([&failures, &t] {
            for (int i = 0; i < 200; ++i)
            {
                const std::string format = "%Y-%m-%d[" + std::to_string(i) + "]";
                const std::string expected = "2021-03-04[" + std::to_string(i) + "]";
                if (t.ToString(format.c_str()).GetString() != expected)
                    ++failures;
                // The format has no clock fields, so the parsed time is midnight, which is what
                // GetDate gives.
                if (!(CTime::FromString(expected.c_str(), format.c_str()) == t.GetDate()))
                    ++failures;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, failures.load());
}

TEST(CTime, LocalConversionsAgreeWithDateAcrossDaylightSaving)
{
    if (access("/usr/share/zoneinfo/Europe/Prague", R_OK) != 0)
        GTEST_SKIP() << "no Europe/Prague zone data";
    CZoneScope zone("Europe/Prague");
    // Tries the options used below first, so a system whose date program lacks them skips the test
    // instead of failing it.
    if (RunProgram({"date", "-u", "-d", "@0", "+%Y"}) != "1970")
        GTEST_SKIP() << "no usable date program";

    // 2021-03-28 01:00 UTC: 02:00 becomes 03:00; 2021-10-31 01:00 UTC: 03:00 becomes 02:00.
    const time_t changes[] = {1616893200, 1635642000};
    for (time_t change : changes)
    {
        // Nine samples, half an hour apart, from two hours before the change to two hours after
        // it.
        for (time_t n = change - 7200; n <= change + 7200; n += 1800)
        {
            const std::string expected =
                RunProgram({"env", "TZ=Europe/Prague", "date", "-d", "@" + std::to_string(n), "+%Y-%m-%d %H:%M:%S"});
            ASSERT_FALSE(expected.empty());
            const CTime local = CTime::FromTimestamp(n, CTime::TimestampLocal);
            EXPECT_EQ(expected, Text(local)) << "@" << n;
            // Making a local time straight from the count and converting a UTC time afterwards
            // must give the same reading.
            EXPECT_EQ(expected, Text(CTime::FromTimestamp(n, CTime::TimestampUtc).ConvertUtcToLocal())) << "@" << n;
        }
        // Away from the change the local reading goes back to the same seconds.
        for (time_t n : {change - 3 * 3600, change + 3 * 3600})
        {
            const CTime local = CTime::FromTimestamp(n, CTime::TimestampLocal);
            EXPECT_EQ(n, local.GetTimestamp(CTime::TimestampLocal)) << "@" << n;
            EXPECT_EQ(n, local.ConvertLocalToUtc().GetTimestamp(CTime::TimestampUtc)) << "@" << n;
        }
    }
    // Boost's local adjustor refuses dates before 1970 and raises out_of_range.
    EXPECT_THROW(CTime(1969, 12, 31, 0, 0, 0, 0).ConvertUtcToLocal(), std::out_of_range);
}

TEST(CTimeDuration, Accessors)
{
    EXPECT_FALSE(CTimeDuration().IsValid());
    EXPECT_TRUE(CTimeDuration(0, 0, 1).IsValid());
    EXPECT_EQ(1000, CTimeDuration(0, 0, 1).GetTotalMiliseconds());

    const CTimeDuration long_(25, 30, 0);
    EXPECT_EQ(1, long_.GetDays());
    // Hours are not reduced modulo 24, so 25 hours 30 minutes gives 25 here while GetDays gives 1.
    // The minutes are the remainder after whole hours.
    EXPECT_EQ(25, long_.GetHours());
    EXPECT_EQ(30, long_.GetMinutes());
    EXPECT_EQ(1530, long_.GetTotalMinutes());
    EXPECT_EQ(91800, long_.GetTotalSeconds());
    EXPECT_EQ(91800000000000L, long_.GetTotalNanoseconds());

    // Hours and minutes split minus 90 as -1 and -30, both carrying the sign, while GetDays gives
    // -1 although the span is shorter than a day.
    const CTimeDuration negative(boost::posix_time::minutes(-90));
    EXPECT_EQ(-1, negative.GetHours());
    EXPECT_EQ(-30, negative.GetMinutes());
    EXPECT_EQ(-1, negative.GetDays());
    EXPECT_EQ(0, negative.GetSeconds());
    // One negative part makes the whole duration negative: the sizes are added, 60 + 30, and then
    // negated, giving -90 and not -30.
    const CTimeDuration negativeParts(static_cast<unsigned long>(-1), 30, 0);
    EXPECT_EQ(-90, negativeParts.GetTotalMinutes());
}

TEST(CTimeHelper, TickCounts)
{
    const unsigned long long first = Velkor::CTimeHelper::GetTickCount64();
    Velkor::CTimeHelper::Sleep(10);
    const unsigned long long second = Velkor::CTimeHelper::GetTickCount64();
    EXPECT_GE(second, first);
    // GetTickCount64 counts nanoseconds and Sleep takes milliseconds, so a sleep of 10 must
    // advance it by at least 10,000,000.
    EXPECT_GE(second - first, 10000000ULL);
    const unsigned long long ns = Velkor::CTimeHelper::GetTickCount64();
    const unsigned long long ms = Velkor::CTimeHelper::GetTickCountMs64();
    // Both counters must run from the same starting point. The millisecond one is read later, so
    // it may be ahead, here by a second at most.
    EXPECT_GE(ms, ns / 1000000);
    EXPECT_LE(ms - ns / 1000000, 1000ULL);
    EXPECT_FALSE(Velkor::CTimeHelper::GetTickCount64AsString().IsNullOrEmpty());
    Velkor::CTimeHelper::Sleep(0);
    Velkor::CTimeHelper::SleepMicro(10);
    Velkor::CTimeHelper::SleepNano(10);
}

TEST(DateTimeProviders, FixedAndOffsetClocks)
{
    Velkor::CDateTimeProviderFixedClock fixed(2021, 3, 4, 5, 6, 7, 0);
    EXPECT_EQ("2021-03-04 05:06:07", Text(fixed.GetCurrentDateTime()));
    EXPECT_EQ("2021-03-04 05:06:07", Text(fixed.GetCurrentDateTime()));

    Velkor::CDateTimeProviderOffsetedClock offset(1, 0, 0);
    // The provider reads the clock somewhere between these two readings, so its result is at least
    // an hour after the first and at most an hour after the second, with no need for an exact
    // match.
    const CTime before = CTime::GetNow();
    const CTime ahead = offset.GetCurrentDateTime();
    const CTime after = CTime::GetNow();
    EXPECT_GE((ahead - before).GetTotalSeconds(), 3600);
    EXPECT_LE((ahead - after).GetTotalSeconds(), 3600);

    Velkor::CDateTimeProviderRealClock real;
    EXPECT_TRUE(real.GetCurrentDateTime().IsValid());
}
