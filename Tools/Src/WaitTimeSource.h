#pragma once

// Growing random retry intervals within a budget. Used by the busy-file access.

namespace OrvExt
{

// Retry intervals in milliseconds that grow from a minimum towards a maximum, drawn at random, within a
// total budget. It does not sleep; the caller waits for each interval it gets.
class CWaitTimeSource
{
public:
    CWaitTimeSource(int totalWaitLimit, int minInterval, int maxInterval);

    void Reset();
    // True at once for a limit of 0, else when more than the limit was handed out.
    bool IsTotalWaitTimeExceeded() const;
    // A value in [minimum, current]; the current bound then doubles up to the maximum. Each interval
    // counts at least 1 ms against the budget, so a source with a minimum of 0 still runs out.
    int NextInterval();

    int GetTotalWaited() const { return m_totalWaited; }

private:
    int m_currentInterval;
    int m_totalWaited;
    int m_totalWaitLimit;
    int m_minInterval;
    int m_maxInterval;
};

} // namespace OrvExt
