#include "Orv/Memory.h"
#include "Orv/String.h"

#include <gtest/gtest.h>

#include <cstdint>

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

TEST(Memory, BlocksAreAlignedAndGoBackToTheirOwner)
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
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(counting.allocs, 1);
    Orv::doFree(p); // freed outside the switched scope
    EXPECT_EQ(counting.frees, 1);
    Orv::doFree(nullptr);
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
    } // destroyed on the heap's watch, freed to its owner
    EXPECT_EQ(counting.frees, 1);
}

} // namespace
