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
    const CDamagePlace* place = t_innermost;
    if (place == nullptr)
        return {};
    if (place->m_number < 0)
        return place->m_offset < 0 ? Orv::CUnicodeString()
                                   : MSG_PAGEWRIGHT_PLACE_OFFSET.UnicodeStr(Orv::UnicodeStr(place->m_offset));
    if (place->m_offset < 0)
        return MSG_PAGEWRIGHT_PLACE_OBJECT.UnicodeStr(Orv::UnicodeStr(place->m_number),
                                                      Orv::UnicodeStr(place->m_generation));
    return MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET.UnicodeStr(Orv::UnicodeStr(place->m_number),
                                                            Orv::UnicodeStr(place->m_generation),
                                                            Orv::UnicodeStr(place->m_offset));
}

} // namespace Pagewright
