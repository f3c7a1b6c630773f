#pragma once

// The processor's instruction-set extensions (CPUID leaf 1), computed once per process.
namespace ProcessorFeatures
{

enum TFeature : unsigned
{
    MMX = 1,
    SSE = 2,
    SSE2 = 4,
    SSE3 = 8,
    SSSE3 = 16,
};

unsigned determineFeatures();
unsigned GetFeatures();

} // namespace ProcessorFeatures

// The floating-point unit's control modes (x87 and, with SSE, the SSE control and status word).
namespace Fpu
{

// All exceptions masked, round to nearest, 64-bit x87 precision.
void ResetMode();
// Unmasks invalid operation, division by zero and overflow.
void UnmaskExceptions();

class CModeSnapshot
{
public:
    void Save();
    void Restore() const;

    unsigned GetSseControl() const { return m_sse; }
    unsigned short GetX87Control() const { return m_x87; }

private:
    unsigned m_sse = 0x1F80;
    unsigned short m_x87 = 0x037F;
};

} // namespace Fpu
