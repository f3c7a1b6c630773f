/*
 * Converts between calendar fields and a count of 100-nanosecond ticks since 1601-01-01 UTC. The
 * constructor turns a date into days since 1970, adds the time of day, takes off the local offset
 * if asked, and moves the result to the 1601 origin. UnicodeFormatGmt goes the other way, from
 * ticks through days back to fields. Both directions rely on floorDiv, so dates before either
 * origin work too.
 */
#include "Orv/Time.h"

#include "Orv/Exceptions.h"
#include "WinEmu/WinEmu.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <cwchar>

namespace Orv
{

namespace
{

constexpr long long ticksPerMillisecond = 10000;
constexpr long long ticksPerDay = 86400 * CTime::TicksPerSecond;
// Days from 1601-01-01 to 1970-01-01.
constexpr long long daysTo1970 = 134774;

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 12 gives -1, not
// 0. The remainder a - q * b is then never negative for a positive b.
long long floorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12); H. Hinnant's algorithm.
long long daysFromCivil(long long y, long long m, long long d)
{
    // Years are counted from March, so that the leap day comes last and January and February
    // belong to the year before. For 1970-01-01 this gives year 1969, era 4, day 306 of the year
    // and day 135080 of the era; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, long long& y, int& m, int& d)
{
    z += 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // spill into the next one. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is
    // January 1, 1970.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Seconds east of UTC of the process's local time at the given UTC instant.
long long localOffsetAt(long long unixSeconds)
{
    const time_t t = static_cast<time_t>(unixSeconds);
    tm fields{};
    if (localtime_r(&t, &fields) == nullptr)
        ORV_INTERNAL_ERROR();
    return fields.tm_gmtoff;
}

} // namespace

// Fields outside their usual range carry over: month 13 is January of the next year, month 0 is
// December of the year before, and day 0 is the last day of the previous month.
CTime::CTime(int year, int month, int day, int hour, int minute, int second, int millisecond, int local)
{
    // Every int field fits in these sums without overflow of __int128; the result is checked once.
    const long long y = year + floorDiv(static_cast<long long>(month) - 1, 12);
    const long long m =
        static_cast<long long>(month) - 1 - floorDiv(static_cast<long long>(month) - 1, 12) * 12 + 1;
    const __int128 days = static_cast<__int128>(daysFromCivil(y, m, 1)) + day - 1;
    __int128 seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
    if (local != 0)
    {
        // Half the range leaves room for subtracting the offset in the lookup below.
        if (seconds < LLONG_MIN / 2 || seconds > LLONG_MAX / 2)
            ORV_INTERNAL_ERROR();
        // The fields name a local time; find the instant whose local offset gives them.
        const long long asUtc = static_cast<long long>(seconds);
        long long offset = localOffsetAt(asUtc);
        // The first lookup treats the local fields as UTC and can fall on the wrong side of a
        // clock change, so the offset is looked up again at the estimated instant. One hour east,
        // 12:00 local is looked up at 12:00 and then at 11:00 UTC.
        const long long corrected = localOffsetAt(asUtc - offset);
        if (corrected != offset)
            offset = corrected;
        seconds -= offset;
    }
    const __int128 ticks =
        ((seconds + static_cast<__int128>(daysTo1970) * 86400) * 1000 + millisecond) * ticksPerMillisecond;
    if (ticks < LLONG_MIN || ticks > LLONG_MAX)
        ORV_INTERNAL_ERROR();
    m_ticks = static_cast<long long>(ticks);
}

CUnicodeString CTime::UnicodeFormatGmt(const wchar_t* pattern) const
{
    // Floored, so the time of day is not negative before 1601: tick -1 falls on day -1 at
    // 23:59:59.
    const long long days = floorDiv(m_ticks, ticksPerDay);
    const long long inDay = (m_ticks - days * ticksPerDay) / TicksPerSecond;
    long long year;
    int month, day;
    civilFromDays(days - daysTo1970, year, month, day);
    const int hour = int(inDay / 3600), minute = int(inDay / 60 % 60), second = int(inDay % 60);

    CUnicodeString out;
    if (pattern == nullptr)
        return out;
    for (const wchar_t* p = pattern; *p != L'\0'; ++p)
    {
        if (*p != L'%' || p[1] == L'\0')
        {
            out += *p;
            continue;
        }
        if (p[1] == L'%')
        {
            out += L'%';
            ++p;
            continue;
        }
        static const wchar_t fieldNames[] = L"YmdHMS";
        // wcschr would also match the closing zero; the test for a trailing percent above has
        // already ruled that out. The position found doubles as the index into fields.
        const wchar_t* name = std::wcschr(fieldNames, p[1]);
        if (name == nullptr)
        {
            // For an unknown letter only the percent is written here; the next round copies the
            // letter itself.
            out += *p;
            continue;
        }
        const long long fields[] = {year, month, day, hour, minute, second};
        char digits[32];
        std::snprintf(digits, sizeof digits, "%0*lld", name == fieldNames ? 4 : 2, fields[name - fieldNames]);
        for (const char* c = digits; *c != '\0'; ++c)
            out += static_cast<wchar_t>(*c);
        ++p;
    }
    return out;
}

CTime CTime::GetCurrentTime()
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return CTime(static_cast<long long>((static_cast<unsigned long long>(now.dwHighDateTime) << 32) |
                                        now.dwLowDateTime));
}

} // namespace Orv
