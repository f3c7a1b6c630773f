#include "WinEmu/WinEmu.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>
#include <unordered_map>

#include "KernelObject.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace
{

constexpr DWORD allocationGranularity = 65536;
constexpr long long epochTicks = 116444736000000000LL;

HANDLE const currentProcess = INVALID_HANDLE_VALUE;
HANDLE const currentThread = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-2));

void setTicks(FILETIME* time, unsigned long long ticks)
{
    if (time == nullptr)
        return;
    time->dwLowDateTime = static_cast<DWORD>(ticks);
    time->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

unsigned long long ticksOf(const timeval& t)
{
    return static_cast<unsigned long long>(t.tv_sec) * 10000000ULL +
           static_cast<unsigned long long>(t.tv_usec) * 10;
}

// Fields of a /proc stat line, counted from 1 (the command name in parentheses, which may hold blanks,
// is field 2); false when the file or the field is missing.
bool statField(const char* path, int wanted, unsigned long long& value)
{
    const std::string fields = ProcStatAfterName(path);
    const char* p = fields.c_str();
    for (int field = 2; *p != 0 && field < wanted; ++p)
        if (*p == ' ')
            ++field;
    return std::sscanf(p, "%llu", &value) == 1;
}

unsigned long long hundredNanosecondsOfClockTicks(unsigned long long ticks)
{
    const long hz = sysconf(_SC_CLK_TCK);
    return hz > 0 ? ticks * 10000000ULL / static_cast<unsigned long long>(hz) : 0;
}

// The start of a process or thread whose /proc stat is at the path: its start in clock ticks after boot
// (field 22) plus the boot time of /proc/stat; 0 when it cannot be read.
unsigned long long startTicksOf(const char* path)
{
    static const unsigned long long boot = []
    {
        unsigned long long bootSeconds = 0;
        if (FILE* f = std::fopen("/proc/stat", "r"))
        {
            char line[256];
            while (std::fgets(line, sizeof line, f) != nullptr)
                if (std::sscanf(line, "btime %llu", &bootSeconds) == 1)
                    break;
            std::fclose(f);
        }
        return static_cast<unsigned long long>(epochTicks) + bootSeconds * 10000000ULL;
    }();
    unsigned long long startTicks = 0;
    if (!statField(path, 22, startTicks))
        return 0;
    return boot + hundredNanosecondsOfClockTicks(startTicks);
}

unsigned long long processCreationTicks()
{
    static const unsigned long long ticks = startTicksOf("/proc/self/stat");
    return ticks;
}

std::string taskStatPath(pid_t thread)
{
    return "/proc/self/task/" + std::to_string(thread) + "/stat";
}

// A real handle to a thread of this process, made by duplicating the pseudo handle of the current
// thread. Its processor time comes from the thread's CPU clock, its creation and kernel time from
// /proc/self/task; once the thread has ended, it has no times here.
struct CThreadObject : CKernelObject
{
    CThreadObject() : CKernelObject(kindThread) {}

    pid_t Thread = 0;
    clockid_t Clock{};
    unsigned long long Creation = 0;
};

BOOL threadTimes(const CThreadObject& thread, FILETIME* creation, FILETIME* exit, FILETIME* kernel,
                 FILETIME* user)
{
    timespec used{};
    unsigned long long kernelTicks = 0;
    if (clock_gettime(thread.Clock, &used) != 0 ||
        !statField(taskStatPath(thread.Thread).c_str(), 15, kernelTicks))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const unsigned long long total = static_cast<unsigned long long>(used.tv_sec) * 10000000ULL +
                                     static_cast<unsigned long long>(used.tv_nsec) / 100;
    // The kernel's share is counted in clock ticks, the total to the nanosecond.
    const unsigned long long inKernel = std::min(total, hundredNanosecondsOfClockTicks(kernelTicks));
    setTicks(creation, thread.Creation);
    setTicks(exit, 0);
    setTicks(kernel, inKernel);
    setTicks(user, total - inKernel);
    return TRUE;
}

// Reservations by base address, so that MEM_RELEASE knows their size; and views by address.
std::mutex regionsLock;
std::unordered_map<const void*, size_t>& reservations()
{
    static auto* map = new std::unordered_map<const void*, size_t>;
    return *map;
}
std::unordered_map<const void*, size_t>& views()
{
    static auto* map = new std::unordered_map<const void*, size_t>;
    return *map;
}

BOOL usageTimes(bool valid, int who, FILETIME* creation, FILETIME* exit, FILETIME* kernel, FILETIME* user)
{
    rusage usage{};
    if (!valid || getrusage(who, &usage) != 0)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    setTicks(creation, processCreationTicks());
    setTicks(exit, 0);
    setTicks(kernel, ticksOf(usage.ru_stime));
    setTicks(user, ticksOf(usage.ru_utime));
    return TRUE;
}

DWORD errorOf(int error)
{
    return error == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER;
}

size_t roundUp(size_t n, size_t step)
{
    return (n + step - 1) / step * step;
}

} // namespace

CKernelObject* NewCurrentThreadObject()
{
    clockid_t clock{};
    if (pthread_getcpuclockid(pthread_self(), &clock) != 0)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const pid_t self = gettid();
    bool existed = false;
    return CKernelObject::Create(
        nullptr, kindThread,
        [&]
        {
            auto* thread = new CThreadObject;
            thread->Thread = self;
            thread->Clock = clock;
            thread->Creation = startTicksOf(taskStatPath(self).c_str());
            return thread;
        },
        existed);
}

extern "C"
{

    void GetSystemInfo(SYSTEM_INFO* info)
    {
        *info = SYSTEM_INFO{};
#if defined(__x86_64__)
        info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__i386__)
        info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
#else
        info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM;
#endif
        const long page = sysconf(_SC_PAGESIZE);
        info->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
        info->lpMinimumApplicationAddress =
            reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(allocationGranularity));
        info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(~static_cast<std::uintptr_t>(0) >> 17);
        const long processors = sysconf(_SC_NPROCESSORS_ONLN);
        info->dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
        info->dwActiveProcessorMask = info->dwNumberOfProcessors >= 8 * sizeof(ULONG_PTR)
                                          ? ~ULONG_PTR(0)
                                          : (ULONG_PTR(1) << info->dwNumberOfProcessors) - 1;
        info->dwAllocationGranularity = allocationGranularity;
    }

    void GetNativeSystemInfo(SYSTEM_INFO* info)
    {
        GetSystemInfo(info);
    }

    BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status)
    {
        if (status == nullptr || status->dwLength != sizeof(MEMORYSTATUSEX))
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        struct sysinfo s
        {
        };
        if (sysinfo(&s) != 0)
        {
            SetLastError(errorOf(errno));
            return FALSE;
        }
        const DWORDLONG unit = s.mem_unit != 0 ? s.mem_unit : 1;
        status->ullTotalPhys = s.totalram * unit;
        status->ullAvailPhys = (s.freeram + s.bufferram) * unit;
        status->ullTotalPageFile = (s.totalram + s.totalswap) * unit;
        status->ullAvailPageFile = (s.freeram + s.bufferram + s.freeswap) * unit;
        status->ullTotalVirtual = reinterpret_cast<std::uintptr_t>(INVALID_HANDLE_VALUE) >> 17;
        status->ullAvailVirtual = status->ullTotalVirtual;
        status->ullAvailExtendedVirtual = 0;
        status->dwMemoryLoad =
            status->ullTotalPhys == 0
                ? 0
                : static_cast<DWORD>(100 - status->ullAvailPhys * 100 / status->ullTotalPhys);
        return TRUE;
    }

    HANDLE GetCurrentProcess()
    {
        return currentProcess;
    }

    HANDLE GetCurrentThread()
    {
        return currentThread;
    }

    BOOL GetProcessTimes(HANDLE process, FILETIME* creation, FILETIME* exit, FILETIME* kernel, FILETIME* user)
    {
        return usageTimes(process == currentProcess, RUSAGE_SELF, creation, exit, kernel, user);
    }

    BOOL GetThreadTimes(HANDLE thread, FILETIME* creation, FILETIME* exit, FILETIME* kernel, FILETIME* user)
    {
        if (thread == currentThread)
        {
            if (!usageTimes(true, RUSAGE_THREAD, creation, exit, kernel, user))
                return FALSE;
            setTicks(creation, startTicksOf(taskStatPath(gettid()).c_str()));
            return TRUE;
        }
        CKernelObject* object = CKernelObject::FromHandle(thread);
        if (object == nullptr || object->Kind != kindThread)
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        return threadTimes(*static_cast<CThreadObject*>(object), creation, exit, kernel, user);
    }

    DWORD GetCurrentThreadId()
    {
        return static_cast<DWORD>(gettid());
    }

    void Sleep(DWORD milliseconds)
    {
        timespec wait{static_cast<time_t>(milliseconds / 1000),
                      static_cast<long>(milliseconds % 1000) * 1000000L};
        while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
        {
        }
    }

    LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD type, DWORD protect)
    {
        if (size == 0 ||
            (protect != PAGE_READWRITE && protect != PAGE_READONLY && protect != PAGE_NOACCESS) ||
            (type & (MEM_RESERVE | MEM_COMMIT)) == 0)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        const int access = protect == PAGE_READWRITE ? PROT_READ | PROT_WRITE
                                                     : (protect == PAGE_READONLY ? PROT_READ : PROT_NONE);
        if ((type & MEM_RESERVE) != 0)
        {
            if (address != nullptr)
            {
                SetLastError(ERROR_INVALID_PARAMETER); // placing reservations is not offered
                return nullptr;
            }
            const size_t reserved = roundUp(size, allocationGranularity);
            void* base = mmap(nullptr, reserved, (type & MEM_COMMIT) != 0 ? access : PROT_NONE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (base == MAP_FAILED)
            {
                SetLastError(errorOf(errno));
                return nullptr;
            }
            std::lock_guard<std::mutex> lock(regionsLock);
            reservations()[base] = reserved;
            return base;
        }
        // Commit within a reservation.
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(address) / page * page;
        const size_t length = roundUp(reinterpret_cast<std::uintptr_t>(address) + size - start, page);
        if (address == nullptr || mprotect(reinterpret_cast<void*>(start), length, access) != 0)
        {
            SetLastError(address == nullptr ? ERROR_INVALID_PARAMETER : errorOf(errno));
            return nullptr;
        }
        return reinterpret_cast<LPVOID>(start);
    }

    BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD type)
    {
        if (type == MEM_RELEASE)
        {
            std::lock_guard<std::mutex> lock(regionsLock);
            const auto found = reservations().find(address);
            if (size != 0 || found == reservations().end())
            {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            munmap(address, found->second);
            reservations().erase(found);
            return TRUE;
        }
        if (type != MEM_DECOMMIT || address == nullptr || size == 0)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(address) / page * page;
        const size_t length = roundUp(reinterpret_cast<std::uintptr_t>(address) + size - start, page);
        // Fresh anonymous pages in place of the old ones: their contents go, the address space stays.
        if (mmap(reinterpret_cast<void*>(start), length, PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0) == MAP_FAILED)
        {
            SetLastError(errorOf(errno));
            return FALSE;
        }
        return TRUE;
    }

    LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T size);
    BOOL FlushViewOfFile(LPCVOID address, SIZE_T size)
    {
        if (address == nullptr)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(address) / page * page;
        const size_t length =
            roundUp(reinterpret_cast<std::uintptr_t>(address) + (size != 0 ? size : 1) - start, page);
        if (msync(reinterpret_cast<void*>(start), length, MS_ASYNC) != 0)
        {
            SetLastError(errorOf(errno));
            return FALSE;
        }
        return TRUE;
    }

    BOOL UnmapViewOfFile(LPCVOID address)
    {
        std::lock_guard<std::mutex> lock(regionsLock);
        const auto found = views().find(address);
        if (found == views().end())
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        munmap(const_cast<void*>(address), found->second);
        views().erase(found);
        return TRUE;
    }

} // extern "C"

// Called by MapViewOfFile (WinEmuObjects.cpp) once the view is mapped.
void OrvRecordView(const void* address, size_t size)
{
    std::lock_guard<std::mutex> lock(regionsLock);
    views()[address] = size;
}

void OrvCpuid(int info[4], int leaf)
{
    info[0] = info[1] = info[2] = info[3] = 0;
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(static_cast<unsigned>(leaf), &a, &b, &c, &d) != 0)
    {
        info[0] = static_cast<int>(a);
        info[1] = static_cast<int>(b);
        info[2] = static_cast<int>(c);
        info[3] = static_cast<int>(d);
    }
#else
    (void)leaf;
#endif
}

unsigned long long OrvReadTimeStampCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL +
           static_cast<unsigned long long>(now.tv_nsec);
#endif
}

void OrvX87ClearExceptions()
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ __volatile__("fnclex");
#endif
}

WORD OrvX87GetControlWord()
{
#if defined(__x86_64__) || defined(__i386__)
    WORD word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
#else
    return 0x037F;
#endif
}

void OrvX87SetControlWord(WORD word)
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ __volatile__("fldcw %0" : : "m"(word));
#else
    (void)word;
#endif
}

DWORD OrvSseGetControlStatus()
{
#if defined(__x86_64__) || defined(__i386__)
    return _mm_getcsr();
#else
    return 0x1F80;
#endif
}

void OrvSseSetControlStatus(DWORD word)
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_setcsr(word);
#else
    (void)word;
#endif
}
