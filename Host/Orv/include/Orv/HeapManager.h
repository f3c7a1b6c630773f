#pragma once

// The object library's private heaps.

#include "Orv/Api.h"
#include "Orv/Memory.h"

#include <cstddef>

namespace Orv
{

// A private heap: blocks from the runtime heap, counted, so that the heap knows whether any is still in
// use when it goes. Its handle is non-null from construction until it is destroyed.
class ORV_API CHeapManager : public IMemoryManager
{
public:
    CHeapManager();
    ~CHeapManager() override;
    CHeapManager(const CHeapManager&) = delete;
    CHeapManager& operator=(const CHeapManager&) = delete;

    void* Alloc(size_t n) override;
    void Free(void* p) override;

    // Destroys the heap when no block remains in it, or always with force (the remaining blocks are
    // then freed behind their owners' backs); answers whether it was destroyed. Allocating from a
    // destroyed heap answers null.
    bool Destroy(bool force);
    void* GetHeap() const noexcept { return m_heap; }
    long GetAllocationCount() const noexcept { return m_count; }

private:
    struct CBlock;

    void* m_heap;
    CBlock* m_blocks = nullptr;
    long m_count = 0;
};

} // namespace Orv
