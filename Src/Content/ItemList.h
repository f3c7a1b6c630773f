#pragma once

// The list of items that content lists, text objects and paths hold.

#include "Orv/Array.h"
#include "Orv/Exceptions.h"
#include "Orv/Object.h"

namespace Pagewright
{

// The items of a content list, text object or path: one reference each. Indices outside the list are
// internal errors and leave it intact.
template <class I>
class CItemList
{
public:
    int Count() const { return m_items.GetSize(); }
    I* At(int index) const
    {
        check(index, Count() - 1);
        return m_items[index].Get();
    }
    void Add(Orv::CPtr<I> item)
    {
        if (item == nullptr)
            ORV_INTERNAL_ERROR();
        m_items.Add(std::move(item));
    }
    void Insert(int index, Orv::CPtr<I> item)
    {
        check(index, Count());
        if (item == nullptr)
            ORV_INTERNAL_ERROR();
        m_items.InsertAt(index, std::move(item));
    }
    // The other list's very items, in their order; the other list may be this one.
    void InsertAll(int index, const CItemList& other)
    {
        check(index, Count());
        const Orv::CArray<Orv::CPtr<I>> shared = other.m_items;
        for (int i = 0; i < shared.GetSize(); ++i)
            m_items.InsertAt(index + i, shared[i]);
    }
    void Replace(int index, Orv::CPtr<I> item)
    {
        check(index, Count() - 1);
        if (item == nullptr)
            ORV_INTERNAL_ERROR();
        m_items[index] = std::move(item);
    }
    void Remove(int index)
    {
        check(index, Count() - 1);
        m_items.RemoveAt(index);
    }
    int Find(const I* item) const
    {
        for (int i = 0; i < Count(); ++i)
            if (m_items[i].Get() == item)
                return i;
        return -1;
    }
    void Clear() { m_items.RemoveAll(); }
    Orv::CArray<Orv::CPtr<I>>& Items() { return m_items; }

private:
    static void check(int index, int last)
    {
        if (index < 0 || index > last)
            ORV_INTERNAL_ERROR();
    }

    Orv::CArray<Orv::CPtr<I>> m_items;
};

// Ids of open q or BDC items, innermost last; a close must name the innermost.
class CIdStack
{
public:
    void Push(int id) { m_ids.Add(id); }
    void Pop(int id)
    {
        if (m_ids.IsEmpty() || m_ids[m_ids.GetSize() - 1] != id)
            ORV_INTERNAL_ERROR();
        m_ids.RemoveAt(m_ids.GetSize() - 1);
    }
    bool IsEmpty() const { return m_ids.IsEmpty(); }
    void Clear() { m_ids.RemoveAll(); }
    Orv::CArray<int>& Ids() { return m_ids; }

private:
    Orv::CArray<int> m_ids;
};

} // namespace Pagewright
