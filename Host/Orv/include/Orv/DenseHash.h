#pragma once

// The object library's hash containers and their key traits. Under its maps and hash tables.

#include "Orv/Array.h"
#include "Orv/Hash.h"

#include <bit>

namespace Orv
{

// Hashing and equality of container keys: HashKey found by argument lookup, and operator==.
template <class K>
struct CHashTraits
{
    static unsigned Hash(const K& key) { return unsigned(HashKey(key)); }
    static bool Equal(const K& a, const K& b) { return a == b; }
};

namespace Detail
{

// The table behind CMap and CHashTable. Entries (with members key, hash and next) sit in one dense array
// in insertion order until a removal moves the last entry into the hole, so positions are the indices
// 0..count-1. Each bucket heads a chain of entry indices kept in insertion order, so among equal keys the
// first inserted is found first. Entries and buckets share one block from Policy; the capacity is a
// power of two and there are as many buckets as entry slots.
template <class Entry, class Policy, class Traits>
class CDenseHash
{
public:
    static_assert(std::is_nothrow_move_constructible_v<Entry> && std::is_nothrow_destructible_v<Entry>,
                  "entries move when the table grows and when an entry is removed");

    CDenseHash() noexcept = default;
    CDenseHash(const CDenseHash& other)
    {
        if (other.m_count == 0)
            return;
        Block block = Allocate(other.m_capacity);
        try
        {
            CopyConstructElements(block.entries, other.m_entries, other.m_count);
        }
        catch (...)
        {
            Policy::Free(block.entries);
            throw;
        }
        std::memcpy(block.buckets, other.m_buckets, size_t(other.m_capacity) * sizeof(int));
        m_entries = block.entries;
        m_buckets = block.buckets;
        m_count = other.m_count;
        m_capacity = other.m_capacity;
    }
    CDenseHash(CDenseHash&& other) noexcept { TakeFrom(other); }
    ~CDenseHash() { Release(); }

    CDenseHash& operator=(const CDenseHash& other)
    {
        if (this != &other)
            *this = CDenseHash(other);
        return *this;
    }
    CDenseHash& operator=(CDenseHash&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            TakeFrom(other);
        }
        return *this;
    }

    int GetCount() const noexcept { return m_count; }

    Entry& At(int i)
    {
        ORV_CHECK_INDEX(unsigned(i) < unsigned(m_count));
        return m_entries[i];
    }
    const Entry& At(int i) const
    {
        ORV_CHECK_INDEX(unsigned(i) < unsigned(m_count));
        return m_entries[i];
    }

    // The first-inserted entry with the key, or -1.
    template <class K>
    int Find(const K& key, unsigned hash) const
    {
        if (m_count == 0)
            return -1;
        return Scan(m_buckets[Bucket(hash)], key, hash);
    }
    // The next entry after i, in insertion order, with the same key as entry i, or -1.
    int FindNext(int i) const
    {
        const Entry& e = m_entries[i];
        return Scan(e.next, e.key, e.hash);
    }

    // Constructs Entry{args..., hash, -1} at the end and answers its index. The arguments may refer to
    // entries of this table.
    template <class... Args>
    int Append(unsigned hash, Args&&... args)
    {
        if (m_count < m_capacity)
            ::new (static_cast<void*>(m_entries + m_count)) Entry{std::forward<Args>(args)..., hash, -1};
        else
            Grow(
                [&](Entry* slot) {
                    ::new (static_cast<void*>(slot)) Entry{std::forward<Args>(args)..., hash, -1};
                });
        int* link = &m_buckets[Bucket(hash)];
        while (*link >= 0)
            link = &m_entries[*link].next;
        *link = m_count;
        return m_count++;
    }

    // Removes entry i; the last entry takes its index. An index outside the table is an internal error.
    void RemoveAt(int i)
    {
        if (unsigned(i) >= unsigned(m_count))
            ORV_INTERNAL_ERROR();
        *LinkTo(i) = m_entries[i].next;
        m_entries[i].~Entry();
        const int last = m_count - 1;
        if (i != last)
        {
            *LinkTo(last) = i;
            ::new (static_cast<void*>(m_entries + i)) Entry(std::move(m_entries[last]));
            m_entries[last].~Entry();
        }
        m_count = last;
    }

    void RemoveAll() noexcept
    {
        Release();
        m_entries = nullptr;
        m_buckets = nullptr;
        m_count = 0;
        m_capacity = 0;
    }

private:
    struct Block
    {
        Entry* entries;
        int* buckets;
    };

    static Block Allocate(int capacity)
    {
        static_assert(alignof(Entry) <= 16 && sizeof(Entry) % alignof(int) == 0);
        void* p = Policy::Alloc(size_t(capacity) * (sizeof(Entry) + sizeof(int)));
        Entry* entries = static_cast<Entry*>(p);
        return {entries, reinterpret_cast<int*>(entries + capacity)};
    }

    // Fibonacci hashing: the top bits of the product, so that weak hashes (small integers, aligned
    // addresses) still spread over the buckets.
    int Bucket(unsigned hash) const noexcept
    {
        return int((hash * 2654435769u) >> (std::countl_zero(unsigned(m_capacity)) + 1));
    }

    template <class K>
    int Scan(int i, const K& key, unsigned hash) const
    {
        for (; i >= 0; i = m_entries[i].next)
        {
            if (m_entries[i].hash == hash && Traits::Equal(m_entries[i].key, key))
                return i;
        }
        return -1;
    }

    // The bucket head or next field that holds index i.
    int* LinkTo(int i) noexcept
    {
        int* link = &m_buckets[Bucket(m_entries[i].hash)];
        while (*link != i)
            link = &m_entries[*link].next;
        return link;
    }

    // Doubles the capacity; construct puts the new entry into its slot before the old entries move.
    template <class Construct>
    void Grow(Construct construct)
    {
        if (m_capacity >= (1 << 30))
            ThrowMemoryException();
        const int capacity = m_capacity == 0 ? 4 : 2 * m_capacity;
        Block block = Allocate(capacity);
        try
        {
            construct(block.entries + m_count);
        }
        catch (...)
        {
            Policy::Free(block.entries);
            throw;
        }
        RelocateElements(block.entries, m_entries, m_count);
        std::fill_n(block.buckets, capacity, -1);
        // Doubling splits each old bucket b into the new buckets 2b and 2b + 1 and nothing else lands
        // there, so walking every old chain in order and appending keeps each chain's order.
        const int shift = std::countl_zero(unsigned(capacity)) + 1;
        for (int b = 0; b < m_capacity; ++b)
        {
            int* tails[2] = {&block.buckets[2 * b], &block.buckets[2 * b + 1]};
            for (int i = m_buckets[b]; i >= 0;)
            {
                Entry& e = block.entries[i];
                const int next = e.next;
                e.next = -1;
                int*& tail = tails[((e.hash * 2654435769u) >> shift) & 1];
                *tail = i;
                tail = &e.next;
                i = next;
            }
        }
        if (m_entries != nullptr)
            Policy::Free(m_entries);
        m_entries = block.entries;
        m_buckets = block.buckets;
        m_capacity = capacity;
    }

    void Release() noexcept
    {
        DestroyElements(m_entries, m_count);
        if (m_entries != nullptr)
            Policy::Free(m_entries);
    }

    void TakeFrom(CDenseHash& other) noexcept
    {
        m_entries = std::exchange(other.m_entries, nullptr);
        m_buckets = std::exchange(other.m_buckets, nullptr);
        m_count = std::exchange(other.m_count, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }

    Entry* m_entries = nullptr;
    int* m_buckets = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};

// What CMap and CHashTable share over their table: the count, removals, and the walk over positions.
template <class K, class Entry, class Policy, class Traits>
class CDenseKeys
{
public:
    int GetCount() const noexcept { return m_table.GetCount(); }
    bool IsEmpty() const noexcept { return m_table.GetCount() == 0; }

    // Removes the key's first entry; false when there is none.
    bool RemoveKey(const K& key)
    {
        const int i = m_table.Find(key, Traits::Hash(key));
        if (i < 0)
            return false;
        m_table.RemoveAt(i);
        return true;
    }
    // Removes the entry at a position; the last entry moves there.
    void RemoveAt(int position) { m_table.RemoveAt(position); }
    void RemoveAll() noexcept { m_table.RemoveAll(); }

    int GetFirstPosition() const noexcept { return m_table.GetCount() > 0 ? 0 : -1; }
    int GetNextPosition(int position) const noexcept
    {
        return position >= 0 && position + 1 < m_table.GetCount() ? position + 1 : -1;
    }
    const K& GetKeyAt(int position) const { return m_table.At(position).key; }

protected:
    CDenseHash<Entry, Policy, Traits> m_table;
};

template <class K>
struct CSetEntry
{
    K key;
    unsigned hash;
    int next;
};

template <class K, class V>
struct CMapEntry
{
    K key;
    V value;
    unsigned hash;
    int next;
};

} // namespace Detail
} // namespace Orv
