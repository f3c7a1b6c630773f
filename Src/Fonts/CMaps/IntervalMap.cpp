#include "IntervalMap.h"

#include <algorithm>
#include <iterator>

namespace Pagewright
{

namespace
{

// A candidate for the keys from low to high; where candidates overlap, the highest rank wins.
struct CCandidate
{
    unsigned int low, high;
    size_t index;
    uint64_t rank;
};

// The intervals made before lose to every later Assign and win over every later Fill; among those given,
// a later Assign wins, and an earlier Fill.
constexpr uint64_t MadeRank = uint64_t(1) << 63;

constexpr size_t MergedRuns = 16;

} // namespace

void CIntervalMap::settle() const
{
    if (m_given.empty())
        return;
    std::vector<CCandidate> candidates;
    candidates.reserve(m_intervals.size() + m_given.size());
    for (const CInterval& interval : m_intervals)
        candidates.push_back({interval.low, interval.high, interval.index, MadeRank});
    const auto made = std::ptrdiff_t(candidates.size());
    for (size_t i = 0; i < m_given.size(); ++i)
    {
        const CGiven& given = m_given[i];
        candidates.push_back(
            {given.low, given.high, given.index, given.assign ? MadeRank + 1 + i : MadeRank - 1 - i});
    }
    m_given = {};
    // Those made before are in order already, and those given come mostly in a few ascending runs (the
    // sections of a CMap): the runs are merged when there are few, else sorted.
    const auto byLow = [](const CCandidate& a, const CCandidate& b) { return a.low < b.low; };
    std::vector<std::ptrdiff_t> runs{made};
    for (auto it = candidates.begin() + made; it != candidates.end() && runs.size() <= MergedRuns;)
    {
        it = std::is_sorted_until(it, candidates.end(), byLow);
        runs.push_back(it - candidates.begin());
    }
    if (runs.size() > MergedRuns)
    {
        std::sort(candidates.begin() + made, candidates.end(), byLow);
        runs = {made, std::ptrdiff_t(candidates.size())};
    }
    for (size_t run = 1; run < runs.size(); ++run)
        std::inplace_merge(candidates.begin(), candidates.begin() + runs[run - 1],
                           candidates.begin() + runs[run], byLow);
    m_intervals.clear();
    m_indexed = false;
    if (std::adjacent_find(candidates.begin(), candidates.end(),
                           [](const CCandidate& a, const CCandidate& b)
                           { return a.high >= b.low; }) == candidates.end())
    {
        // Disjoint, as most tables are: nothing to decide.
        m_intervals.reserve(candidates.size());
        for (const CCandidate& candidate : candidates)
            m_intervals.push_back({candidate.low, candidate.high, candidate.index});
        return;
    }

    // From each key where the winner may change to the next: the candidates that hold the key in a heap
    // by rank (those that end before it are dropped when they reach the top).
    using TWide = unsigned long long; // one past the highest key is a key too
    std::vector<const CCandidate*> holding;
    const auto lowerRank = [](const CCandidate* a, const CCandidate* b) { return a->rank < b->rank; };
    size_t next = 0;
    TWide key = 0;
    while (next < candidates.size() || !holding.empty())
    {
        if (holding.empty())
            key = candidates[next].low;
        for (; next < candidates.size() && candidates[next].low <= key; ++next)
        {
            holding.push_back(&candidates[next]);
            std::push_heap(holding.begin(), holding.end(), lowerRank);
        }
        while (!holding.empty() && holding.front()->high < key)
        {
            std::pop_heap(holding.begin(), holding.end(), lowerRank);
            holding.pop_back();
        }
        if (holding.empty())
            continue;
        // The winner holds up to its end or to the next candidate's start, whichever comes first.
        const CCandidate& winner = *holding.front();
        TWide last = winner.high;
        if (next < candidates.size())
            last = std::min<TWide>(last, TWide(candidates[next].low) - 1);
        if (!m_intervals.empty() && m_intervals.back().index == winner.index &&
            TWide(m_intervals.back().high) + 1 == key)
            m_intervals.back().high = unsigned(last);
        else
            m_intervals.push_back({unsigned(key), unsigned(last), winner.index});
        key = last + 1;
    }
}

void CIntervalMap::index() const
{
    settle();
    m_direct = {};
    m_indexed = true;
    if (m_intervals.empty() || m_intervals.size() >= NoInterval)
        return;
    const unsigned long long span = (unsigned long long)m_intervals.back().high - m_intervals.front().low + 1;
    if (span > 4 * (unsigned long long)m_intervals.size())
        return;
    m_directLow = m_intervals.front().low;
    m_direct.assign(size_t(span), NoInterval);
    for (size_t i = 0; i < m_intervals.size(); ++i)
        std::fill(m_direct.begin() + (m_intervals[i].low - m_directLow),
                  m_direct.begin() + (m_intervals[i].high - m_directLow) + 1, uint32_t(i));
}

const CIntervalMap::CInterval* CIntervalMap::search(unsigned int key) const
{
    auto it = std::upper_bound(m_intervals.begin(), m_intervals.end(), key,
                               [](unsigned int k, const CInterval& interval) { return k < interval.low; });
    if (it == m_intervals.begin() || std::prev(it)->high < key)
        return nullptr;
    return &*std::prev(it);
}

} // namespace Pagewright
