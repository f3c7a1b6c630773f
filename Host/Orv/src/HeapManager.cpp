#include "Orv/HeapManager.h"

#include <cstdlib>
#include <new>

namespace Orv
{

// Every block is linked, so a forced destruction can free what its owners left.
struct alignas(16) CHeapManager::CBlock
{
    CBlock* Previous;
    CBlock* Next;
};

CHeapManager::CHeapManager() : m_heap(this)
{
}

CHeapManager::~CHeapManager()
{
    Destroy(true);
}

void* CHeapManager::Alloc(size_t n)
{
    if (m_heap == nullptr || n > size_t(-1) - sizeof(CBlock))
        return nullptr;
    auto* block = static_cast<CBlock*>(std::malloc(sizeof(CBlock) + n));
    if (block == nullptr)
        return nullptr;
    block->Previous = nullptr;
    block->Next = m_blocks;
    if (m_blocks != nullptr)
        m_blocks->Previous = block;
    m_blocks = block;
    ++m_count;
    return block + 1;
}

void CHeapManager::Free(void* p)
{
    if (p == nullptr)
        return;
    CBlock* block = static_cast<CBlock*>(p) - 1;
    (block->Previous != nullptr ? block->Previous->Next : m_blocks) = block->Next;
    if (block->Next != nullptr)
        block->Next->Previous = block->Previous;
    --m_count;
    std::free(block);
}

bool CHeapManager::Destroy(bool force)
{
    if (m_heap == nullptr)
        return true;
    if (m_count != 0 && !force)
        return false;
    while (m_blocks != nullptr)
        Free(m_blocks + 1);
    m_heap = nullptr;
    return true;
}

} // namespace Orv
