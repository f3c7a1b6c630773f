#pragma once

// The object library's points in time.

#include "Orv/Api.h"
#include "Orv/String.h"

#include <compare>

namespace Orv
{

// A point in time: 100-ns ticks since 1 January 1601, universal time. Tick 0 is the zero time.
class ORV_API CTime
{
public:
    static constexpr long long TicksPerSecond = 10000000LL;
    static constexpr long long TicksPerMinute = 60 * TicksPerSecond;

    constexpr CTime() noexcept = default;
    constexpr explicit CTime(long long ticks) noexcept : m_ticks(ticks) {}
    // From calendar fields in universal time (local = 0) or in the process's local time. Fields out of
    // their range carry into the next larger field, in both directions: hour 25 is 1 o'clock of the next
    // day, minute -30 is half an hour before the given hour, month 13 is January of the next year, day 0
    // the last day of the month before. A time outside the range of the ticks is an internal error.
    CTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0, int local = 0);

    constexpr long long GetTime() const noexcept { return m_ticks; }

    // Formats in universal time. %Y is the year in at least four digits; %m, %d, %H, %M, %S are two digits
    // each; %% is a percent sign; any other character, and any other %-sequence, is copied as it is.
    CUnicodeString UnicodeFormatGmt(const wchar_t* pattern) const;

    static CTime GetCurrentTime();

    constexpr auto operator<=>(const CTime&) const noexcept = default;

private:
    long long m_ticks = 0;
};

constexpr CTime GetZeroTime() noexcept
{
    return CTime();
}

} // namespace Orv
