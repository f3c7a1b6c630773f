#pragma once

// The object library's hash map.

#include "Orv/DenseHash.h"

namespace Orv
{

// Hash map whose positions are the dense indices 0..count-1: entries are visited in insertion order until
// a removal moves the last entry into the freed position. A position stays valid until the map changes;
// an entry added during a walk is visited by that walk, and a walk that removes entries goes backwards. Keys
// may repeat (Add); lookups find the first-inserted entry of a key. References to entries are invalidated by
// every addition and removal.
template <class K, class V, class Policy = CurrentMemoryManager, class Traits = CHashTraits<K>>
class CMap : public Detail::CDenseKeys<K, Detail::CMapEntry<K, V>, Policy, Traits>
{
public:
    // The value of the first-inserted entry with the key, or null.
    V* Lookup(const K& key)
    {
        const int i = m_table.Find(key, Traits::Hash(key));
        return i < 0 ? nullptr : &m_table.At(i).value;
    }
    const V* Lookup(const K& key) const { return const_cast<CMap*>(this)->Lookup(key); }
    bool Lookup(const K& key, V& value) const
    {
        const V* found = Lookup(key);
        if (found == nullptr)
            return false;
        value = *found;
        return true;
    }

    // The value of the key's first entry, appending a value-initialised one when the key is absent.
    V& operator[](const K& key)
    {
        const unsigned hash = Traits::Hash(key);
        int i = m_table.Find(key, hash);
        if (i < 0)
            i = m_table.Append(hash, key, V());
        return m_table.At(i).value;
    }

    // Replaces the value of the key's first entry, or appends an entry.
    void SetAt(const K& key, const V& value) { Set(key, value); }
    void SetAt(const K& key, V&& value) { Set(key, std::move(value)); }

    // Appends an entry, also when the key is present.
    void Add(const K& key, const V& value) { m_table.Append(Traits::Hash(key), key, value); }
    void Add(const K& key, V&& value) { m_table.Append(Traits::Hash(key), key, std::move(value)); }

    // Removes every entry with the key and answers how many there were.
    int RemoveAllKeys(const K& key)
    {
        const unsigned hash = Traits::Hash(key);
        int removed = 0;
        for (int i = m_table.Find(key, hash); i >= 0; i = m_table.Find(key, hash))
        {
            m_table.RemoveAt(i);
            ++removed;
        }
        return removed;
    }
    V& GetValueAt(int position) { return m_table.At(position).value; }
    const V& GetValueAt(int position) const { return m_table.At(position).value; }

    // Calls f with each value of the key, in insertion order. f must not change the map.
    template <class F>
    void ForEachValue(const K& key, F&& f)
    {
        for (int i = m_table.Find(key, Traits::Hash(key)); i >= 0; i = m_table.FindNext(i))
            f(m_table.At(i).value);
    }
    template <class F>
    void ForEachValue(const K& key, F&& f) const
    {
        for (int i = m_table.Find(key, Traits::Hash(key)); i >= 0; i = m_table.FindNext(i))
            f(static_cast<const V&>(m_table.At(i).value));
    }

private:
    using Detail::CDenseKeys<K, Detail::CMapEntry<K, V>, Policy, Traits>::m_table;

    template <class VV>
    void Set(const K& key, VV&& value)
    {
        const unsigned hash = Traits::Hash(key);
        const int i = m_table.Find(key, hash);
        if (i >= 0)
            m_table.At(i).value = std::forward<VV>(value);
        else
            m_table.Append(hash, key, std::forward<VV>(value));
    }
};

} // namespace Orv
