#include "DecodedObjectStreams.h"

#include "PdfCompressedObjectsCollection.h"

namespace Pagewright
{

void CDecodedObjectStreams::recount()
{
    if (m_last == nullptr)
        return;
    CPlace& place = m_places.at(m_last);
    const long long held = m_last->GetHeldBytes();
    m_held += held - place.Counted;
    place.Counted = held;
}

void CDecodedObjectStreams::Use(CPdfCompressedObjectsCollection& stream)
{
    recount();
    m_last = &stream;
    const auto [found, added] = m_places.try_emplace(&stream);
    if (added)
        found->second.Order = m_order.insert(m_order.end(), &stream);
    else
        m_order.splice(m_order.end(), m_order, found->second.Order);
    while (m_held > m_budget && m_order.front() != &stream)
    {
        CPdfCompressedObjectsCollection* oldest = m_order.front();
        m_order.pop_front();
        const auto place = m_places.find(oldest);
        m_held -= place->second.Counted;
        m_places.erase(place);
        oldest->DropData();
    }
}

} // namespace Pagewright
