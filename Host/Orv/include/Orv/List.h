#pragma once

// The object library's linked list.

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <new>
#include <utility>

namespace Orv
{

// Opaque handle of a list node; null means none.
struct CListPositionTag;
using POSITION = CListPositionTag*;

// Doubly linked list with nodes from Policy. A position stays valid until its node is removed.
template <class T, class Policy = CurrentMemoryManager>
class CList
{
public:
    CList() noexcept = default;
    CList(CList&& other) noexcept
        : m_head(std::exchange(other.m_head, nullptr)), m_tail(std::exchange(other.m_tail, nullptr)),
          m_count(std::exchange(other.m_count, 0))
    {
    }
    CList& operator=(CList&& other) noexcept
    {
        if (this != &other)
        {
            RemoveAll();
            m_head = std::exchange(other.m_head, nullptr);
            m_tail = std::exchange(other.m_tail, nullptr);
            m_count = std::exchange(other.m_count, 0);
        }
        return *this;
    }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() { RemoveAll(); }

    int GetCount() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }

    POSITION AddHead(const T& v) { return InsertBefore(ToPosition(m_head), v); }
    POSITION AddHead(T&& v) { return InsertBefore(ToPosition(m_head), std::move(v)); }
    POSITION AddTail(const T& v) { return InsertAfter(ToPosition(m_tail), v); }
    POSITION AddTail(T&& v) { return InsertAfter(ToPosition(m_tail), std::move(v)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, const T& v) { return Link(NewNode(v), FromPosition(pos), true); }
    POSITION InsertBefore(POSITION pos, T&& v)
    {
        return Link(NewNode(std::move(v)), FromPosition(pos), true);
    }
    POSITION InsertAfter(POSITION pos, const T& v) { return Link(NewNode(v), FromPosition(pos), false); }
    POSITION InsertAfter(POSITION pos, T&& v)
    {
        return Link(NewNode(std::move(v)), FromPosition(pos), false);
    }

    T& GetHead() { return NonEmpty(m_head)->value; }
    const T& GetHead() const { return NonEmpty(m_head)->value; }
    T& GetTail() { return NonEmpty(m_tail)->value; }
    const T& GetTail() const { return NonEmpty(m_tail)->value; }

    // Removing the head or tail of an empty list is an internal error.
    T RemoveHead() { return Take(NonEmpty(m_head)); }
    T RemoveTail() { return Take(NonEmpty(m_tail)); }
    void RemoveAt(POSITION pos)
    {
        CNode* n = NonEmpty(FromPosition(pos));
        Unlink(n);
        DeleteNode(n);
    }
    void RemoveAll() noexcept
    {
        for (CNode* n = m_head; n != nullptr;)
        {
            CNode* next = n->next;
            DeleteNode(n);
            n = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const noexcept { return ToPosition(m_head); }
    POSITION GetTailPosition() const noexcept { return ToPosition(m_tail); }
    // The element at pos; pos moves to the next (or previous) node, null past the end.
    T& GetNext(POSITION& pos) const
    {
        CNode* n = NonEmpty(FromPosition(pos));
        pos = ToPosition(n->next);
        return n->value;
    }
    T& GetPrev(POSITION& pos) const
    {
        CNode* n = NonEmpty(FromPosition(pos));
        pos = ToPosition(n->prev);
        return n->value;
    }
    T& GetAt(POSITION pos) const { return NonEmpty(FromPosition(pos))->value; }
    void SetAt(POSITION pos, const T& v) { GetAt(pos) = v; }

private:
    struct CNode
    {
        CNode* next;
        CNode* prev;
        T value;
    };

    static POSITION ToPosition(CNode* n) noexcept { return reinterpret_cast<POSITION>(n); }
    static CNode* FromPosition(POSITION p) noexcept { return reinterpret_cast<CNode*>(p); }
    static CNode* NonEmpty(CNode* n)
    {
        if (n == nullptr)
            ORV_INTERNAL_ERROR();
        return n;
    }

    template <class U>
    static CNode* NewNode(U&& v)
    {
        void* p = Policy::Alloc(sizeof(CNode));
        try
        {
            return ::new (p) CNode{nullptr, nullptr, std::forward<U>(v)};
        }
        catch (...)
        {
            Policy::Free(p);
            throw;
        }
    }
    static void DeleteNode(CNode* n) noexcept
    {
        n->~CNode();
        Policy::Free(n);
    }

    // Links n before (or after) at; a null at means the head (or the tail).
    POSITION Link(CNode* n, CNode* at, bool before) noexcept
    {
        if (before)
        {
            n->next = at != nullptr ? at : m_head;
            n->prev = n->next != nullptr ? n->next->prev : m_tail;
        }
        else
        {
            n->prev = at != nullptr ? at : m_tail;
            n->next = n->prev != nullptr ? n->prev->next : m_head;
        }
        (n->prev != nullptr ? n->prev->next : m_head) = n;
        (n->next != nullptr ? n->next->prev : m_tail) = n;
        ++m_count;
        return ToPosition(n);
    }

    void Unlink(CNode* n) noexcept
    {
        (n->prev != nullptr ? n->prev->next : m_head) = n->next;
        (n->next != nullptr ? n->next->prev : m_tail) = n->prev;
        --m_count;
    }

    T Take(CNode* n)
    {
        Unlink(n);
        T v = std::move(n->value);
        DeleteNode(n);
        return v;
    }

    CNode* m_head = nullptr;
    CNode* m_tail = nullptr;
    int m_count = 0;
};

} // namespace Orv
