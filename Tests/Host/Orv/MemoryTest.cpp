#include "Orv/Memory.h"
#include "Orv/Exceptions.h"
#include "Orv/String.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace
{

// A manager that counts what it hands out and takes back, over malloc.
class CCountingManager : public Orv::IMemoryManager
{
public:
    void* Alloc(size_t n) override
    {
        ++allocs;
        return std::malloc(n);
    }
    void Free(void* p) override
    {
        ++frees;
        std::free(p);
    }
    int allocs = 0;
    int frees = 0;
};

// A manager that is always exhausted.
class CEmptyManager : public Orv::IMemoryManager
{
public:
    void* Alloc(size_t) override { return nullptr; }
    void Free(void*) override { ADD_FAILURE() << "nothing was handed out"; }
};

bool IsAligned(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}

TEST(Memory, BlockFreedOutsideItsScopeGoesBackToItsOwner)
{
    CCountingManager counting;
    void* p;
    {
        Orv::CMemoryManagerSwitcher use(&counting);
        EXPECT_EQ(Orv::GetCurrentMemoryManager(), &counting);
        p = Orv::doAlloc(24);
    }
    EXPECT_EQ(Orv::GetCurrentMemoryManager(), nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p));
    EXPECT_EQ(counting.allocs, 1);
    Orv::doFree(p);
    EXPECT_EQ(counting.frees, 1);
    Orv::doFree(nullptr);
}

TEST(Memory, HeapBlockFreedWhileAnotherManagerIsCurrentGoesToTheHeap)
{
    void* p = Orv::doAlloc(40);
    ASSERT_NE(p, nullptr);
    CCountingManager counting;
    {
        Orv::CMemoryManagerSwitcher use(&counting);
        Orv::doFree(p); // ASan reports a mismatch if this reaches the wrong manager
    }
    EXPECT_EQ(counting.frees, 0);
}

TEST(Memory, SwitchersNestAndRestoreDuringUnwinding)
{
    CCountingManager a, b;
    try
    {
        Orv::CMemoryManagerSwitcher useA(&a);
        {
            Orv::CMemoryManagerSwitcher useB(&b);
            Orv::CMemoryManagerSwitcher heap(nullptr);
            EXPECT_EQ(Orv::GetCurrentMemoryManager(), nullptr);
        }
        EXPECT_EQ(Orv::GetCurrentMemoryManager(), &a);
        Orv::CMemoryManagerSwitcher useB(&b);
        throw 1;
    }
    catch (int)
    {
    }
    EXPECT_EQ(Orv::GetCurrentMemoryManager(), nullptr);
}

TEST(Memory, CurrentManagerBelongsToItsThread)
{
    CCountingManager counting;
    Orv::CMemoryManagerSwitcher use(&counting);
    Orv::IMemoryManager* seen = &counting;
    std::thread([&] { seen = Orv::GetCurrentMemoryManager(); }).join();
    EXPECT_EQ(seen, nullptr);
}

TEST(Memory, ExhaustionGivesNullFromDoAllocAndTheMemoryExceptionFromPolicies)
{
    EXPECT_EQ(Orv::doAlloc(SIZE_MAX), nullptr);
    EXPECT_EQ(Orv::doAlloc(SIZE_MAX - 8), nullptr);
    CEmptyManager empty;
    Orv::CMemoryManagerSwitcher use(&empty);
    EXPECT_EQ(Orv::doAlloc(1), nullptr);
    for (int round = 0; round < 2; ++round)
    {
        try
        {
            Orv::CurrentMemoryManager::Alloc(8);
            FAIL() << "no exception";
        }
        catch (Orv::CException* e)
        {
            // The single static instance: raising it needs no memory, and Delete leaves it alone.
            EXPECT_EQ(e, Orv::CMemoryException::GetInstance());
            e->Delete();
        }
    }
    // The runtime-heap policy ignores the current manager.
    void* p = Orv::RuntimeHeap::Alloc(8);
    EXPECT_NE(p, nullptr);
    Orv::RuntimeHeap::Free(p);
}

TEST(Memory, ArenaRoundsToSixteenAndStartsBlocksWhenFull)
{
    Orv::CStackManager arena(256);
    EXPECT_EQ(arena.GetBlockCount(), 0);
    void* a = arena.Alloc(1);
    void* b = arena.Alloc(17);
    EXPECT_EQ(arena.GetBlockCount(), 1);
    EXPECT_EQ(arena.GetUsedInCurrentBlock(), 16u + 32u);
    EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 16);
    EXPECT_TRUE(IsAligned(a) && IsAligned(b));

    // 200 bytes, rounded to 208, fill the block exactly.
    arena.Alloc(200);
    EXPECT_EQ(arena.GetBlockCount(), 1);
    EXPECT_EQ(arena.GetUsedInCurrentBlock(), 256u);
    // The block is full: the next request starts a new one.
    void* c = arena.Alloc(16);
    EXPECT_EQ(arena.GetBlockCount(), 2);
    EXPECT_EQ(arena.GetUsedInCurrentBlock(), 16u);
    EXPECT_TRUE(IsAligned(c));
}

// Unaligned bytes come from the back of the block, so what comes from the front stays aligned and the
// two meet before a new block starts.
TEST(Memory, ArenaTakesBytesFromTheBackOfItsBlock)
{
    Orv::CStackManager arena(256);
    char* a = static_cast<char*>(arena.Take(16));
    char* text = static_cast<char*>(arena.TakeBytes(5));
    char* more = static_cast<char*>(arena.TakeBytes(3));
    char* b = static_cast<char*>(arena.Take(1));
    EXPECT_EQ(arena.GetBlockCount(), 1);
    EXPECT_EQ(text - a, 256 - 5);
    EXPECT_EQ(more, text - 3);
    EXPECT_EQ(b - a, 16);
    EXPECT_TRUE(IsAligned(b));
    EXPECT_EQ(arena.GetUsedInCurrentBlock(), 32u);
    std::memset(text, 1, 5);
    std::memset(more, 2, 3);

    // 216 bytes are left between the two ends: they fill, and the next byte starts a block.
    char* fill = static_cast<char*>(arena.TakeBytes(216));
    EXPECT_EQ(fill, a + 32);
    EXPECT_EQ(arena.GetBlockCount(), 1);
    std::memset(fill, 3, 216);
    EXPECT_EQ(text[0], 1);
    char* next = static_cast<char*>(arena.TakeBytes(1));
    EXPECT_EQ(arena.GetBlockCount(), 2);
    *next = 4;
    EXPECT_TRUE(IsAligned(arena.Take(16)));

    // A request beyond the block size gets a block of its own, all of it usable.
    char* big = static_cast<char*>(arena.TakeBytes(1000));
    EXPECT_EQ(arena.GetBlockCount(), 3);
    std::memset(big, 5, 1000);
}

TEST(Memory, ArenaGivesALargeRequestABlockOfItsOwn)
{
    Orv::CStackManager arena(256);
    arena.Alloc(16);
    char* big = static_cast<char*>(arena.Alloc(1000));
    EXPECT_EQ(arena.GetBlockCount(), 2);
    EXPECT_EQ(arena.GetUsedInCurrentBlock(), 1008u);
    big[0] = 1;
    big[999] = 2; // the whole request is usable (ASan checks)
    // The big block is full; the rest of the first block stays unused.
    arena.Alloc(16);
    EXPECT_EQ(arena.GetBlockCount(), 3);
}

TEST(Memory, ArenaSingleFreesDoNothingAndDestructionReleasesEverything)
{
    // Leak detection fails this test if the arena's blocks outlive it.
    auto* arena = new Orv::CStackManager(1024);
    {
        Orv::CMemoryManagerSwitcher use(arena);
        for (int i = 0; i < 100; ++i)
        {
            void* p = Orv::doAlloc(100);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(IsAligned(p));
            Orv::doFree(p);
        }
    }
    // 100 blocks of 116 bytes rounded to 128: eight to a 1024-byte block, none reused after its free.
    EXPECT_EQ(arena->GetBlockCount(), 13);
    delete arena;
}

TEST(Memory, StringBuiltInAnArenaAndDestroyedOutsideIsClean)
{
    Orv::CStackManager arena;
    {
        Orv::CString kept;
        {
            Orv::CMemoryManagerSwitcher use(&arena);
            kept = Orv::CString('n', 200);
        }
        EXPECT_EQ(arena.GetBlockCount(), 1);
        const size_t used = arena.GetUsedInCurrentBlock();
        EXPECT_GE(used, 200u);
        // Growing it now takes the heap; the old buffer goes back to the arena, which keeps it.
        kept += Orv::CString('m', 400);
        EXPECT_EQ(arena.GetUsedInCurrentBlock(), used);
        EXPECT_EQ(kept.GetLength(), 600);
    }
}

TEST(Memory, StringBufferFollowsTheManagerItCameFrom)
{
    CCountingManager counting;
    {
        Orv::CString s;
        {
            Orv::CMemoryManagerSwitcher use(&counting);
            s = Orv::CString('x', 100);
        }
        EXPECT_EQ(counting.allocs, 1);
    }
    EXPECT_EQ(counting.frees, 1);
}

struct CArenaThing : Orv::CAllocatedOn<Orv::CurrentMemoryManager>
{
    long long value[4] = {1, 2, 3, 4};
};

struct CHeapThing : Orv::CAllocatedOn<Orv::RuntimeHeap>
{
    long long value[4] = {1, 2, 3, 4};
};

TEST(Memory, AllocatedOnRoutesNewThroughItsPolicy)
{
    Orv::CStackManager arena;
    Orv::CMemoryManagerSwitcher use(&arena);
    auto* onArena = new CArenaThing;
    EXPECT_EQ(arena.GetUsedInCurrentBlock(), 48u);
    EXPECT_TRUE(IsAligned(onArena));
    delete onArena; // does nothing in the arena; the arena releases it

    auto* onHeap = new CHeapThing;
    EXPECT_EQ(arena.GetUsedInCurrentBlock(), 48u);
    delete onHeap;

    auto* array = new CArenaThing[3];
    EXPECT_EQ(array[2].value[3], 4);
    delete[] array;

    alignas(CArenaThing) unsigned char place[sizeof(CArenaThing)];
    auto* placed = new (place) CArenaThing;
    EXPECT_EQ(static_cast<void*>(placed), static_cast<void*>(place));
    placed->~CArenaThing();
}

TEST(Memory, AllocatorServesStandardContainers)
{
    CCountingManager counting;
    {
        Orv::CMemoryManagerSwitcher use(&counting);
        std::vector<int, Orv::TAllocator<int, Orv::CurrentMemoryManager>> v;
        for (int i = 0; i < 100; ++i)
            v.push_back(i);
        EXPECT_EQ(v[99], 99);
    }
    EXPECT_GT(counting.allocs, 0);
    EXPECT_EQ(counting.frees, counting.allocs);

    Orv::TAllocator<long long, Orv::CurrentMemoryManager> a;
    try
    {
        a.allocate(SIZE_MAX / 4);
        FAIL() << "no exception";
    }
    catch (Orv::CException* e)
    {
        EXPECT_EQ(e, Orv::CMemoryException::GetInstance());
        e->Delete();
    }
}

} // namespace
