#pragma once

#include "Orv/DenseHash.h"

namespace Orv
{

// Hash set with the positions of CMap: dense indices in insertion order, the last key moving into the
// position of a removed one.
template <class K, class Policy = CurrentMemoryManager, class Traits = CHashTraits<K>>
class CHashTable
{
public:
    int GetCount() const noexcept { return m_table.GetCount(); }
    bool IsEmpty() const noexcept { return m_table.GetCount() == 0; }

    // Adds the key unless it is present; true when it was added.
    bool Add(const K& key)
    {
        const unsigned hash = Traits::Hash(key);
        if (m_table.Find(key, hash) >= 0)
            return false;
        m_table.Append(hash, key);
        return true;
    }
    bool Has(const K& key) const { return m_table.Find(key, Traits::Hash(key)) >= 0; }
    // The stored key equal to the given one, or null.
    const K* Lookup(const K& key) const
    {
        const int i = m_table.Find(key, Traits::Hash(key));
        return i < 0 ? nullptr : &m_table.At(i).key;
    }

    bool RemoveKey(const K& key)
    {
        const int i = m_table.Find(key, Traits::Hash(key));
        if (i < 0)
            return false;
        m_table.RemoveAt(i);
        return true;
    }
    void RemoveAt(int position) { m_table.RemoveAt(position); }
    void RemoveAll() noexcept { m_table.RemoveAll(); }

    int GetFirstPosition() const noexcept { return m_table.GetCount() > 0 ? 0 : -1; }
    int GetNextPosition(int position) const noexcept
    {
        return position >= 0 && position + 1 < m_table.GetCount() ? position + 1 : -1;
    }
    const K& GetKeyAt(int position) const { return m_table.At(position).key; }

private:
    struct CEntry
    {
        K key;
        unsigned hash;
        int next;
    };

    Detail::CDenseHash<CEntry, Policy, Traits> m_table;
};

} // namespace Orv
