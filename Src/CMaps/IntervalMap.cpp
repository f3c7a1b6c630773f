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
    cover(low, high, [](unsigned int, unsigned int) {});
}

void CIntervalMap::Fill(unsigned int low, unsigned int high, size_t index)
{
    cover(low, high,
          [&](unsigned int from, unsigned int to) {
              m_intervals.emplace(from, CInterval{from, to, index});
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
    unsigned int joinedLow = low, joinedHigh = high;
    TWide next = low; // the first key not yet looked at
    while (it != m_covered.end() && it->first <= TWide(high) + 1)
    {
        if (it->first > next)
            gap(unsigned(next), it->first - 1);
        next = std::max(next, TWide(it->second) + 1);
        joinedLow = std::min(joinedLow, it->first);
        joinedHigh = std::max(joinedHigh, it->second);
        it = m_covered.erase(it);
    }
    if (next <= high)
        gap(unsigned(next), high);
    m_covered.emplace(joinedLow, joinedHigh);
}

const CIntervalMap::CInterval* CIntervalMap::Find(unsigned int key) const
{
    auto it = m_intervals.upper_bound(key);
    if (it == m_intervals.begin() || std::prev(it)->second.high < key)
        return nullptr;
    return &std::prev(it)->second;
}

} // namespace Pagewright
