/*
 * Detects instruction-set extensions and sets, saves and restores the floating-point control
 * modes. The SSE register is touched only when the cached feature bits report SSE; otherwise just
 * the x87 unit is handled.
 */
#include "ProcessorFeatures.h"

#include "WinEmu/WinEmu.h"

namespace
{

// The six exception flags of the SSE control and status word.
constexpr DWORD sseFlags = 0x3F;

bool hasSse()
{
    return (ProcessorFeatures::GetFeatures() & ProcessorFeatures::SSE) != 0;
}

} // namespace

unsigned ProcessorFeatures::determineFeatures()
{
    int info[4];
    OrvCpuid(info, 1);
    const auto ecx = static_cast<unsigned>(info[2]);
    const auto edx = static_cast<unsigned>(info[3]);
    unsigned features = 0;
    if ((edx >> 23 & 1) != 0)
        features |= MMX;
    if ((edx >> 25 & 1) != 0)
        features |= SSE;
    if ((edx >> 26 & 1) != 0)
        features |= SSE2;
    if ((ecx & 1) != 0)
        features |= SSE3;
    if ((ecx >> 9 & 1) != 0)
        features |= SSSE3;
    return features;
}

unsigned ProcessorFeatures::GetFeatures()
{
    static const unsigned features = determineFeatures();
    return features;
}

void Fpu::ResetMode()
{
    OrvX87ClearExceptions();
    OrvX87SetControlWord(0x037F);
    if (hasSse())
        OrvSseSetControlStatus(0x1F80);
}

void Fpu::UnmaskExceptions()
{
    // Cleared first, because a pending exception would be raised by a later x87 instruction once
    // unmasked.
    OrvX87ClearExceptions();
    OrvX87SetControlWord(static_cast<WORD>(OrvX87GetControlWord() & 0xFFF2));
    // Clears mask bits 7, 9 and 10, the counterparts of x87 bits 0, 2 and 3; the other masks stay
    // as they were.
    if (hasSse())
        OrvSseSetControlStatus(OrvSseGetControlStatus() & 0xFFFFF97F);
}

void Fpu::CModeSnapshot::Save()
{
    m_x87 = OrvX87GetControlWord();
    // Leaves out the sticky exception flags, so a snapshot holds modes only. Without SSE the
    // member keeps its default.
    if (hasSse())
        m_sse = OrvSseGetControlStatus() & ~sseFlags;
}

void Fpu::CModeSnapshot::Restore() const
{
    OrvX87ClearExceptions();
    OrvX87SetControlWord(m_x87);
    if (hasSse())
        OrvSseSetControlStatus(m_sse & ~sseFlags);
}
