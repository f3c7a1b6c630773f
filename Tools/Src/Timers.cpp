/*
 * Measures a scope by taking a start value in a constructor and tracing the difference in the
 * destructor. Both timers report through TraceDuration, and exceptions of the library end as
 * warnings there.
 */
#include "Timers.h"

#include "ProcessTimes.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Messages.h"
#include "Orv/Time.h"
#include "WinEmu/WinEmu.h"

namespace ExportUtils
{

void TraceDuration(const Orv::CUnicodeString& name, long long seconds, int milliseconds)
{
    try
    {
        const Orv::CUnicodeString separator = L"========================================\r\n";
        Orv::Trace(separator);
        Orv::Trace(Orv::Format(L"%ls duration = %d.%03d seconds\r\n", name.c_str(), static_cast<int>(seconds),
                               milliseconds));
        Orv::Trace(separator);
    }
    catch (Orv::CException* e)
    {
        // This runs in destructors, where an escaping exception would end the program. It was
        // caught by pointer, so it must be deleted here.
        Orv::Warning(e);
        e->Delete();
    }
}

CSimpleTimer::CSimpleTimer(const Orv::CUnicodeString& name)
    : m_name(name), m_start(Orv::CTime::GetCurrentTime().GetTime())
{
}

CSimpleTimer::~CSimpleTimer()
{
    const long long elapsed = Orv::CTime::GetCurrentTime().GetTime() - m_start;
    // The difference is in units of 100 nanoseconds: 12,345,678 gives 1 second and 234
    // milliseconds.
    TraceDuration(m_name, elapsed / 10000000, static_cast<int>(elapsed / 10000 % 1000));
}

CPreciseTimer::CPreciseTimer(const Orv::CUnicodeString& name)
    : m_name(name), m_start(GetProcessTickCount(GetCurrentProcess()))
{
}

CPreciseTimer::~CPreciseTimer()
{
    // Reading the counter happens outside TraceDuration's handler, so it needs its own.
    try
    {
        const int elapsed = GetProcessTickCount(GetCurrentProcess()) - m_start;
        TraceDuration(m_name, elapsed / 1000, elapsed % 1000);
    }
    catch (Orv::CException* e)
    {
        Orv::Warning(e);
        e->Delete();
    }
}

} // namespace ExportUtils
