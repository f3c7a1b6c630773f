#pragma once

// Disjoint key intervals, as the CMaps keep their mappings.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pagewright
{

// Disjoint intervals of keys, each with the index of what it stands for.
// Assign and Fill only note what they are given; the intervals are made from it in one sorted pass at
// the next lookup, in time by the intervals given and made, not by the keys they span.
class CIntervalMap
{
public:
    struct CInterval
    {
        unsigned int low, high;
        size_t index;
    };

    // The keys from low to high stand for the index from now on.
    void Assign(unsigned int low, unsigned int high, size_t index)
    {
        m_given.push_back({low, high, index, true});
    }
    // The keys from low to high that stand for nothing yet stand for the index.
    void Fill(unsigned int low, unsigned int high, size_t index)
    {
        m_given.push_back({low, high, index, false});
    }

    // The interval holding a key; null when none does. Valid up to the next change.
    const CInterval* Find(unsigned int key) const
    {
        if (!m_given.empty() || !m_indexed)
            index();
        if (m_direct.empty())
            return search(key);
        const unsigned int offset = key - m_directLow; // a key below wraps past the table's end
        if (offset >= m_direct.size() || m_direct[offset] == NoInterval)
            return nullptr;
        return &m_intervals[m_direct[offset]];
    }
    bool IsEmpty() const { return m_given.empty() && m_intervals.empty(); }

    // The intervals by their low key.
    auto begin() const
    {
        settle();
        return m_intervals.cbegin();
    }
    auto end() const
    {
        settle();
        return m_intervals.cend();
    }

private:
    struct CGiven
    {
        unsigned int low, high;
        size_t index;
        bool assign;
    };
    static constexpr uint32_t NoInterval = ~uint32_t(0);

    // Makes the intervals from those made before and those given since.
    void settle() const;
    // Settles, and makes a table of every key where the keys are dense enough.
    void index() const;
    const CInterval* search(unsigned int key) const;

    mutable std::vector<CGiven> m_given; // in the order given since the intervals were last made
    mutable std::vector<CInterval> m_intervals;
    // For keys from m_directLow on, the position of the interval holding each key (NoInterval for none):
    // made at the first lookup when it is no larger than four slots an interval.
    mutable std::vector<uint32_t> m_direct;
    mutable unsigned int m_directLow = 0;
    mutable bool m_indexed = true;
};

} // namespace Pagewright
