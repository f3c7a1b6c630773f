/*
 * Hands out equal slots cut from 65536-byte blocks and keeps the free ones in a list threaded
 * through the slots themselves. Take pops the head, calling addBlock when the list is empty, and
 * Give pushes a slot back. Both hold m_lock, which addBlock does not take itself.
 */
#include "PdfObjectPool.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PW_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PW_POISON(p, n) ((void)(p), (void)(n))
#define PW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Pagewright
{

namespace
{

// The slots' alignment: that of pointers, which the pool's objects do not exceed.
constexpr std::size_t SlotAlignment = alignof(void*);

void*& link(void* slot)
{
    return *static_cast<void**>(slot);
}

} // namespace

CPdfObjectPool::CPdfObjectPool(std::size_t slotSize)
    : m_slotSize((slotSize + SlotAlignment - 1) / SlotAlignment * SlotAlignment)
{
    // A free slot must hold a pointer, and a block at least four slots.
    if (slotSize < sizeof(void*) || m_slotSize > BlockSize / 4)
        ORV_INTERNAL_ERROR();
}

void* CPdfObjectPool::Take()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_free == nullptr)
        addBlock();
    void* slot = m_free;
    // Unpoisoned before link reads it; Give writes the link before poisoning.
    PW_UNPOISON(slot, m_slotSize);
    m_free = link(slot);
    return slot;
}

void CPdfObjectPool::Give(void* slot) noexcept
{
    if (slot == nullptr)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    link(slot) = m_free;
    PW_POISON(slot, m_slotSize);
    m_free = slot;
}

void CPdfObjectPool::addBlock()
{
    auto* block = static_cast<unsigned char*>(Orv::RuntimeHeap::Alloc(BlockSize));
    link(block) = m_blocks;
    m_blocks = block;
    // The first slot's room holds the link to the previous block.
    for (std::size_t at = BlockSize / m_slotSize * m_slotSize; at >= 2 * m_slotSize; at -= m_slotSize)
    {
        // With slots of 104 bytes, at runs from 65520 down to 208: 629 slots, the lowest address
        // taken first.
        void* slot = block + at - m_slotSize;
        link(slot) = m_free;
        PW_POISON(slot, m_slotSize);
        m_free = slot;
    }
}

} // namespace Pagewright
