/*
 * Plain storage for the LZW settings.
 */
#include "LzwParams.h"

namespace Image
{

unsigned int CLzwParams::GetAllAttributes() const
{
    return m_attributes;
}

void CLzwParams::ChangeAttributes(unsigned int mask, unsigned int value)
{
    // Attributes 6 with mask 3 and value 1 become 5.
    m_attributes = (m_attributes & ~mask) | value;
}

void CLzwParams::SetEarlyChange(int earlyChange)
{
    // Nonzero values, negative ones included, become 1.
    m_earlyChange = earlyChange == 0 ? 0 : 1;
}

int CLzwParams::GetEarlyChange() const
{
    return m_earlyChange;
}

} // namespace Image
