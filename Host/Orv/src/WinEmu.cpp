/*
 * Provides a small set of Win32 calls on top of POSIX: recursive locks, module and symbol lookup,
 * the last error and the system time. Critical sections are pthread mutexes and must be
 * initialised before use. The last error is kept per thread, and the calls here change it only
 * through SetLastError.
 */
#include "WinEmu/WinEmu.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

namespace
{

thread_local DWORD lastError = ERROR_SUCCESS;

// Seconds from 1601-01-01 to 1970-01-01.
constexpr long long epochDifference = 11644473600LL;

void checkPthread(int result)
{
    // A failing lock call means a corrupted or misused section; going on would break mutual exclusion.
    if (result != 0)
        std::abort();
}

} // namespace

extern "C"
{

    void InitializeCriticalSection(CRITICAL_SECTION* section)
    {
        pthread_mutexattr_t attributes;
        checkPthread(pthread_mutexattr_init(&attributes));
        // Win32 lets the owning thread enter again; a default mutex could deadlock there. Each
        // successful enter needs its own leave.
        checkPthread(pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE));
        checkPthread(pthread_mutex_init(&section->Mutex, &attributes));
        pthread_mutexattr_destroy(&attributes);
    }

    void EnterCriticalSection(CRITICAL_SECTION* section)
    {
        checkPthread(pthread_mutex_lock(&section->Mutex));
    }

    BOOL TryEnterCriticalSection(CRITICAL_SECTION* section)
    {
        const int result = pthread_mutex_trylock(&section->Mutex);
        // Busy means that another thread holds the section, which is an ordinary answer and must
        // not reach the abort in checkPthread.
        if (result == EBUSY)
            return FALSE;
        checkPthread(result);
        return TRUE;
    }

    void LeaveCriticalSection(CRITICAL_SECTION* section)
    {
        checkPthread(pthread_mutex_unlock(&section->Mutex));
    }

    void DeleteCriticalSection(CRITICAL_SECTION* section)
    {
        pthread_mutex_destroy(&section->Mutex);
    }

    HMODULE GetModuleHandleA(LPCSTR moduleName)
    {
        if (moduleName == nullptr)
            return dlopen(nullptr, RTLD_LAZY);
        // RTLD_NOLOAD only finds a loaded module; the reference it adds is dropped again, and the handle
        // stays valid while the module stays loaded, as on Windows.
        HMODULE module = dlopen(moduleName, RTLD_LAZY | RTLD_NOLOAD);
        if (module != nullptr)
            dlclose(module);
        return module;
    }

    FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
    {
        // A null handle must not reach dlsym, where glibc takes it as RTLD_DEFAULT and searches
        // all global symbols.
        if (module == nullptr || procName == nullptr)
            return nullptr;
        return reinterpret_cast<FARPROC>(dlsym(module, procName));
    }

    DWORD GetLastError()
    {
        return lastError;
    }

    void SetLastError(DWORD error)
    {
        lastError = error;
    }

    void GetSystemTimeAsFileTime(FILETIME* time)
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        // Counts 100-nanosecond units since 1601: a second holds 10000000 of them, and 250
        // nanoseconds round down to 2. The sum is then split into two 32-bit halves, which
        // CTime::GetCurrentTime joins again.
        const unsigned long long ticks =
            static_cast<unsigned long long>(now.tv_sec + epochDifference) * 10000000ULL +
            static_cast<unsigned long long>(now.tv_nsec / 100);
        time->dwLowDateTime = static_cast<DWORD>(ticks);
        time->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    }

} // extern "C"
