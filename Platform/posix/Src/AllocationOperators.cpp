// All memory the library's own code takes with new comes from the object library's allocator. The
// module's version script keeps these operators private: they never replace the allocation of the
// program or of other modules.

#include "Orv/Memory.h"

#include <cstddef>
#include <new>

namespace
{

void* allocate(std::size_t size)
{
    void* p = Orv::doAlloc(size);
    if (p == nullptr)
        Orv::ThrowMemoryException();
    return p;
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

// The no-throw forms answer null when memory runs out; the throwing forms raise the object library's
// memory exception, which must not leave a noexcept function.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Orv::doAlloc(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Orv::doAlloc(size);
}

void operator delete(void* p) noexcept
{
    Orv::doFree(p);
}

void operator delete[](void* p) noexcept
{
    Orv::doFree(p);
}

// The compiler calls the sized forms; they must free to the same allocator.
void operator delete(void* p, std::size_t) noexcept
{
    Orv::doFree(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    Orv::doFree(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Orv::doFree(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Orv::doFree(p);
}
