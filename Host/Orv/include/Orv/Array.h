#pragma once

// The object library's arrays. Used everywhere.

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Index checks of element access: an internal error in debug builds, nothing in release builds.
#ifdef NDEBUG
#define ORV_CHECK_INDEX(cond) ((void)0)
#else
#define ORV_CHECK_INDEX(cond) ((cond) ? (void)0 : ORV_INTERNAL_ERROR())
#endif

namespace Orv
{
namespace Detail
{

template <class T>
void DestroyElements(T* p, int n) noexcept
{
    if constexpr (!std::is_trivially_destructible_v<T>)
    {
        for (int i = 0; i < n; ++i)
            p[i].~T();
    }
}

// Constructs n elements with make(place, index); on a throw the elements made so far are destroyed.
template <class T, class Make>
void ConstructElements(T* dst, int n, Make make)
{
    int done = 0;
    try
    {
        for (; done < n; ++done)
            make(static_cast<void*>(dst + done), done);
    }
    catch (...)
    {
        DestroyElements(dst, done);
        throw;
    }
}

// Copies n elements into uninitialised memory; on a throw the copies made so far are destroyed.
template <class T>
void CopyConstructElements(T* dst, const T* src, int n)
{
    if constexpr (std::is_trivially_copyable_v<T>)
    {
        if (n > 0)
            std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), size_t(n) * sizeof(T));
    }
    else
        ConstructElements(dst, n, [&](void* p, int k) { ::new (p) T(src[k]); });
}

// Moves n elements into uninitialised memory and ends the sources. Types without a non-throwing move are
// copied first, so a throwing copy leaves the sources as they were.
template <class T>
void RelocateElements(T* dst, T* src, int n)
{
    if constexpr (std::is_trivially_copyable_v<T>)
        CopyConstructElements(dst, src, n);
    else if constexpr (std::is_nothrow_move_constructible_v<T>)
    {
        for (int i = 0; i < n; ++i)
        {
            ::new (static_cast<void*>(dst + i)) T(std::move(src[i]));
            src[i].~T();
        }
    }
    else
    {
        CopyConstructElements(dst, src, n);
        DestroyElements(src, n);
    }
}

template <class T, class Policy>
T* AllocateElements(int count)
{
    static_assert(alignof(T) <= 16, "the memory managers align to 16 bytes");
    return static_cast<T*>(Policy::Alloc(size_t(count) * sizeof(T)));
}

// Element storage with N elements inside the object before the policy's memory is used.
template <class T, int N>
struct CArrayStorage
{
    union
    {
        T* heap;
        alignas(T) unsigned char local[sizeof(T) * N];
    };
    int size = 0;
    int capacity = N;

    CArrayStorage() noexcept : heap(nullptr) {}
    bool OnHeap() const noexcept { return capacity > N; }
    T* Data() noexcept { return OnHeap() ? heap : reinterpret_cast<T*>(local); }
    const T* Data() const noexcept { return OnHeap() ? heap : reinterpret_cast<const T*>(local); }
};

template <class T>
struct CArrayStorage<T, 0>
{
    T* heap = nullptr;
    int size = 0;
    int capacity = 0;

    bool OnHeap() const noexcept { return capacity > 0; }
    T* Data() noexcept { return heap; }
    const T* Data() const noexcept { return heap; }
};

// The growable array behind CArray (N = 0) and CFastArray (N elements inline). Int indices; elements are
// placement-constructed and moved; growth doubles the capacity and allocates only through Policy.
template <class T, int N, class Policy>
class CArrayCore
{
public:
    using value_type = T;

    CArrayCore() noexcept = default;
    CArrayCore(const CArrayCore& other) { Append(other.GetData(), other.GetSize()); }
    CArrayCore(CArrayCore&& other) noexcept { TakeFrom(other); }
    ~CArrayCore() { Release(); }

    CArrayCore& operator=(const CArrayCore& other)
    {
        Copy(other);
        return *this;
    }
    CArrayCore& operator=(CArrayCore&& other) noexcept
    {
        if (this != &other)
        {
            // Emptied first: taking an empty array's storage would leave the freed buffer in place.
            Release();
            m_s = CArrayStorage<T, N>();
            TakeFrom(other);
        }
        return *this;
    }

    int GetSize() const noexcept { return m_s.size; }
    int GetCount() const noexcept { return m_s.size; }
    bool IsEmpty() const noexcept { return m_s.size == 0; }

    T* GetData() noexcept { return m_s.Data(); }
    const T* GetData() const noexcept { return m_s.Data(); }
    T* begin() noexcept { return m_s.Data(); }
    T* end() noexcept { return m_s.Data() + m_s.size; }
    const T* begin() const noexcept { return m_s.Data(); }
    const T* end() const noexcept { return m_s.Data() + m_s.size; }

    T& operator[](int i)
    {
        ORV_CHECK_INDEX(unsigned(i) < unsigned(m_s.size));
        return m_s.Data()[i];
    }
    const T& operator[](int i) const
    {
        ORV_CHECK_INDEX(unsigned(i) < unsigned(m_s.size));
        return m_s.Data()[i];
    }
    const T& GetAt(int i) const { return (*this)[i]; }
    void SetAt(int i, const T& v) { (*this)[i] = v; }
    void SetAt(int i, T&& v) { (*this)[i] = std::move(v); }

    // Appends one element and answers its index. The element may be one of this array's own.
    int Add(const T& v)
    {
        Construct(1, [&](T* p) { ::new (static_cast<void*>(p)) T(v); });
        return m_s.size - 1;
    }
    int Add(T&& v)
    {
        Construct(1, [&](T* p) { ::new (static_cast<void*>(p)) T(std::move(v)); });
        return m_s.size - 1;
    }

    // Appends n elements; they may come from this array itself.
    void Append(const T* p, int n)
    {
        if (n < 0)
            ORV_INTERNAL_ERROR();
        Construct(n, [&](T* dst) { CopyConstructElements(dst, p, n); });
    }
    template <int M, class P>
    void Append(const CArrayCore<T, M, P>& other)
    {
        Append(other.GetData(), other.GetSize());
    }

    // Replaces the content with a copy of the other array's, keeping the storage.
    template <int M, class P>
    void Copy(const CArrayCore<T, M, P>& other)
    {
        if (static_cast<const void*>(&other) == static_cast<const void*>(this))
            return;
        SetSize(0);
        Append(other.GetData(), other.GetSize());
    }

    // New elements are value-initialised (zero for scalars); extra elements are destroyed.
    void SetSize(int n)
    {
        if (n < 0)
            ORV_INTERNAL_ERROR();
        if (n <= m_s.size)
        {
            DestroyElements(m_s.Data() + n, m_s.size - n);
            m_s.size = n;
            return;
        }
        const int added = n - m_s.size;
        Construct(added,
                  [&](T* dst)
                  {
                      if constexpr (std::is_trivially_default_constructible_v<T>)
                          std::memset(static_cast<void*>(dst), 0, size_t(added) * sizeof(T));
                      else
                          ConstructElements(dst, added, [](void* p, int) { ::new (p) T(); });
                  });
    }

    // Inserts n copies of v before index i (0 <= i <= size). v may be one of this array's elements.
    void InsertAt(int i, const T& v, int n = 1)
    {
        if (i < 0 || i > m_s.size || n < 0)
            ORV_INTERNAL_ERROR();
        const int oldSize = m_s.size;
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            const T value = v;
            Construct(n, [](T*) {});
            T* data = m_s.Data();
            ShiftBytes(data + i + n, data + i, oldSize - i);
            std::fill_n(data + i, n, value);
        }
        else
        {
            Construct(n, [&](T* dst) { ConstructElements(dst, n, [&](void* p, int) { ::new (p) T(v); }); });
            T* data = m_s.Data();
            std::rotate(data + i, data + oldSize, data + m_s.size);
        }
    }

    // Removes n elements from index i; the range must lie inside the array.
    void RemoveAt(int i, int n = 1)
    {
        if (i < 0 || n < 0 || n > m_s.size - i)
            ORV_INTERNAL_ERROR();
        if (n == 0)
            return;
        T* data = m_s.Data();
        if constexpr (std::is_trivially_copyable_v<T>)
            ShiftBytes(data + i, data + i + n, m_s.size - i - n);
        else
            std::move(data + i + n, data + m_s.size, data + i);
        DestroyElements(data + m_s.size - n, n);
        m_s.size -= n;
    }

    // Destroys every element and gives the storage back.
    void RemoveAll() noexcept
    {
        Release();
        m_s = CArrayStorage<T, N>();
    }

private:
    static void ShiftBytes(T* dst, const T* src, int n) noexcept
    {
        if (n > 0)
            std::memmove(static_cast<void*>(dst), static_cast<const void*>(src), size_t(n) * sizeof(T));
    }

    // Makes room for n more elements and lets init construct them at the end. When the storage has to
    // move, the new elements are constructed before the old ones move, so init may read them.
    template <class Init>
    void Construct(int n, Init init)
    {
        const long long needed = (long long)m_s.size + n;
        if (needed > INT_MAX)
            ThrowMemoryException();
        if (needed <= m_s.capacity)
        {
            init(m_s.Data() + m_s.size);
            m_s.size += n;
            return;
        }
        // At least 16 bytes: the memory managers hand out 16-byte granules anyway.
        constexpr long long least = std::max<long long>(4, 16 / sizeof(T));
        const int capacity = int(std::min<long long>(std::max({needed, 2LL * m_s.capacity, least}), INT_MAX));
        T* fresh = AllocateElements<T, Policy>(capacity);
        try
        {
            init(fresh + m_s.size);
        }
        catch (...)
        {
            Policy::Free(fresh);
            throw;
        }
        try
        {
            RelocateElements(fresh, m_s.Data(), m_s.size);
        }
        catch (...)
        {
            DestroyElements(fresh + m_s.size, n);
            Policy::Free(fresh);
            throw;
        }
        if (m_s.OnHeap())
            Policy::Free(m_s.heap);
        m_s.heap = fresh;
        m_s.capacity = capacity;
        m_s.size += n;
    }

    void Release() noexcept
    {
        DestroyElements(m_s.Data(), m_s.size);
        if (m_s.OnHeap())
            Policy::Free(m_s.heap);
    }

    // Takes the other array's elements, leaving it empty; storage is taken over when it is on the heap.
    void TakeFrom(CArrayCore& other) noexcept
    {
        if (other.m_s.OnHeap())
        {
            m_s.heap = other.m_s.heap;
            m_s.capacity = other.m_s.capacity;
        }
        else if constexpr (N > 0)
            RelocateElements(m_s.Data(), other.m_s.Data(), other.m_s.size);
        m_s.size = other.m_s.size;
        other.m_s = CArrayStorage<T, N>();
    }

    CArrayStorage<T, N> m_s;
};

} // namespace Detail

// Growable array with int indices, allocating through Policy (by default the current memory manager).
template <class T, class Policy = CurrentMemoryManager>
class CArray : public Detail::CArrayCore<T, 0, Policy>
{
};

// Array that owns its pointees: removing an item or destroying the array deletes them.
template <class T, class Policy = CurrentMemoryManager>
class CPointerArray
{
public:
    CPointerArray() noexcept = default;
    CPointerArray(CPointerArray&&) noexcept = default;
    CPointerArray& operator=(CPointerArray&& other) noexcept
    {
        if (this != &other)
        {
            RemoveAll();
            m_items = std::move(other.m_items);
        }
        return *this;
    }
    CPointerArray(const CPointerArray&) = delete;
    CPointerArray& operator=(const CPointerArray&) = delete;
    ~CPointerArray() { RemoveAll(); }

    int GetSize() const noexcept { return m_items.GetSize(); }
    int GetCount() const noexcept { return m_items.GetSize(); }
    bool IsEmpty() const noexcept { return m_items.IsEmpty(); }

    T* operator[](int i) const { return m_items[i]; }
    T* GetAt(int i) const { return m_items[i]; }

    // Takes ownership of p, also when adding it fails.
    int Add(T* p)
    {
        try
        {
            return m_items.Add(p);
        }
        catch (...)
        {
            delete p;
            throw;
        }
    }
    void InsertAt(int i, T* p)
    {
        try
        {
            m_items.InsertAt(i, p);
        }
        catch (...)
        {
            delete p;
            throw;
        }
    }
    // Replaces the item at i, deleting the old one.
    void SetAt(int i, T* p)
    {
        T* old = m_items[i];
        m_items[i] = p;
        if (old != p)
            delete old;
    }
    void RemoveAt(int i, int n = 1)
    {
        if (i < 0 || n < 0 || n > m_items.GetSize() - i)
            ORV_INTERNAL_ERROR();
        for (int k = i; k < i + n; ++k)
            delete m_items[k];
        m_items.RemoveAt(i, n);
    }
    void RemoveAll() noexcept
    {
        for (T* p : m_items)
            delete p;
        m_items.RemoveAll();
    }

private:
    CArray<T*, Policy> m_items;
};

// Fixed-size array of N value-initialised elements.
template <class T, int N>
class CVector
{
public:
    static constexpr int GetSize() noexcept { return N; }

    T& operator[](int i)
    {
        ORV_CHECK_INDEX(unsigned(i) < unsigned(N));
        return m_items[i];
    }
    const T& operator[](int i) const
    {
        ORV_CHECK_INDEX(unsigned(i) < unsigned(N));
        return m_items[i];
    }
    T* GetData() noexcept { return m_items; }
    const T* GetData() const noexcept { return m_items; }
    T* begin() noexcept { return m_items; }
    T* end() noexcept { return m_items + N; }
    const T* begin() const noexcept { return m_items; }
    const T* end() const noexcept { return m_items + N; }

private:
    T m_items[N]{};
};

} // namespace Orv
