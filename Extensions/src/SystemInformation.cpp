#include "SystemInformation.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

const Orv::CMessage
    MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_INTEL("MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_INTEL");
const Orv::CMessage
    MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_AMD64("MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_AMD64");
const Orv::CMessage
    MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_IA64("MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_IA64");
const Orv::CMessage
    MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_ARM("MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_ARM");

namespace
{

SYSTEM_INFO systemInfo()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info;
}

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

void RaiseLastError()
{
    const DWORD code = GetLastError();
    if (code == ERROR_NOT_ENOUGH_MEMORY)
        Orv::ThrowMemoryException();
    Orv::GenerateCheckLastError(code);
}

// The system answers natively here: no lookup of a newer entry point is needed.
void SafeGetNativeSystemInfo(SYSTEM_INFO* info)
{
    GetNativeSystemInfo(info);
}

unsigned short GetProcessorArchitecture()
{
    return systemInfo().wProcessorArchitecture;
}

unsigned short GetNativeProcessorArchitecture()
{
    SYSTEM_INFO info;
    SafeGetNativeSystemInfo(&info);
    return info.wProcessorArchitecture;
}

void GetSupportedProcessorArchitectures(Orv::CArray<unsigned short>& architectures)
{
    architectures.SetSize(0);
    const unsigned short native = GetNativeProcessorArchitecture();
    architectures.Add(native);
    if (native == PROCESSOR_ARCHITECTURE_IA64 || native == PROCESSOR_ARCHITECTURE_AMD64)
        architectures.Add(PROCESSOR_ARCHITECTURE_INTEL);
    const unsigned short own = GetProcessorArchitecture();
    for (unsigned short a : architectures)
        if (a == own)
            return;
    ORV_INTERNAL_ERROR();
}

Orv::CUnicodeString GetProcessorArchitectureName(unsigned short architecture)
{
    switch (architecture)
    {
    case PROCESSOR_ARCHITECTURE_INTEL:
        return MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_INTEL.UnicodeStr();
    case PROCESSOR_ARCHITECTURE_ARM:
        return MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_ARM.UnicodeStr();
    case PROCESSOR_ARCHITECTURE_IA64:
        return MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_IA64.UnicodeStr();
    case PROCESSOR_ARCHITECTURE_AMD64:
        return MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_AMD64.UnicodeStr();
    default:
        ORV_INTERNAL_ERROR();
    }
}

int GetNumberOfProcessors()
{
    SYSTEM_INFO info;
    SafeGetNativeSystemInfo(&info);
    return static_cast<int>(info.dwNumberOfProcessors);
}

int GetPageSize()
{
    return static_cast<int>(systemInfo().dwPageSize);
}

int GetAllocationGranularity()
{
    return static_cast<int>(systemInfo().dwAllocationGranularity);
}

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
