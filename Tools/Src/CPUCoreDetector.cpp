#include "CPUCoreDetector.h"

#include <unistd.h>

namespace CPU
{

// The processors configured in the machine, what "hw.ncpu" counts on the system this came from.
void CCPUCoreDetector::performDetection()
{
    const long count = sysconf(_SC_NPROCESSORS_CONF);
    m_physical = m_logical = count > 0 && count <= 0x7FFFFFFF ? static_cast<int>(count) : 1;
}

} // namespace CPU
