#include "Orv/Memory.h"

#include <cstdint>
#include <cstdlib>

namespace Orv
{

namespace
{

// The header in front of every block of doAlloc; 16 bytes keep the block 16-byte aligned.
struct alignas(16) CBlockHeader
{
    IMemoryManager* owner; // null: the runtime heap (malloc)
    size_t size;
};
static_assert(sizeof(CBlockHeader) == 16);

// Read on every allocation. liborv.so is loaded with the program or with a module that links it, so the
// slot fits the static TLS block (a few bytes of the surplus kept for libraries opened later) and each
// access is one load from the thread pointer instead of a call to __tls_get_addr.
__attribute__((tls_model("initial-exec"))) thread_local IMemoryManager* t_current = nullptr;

// Shared by both entries without a call through the symbol table.
void* allocateOn(IMemoryManager* m, size_t n)
{
    if (n > SIZE_MAX - sizeof(CBlockHeader))
        return nullptr;
    const size_t total = n + sizeof(CBlockHeader);
    void* raw = m != nullptr ? m->Alloc(total) : std::malloc(total);
    if (raw == nullptr)
        return nullptr;
    auto* header = static_cast<CBlockHeader*>(raw);
    header->owner = m;
    header->size = n;
    return header + 1;
}

} // namespace

IMemoryManager::~IMemoryManager() = default;

void* doAllocOn(IMemoryManager* m, size_t n)
{
    return allocateOn(m, n);
}

void* doAlloc(size_t n)
{
    return allocateOn(t_current, n);
}

void doFree(void* p)
{
    if (p == nullptr)
        return;
    CBlockHeader* header = static_cast<CBlockHeader*>(p) - 1;
    if (header->owner != nullptr)
        header->owner->Free(header);
    else
        std::free(header);
}

IMemoryManager* GetCurrentMemoryManager()
{
    return t_current;
}

CMemoryManagerSwitcher::CMemoryManagerSwitcher(IMemoryManager* m) : m_previous(t_current)
{
    t_current = m;
}

CMemoryManagerSwitcher::~CMemoryManagerSwitcher()
{
    t_current = m_previous;
}

struct alignas(16) CStackManager::CBlock
{
    CBlock* previous;
};

CStackManager::CStackManager(size_t blockSize) : m_blockSize(blockSize < Granule ? Granule : blockSize)
{
}

CStackManager::~CStackManager()
{
    while (m_current != nullptr)
    {
        CBlock* previous = m_current->previous;
        std::free(m_current);
        m_current = previous;
    }
}

void* CStackManager::Alloc(size_t n)
{
    if (n > SIZE_MAX - Granule - sizeof(CBlock))
        return nullptr;
    const size_t rounded = n == 0 ? Granule : (n + Granule - 1) / Granule * Granule;
    if ((m_current == nullptr || m_capacity - m_used < rounded) && !startBlock(rounded))
        return nullptr;
    void* p = m_data + m_used;
    m_used += rounded;
    return p;
}

void* CStackManager::takeBytesInNewBlock(size_t n)
{
    if (n > SIZE_MAX - Granule - sizeof(CBlock))
        return nullptr;
    if (n == 0)
        n = 1;
    if ((m_current == nullptr || m_capacity - m_used < n) && !startBlock(n))
        return nullptr;
    m_capacity -= n;
    return m_data + m_capacity;
}

void* CStackManager::takeWordsInNewBlock(size_t n)
{
    if (n > SIZE_MAX - Granule - sizeof(CBlock) - 8)
        return nullptr;
    if (n == 0)
        n = 1;
    if (!startBlock(n + 7))
        return nullptr;
    m_capacity = (m_capacity - n) & ~size_t(7);
    return m_data + m_capacity;
}

bool CStackManager::startBlock(size_t size)
{
    const size_t capacity = size > m_blockSize ? size : m_blockSize;
    auto* block = static_cast<CBlock*>(std::malloc(sizeof(CBlock) + capacity));
    if (block == nullptr)
        return false;
    block->previous = m_current;
    m_current = block;
    m_data = reinterpret_cast<unsigned char*>(block + 1);
    m_capacity = capacity;
    m_used = 0;
    ++m_blockCount;
    return true;
}

void CStackManager::Free(void*)
{
}

} // namespace Orv
