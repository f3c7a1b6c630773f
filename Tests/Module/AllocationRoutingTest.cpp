/*
 * Calls the probe module's allocation functions while a counting manager is current, and checks
 * through its counters that requests reach it and that blocks return to it. The switcher makes the
 * manager current for a scope, so each manager is declared before its switcher and outlives it.
 * One flag makes the manager refuse requests, which separates the throwing forms from those that
 * answer null.
 */
#include "AllocationProbe.h"

#include "Orv/Memory.h"
#include "OrvTesting/OrvTesting.h"

#include <cstdlib>
#include <memory>

namespace
{

class CCountingManager final : public Orv::IMemoryManager
{
public:
    void* Alloc(size_t n) override
    {
        // Counted before the refusal is decided, so refused requests count too; the exhaustion
        // test relies on this for its total of 4.
        ++Allocations;
        return Exhausted ? nullptr : std::malloc(n);
    }
    void Free(void* p) override
    {
        ++Frees;
        std::free(p);
    }

    int Allocations = 0;
    int Frees = 0;
    bool Exhausted = false;
};

bool RaisesMemoryException(void* (*allocate)(std::size_t))
{
    try
    {
        allocate(64);
    }
    catch (Orv::CMemoryException* e)
    {
        // The exception is thrown as a pointer, so the handler has to release it.
        e->Delete();
        return true;
    }
    return false;
}

} // namespace

TEST(AllocationRouting, EveryFormGoesThroughTheCurrentManagerAndFreesToIt)
{
    CCountingManager manager;
    void* blocks[4];
    void* object;
    {
        Orv::CMemoryManagerSwitcher switcher(&manager);
        blocks[0] = PagewrightProbeNew(24);
        blocks[1] = PagewrightProbeNewArray(100);
        blocks[2] = PagewrightProbeNothrowNew(7);
        blocks[3] = PagewrightProbeNothrowNewArray(1);
        object = PagewrightProbeNewObject();
    }
    // Four raw blocks and one object: a new expression must be routed like the direct operator
    // calls.
    EXPECT_EQ(manager.Allocations, 5);
    for (void* block : blocks)
        ASSERT_NE(block, nullptr);
    // Freed outside the switched scope: each block still goes back to the manager that gave it.
    PagewrightProbeDelete(blocks[0]);
    PagewrightProbeDeleteArray(blocks[1]);
    PagewrightProbeDelete(blocks[2]);
    PagewrightProbeDeleteArray(blocks[3]);
    PagewrightProbeDeleteObject(object);
    EXPECT_EQ(manager.Frees, 5);
    // Deleting null must not reach the manager, so the count of frees stays at 5.
    PagewrightProbeDelete(nullptr);
    EXPECT_EQ(manager.Frees, 5);
}

TEST(AllocationRouting, ExhaustionRaisesTheMemoryExceptionWhileTheNoThrowFormsAnswerNull)
{
    CCountingManager manager;
    manager.Exhausted = true;
    Orv::CMemoryManagerSwitcher switcher(&manager);
    EXPECT_TRUE(RaisesMemoryException(&PagewrightProbeNew));
    EXPECT_TRUE(RaisesMemoryException(&PagewrightProbeNewArray));
    EXPECT_EQ(PagewrightProbeNothrowNew(64), nullptr);
    EXPECT_EQ(PagewrightProbeNothrowNewArray(64), nullptr);
    EXPECT_EQ(manager.Allocations, 4);
}

TEST(AllocationRouting, TheProgramsOwnAllocationsAreNotRouted)
{
    CCountingManager manager;
    std::unique_ptr<int[]> mine;
    {
        Orv::CMemoryManagerSwitcher switcher(&manager);
        // Made while the manager is current, but with this program's own operator new, which must
        // not consult it.
        mine.reset(new int[100]);
    }
    EXPECT_EQ(manager.Allocations, 0);
}

// Under the address sanitizer a file freed to another allocator than its own is a reported fault.
TEST(AllocationRouting, ObjectLibraryFilesMadeInTheModuleAreFreedToTheirOwnAllocator)
{
    PagewrightProbeNewAndDeleteFiles();
}
