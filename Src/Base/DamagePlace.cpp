/*
 * Keeps a chain of the places being read, one per thread, and turns the innermost into text for
 * damage reports. Each scope remembers the one before it and restores it when destroyed, so scopes
 * must end in the reverse order of their creation.
 */
#include "DamagePlace.h"

#include "PdfErrors.h"

#include "Orv/Format.h"

namespace Pagewright
{

namespace
{

thread_local CDamagePlace* t_innermost = nullptr;

} // namespace

CDamagePlace::CDamagePlace(int number, int generation, long long offset)
    : m_number(number), m_generation(generation), m_offset(offset), m_outer(t_innermost)
{
    t_innermost = this;
}

CDamagePlace::~CDamagePlace()
{
    t_innermost = m_outer;
}

Orv::CUnicodeString CDamagePlace::Describe()
{
    // Only the innermost scope counts: one with an offset alone hides the object number of the
    // scope around it.
    const CDamagePlace* place = t_innermost;
    return place != nullptr ? Describe(place->m_number, place->m_generation, place->m_offset)
                            : Orv::CUnicodeString();
}

Orv::CUnicodeString CDamagePlace::Describe(int number, int generation, long long offset)
{
    // Zero counts as known: (-1, 0, 0) names offset 0, while (12, 0, -1) names object 12 alone.
    if (number < 0)
        return offset < 0 ? Orv::CUnicodeString()
                          : MSG_PAGEWRIGHT_PLACE_OFFSET.UnicodeStr(Orv::UnicodeStr(offset));
    if (offset < 0)
        return MSG_PAGEWRIGHT_PLACE_OBJECT.UnicodeStr(Orv::UnicodeStr(number), Orv::UnicodeStr(generation));
    return MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET.UnicodeStr(
        Orv::UnicodeStr(number), Orv::UnicodeStr(generation), Orv::UnicodeStr(offset));
}

} // namespace Pagewright
