#pragma once

// The Windows calls the library makes, with Windows types and semantics, over POSIX.

#include "Orv/Api.h"

#include <cstddef>
#include <cstdint>
#include <pthread.h>
#include <string>
#include <vector>

using BOOL = int;
using BYTE = unsigned char;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using LONGLONG = std::int64_t;
using HANDLE = void*;
using HMODULE = void*;
using LPCSTR = const char*;
using FARPROC = void (*)();

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Windows error codes used by the library.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_FUNCTION = 1;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_READ_FAULT = 30;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_LOCK_VIOLATION = 33;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
inline constexpr DWORD ERROR_NOT_OWNER = 288;
inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

using SIZE_T = std::size_t;
using ULONG_PTR = std::uintptr_t;
using DWORDLONG = std::uint64_t;
using LPVOID = void*;
using LPCVOID = const void*;
using LPCWSTR = const wchar_t*;
using HRSRC = void*;
using HGLOBAL = void*;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

inline constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM = 5;
inline constexpr WORD PROCESSOR_ARCHITECTURE_IA64 = 6;
inline constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;

struct SYSTEM_INFO
{
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    ULONG_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};

struct MEMORYSTATUSEX
{
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile;
    DWORDLONG ullAvailPageFile;
    DWORDLONG ullTotalVirtual;
    DWORDLONG ullAvailVirtual;
    DWORDLONG ullAvailExtendedVirtual;
};

struct SECURITY_ATTRIBUTES
{
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};

struct STARTUPINFOW
{
    DWORD cb;
    wchar_t* lpReserved;
    wchar_t* lpDesktop;
    wchar_t* lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
    WORD wShowWindow, cbReserved2;
    BYTE* lpReserved2;
    HANDLE hStdInput, hStdOutput, hStdError;
};

struct PROCESS_INFORMATION
{
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};

inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD DUPLICATE_SAME_ACCESS = 2;

// Device-independent bitmaps and fonts, in their published layouts.
struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct LOGFONTW
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // UTF-16 units on the original system; here wide characters of this system.
    wchar_t lfFaceName[32];
};

struct OSVERSIONINFOW
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    wchar_t szCSDVersion[128];
};

inline constexpr int DEFAULT_GUI_FONT = 17;
inline constexpr unsigned SPI_GETWHEELSCROLLLINES = 104;

// Waits.
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Virtual memory and file mapping.
inline constexpr DWORD MEM_COMMIT = 0x1000;
inline constexpr DWORD MEM_RESERVE = 0x2000;
inline constexpr DWORD MEM_DECOMMIT = 0x4000;
inline constexpr DWORD MEM_RELEASE = 0x8000;
inline constexpr DWORD PAGE_NOACCESS = 0x01;
inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;

// A re-entrant lock, as on Windows: the owning thread may enter again and leaves as often.
struct CRITICAL_SECTION
{
    pthread_mutex_t Mutex;
};

// 100-ns intervals since 1 January 1601 (UTC).
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

extern "C"
{
    ORV_API void InitializeCriticalSection(CRITICAL_SECTION* section);
    ORV_API void EnterCriticalSection(CRITICAL_SECTION* section);
    ORV_API BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
    ORV_API void LeaveCriticalSection(CRITICAL_SECTION* section);
    ORV_API void DeleteCriticalSection(CRITICAL_SECTION* section);

    // The handle of a module already loaded (never loads one); null for a name that is not loaded.
    // A null name gives the main executable.
    ORV_API HMODULE GetModuleHandleA(LPCSTR moduleName);
    ORV_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

    // Per thread.
    ORV_API DWORD GetLastError();
    ORV_API void SetLastError(DWORD error);

    ORV_API void GetSystemTimeAsFileTime(FILETIME* time);

    // The page size and processor count of the machine; the allocation granularity is 65536, as there.
    // The architecture is the build's: AMD64 on x86-64, ARM on ARM, INTEL on 32-bit x86. Both calls
    // answer the same, since a process here runs natively.
    ORV_API void GetSystemInfo(SYSTEM_INFO* info);
    ORV_API void GetNativeSystemInfo(SYSTEM_INFO* info);
    // Physical memory from sysinfo; the page file is physical memory plus swap, the commit limit of
    // Linux without overcommit accounting.
    ORV_API BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

    // Pseudo handles, valid only in the calling process and thread.
    ORV_API HANDLE GetCurrentProcess();
    ORV_API HANDLE GetCurrentThread();
    // Times in 100-ns units. The process's and the current thread's come from getrusage, their creation
    // times from their starts in /proc (/proc/self/stat, /proc/self/task). Another thread of this process
    // is reached through a real handle that DuplicateHandle makes from GetCurrentThread() in that thread:
    // its processor time from its CPU clock (pthread_getcpuclockid), its kernel share and creation time
    // from /proc/self/task; a thread that has ended, another process or any other handle fails with
    // ERROR_INVALID_HANDLE. The exit time is always 0.
    ORV_API BOOL GetProcessTimes(HANDLE process, FILETIME* creation, FILETIME* exit, FILETIME* kernel,
                                 FILETIME* user);
    ORV_API BOOL GetThreadTimes(HANDLE thread, FILETIME* creation, FILETIME* exit, FILETIME* kernel,
                                FILETIME* user);
    // The system-wide identifier of the calling thread (its Linux thread id).
    ORV_API DWORD GetCurrentThreadId();
    ORV_API void Sleep(DWORD milliseconds);

    // A named event or mutex is shared by every process of the user that holds its name (a file in
    // /dev/shm that they map, with a process-shared lock), and lives while any handle to it is open in any
    // of them; unnamed ones, mappings and processes belong to this process. Another kind of object under
    // the name fails with ERROR_INVALID_HANDLE. A mutex is owned by a thread and re-entrant; one whose
    // owning thread (or its process) has ended is taken with WAIT_ABANDONED. Creating an object whose name
    // exists opens it and sets the last error ERROR_ALREADY_EXISTS (else 0).
    ORV_API HANDLE CreateMutexW(SECURITY_ATTRIBUTES* attributes, BOOL initialOwner, LPCWSTR name);
    ORV_API BOOL ReleaseMutex(HANDLE mutex);
    ORV_API HANDLE CreateEventW(SECURITY_ATTRIBUTES* attributes, BOOL manualReset, BOOL initialState,
                                LPCWSTR name);
    ORV_API HANDLE OpenEventW(DWORD access, BOOL inheritHandle, LPCWSTR name);
    ORV_API BOOL SetEvent(HANDLE event);
    ORV_API BOOL ResetEvent(HANDLE event);
    ORV_API DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
    // Nothing queues asynchronous calls here, so an alertable wait is a plain wait.
    ORV_API DWORD WaitForSingleObjectEx(HANDLE object, DWORD milliseconds, BOOL alertable);
    // There is no window-message queue here: the wait is on the handles alone, and the wake mask and
    // flags change nothing.
    ORV_API DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds,
                                              DWORD wakeMask, DWORD flags);
    // Within this process only: the target handle names the same object and counts as a handle of
    // its own for CloseHandle.
    ORV_API BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target,
                                 DWORD access, BOOL inheritHandle, DWORD options);
    ORV_API BOOL CloseHandle(HANDLE object);

    // Starts a program with posix_spawn; no shell is involved. The command line is split into arguments
    // by the rules of Orv::SplitCommandLine. The program is the first argument: a name holding a slash
    // is used as it is; any other is looked up in the absolute folders of PATH, and nowhere else (not the
    // current folder). A program that cannot be found or run fails with ERROR_FILE_NOT_FOUND or
    // ERROR_ACCESS_DENIED. The process and thread handles are the same process object; once its last
    // handle is closed a child that still runs is reaped when it ends, so none stays a zombie.
    ORV_API BOOL CreateProcessW(LPCWSTR applicationName, wchar_t* commandLine,
                                SECURITY_ATTRIBUTES* processAttributes, SECURITY_ATTRIBUTES* threadAttributes,
                                BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                                LPCWSTR currentDirectory, STARTUPINFOW* startupInfo,
                                PROCESS_INFORMATION* processInformation);
    // STILL_ACTIVE while it runs; its exit status once it ended (128 + the signal when a signal other
    // than that of TerminateProcess ended it).
    ORV_API BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
    ORV_API BOOL TerminateProcess(HANDLE process, unsigned exitCode);

    // Reserving address space maps it without access; committing gives read and write access to whole
    // pages, which read as zero; decommitting drops the pages' contents and access. MEM_RELEASE takes the
    // base of a reservation and a size of 0.
    ORV_API LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD type, DWORD protect);
    ORV_API BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD type);

    // Only mappings backed by the page file are made (file INVALID_HANDLE_VALUE, no name): an anonymous
    // memory file (memfd) of the given size.
    ORV_API HANDLE CreateFileMappingW(HANDLE file, SECURITY_ATTRIBUTES* attributes, DWORD protect,
                                      DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCWSTR name);
    ORV_API LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow,
                                 SIZE_T size);
    ORV_API BOOL FlushViewOfFile(LPCVOID address, SIZE_T size);
    ORV_API BOOL UnmapViewOfFile(LPCVOID address);

    // A global memory handle is the address of its block here.
    ORV_API LPVOID GlobalLock(HGLOBAL memory);
    ORV_API BOOL GlobalUnlock(HGLOBAL memory);
    // There is no window system: the stock GUI font is a fixed description (Sans, 9 points at 96 dots
    // per inch, normal weight), any other stock object is null, and the wheel scrolls 3 lines.
    ORV_API HANDLE GetStockObject(int object);
    ORV_API int GetObjectW(HANDLE object, int size, LPVOID buffer);
    ORV_API BOOL SystemParametersInfoW(unsigned action, unsigned param, LPVOID value, unsigned winIni);
    // Reports Windows 7 (6.1, platform 2), the version the library's callers test for.
    ORV_API BOOL GetVersionExW(OSVERSIONINFOW* info);

    // Module resources come from the table that modules fill at load (Orv::RegisterResource).
    ORV_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
    ORV_API HGLOBAL LoadResourceW(HMODULE module, HRSRC resource);
    ORV_API LPVOID LockResource(HGLOBAL resource);
    ORV_API DWORD SizeofResource(HMODULE module, HRSRC resource);
    ORV_API BOOL FreeResource(HGLOBAL resource);
}

// The processor's identification and the floating-point control words. On processors other than x86 the
// CPUID leaves are zero and the control words read as their defaults.
ORV_API void OrvCpuid(int info[4], int leaf);
ORV_API unsigned long long OrvReadTimeStampCounter();
ORV_API void OrvX87ClearExceptions();
ORV_API WORD OrvX87GetControlWord();
ORV_API void OrvX87SetControlWord(WORD word);
ORV_API DWORD OrvSseGetControlStatus();
ORV_API void OrvSseSetControlStatus(DWORD word);

namespace Orv
{

// The arguments of a command line by the rules of the Windows command-line parser: arguments are
// separated by blanks and tabs; double quotes group blanks into an argument and are removed; 2n
// backslashes before a quote give n backslashes and the quote groups, 2n + 1 give n backslashes and a
// literal quote; two quotes inside a quoted run give one literal quote; other backslashes stay. The
// first argument, the program, ends at the first blank outside quotes and takes no backslash rules.
ORV_API void SplitCommandLine(const wchar_t* commandLine, std::vector<std::wstring>& arguments);

// Registers a resource of a module (the bytes stay the caller's, typically a generated constant array);
// the same name and type again replace it.
ORV_API void RegisterResource(HMODULE module, LPCWSTR name, LPCWSTR type, const void* data, DWORD size);
ORV_API void UnregisterResource(HMODULE module, LPCWSTR name, LPCWSTR type);
// The module that holds a resource of that name and type; null when none does.
ORV_API HMODULE FindResourceW(LPCWSTR name, LPCWSTR type);

} // namespace Orv

// Each answers the new value, except Exchange and CompareExchange, which answer the old one.
inline LONG InterlockedIncrement(LONG volatile* target)
{
    return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(LONG volatile* target)
{
    return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchange(LONG volatile* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand)
{
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
inline LONGLONG InterlockedIncrement64(LONGLONG volatile* target)
{
    return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONGLONG InterlockedDecrement64(LONGLONG volatile* target)
{
    return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONGLONG InterlockedExchange64(LONGLONG volatile* target, LONGLONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline LONGLONG InterlockedCompareExchange64(LONGLONG volatile* target, LONGLONG exchange, LONGLONG comparand)
{
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
