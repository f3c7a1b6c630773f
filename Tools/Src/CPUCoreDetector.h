#pragma once

// The machine's processor count. Part of the tools library.

namespace CPU
{

// The machine's processor count; both counts hold the one value the system gives (1 when it answers
// nothing).
class CCPUCoreDetector
{
public:
    CCPUCoreDetector() { performDetection(); }

    void performDetection();
    int GetPhysicalCount() const { return m_physical; }
    int GetLogicalCount() const { return m_logical; }

private:
    int m_physical = 0;
    int m_logical = 0;
};

} // namespace CPU
