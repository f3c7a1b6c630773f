#include "SystemInformation.h"

#include "Orv/Exceptions.h"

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

} // namespace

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
