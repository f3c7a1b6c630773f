/*
 * Hands out random wait intervals whose upper bound doubles from the minimum to the maximum, and
 * adds them up. It does not wait itself: the caller waits and checks the total.
 */
#include "WaitTimeSource.h"

#include "Orv/Exceptions.h"
#include "WinEmu/WinEmu.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace OrvExt
{

CWaitTimeSource::CWaitTimeSource(int totalWaitLimit, int minInterval, int maxInterval)
    : m_totalWaitLimit(totalWaitLimit), m_minInterval(minInterval), m_maxInterval(maxInterval)
{
    if (totalWaitLimit < 0 || minInterval < 0 || minInterval > maxInterval)
        ORV_INTERNAL_ERROR();
    Reset();
}

void CWaitTimeSource::Reset()
{
    m_totalWaited = 0;
    m_currentInterval = m_minInterval;
}

bool CWaitTimeSource::IsTotalWaitTimeExceeded() const
{
    // A limit of 0 counts as exceeded before any wait; with 100, a total of exactly 100 is still
    // within it.
    return m_totalWaitLimit == 0 || m_totalWaited > m_totalWaitLimit;
}

int CWaitTimeSource::NextInterval()
{
    // The shifts and XORs below would keep a zero at zero.
    std::uint64_t s = OrvReadTimeStampCounter();
    if (s == 0)
        s = 1;
    const long long range = static_cast<long long>(m_currentInterval) - m_minInterval;
    int interval = m_minInterval;
    if (range != 0)
    {
        s ^= s << 13;
        s ^= s >> 14;
        s ^= s << 17;
        const auto r = static_cast<long long>(s & 0x7FFFFFFF);
        // Scales 31 random bits to the minimum through the bound, both included: minimum 10, bound
        // 20 and r = 2^30 give 10 + 5 = 15.
        interval = static_cast<int>(m_minInterval + r * (range + 1) / (1LL << 31));
    }
    // From 0 the bound grows to 1 first, else it would stay 0 for good.
    m_currentInterval =
        static_cast<int>(std::min<long long>(std::max<long long>(2LL * m_currentInterval, 1), m_maxInterval));
    // An interval of 0 counts as 1, so the total still grows; it stops at INT_MAX rather than
    // overflow.
    m_totalWaited = static_cast<int>(
        std::min<long long>(static_cast<long long>(m_totalWaited) + std::max(interval, 1), INT_MAX));
    return interval;
}

} // namespace OrvExt
