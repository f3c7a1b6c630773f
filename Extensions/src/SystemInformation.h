#pragma once

// The machine as the system reports it. Used by the extension utilities' console framework and virtual memory
// file.

#include "Orv/Array.h"
#include "Orv/Messages.h"
#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

extern const Orv::CMessage MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_INTEL;
extern const Orv::CMessage MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_AMD64;
extern const Orv::CMessage MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_IA64;
extern const Orv::CMessage MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_ARM;

// The machine as the system reports it.
void SafeGetNativeSystemInfo(SYSTEM_INFO* info);
unsigned short GetProcessorArchitecture();
unsigned short GetNativeProcessorArchitecture();
// The native architecture, and INTEL too on a 64-bit Intel machine.
void GetSupportedProcessorArchitectures(Orv::CArray<unsigned short>& architectures);
Orv::CUnicodeString GetProcessorArchitectureName(unsigned short architecture);
int GetNumberOfProcessors();
int GetPageSize();
int GetAllocationGranularity();
