#include "PdfStoredXrefSection.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <climits>

namespace Pagewright
{

namespace
{

constexpr int WindowMargin = 2;
constexpr int WindowGrowth = 5;

} // namespace

CPdfStoredXrefSection::CPdfStoredXrefSection(TXrefSectionType type, const CPdfStoredXrefSection* previous,
                                             int firstHint, int countHint)
    : m_type(type), m_previous(previous), m_firstHint(firstHint), m_countHint(countHint),
      m_startsAtZero(previous == nullptr)
{
    const bool needsPrevious = type == xrefSectionFirstPage;
    if ((type != xrefSectionOrdinary && type != xrefSectionFirstPage && type != xrefSectionMain) ||
        needsPrevious != (previous != nullptr))
        ORV_INTERNAL_ERROR();
}

CPdfStoredXrefSection::CSlot& CPdfStoredXrefSection::addSlot(int number)
{
    if (!m_registrationOpen)
        ORV_INTERNAL_ERROR();
    if (m_base == -1)
    {
        m_base = number - WindowMargin > 0 ? number - WindowMargin : 0;
        int size = m_base + WindowGrowth;
        if (m_firstHint > 0 && m_firstHint < m_base)
            m_base = m_firstHint;
        size -= m_base;
        if (m_countHint > 0)
        {
            const long long hinted = (m_firstHint > 0 ? m_firstHint : m_base) + 1LL * m_countHint - m_base;
            size = static_cast<int>(std::min<long long>(INT_MAX, std::max<long long>(size, hinted)));
        }
        m_rows.resize(static_cast<size_t>(size));
        m_lowest = m_highest = number;
    }
    else
    {
        m_lowest = number < m_lowest ? number : m_lowest;
        m_highest = number > m_highest ? number : m_highest;
    }
    if (number < m_base)
    {
        // The window grows downwards by at least its size, so that numbers registered in falling order
        // move its rows a few times rather than once every few numbers.
        const long long step = std::max<long long>(WindowGrowth, static_cast<long long>(m_rows.size()));
        const int newBase = static_cast<int>(std::max(0LL, std::min<long long>(number, m_base - step)));
        m_rows.insert(m_rows.begin(), static_cast<size_t>(m_base - newBase), CSlot());
        m_base = newBase;
    }
    const size_t slot = static_cast<size_t>(number - m_base);
    if (slot >= m_rows.size())
    {
        // Upwards by a quarter: the count hint usually covers all but the save's own few objects.
        if (slot >= m_rows.capacity())
            m_rows.reserve(std::max(slot + 1, m_rows.capacity() + m_rows.capacity() / 4));
        m_rows.resize(slot + 1);
    }
    CSlot& row = m_rows[slot];
    if (row.Type != CSlot::Empty)
        ORV_INTERNAL_ERROR();
    return row;
}

void CPdfStoredXrefSection::ExpectNumbers(int lowest, int highest)
{
    if (lowest < 1 || highest < lowest)
        ORV_INTERNAL_ERROR();
    if (m_base != -1)
        return;
    m_firstHint = lowest;
    m_countHint = highest - lowest + 1;
}

void CPdfStoredXrefSection::RegisterObject(int number, int generation)
{
    if (number < 1 || generation < 0)
        ORV_INTERNAL_ERROR();
    CSlot& row = addSlot(number);
    row.Type = CXrefSectionItem::rowInUse;
    row.Generation = generation;
    row.Place = -1;
    ++m_registered;
}

void CPdfStoredXrefSection::RegisterCompressedObject(int number, int package, int index)
{
    if (number < 1 || package < 1 || index < 0)
        ORV_INTERNAL_ERROR();
    CSlot& row = addSlot(number);
    row.Type = CXrefSectionItem::rowCompressed;
    row.Generation = 0;
    row.Place = static_cast<long long>(package) << 32 | static_cast<unsigned>(index);
    ++m_registered;
    ++m_compressed;
}

void CPdfStoredXrefSection::SetObjectPosition(int number, int generation, long long position)
{
    if (!m_positionsOpen || number < 1 || generation < 0 || position < 0)
        ORV_INTERNAL_ERROR();
    CSlot* row = const_cast<CSlot*>(slotOf(number));
    if (row == nullptr || row->Type != CXrefSectionItem::rowInUse || row->Generation != generation ||
        row->Place != -1)
        ORV_INTERNAL_ERROR();
    row->Place = position;
    ++m_positioned;
}

void CPdfStoredXrefSection::CalcRecordsCount(int& first, int& count, bool& hasFree, bool& hasUncompressed,
                                             bool& hasCompressed, bool& hasUnpositioned)
{
    if (m_registrationOpen || m_registered == 0)
        ORV_INTERNAL_ERROR();
    first = m_startsAtZero ? 0 : m_lowest;
    if (m_rowCount == -1)
    {
        m_rowCount = m_highest - first + 1;
        m_rowOffset = m_lowest - first;
    }
    count = m_rowCount;
    if (count < 1 || m_compressed + m_positioned > m_registered)
        ORV_INTERNAL_ERROR();
    hasFree = m_registered < count;
    hasUncompressed = m_compressed < m_registered;
    hasCompressed = m_compressed > 0;
    hasUnpositioned = m_compressed + m_positioned < m_registered;
}

bool CPdfStoredXrefSection::AllObjectsHavePositions() const
{
    return m_registered > 0 && m_compressed + m_positioned == m_registered;
}

bool CPdfStoredXrefSection::HasPrevSectionPosition() const
{
    return m_previous == nullptr || m_previous->m_position != -1;
}

long long CPdfStoredXrefSection::GetPrevSectionPosition() const
{
    if (m_previous == nullptr)
        return -1;
    if (m_previous->m_position == -1)
        ORV_INTERNAL_ERROR();
    return m_previous->m_position;
}

long long CPdfStoredXrefSection::GetNextSectionPosition() const
{
    if (m_next == nullptr)
        return -1;
    if (m_next->m_position == -1)
        ORV_INTERNAL_ERROR();
    return m_next->m_position;
}

long long CPdfStoredXrefSection::GetPositionForLinearizationParams() const
{
    if (m_type != xrefSectionMain)
        ORV_INTERNAL_ERROR();
    return m_linearizationPosition;
}

void CPdfStoredXrefSection::SetPositionForLinearizationParams(long long position)
{
    if (m_type != xrefSectionMain || position < 1)
        ORV_INTERNAL_ERROR();
    m_linearizationPosition = position;
}

} // namespace Pagewright
