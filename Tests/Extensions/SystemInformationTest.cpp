// System information, the fixed-point functions, the prime table, the floating-point modes, the mutex
// and the heap check.

#include "SystemInformation.h"
#include "FixedNumber.h"
#include "HeapCheck.h"
#include "Mutex.h"
#include "Primes.h"
#include "ProcessTimes.h"
#include "ProcessorFeatures.h"

#include "Orv/HeapManager.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace
{

TEST(SystemInformation, AnswersTheMachine)
{
    EXPECT_EQ(GetPageSize(), sysconf(_SC_PAGESIZE));
    EXPECT_EQ(GetAllocationGranularity(), 65536);
    EXPECT_EQ(GetNumberOfProcessors(), sysconf(_SC_NPROCESSORS_ONLN));
    Orv::CArray<unsigned short> architectures;
    GetSupportedProcessorArchitectures(architectures);
#if defined(__x86_64__)
    ASSERT_EQ(architectures.GetSize(), 2);
    EXPECT_EQ(architectures[0], PROCESSOR_ARCHITECTURE_AMD64);
    EXPECT_EQ(architectures[1], PROCESSOR_ARCHITECTURE_INTEL);
    EXPECT_NE(ProcessorFeatures::GetFeatures() & ProcessorFeatures::SSE2, 0u); // every x86-64 has SSE2
#endif
    EXPECT_EQ(GetProcessorArchitectureName(PROCESSOR_ARCHITECTURE_AMD64), L"x64");
    ORV_EXPECT_INTERNAL_ERROR(GetProcessorArchitectureName(1));
    EXPECT_EQ(CalibrateTimeStampCounter(5), 1000);
}

TEST(SystemInformation, ProcessorTimesCountWorkNotSleep)
{
    const int before = GetProcessTickCount(GetCurrentProcess());
    usleep(200000);
    const int afterSleep = GetProcessTickCount(GetCurrentProcess());
    EXPECT_LT(afterSleep - before, 100);
    volatile double x = 0;
    const int thread0 = GetThreadTickCount(GetCurrentThread());
    while (GetThreadTickCount(GetCurrentThread()) - thread0 < 30)
        x = x + std::sqrt(x + 1);
    int kernel = 0, user = 0, elapsed = 0;
    GetProcessTickCounts(kernel, user, elapsed, GetCurrentProcess());
    EXPECT_GE(kernel + user, 30);
    EXPECT_GE(elapsed, 200);
    EXPECT_LT(elapsed, 24 * 3600 * 1000);
}

// Another thread's times, through the real handle it makes of its pseudo handle.
TEST(SystemInformation, TimesOfAnotherThreadOfTheProcess)
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    HANDLE worker = nullptr;
    bool stop = false;
    std::mutex lock;
    std::condition_variable changed;
    std::thread thread(
        [&]
        {
            HANDLE own = nullptr;
            EXPECT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &own, 0,
                                        FALSE, DUPLICATE_SAME_ACCESS));
            volatile double x = 0;
            const int start = GetThreadTickCount(GetCurrentThread());
            while (GetThreadTickCount(GetCurrentThread()) - start < 60)
                x = x + std::sqrt(x + 1);
            std::unique_lock<std::mutex> held(lock);
            worker = own;
            changed.notify_all();
            changed.wait(held, [&] { return stop; });
        });
    {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [&] { return worker != nullptr; });
    }
    FILETIME creation{}, exit{}, kernel{}, user{};
    ASSERT_TRUE(GetThreadTimes(worker, &creation, &exit, &kernel, &user));
    const auto ticks = [](const FILETIME& t)
    { return static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime; };
    EXPECT_GE(ticks(kernel) + ticks(user), 600000ULL) << "its 60 ms of work, not this thread's idling";
    EXPECT_GE(GetThreadTickCount(worker), 60);
    // Created after this test began, and after the process (the boot time that /proc counts from is in
    // whole seconds, so the comparison with the system time allows two).
    EXPECT_GE(ticks(creation) + 20000000ULL, ticks(now));
    FILETIME processCreation{};
    ASSERT_TRUE(GetProcessTimes(GetCurrentProcess(), &processCreation, &exit, &kernel, &user));
    EXPECT_GE(ticks(creation), ticks(processCreation));
    EXPECT_EQ(ticks(exit), 0ULL);
    {
        std::lock_guard<std::mutex> held(lock);
        stop = true;
        changed.notify_all();
    }
    thread.join();
    SetLastError(0);
    EXPECT_FALSE(GetThreadTimes(worker, &creation, &exit, &kernel, &user)) << "the thread has ended";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(CloseHandle(worker));
    EXPECT_FALSE(GetThreadTimes(worker, &creation, &exit, &kernel, &user)) << "closed";

    // The current thread's creation time is its own start, not the process's.
    FILETIME self{};
    ASSERT_TRUE(GetThreadTimes(GetCurrentThread(), &self, &exit, &kernel, &user));
    EXPECT_GE(ticks(self), ticks(processCreation));
    EXPECT_LE(ticks(self), ticks(now) + 20000000ULL);
}

TEST(Primes, WorkedValues)
{
    const struct
    {
        int N, Prime;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {72, 79}, {102, 107}, {2109155771, 2109155771}};
    for (auto c : cases)
        EXPECT_EQ(PrimesServices::FindGreaterOrEqualPrime(c.N), c.Prime) << c.N;
    ORV_EXPECT_INTERNAL_ERROR(PrimesServices::FindGreaterOrEqualPrime(2109155772));
}

TEST(FixedNumber, WorkedValues)
{
    const struct
    {
        int Raw, Exp;
    } exps[] = {{0, 1024},    {3072, 8192},           {-10240, 1}, {-10241, 0}, {-1024, 512},
                {1024, 2048}, {40 * 1024, 0x7FFFFFFF}};
    for (auto c : exps)
        EXPECT_EQ(CFixedNumber(c.Raw).Exp().GetRaw(), c.Exp) << c.Raw;
    EXPECT_EQ(CFixedNumber(1536).Log().GetRaw(), 599);
    EXPECT_EQ(CFixedNumber(0).Log().GetRaw(), -10240);
    EXPECT_EQ(CFixedNumber(1024).Log().GetRaw(), 0);
    ORV_EXPECT_INTERNAL_ERROR(CFixedNumber(-1).Log());
    // Exp of a table entry gives its index back.
    for (int i : {2, 100, 512, 700, 1023})
        EXPECT_EQ(CFixedNumber(std::lround(std::log2(i / 1024.0) * 1024)).Exp().GetRaw(), i) << i;

    EXPECT_EQ(UnicodeStr(CFixedNumber(1536)), L"1.500");
    EXPECT_EQ(UnicodeStr(CFixedNumber(0x7FFFFFFF)), L"+inf");
    EXPECT_EQ(UnicodeStr(CFixedNumber(CFixedNumber::MinusInfinity)), L"-inf");
    const struct
    {
        const wchar_t* Text;
        bool Ok;
        int Raw;
    } values[] = {{L"2.5", true, 2560},        {L"-0.0009", true, 0},
                  {L"+inf", true, 0x7FFFFFFF}, {L"-inf", true, CFixedNumber::MinusInfinity},
                  {L"abc", false, 77},         {L"1e30", true, 0x7FFFFFFF}};
    for (auto c : values)
    {
        CFixedNumber n(77);
        EXPECT_EQ(Value(c.Text, n), c.Ok) << OrvTesting::Utf8(c.Text);
        EXPECT_EQ(n.GetRaw(), c.Raw) << OrvTesting::Utf8(c.Text);
    }
}

TEST(Fpu, ModesRoundTrip)
{
    Fpu::CModeSnapshot saved;
    saved.Save();
    Fpu::UnmaskExceptions();
#if defined(__x86_64__)
    Fpu::CModeSnapshot unmasked;
    unmasked.Save();
    EXPECT_EQ(unmasked.GetX87Control() & 0x0D, 0);
    EXPECT_EQ(unmasked.GetSseControl() & 0x0680, 0u);
#endif
    Fpu::ResetMode();
    Fpu::CModeSnapshot reset;
    reset.Save();
    EXPECT_EQ(reset.GetX87Control(), 0x037F);
    EXPECT_EQ(reset.GetSseControl(), 0x1F80u);
    saved.Restore();
}

TEST(Mutex, NamedMutexesAreShared)
{
    CMutex first;
    EXPECT_TRUE(first.Create(L"pagewright-test-mutex", false, nullptr));
    CMutex second;
    EXPECT_FALSE(second.Create(L"pagewright-test-mutex", false, nullptr));
    ASSERT_TRUE(first.Lock(INFINITE));
    EXPECT_TRUE(first.Lock(0)); // re-entrant for its owner
    first.Unlock();
    bool lockedElsewhere = true;
    std::thread([&] { lockedElsewhere = second.Lock(0); }).join();
    EXPECT_FALSE(lockedElsewhere);
    first.Unlock();
    std::thread(
        [&]
        {
            lockedElsewhere = second.Lock(0);
            second.Unlock();
        })
        .join();
    EXPECT_TRUE(lockedElsewhere);
    ORV_EXPECT_INTERNAL_ERROR(first.Create(L"other", false, nullptr));
    first.Delete();
    CMutex none;
    ORV_EXPECT_INTERNAL_ERROR(none.Lock(0));
}

TEST(Mutex, DetachedHandlesStayOpenAndAttachedOnesAreOwned)
{
    CMutex first(L"pagewright-test-attached-mutex", false, nullptr);
    void* handle = first.Detach();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(first.Detach(), nullptr);
    ORV_EXPECT_INTERNAL_ERROR(first.Unlock());
    CMutex second(handle);
    ASSERT_TRUE(second.Lock(0));
    second.Unlock();
    ORV_EXPECT_INTERNAL_ERROR(second.Attach(handle));
    CMutex third;
    EXPECT_FALSE(third.Create(L"pagewright-test-attached-mutex", false, nullptr));
}

TEST(HeapCheck, LeakIsAWarningNotADialog)
{
    OrvTesting::CWarningCapture warnings;
    Orv::CHeapManager clean;
    internalHeapDestroyWithCheck(clean, false);
    EXPECT_EQ(clean.GetHeap(), nullptr);
    EXPECT_EQ(warnings.GetCount(), 0);

    Orv::CHeapManager leaking;
    void* block = leaking.Alloc(10);
    internalHeapDestroyWithCheck(leaking, false);
    ASSERT_EQ(warnings.GetCount(), 1);
    EXPECT_TRUE(warnings.GetErrors()[0] == MSG_QZ_DIAGNOSTIC_TOOLS_MEMORY_LEAK);
    EXPECT_NE(leaking.GetHeap(), nullptr); // kept
    leaking.Free(block);

    Orv::CHeapManager forced;
    forced.Alloc(10);
    internalHeapDestroyWithCheck(forced, true);
    EXPECT_EQ(forced.GetHeap(), nullptr);
    EXPECT_EQ(warnings.GetCount(), 2);
}

} // namespace
