#pragma once

// The allocator of indirect objects. Used by the objects.

#include <cstddef>
#include <mutex>

namespace Pagewright
{

// Room for indirect objects, one size, without an allocator's header or rounding: a file may hold a
// million objects, and the header and rounding of the object library's allocator took 24 of the 128
// bytes each cost. Slots come from blocks of the runtime heap that stay for the process and serve the
// objects of later documents; freed slots are poisoned for AddressSanitizer. Thread-safe.
class CPdfObjectPool
{
public:
    explicit CPdfObjectPool(std::size_t slotSize);
    CPdfObjectPool(const CPdfObjectPool&) = delete;
    CPdfObjectPool& operator=(const CPdfObjectPool&) = delete;

    // A slot of the pool's size; the memory exception on exhaustion.
    void* Take();
    // A slot Take gave.
    void Give(void* slot) noexcept;

private:
    static constexpr std::size_t BlockSize = 65536;

    void addBlock();

    std::size_t m_slotSize;
    std::mutex m_lock;
    void* m_free = nullptr;   // the first free slot; each holds the next
    void* m_blocks = nullptr; // each block's first word holds the previous block
};

} // namespace Pagewright
