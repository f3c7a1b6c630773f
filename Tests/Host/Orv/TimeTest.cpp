/*
 * Compares the time class with libc: fields go through timegm in one direction and ticks through
 * strftime in the other, both on the scale of 100 ns ticks since 1601. Fixed expectations cover
 * what libc is not asked about here, such as milliseconds, local time and fields too large for the
 * ticks. The local-time test changes the process's TZ variable and puts it back before it ends.
 */
#include "Orv/Time.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{

constexpr long long ticksPerSecond = 10000000LL;
// The FILETIME of the Unix epoch, as Windows documents it.
constexpr long long unixEpochTicks = 116444736000000000LL;

// The instant libc's timegm gives for the fields; timegm normalises out-of-range fields as well.
long long libcTicks(int year, int month, int day, int hour, int minute, int second)
{
    // A tm counts years from 1900 and months from 0, so January 2024 is stored as 124 and 0.
    tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // One second after the Unix epoch gives 1 * 10000000 + 116444736000000000. Dates before 1970
    // give a negative timegm result and so fewer ticks than the epoch.
    return static_cast<long long>(timegm(&fields)) * ticksPerSecond + unixEpochTicks;
}

std::wstring libcFormat(long long ticks, const char* pattern)
{
    // Callers pass instants from 1970 on, for which the division drops the part of a second.
    const time_t t = static_cast<time_t>((ticks - unixEpochTicks) / ticksPerSecond);
    tm fields{};
    gmtime_r(&t, &fields);
    char text[64];
    const size_t n = strftime(text, sizeof text, pattern, &fields);
    return std::wstring(text, text + n);
}

TEST(Time, FieldsGiveTheInstantLibcGives)
{
    // Out-of-range fields carry into their neighbours. Month 0 of 2024 is December 2023 and month
    // -11 is January 2023; day 0 of March 2024 is 29 February; hour -3 with minute 75 on 1 March
    // is 22:15 the day before.
    const struct
    {
        int Year, Month, Day, Hour, Minute, Second;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0},
        {2024, 2, 29, 23, 59, 59},
        {2000, 3, 1, 12, 0, 0},
        {1900, 3, 1, 0, 0, 0},
        {1601, 1, 1, 0, 0, 1},
        {2100, 12, 31, 1, 2, 3},
        // Out of range, as a time-zone shift of a PDF date leaves them.
        {2024, 1, 2, 25, 0, 0},
        {2024, 1, 1, 0, -30, 0},
        {2024, 3, 1, -3, 75, 0},
        {2023, 13, 1, 0, 0, 0},
        {2024, 0, 15, 0, 0, 0},
        {2024, 3, 0, 0, 0, 0},
        {2024, 1, 31, 0, 0, 61},
        {2024, -11, 1, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day << " " << c.Hour << ":"
                                        << c.Minute << ":" << c.Second);
        EXPECT_EQ(Orv::CTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second).GetTime(),
                  libcTicks(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second));
    }
    EXPECT_EQ(Orv::CTime(1970, 1, 1, 0, 0, 0).GetTime(), unixEpochTicks);
    EXPECT_EQ(Orv::CTime(1601, 1, 1, 0, 0, 0).GetTime(), 0);
    EXPECT_EQ(Orv::CTime(1601, 1, 1, 0, 0, 0), Orv::GetZeroTime());
    // The seventh argument is in milliseconds: 1500 is one second and 5000000 ticks.
    EXPECT_EQ(Orv::CTime(2024, 1, 1, 0, 0, 0, 1500),
              Orv::CTime(Orv::CTime(2024, 1, 1, 0, 0, 1).GetTime() + 5000000));
    EXPECT_EQ(Orv::CTime(2024, 1, 2, 25, 0, 0), Orv::CTime(2024, 1, 3, 1, 0, 0));
    EXPECT_EQ(Orv::CTime(2024, 1, 1, 0, -30, 0), Orv::CTime(2023, 12, 31, 23, 30, 0));
}

TEST(Time, FormatsInUniversalTime)
{
    EXPECT_EQ(Orv::CTime(2024, 1, 2, 3, 4, 5).UnicodeFormatGmt(L"D:%Y%m%d%H%M%SZ'"), L"D:20240102030405Z'");
    EXPECT_EQ(Orv::CTime(2020, 5, 1, 10, 0, 0).UnicodeFormatGmt(L"%Y-%m-%dT%H:%M:%SZ"),
              L"2020-05-01T10:00:00Z");
    EXPECT_EQ(Orv::GetZeroTime().UnicodeFormatGmt(L"%Y-%m-%d %H:%M:%S"), L"1601-01-01 00:00:00");
    // Hour 25 of 2 January is 01:00 on the 3rd, and minute -1 takes it back to 00:59.
    EXPECT_EQ(Orv::CTime(2024, 1, 2, 25, -1, 0).UnicodeFormatGmt(L"%d %H:%M"), L"03 00:59");
    EXPECT_EQ(Orv::CTime(999, 1, 1, 0, 0, 0).UnicodeFormatGmt(L"%Y"), L"0999");
    // Other sequences are copied; %% is one percent sign.
    EXPECT_EQ(Orv::CTime(2024, 1, 2, 3, 4, 5).UnicodeFormatGmt(L"100%% %q %"), L"100% %q %");
    for (long long seconds : {0LL, 951782400LL, 1709251199LL, 4102444800LL, 1234567890LL})
    {
        // One tick short of the next second, so formatting that rounded instead of truncating
        // would differ from libc. The seconds include 29 February 2000, the last second of 29
        // February 2024 and the start of 2100.
        const long long ticks = unixEpochTicks + seconds * ticksPerSecond + 9999999;
        EXPECT_EQ(Orv::CTime(ticks).UnicodeFormatGmt(L"%Y-%m-%d %H:%M:%S").GetView(),
                  libcFormat(ticks, "%Y-%m-%d %H:%M:%S"));
    }
}

TEST(Time, LocalFieldsUseTheProcessTimeZone)
{
    const char* saved = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
    const std::string savedValue = saved != nullptr ? saved : "";
    // Two hours east of UTC, without daylight saving.
    ::setenv("TZ", "XST-2", 1);
    ::tzset();
    // The final 1 has the fields read as local time, so 12:00 becomes 10:00 universal. The zone is
    // put back before the comparison, which therefore rests on the instant fixed at construction.
    const Orv::CTime local(2024, 6, 1, 12, 0, 0, 0, 1);
    if (saved != nullptr)
        ::setenv("TZ", savedValue.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(local, Orv::CTime(2024, 6, 1, 10, 0, 0));
}

TEST(Time, CurrentTimeIsTheSystemClock)
{
    const long long before = static_cast<long long>(std::time(nullptr));
    const long long now = Orv::CTime::GetCurrentTime().GetTime();
    const long long after = static_cast<long long>(std::time(nullptr));
    EXPECT_GE(now, before * ticksPerSecond + unixEpochTicks);
    // time() gives whole seconds, so the clock may be almost a second past the value read last;
    // hence the strict bound one second later.
    EXPECT_LT(now, (after + 1) * ticksPerSecond + unixEpochTicks);
}

TEST(Time, FieldsBeyondTheTicksAreAnInternalError)
{
    ORV_EXPECT_INTERNAL_ERROR(Orv::CTime(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX));
    ORV_EXPECT_INTERNAL_ERROR(Orv::CTime(INT_MIN, 1, 1, 0, 0, 0));
    // Years the ticks hold are fine, on both sides of 1601.
    EXPECT_LT(Orv::CTime(1000, 1, 1, 0, 0, 0).GetTime(), 0);
    // Signed 64-bit ticks reach a little over 29000 years either side of 1601, so the year 30000
    // still fits.
    EXPECT_GT(Orv::CTime(30000, 1, 1, 0, 0, 0).GetTime(), 0);
}

} // namespace
