#include "Orv/Sync.h"
#include "Orv/Random.h"
#include "WinEmu/WinEmu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{

// A fresh thread is needed because the section is reentrant: asked on the owning thread, TryEnter
// would succeed. A successful entry is left at once, so the section is never still held by a
// thread that has ended.
bool tryFromAnotherThread(Orv::CCriticalSection& section)
{
    bool entered = false;
    std::thread(
        [&]()
        {
            entered = section.TryEnter();
            if (entered)
                section.Leave();
        })
        .join();
    return entered;
}

TEST(Sync, CriticalSectionIsReentrantAndExcludesOtherThreads)
{
    Orv::CCriticalSection section;
    section.Enter();
    {
        // Entering again on the owning thread must not deadlock.
        Orv::CCriticalSectionLock again(section);
        EXPECT_TRUE(section.TryEnter());
        section.Leave();
    }
    // Three entries and two exits have happened by now, so one hold remains. Had either exit
    // released the section outright, the other thread would get in here.
    EXPECT_FALSE(tryFromAnotherThread(section));
    section.Leave();
    EXPECT_TRUE(tryFromAnotherThread(section));
}

TEST(Sync, LockKeepsCountsExactAcrossThreads)
{
    Orv::CCriticalSection section;
    long plain = 0;
    Orv::CInterlockedCounter counter;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&]()
            {
                for (int i = 0; i < 20000; ++i)
                {
                    // Incremented before the lock is taken, so this count rests on atomicity
                    // alone, while plain rests on the lock alone. Eight threads of 20000 rounds
                    // give 160000 for both.
                    counter.Increment();
                    Orv::CCriticalSectionLock lock(section);
                    ++plain;
                }
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter.Get(), 160000);
    EXPECT_EQ(plain, 160000);
}

TEST(Sync, InterlockedOperationsAnswerAsOnWindows)
{
    LONG volatile value = 5;
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    // The comparand 8 differs from 9, so nothing is stored. The old value comes back whether or
    // not the exchange happens, so value itself must be read to tell the cases apart.
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 9);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
    EXPECT_EQ(value, 1);
    // Starts at 2^32, so an operation that kept only 32 bits would show.
    LONGLONG volatile wide = 0x100000000LL;
    EXPECT_EQ(InterlockedIncrement64(&wide), 0x100000001LL);
    EXPECT_EQ(InterlockedCompareExchange64(&wide, 7, 0x100000001LL), 0x100000001LL);
    EXPECT_EQ(wide, 7);
}

TEST(Sync, LastErrorBelongsToItsThread)
{
    SetLastError(183);
    // Starts at 1 so that the 0 expected below can only have come from the new thread.
    DWORD other = 1;
    std::thread([&]() { other = GetLastError(); }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(GetLastError(), 183u);
}

TEST(Sync, SystemTimeCountsFrom1601)
{
    // time() may read a coarser clock that lags a second boundary, so both bounds come from the precise one.
    const auto seconds = []
    {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const long long before = seconds();
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const long long ticks = static_cast<long long>(
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    // A FILETIME counts 100 ns ticks, 10000000 to the second, and 11644473600 seconds lie between
    // 1601 and 1970. The upper bound reads the clock again after the call, so the result must fall
    // between the two readings.
    EXPECT_GE(ticks / 10000000 - 11644473600LL, before);
    EXPECT_LE(ticks / 10000000 - 11644473600LL, seconds());
}

unsigned char nextTestByte = 0;
void countingSource(void* buffer, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        static_cast<unsigned char*>(buffer)[i] = nextTestByte++;
}

TEST(Random, TestSourceReplacesTheSystemOneUntilRemoved)
{
    unsigned char a[32] = {}, b[32] = {};
    Orv::GetSecureRandomBytes(a, sizeof a);
    Orv::GetSecureRandomBytes(b, sizeof b);
    // Two 256-bit draws of a real source never agree.
    EXPECT_NE(std::memcmp(a, b, sizeof a), 0);

    nextTestByte = 0;
    EXPECT_EQ(Orv::Testing::SetRandomSource(countingSource), nullptr);
    unsigned char c[4] = {};
    Orv::GetSecureRandomBytes(c, sizeof c);
    EXPECT_EQ(Orv::Testing::SetRandomSource(nullptr), &countingSource);
    const unsigned char expected[4] = {0, 1, 2, 3};
    EXPECT_EQ(std::memcmp(c, expected, 4), 0);
    Orv::GetSecureRandomBytes(c, sizeof c);
    // The first draw moved the counter from 0 to 4. It stays there, so the removed source was not
    // asked again.
    EXPECT_EQ(nextTestByte, 4);
}

} // namespace
