#pragma once

// Items of one kind kept out of memory by index. Used by the document and the writer for the items that a
// large document must not hold in memory.

#include "ObjectsFileCache.h"

#include "Orv/Array.h"
#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

namespace Pagewright
{

// Items of one kind kept out of memory, by index in the order they were added.
template <class T>
class CFileObjectsCache
{
public:
    void AddToCache(const Orv::CPtr<T>& item)
    {
        // The counter and the records change only once the item is stored, so a failed save leaves
        // the cache as it was.
        const int record = m_cache.Save(checked(item));
        m_records.Add(record);
        ++m_count;
    }

    Orv::CPtr<T> LoadItem(int index) const
    {
        Orv::CPtr<T> item = Orv::DynamicPtrCast<T>(m_cache.Load(m_records[checkedIndex(index)]));
        if (!item)
            ORV_INTERNAL_ERROR();
        return item;
    }

    void ReplaceItem(int index, const Orv::CPtr<T>& item)
    {
        const int slot = checkedIndex(index);
        // The new record is stored before the old one is freed: a failed save keeps the old item.
        const int record = m_cache.Save(checked(item));
        m_cache.Free(m_records[slot]);
        m_records[slot] = record;
    }

    int GetCount() const { return m_count; }
    // The path the store's file was made under; empty before the first item.
    const Orv::CUnicodeString& GetFilePath() const { return m_cache.GetPath(); }

private:
    static const Orv::IObject* checked(const Orv::CPtr<T>& item)
    {
        if (!item)
            ORV_INTERNAL_ERROR();
        return item.Get();
    }

    int checkedIndex(int index) const
    {
        if (index < 0 || index >= m_records.GetSize())
            ORV_INTERNAL_ERROR();
        return index;
    }

    int m_count = 0;
    Orv::CArray<int, Orv::RuntimeHeap> m_records;
    CObjectsFileCache m_cache;
};

} // namespace Pagewright
