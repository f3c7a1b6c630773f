#pragma once

// The object library's counted objects and their pointers, the base of every interface. Used everywhere.

#include "Orv/Api.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace Orv
{

class CArchive;
[[noreturn]] ORV_API void GenerateInternalError(const char* unit, int line);

// The reference-counted base of every interface (interfaces derive from it virtually). The count starts
// at zero; the object deletes itself at the last Release.
class ORV_API IObject
{
public:
    long AddRef() const noexcept { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    long Release() const noexcept
    {
        const long left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }
    long GetRefCount() const noexcept { return m_refs.load(std::memory_order_relaxed); }

    // The default is an internal error: only classes that can be archived override it. Inline, so that
    // each module's virtual tables name their own copy (a relative address, not a symbol to look up).
    virtual void Serialize(CArchive&) { GenerateInternalError(__FILE__, __LINE__); }
    virtual ~IObject();

protected:
    IObject() noexcept = default;
    // A copy is a new object: it does not take over the count.
    IObject(const IObject&) noexcept {}
    IObject& operator=(const IObject&) noexcept { return *this; }

private:
    mutable std::atomic<long> m_refs{0};
};

// A counted object whose count is a plain integer: for objects used by one thread at a time.
class ORV_API CFastObject
{
public:
    long AddRef() const noexcept { return ++m_refs; }
    long Release() const noexcept
    {
        const long left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    long GetRefCount() const noexcept { return m_refs; }

    virtual ~CFastObject();

protected:
    CFastObject() noexcept = default;
    CFastObject(const CFastObject&) noexcept {}
    CFastObject& operator=(const CFastObject&) noexcept { return *this; }

private:
    mutable long m_refs = 0;
};

// Counted pointer for IObject and CFastObject descendants. Construction from a raw pointer adds a
// reference; Attach takes over one the caller holds, Detach hands it back.
template <class T>
class CPtr
{
public:
    CPtr() noexcept = default;
    CPtr(std::nullptr_t) noexcept {}
    CPtr(T* p) noexcept : m_p(p)
    {
        if (m_p != nullptr)
            m_p->AddRef();
    }
    CPtr(const CPtr& other) noexcept : CPtr(other.m_p) {}
    CPtr(CPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> CPtr(const CPtr<U>& other)
    noexcept : CPtr(other.Get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> CPtr(CPtr<U>&& other)
    noexcept : m_p(other.Detach()) {}
    ~CPtr()
    {
        if (m_p != nullptr)
            m_p->Release();
    }

    CPtr& operator=(const CPtr& other) noexcept
    {
        CPtr(other).Swap(*this);
        return *this;
    }
    CPtr& operator=(CPtr&& other) noexcept
    {
        CPtr(std::move(other)).Swap(*this);
        return *this;
    }
    CPtr& operator=(T* p) noexcept
    {
        CPtr(p).Swap(*this);
        return *this;
    }
    CPtr& operator=(std::nullptr_t) noexcept
    {
        CPtr().Swap(*this);
        return *this;
    }

    T* Get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    operator T*() const noexcept { return m_p; }

    // Takes over a reference the caller already holds.
    void Attach(T* p) noexcept
    {
        CPtr old;
        old.m_p = std::exchange(m_p, p);
    }
    // Gives up the pointer without releasing it.
    T* Detach() noexcept { return std::exchange(m_p, nullptr); }
    void Release() noexcept { *this = nullptr; }
    void Swap(CPtr& other) noexcept { std::swap(m_p, other.m_p); }

private:
    T* m_p = nullptr;
};

// A counted object that its owner keeps on the stack or as a member instead of on the heap, such as a
// callback handed to the library: it holds one reference of its own, so the counted pointers that borrow it
// never delete it. Its destruction while someone still holds a reference would leave that pointer
// dangling, so it ends the process instead.
template <class T>
class CStackObject final : public T
{
public:
    template <class... A>
    explicit CStackObject(A&&... args) : T(std::forward<A>(args)...)
    {
        this->AddRef();
    }
    ~CStackObject() override
    {
        if (this->GetRefCount() != 1)
        {
            std::fputs("Orv::CStackObject destroyed while still referenced\n", stderr);
            std::abort();
        }
    }
    CStackObject(const CStackObject&) = delete;
    CStackObject& operator=(const CStackObject&) = delete;
};

// Null when the object is null or lacks the interface.
template <class T, class U>
CPtr<T> DynamicPtrCast(const CPtr<U>& p)
{
    return CPtr<T>(dynamic_cast<T*>(p.Get()));
}

} // namespace Orv
