#pragma once

// The object library's sets of integers kept as runs.

#include <iterator>
#include <map>

namespace Orv
{

// A set of non-negative ints kept as sorted runs of consecutive members, so a range of any size costs one
// entry and no bit array is allocated for it. The object library's bit sets take the bits per member as
// their parameter; only sets of single bits exist here.
template <int Bits>
class CDynamicBitSet
{
    static_assert(Bits == 1, "only sets of single bits are kept");

public:
    // One run of members: first to last, both included.
    struct CRun
    {
        int First;
        int Last;
    };

    bool IsEmpty() const noexcept { return m_runs.empty(); }
    void RemoveAll() noexcept { m_runs.clear(); }
    int GetRunCount() const noexcept { return static_cast<int>(m_runs.size()); }
    long long GetCount() const noexcept
    {
        long long n = 0;
        for (const auto& [first, last] : m_runs)
            n += static_cast<long long>(last) - first + 1;
        return n;
    }

    bool IsSet(int element) const
    {
        auto it = m_runs.upper_bound(element);
        return it != m_runs.begin() && std::prev(it)->second >= element;
    }

    void Set(int element) { Set(element, element); }
    // Sets first to last; negative members are ignored, and first above last sets nothing.
    void Set(int first, int last)
    {
        if (first < 0)
            first = 0;
        if (last < first)
            return;
        auto it = m_runs.upper_bound(first);
        // Join a run that ends at or just before first.
        if (it != m_runs.begin())
        {
            auto before = std::prev(it);
            if (static_cast<long long>(before->second) + 1 >= first)
            {
                first = before->first;
                if (before->second > last)
                    last = before->second;
                it = m_runs.erase(before);
            }
        }
        // Swallow the runs that start within or just after the new one.
        while (it != m_runs.end() && static_cast<long long>(it->first) <= static_cast<long long>(last) + 1)
        {
            if (it->second > last)
                last = it->second;
            it = m_runs.erase(it);
        }
        m_runs.emplace_hint(it, first, last);
    }

    // The runs in increasing order.
    template <class F>
    void ForEachRun(F&& f) const
    {
        for (const auto& [first, last] : m_runs)
            f(CRun{first, last});
    }

    bool operator==(const CDynamicBitSet& other) const { return m_runs == other.m_runs; }

private:
    std::map<int, int> m_runs;
};

} // namespace Orv
