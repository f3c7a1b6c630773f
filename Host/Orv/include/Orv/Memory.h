#pragma once

// The object library's memory managers and the current one. Used everywhere.

#include "Orv/Api.h"

#include <cstddef>
#include <new>
#include <type_traits>

namespace Orv
{

// A source of raw memory. Blocks handed out by doAlloc carry a header naming the manager that gave them,
// so they always go back to it.
class ORV_API IMemoryManager
{
public:
    virtual void* Alloc(size_t n) = 0;
    virtual void Free(void* p) = 0;
    virtual ~IMemoryManager();
};

// Allocates n bytes from the current manager; null on exhaustion (never throws). 16-byte aligned.
ORV_API void* doAlloc(size_t n);
// Allocates n bytes from the given manager (null = the runtime heap); null on exhaustion.
ORV_API void* doAllocOn(IMemoryManager* m, size_t n);
// Frees a block of doAlloc/doAllocOn to the manager that gave it, whatever manager is current. Null is fine.
ORV_API void doFree(void* p);

// The current manager of this thread; null means the runtime heap.
ORV_API IMemoryManager* GetCurrentMemoryManager();

[[noreturn]] ORV_API void ThrowMemoryException();

// Makes a manager current for its lifetime (null selects the runtime heap) and restores the previous one.
class ORV_API CMemoryManagerSwitcher
{
public:
    explicit CMemoryManagerSwitcher(IMemoryManager* m);
    ~CMemoryManagerSwitcher();
    CMemoryManagerSwitcher(const CMemoryManagerSwitcher&) = delete;
    CMemoryManagerSwitcher& operator=(const CMemoryManagerSwitcher&) = delete;

private:
    IMemoryManager* m_previous;
};

// Arena: allocations are carved from the end of the current block; a request that does not fit starts a
// new block of the larger of the block size and the request, leaving the old block's rest unused. Single
// frees do nothing; destruction releases all blocks at once (no destructor of anything inside runs).
class ORV_API CStackManager : public IMemoryManager
{
public:
    static constexpr size_t Granule = 16;

    explicit CStackManager(size_t blockSize = 65536);
    ~CStackManager() override;
    CStackManager(const CStackManager&) = delete;
    CStackManager& operator=(const CStackManager&) = delete;

    void* Alloc(size_t n) override;
    void Free(void* p) override;
    // Alloc for callers that hold the arena itself: a request that fits the current block is taken
    // inline, without a call.
    void* Take(size_t n)
    {
        const size_t rounded = (n + Granule - 1) & ~(Granule - 1);
        if (rounded < n || rounded == 0 || m_capacity - m_used < rounded)
            return Alloc(n);
        void* p = m_data + m_used;
        m_used += rounded;
        return p;
    }
    // Bytes without alignment or rounding (text), taken from the back of the current block, so that
    // what is taken from its front stays aligned. A request that does not fit starts a new block as
    // Alloc does. Null on exhaustion.
    void* TakeBytes(size_t n)
    {
        if (n == 0 || m_capacity - m_used < n)
            return takeBytesInNewBlock(n);
        m_capacity -= n;
        return m_data + m_capacity;
    }

    // As TakeBytes, at an address that is a multiple of 8: arrays of pointers and integers, which the
    // granule would round up by 8 bytes for an odd count.
    void* TakeWords(size_t n)
    {
        if (n != 0 && m_capacity - m_used >= n)
        {
            const size_t at = (m_capacity - n) & ~size_t(7);
            if (at >= m_used)
            {
                m_capacity = at;
                return m_data + at;
            }
        }
        return takeWordsInNewBlock(n);
    }

    int GetBlockCount() const { return m_blockCount; }
    size_t GetUsedInCurrentBlock() const { return m_used; }

private:
    struct CBlock;

    // A new current block of at least size bytes; false on exhaustion.
    bool startBlock(size_t size);
    void* takeBytesInNewBlock(size_t n);
    void* takeWordsInNewBlock(size_t n);

    size_t m_blockSize;
    CBlock* m_current = nullptr;
    unsigned char* m_data = nullptr; // the first byte of the current block after its link
    size_t m_used = 0;               // taken from the front
    size_t m_capacity = 0;           // where what is taken from the back begins
    int m_blockCount = 0;
};

// Allocation policies for containers. Alloc throws the memory exception on exhaustion; Free is doFree.
struct CurrentMemoryManager
{
    static void* Alloc(size_t n)
    {
        void* p = doAlloc(n);
        if (p == nullptr)
            ThrowMemoryException();
        return p;
    }
    static void Free(void* p) { doFree(p); }
};

struct RuntimeHeap
{
    static void* Alloc(size_t n)
    {
        void* p = doAllocOn(nullptr, n);
        if (p == nullptr)
            ThrowMemoryException();
        return p;
    }
    static void Free(void* p) { doFree(p); }
};

// Gives a class its own operator new/delete through a policy.
template <class Policy>
class CAllocatedOn
{
public:
    static void* operator new(size_t n) { return Policy::Alloc(n); }
    static void* operator new[](size_t n) { return Policy::Alloc(n); }
    static void* operator new(size_t, void* where) noexcept { return where; }
    static void operator delete(void* p) noexcept { Policy::Free(p); }
    static void operator delete[](void* p) noexcept { Policy::Free(p); }
    static void operator delete(void*, void*) noexcept {}
};

// A std-compatible allocator through a policy; stateless, so all instances are equal.
template <class T, class Policy>
class TAllocator
{
public:
    using value_type = T;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    template <class U>
    struct rebind
    {
        using other = TAllocator<U, Policy>;
    };

    TAllocator() noexcept = default;
    template <class U>
    TAllocator(const TAllocator<U, Policy>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > size_t(-1) / 2 / sizeof(T))
            ThrowMemoryException();
        return static_cast<T*>(Policy::Alloc(n * sizeof(T)));
    }
    void deallocate(T* p, size_t) noexcept { Policy::Free(p); }

    template <class U>
    bool operator==(const TAllocator<U, Policy>&) const noexcept
    {
        return true;
    }
};

} // namespace Orv
