#include "ProcessTimes.h"

#include "LastError.h"

#include "WinEmu/WinEmu.h"

namespace
{

long long ticksOf(const FILETIME& time)
{
    return static_cast<long long>(static_cast<unsigned long long>(time.dwHighDateTime) << 32 |
                                  time.dwLowDateTime);
}

int milliseconds(long long ticks)
{
    return static_cast<int>(ticks / 10000);
}

} // namespace

int CalibrateTimeStampCounter(int)
{
    return 1000;
}

int GetProcessTickCount(void* process)
{
    FILETIME creation, exit, kernel, user;
    if (!GetProcessTimes(process, &creation, &exit, &kernel, &user))
        RaiseLastError();
    return milliseconds(ticksOf(kernel) + ticksOf(user));
}

int GetThreadTickCount(void* thread)
{
    FILETIME creation, exit, kernel, user;
    if (!GetThreadTimes(thread, &creation, &exit, &kernel, &user))
        RaiseLastError();
    return milliseconds(ticksOf(kernel) + ticksOf(user));
}

void GetProcessTickCounts(int& kernel, int& user, int& elapsed, void* process)
{
    FILETIME creation, exit, kernelTime, userTime, now;
    if (!GetProcessTimes(process, &creation, &exit, &kernelTime, &userTime))
        RaiseLastError();
    GetSystemTimeAsFileTime(&now);
    kernel = milliseconds(ticksOf(kernelTime));
    user = milliseconds(ticksOf(userTime));
    elapsed = milliseconds(ticksOf(now) - ticksOf(creation));
}
