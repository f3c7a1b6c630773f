#pragma once

// A compact hash map from 64-bit keys to small values, for tables of a million entries. Used by the objects
// manager.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pagewright
{

// A hash map from 64-bit keys to small values in one array of slots (open addressing with linear
// probing): no allocation per entry, where node maps spent about 50 bytes on each of a million entries.
// Empty is a value no entry holds; it marks the free slots.
template <class TValue, TValue Empty>
class CFlatIdMap
{
public:
    // The key's value, or Empty.
    TValue Find(long long key) const
    {
        if (m_slots.empty())
            return Empty;
        for (std::size_t i = home(key);; i = next(i))
        {
            if (m_slots[i].Value == Empty)
                return Empty;
            if (m_slots[i].Key == key)
                return m_slots[i].Value;
        }
    }

    // Enters or replaces the key's value, which must not be Empty.
    void Set(long long key, TValue value)
    {
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            grow();
        std::size_t i = home(key);
        for (; m_slots[i].Value != Empty; i = next(i))
            if (m_slots[i].Key == key)
            {
                m_slots[i].Value = value;
                return;
            }
        m_slots[i] = {key, value};
        ++m_count;
    }

    // Removes the key's entry, if any.
    void Erase(long long key)
    {
        if (m_slots.empty())
            return;
        std::size_t hole = home(key);
        while (m_slots[hole].Value != Empty && m_slots[hole].Key != key)
            hole = next(hole);
        if (m_slots[hole].Value == Empty)
            return;
        // Entries after the hole whose search passes through it move back into it, so that no later
        // search stops at the freed slot before reaching them.
        for (std::size_t j = next(hole); m_slots[j].Value != Empty; j = next(j))
        {
            const std::size_t mask = m_slots.size() - 1;
            if (((j - home(m_slots[j].Key)) & mask) >= ((j - hole) & mask))
            {
                m_slots[hole] = m_slots[j];
                hole = j;
            }
        }
        m_slots[hole].Value = Empty;
        --m_count;
    }

    std::size_t Count() const { return m_count; }

private:
    struct CSlot
    {
        long long Key;
        TValue Value;
    };

    // Ids and object numbers come in runs; the multiplication spreads them over the table.
    std::size_t home(long long key) const
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> m_shift);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void grow()
    {
        std::vector<CSlot> old = std::move(m_slots);
        const std::size_t size = old.empty() ? 16 : old.size() * 2;
        m_slots.assign(size, CSlot{0, Empty});
        m_shift = 64 - std::countr_zero(size);
        for (const CSlot& slot : old)
            if (slot.Value != Empty)
            {
                std::size_t i = home(slot.Key);
                while (m_slots[i].Value != Empty)
                    i = next(i);
                m_slots[i] = slot;
            }
    }

    std::vector<CSlot> m_slots;
    std::size_t m_count = 0;
    int m_shift = 64;
};

} // namespace Pagewright
