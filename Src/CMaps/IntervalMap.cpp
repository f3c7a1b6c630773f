#include "IntervalMap.h"

#include <algorithm>
#include <iterator>

namespace Pagewright
{

void CIntervalMap::Assign(unsigned int low, unsigned int high, size_t index)
{
    // Cut the interval that reaches over the low end, then replace what lies between.
    auto it = m_intervals.upper_bound(low);
    if (it != m_intervals.begin())
    {
        const auto before = std::prev(it);
        if (before->second.high >= low && before->second.low < low)
        {
            const CInterval rest{low, before->second.high, before->second.index};
            before->second.high = low - 1;
            it = m_intervals.emplace_hint(it, low, rest);
        }
        else if (before->second.high >= low)
            it = before;
    }
    while (it != m_intervals.end() && it->first <= high)
    {
        const CInterval last = it->second;
        it = m_intervals.erase(it);
        if (last.high > high)
            m_intervals.emplace_hint(it, high + 1, CInterval{high + 1, last.high, last.index});
    }
    m_intervals.emplace(low, CInterval{low, high, index});
    m_sortedCurrent = false;
    if (m_filled)
        cover(low, high, [](unsigned int, unsigned int) {});
}

void CIntervalMap::Fill(unsigned int low, unsigned int high, size_t index)
{
    if (!m_filled)
    {
        // The keys that the intervals assigned so far cover.
        for (const auto& [key, interval] : m_intervals)
            cover(interval.low, interval.high, [](unsigned int, unsigned int) {});
        m_filled = true;
    }
    cover(low, high,
          [&](unsigned int from, unsigned int to)
          {
              m_intervals.emplace(from, CInterval{from, to, index});
              m_sortedCurrent = false;
          });
}

template <class TGap>
void CIntervalMap::cover(unsigned int low, unsigned int high, TGap gap)
{
    // In 64 bits, so that one past the highest key is a key too.
    using TWide = unsigned long long;
    auto it = m_covered.upper_bound(low);
    if (it != m_covered.begin() && TWide(std::prev(it)->second) + 1 >= low)
        --it;
    // An interval that starts at or below low takes the others in; keys added in order only extend it.
    auto joined = m_covered.end();
    unsigned int joinedHigh = high;
    TWide next = low; // the first key not yet looked at
    while (it != m_covered.end() && it->first <= TWide(high) + 1)
    {
        if (it->first > next)
            gap(unsigned(next), it->first - 1);
        next = std::max(next, TWide(it->second) + 1);
        joinedHigh = std::max(joinedHigh, it->second);
        if (joined == m_covered.end() && it->first <= low)
            joined = it++;
        else
            it = m_covered.erase(it);
    }
    if (next <= high)
        gap(unsigned(next), high);
    if (joined != m_covered.end())
        joined->second = joinedHigh;
    else
        m_covered.emplace_hint(it, low, joinedHigh);
}

const CIntervalMap::CInterval* CIntervalMap::Find(unsigned int key) const
{
    if (!m_sortedCurrent)
    {
        m_sorted.clear();
        for (const auto& [low, interval] : m_intervals)
            m_sorted.push_back(interval);
        m_sortedCurrent = true;
    }
    auto it = std::upper_bound(m_sorted.begin(), m_sorted.end(), key,
                               [](unsigned int k, const CInterval& interval) { return k < interval.low; });
    if (it == m_sorted.begin() || std::prev(it)->high < key)
        return nullptr;
    return &*std::prev(it);
}

} // namespace Pagewright
