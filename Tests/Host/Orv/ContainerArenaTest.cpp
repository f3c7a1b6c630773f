#include "Orv/FastArray.h"
#include "Orv/HashTable.h"
#include "Orv/List.h"
#include "Orv/Map.h"
#include "Orv/Memory.h"
#include "Orv/String.h"

#include <gtest/gtest.h>

namespace
{

// How far an arena has been used: blocks started, and bytes taken from the current one.
struct CArenaUse
{
    int blocks;
    size_t used;

    explicit CArenaUse(const Orv::CStackManager& arena)
        : blocks(arena.GetBlockCount()), used(arena.GetUsedInCurrentBlock())
    {
    }
    bool operator==(const CArenaUse&) const = default;
    bool operator<(const CArenaUse& o) const
    {
        return blocks < o.blocks || (blocks == o.blocks && used < o.used);
    }
};

// One container of each kind; their elements allocate nothing of their own.
template <class Policy>
struct CContainers
{
    Orv::CArray<Orv::CString, Policy> strings;
    Orv::CFastArray<int, 2, Policy> fast;
    Orv::CMap<int, int, Policy> map;
    Orv::CHashTable<long long, Policy> set;
    Orv::CList<int, Policy> list;

    void Grow(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            strings.Add(Orv::CString());
            fast.Add(i);
            map.SetAt(i % 150, i);
            set.Add(i * 1000003LL);
            list.AddTail(i);
        }
    }
};

TEST(ContainerArenaTest, ContainersTakeTheirStorageFromTheCurrentManager)
{
    Orv::CStackManager arena(4096);
    const CArenaUse start(arena);
    CContainers<Orv::CurrentMemoryManager> inArena;
    {
        Orv::CMemoryManagerSwitcher switcher(&arena);
        // Two elements fit inside the fast array itself.
        inArena.fast.Add(1);
        inArena.fast.Add(2);
        EXPECT_EQ(CArenaUse(arena), start);
        inArena.Grow(300);
    }
    const CArenaUse grown(arena);
    EXPECT_GT(grown.blocks, 1) << "300 of everything does not fit in one 4096-byte block";

    // Each container's storage really is in the arena: growing one more step there moves the counters.
    const auto growsInArena = [&](auto&& step)
    {
        const CArenaUse before(arena);
        {
            Orv::CMemoryManagerSwitcher switcher(&arena);
            step();
        }
        return before < CArenaUse(arena);
    };
    EXPECT_TRUE(growsInArena([&] { inArena.strings.SetSize(1000); }));
    EXPECT_TRUE(growsInArena([&] { inArena.fast.SetSize(1000); }));
    EXPECT_TRUE(growsInArena(
        [&]
        {
            for (int i = 0; i < 600; ++i)
                inArena.map.Add(i, i);
        }));
    EXPECT_TRUE(growsInArena(
        [&]
        {
            for (int i = 0; i < 600; ++i)
                inArena.set.Add(i);
        }));
    EXPECT_TRUE(growsInArena([&] { inArena.list.AddHead(0); }));
    // Removing and destroying everything outside the arena's scope gives nothing back to the heap.
    inArena.strings.RemoveAll();
    inArena.map.RemoveAll();
    inArena.list.RemoveAll();
    inArena.list.AddTail(1);
}

TEST(ContainerArenaTest, HeapPolicyIgnoresTheCurrentManager)
{
    Orv::CStackManager arena(4096);
    CContainers<Orv::RuntimeHeap> onHeap;
    Orv::CMemoryManagerSwitcher switcher(&arena);
    const CArenaUse start(arena);
    onHeap.Grow(300);
    onHeap.strings.SetSize(5000);
    onHeap.fast.SetSize(5000);
    for (int i = 0; i < 5000; ++i)
        onHeap.set.Add(i);
    EXPECT_EQ(CArenaUse(arena), start);
}

// Storage taken from the heap, then grown in an arena, then destroyed after the arena's scope: each
// block goes back to the manager that gave it (the sanitizer reports a leak or a bad free otherwise).
TEST(ContainerArenaTest, StorageMovesBetweenManagersAndIsFreedToItsOwner)
{
    Orv::CStackManager arena;
    Orv::CArray<Orv::CString> strings;
    Orv::CMap<int, Orv::CString> map;
    for (int i = 0; i < 10; ++i)
    {
        strings.Add(Orv::CString("on the heap, long enough not to fit inline"));
        map.SetAt(i, Orv::CString("on the heap, long enough not to fit inline"));
    }
    {
        Orv::CMemoryManagerSwitcher switcher(&arena);
        const CArenaUse before(arena);
        for (int i = 0; i < 100; ++i)
        {
            strings.Add(strings[0]);
            map.SetAt(100 + i, map.GetValueAt(0));
        }
        EXPECT_TRUE(before < CArenaUse(arena));
    }
    for (int i = 0; i < 50; ++i)
    {
        strings.RemoveAt(0);
        map.RemoveAt(0);
    }
    for (int i = 0; i < 200; ++i)
        map.SetAt(1000 + i, Orv::CString("back on the heap, long enough not to fit inline"));
    EXPECT_EQ(strings.GetSize(), 60);
    EXPECT_EQ(map.GetCount(), 260);
}

} // namespace
