#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace Pagewright
{

// Disjoint intervals of keys, each with the index of what it stands for.
// Both ways of adding take time by the intervals they touch, not by the keys they span.
class CIntervalMap
{
public:
    struct CInterval
    {
        unsigned int low, high;
        size_t index;
    };

    // The keys from low to high stand for the index from now on.
    void Assign(unsigned int low, unsigned int high, size_t index);
    // The keys from low to high that stand for nothing yet stand for the index.
    void Fill(unsigned int low, unsigned int high, size_t index);
    // The interval holding a key; null when none does. Valid up to the next change.
    const CInterval* Find(unsigned int key) const;
    bool IsEmpty() const { return m_intervals.empty(); }

    // The intervals by their low key.
    auto begin() const { return m_intervals.begin(); }
    auto end() const { return m_intervals.end(); }

private:
    // Marks the keys from low to high as covered; calls gap(from, to) for each run of them not covered
    // before.
    template <class TGap>
    void cover(unsigned int low, unsigned int high, TGap gap);

    std::map<unsigned int, CInterval> m_intervals;
    // The keys that stand for something, adjacent intervals joined: what Fill skips. Kept from the first
    // Fill on, as a map only assigned to needs none.
    std::map<unsigned int, unsigned int> m_covered;
    bool m_filled = false;
    // The intervals in an array, for lookups: made again at the first lookup after a change.
    mutable std::vector<CInterval> m_sorted;
    mutable bool m_sortedCurrent = false;
};

} // namespace Pagewright
