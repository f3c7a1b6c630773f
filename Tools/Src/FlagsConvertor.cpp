/*
 * Translates flag words by scanning a table of pairs from the front, so the order of pairs decides
 * when several match. The inverted mask is applied by XOR in both directions.
 */
#include "FlagsConvertor.h"

namespace OrvExt
{

bool CFlagsConvertor::areFlagsCorrect() const
{
    unsigned from = 0, to = 0;
    for (int i = 0; i < m_count; ++i)
    {
        if ((from & m_pairs[i].From) != 0 || (to & m_pairs[i].To) != 0)
            return false;
        from |= m_pairs[i].From;
        to |= m_pairs[i].To;
    }
    return (m_invertedMask & ~from) == 0;
}

unsigned CFlagsConvertor::Convert(unsigned flags) const
{
    // With mask 4 and the pair (4, 1), flags 0 become 4 and give 1, while flags 4 become 0 and
    // match nothing.
    flags ^= m_invertedMask;
    for (int i = 0; i < m_count; ++i)
        if ((m_pairs[i].From & flags) != 0)
            return m_pairs[i].To;
    return 0;
}

unsigned CFlagsConvertor::ReverseConvert(unsigned flags) const
{
    for (int i = 0; i < m_count; ++i)
        if ((m_pairs[i].To & flags) != 0)
            return m_pairs[i].From ^ m_invertedMask;
    return m_invertedMask;
}

unsigned CFlagsConvertor::GetAllFromFlags() const
{
    unsigned all = 0;
    for (int i = 0; i < m_count; ++i)
        all |= m_pairs[i].From;
    return all;
}

unsigned CFlagsConvertor::GetAllToFlags() const
{
    unsigned all = 0;
    for (int i = 0; i < m_count; ++i)
        all |= m_pairs[i].To;
    return all;
}

} // namespace OrvExt
