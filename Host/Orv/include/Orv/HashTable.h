#pragma once

// The object library's hash set.

#include "Orv/DenseHash.h"

namespace Orv
{

// Hash set with the positions of CMap: dense indices in insertion order, the last key moving into the
// position of a removed one.
template <class K, class Policy = CurrentMemoryManager, class Traits = CHashTraits<K>>
class CHashTable : public Detail::CDenseKeys<K, Detail::CSetEntry<K>, Policy, Traits>
{
public:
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

private:
    using Detail::CDenseKeys<K, Detail::CSetEntry<K>, Policy, Traits>::m_table;
};

} // namespace Orv
