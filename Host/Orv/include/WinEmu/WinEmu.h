#pragma once

// The Windows calls the library makes, with Windows types and semantics, over POSIX.

#include "Orv/Api.h"

#include <cstdint>
#include <pthread.h>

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
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;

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
}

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
