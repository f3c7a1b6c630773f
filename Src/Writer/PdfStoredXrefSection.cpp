/*
 * Collects the rows of one cross-reference section in a window indexed by object number, each row
 * packed into 64 bits. Numbers are registered first and objects in use get their file positions
 * afterwards. CalcRecordsCount needs registration closed and must run before GetRecord, because it
 * fixes the row count and offset that GetRecord works from. Calls out of order or with values out
 * of range raise an internal error.
 */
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

CXrefSectionItem::CXrefSectionItem(int number, int generation, long long position)
    : Type(rowInUse), Number(number), Generation(generation), Position(position)
{
    if (number < 1 || generation < 0 || position < -1)
        ORV_INTERNAL_ERROR();
}

CXrefSectionItem::CXrefSectionItem(int number, int package, int index, bool)
    : Type(rowCompressed), Number(number), Generation(0), Position(-1), Package(package), Index(index)
{
    if (number < 1 || package < 1 || index < 0)
        ORV_INTERNAL_ERROR();
}

CPdfStoredXrefSection::CPdfStoredXrefSection(TXrefSectionType type, const CPdfStoredXrefSection* previous,
                                             int firstHint, int countHint)
    : m_type(type), m_previous(previous), m_firstHint(firstHint), m_countHint(countHint),
      m_startsAtZero(previous == nullptr)
{
    // Only a first-page section has a previous one. The other two types therefore start at zero,
    // and their rows begin with object number 0.
    const bool needsPrevious = type == xrefSectionFirstPage;
    if ((type != xrefSectionOrdinary && type != xrefSectionFirstPage && type != xrefSectionMain) ||
        needsPrevious != (previous != nullptr))
        ORV_INTERNAL_ERROR();
}

std::uint64_t& CPdfStoredXrefSection::addSlot(int number)
{
    if (!m_registrationOpen)
        ORV_INTERNAL_ERROR();
    if (m_base == -1)
    {
        // Without hints, a first number of 10 puts the base at 8 and makes 5 rows, for 8 to 12.
        m_base = number - WindowMargin > 0 ? number - WindowMargin : 0;
        int size = m_base + WindowGrowth;
        if (m_firstHint > 0 && m_firstHint < m_base)
            m_base = m_firstHint;
        size -= m_base;
        if (m_countHint > 0)
        {
            // The window must reach the end of the hinted range wherever its base ended up. With
            // numbers 100 to 199 expected and 150 first, the base drops to 100 and the size is
            // 100; with 50 first, the base is 48 and the size 152.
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
        // With base 1000 and 100 rows, number 990 moves the base to 900, not 990; the base stops
        // at 0.
        const int newBase = static_cast<int>(std::max(0LL, std::min<long long>(number, m_base - step)));
        m_rows.insert(m_rows.begin(), static_cast<size_t>(m_base - newBase), 0);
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
    std::uint64_t& row = m_rows[slot];
    // Stored rows have a kind in their top two bits and so are not 0; a row other than 0 means
    // that the number is registered already.
    if (row != 0)
        ORV_INTERNAL_ERROR();
    return row;
}

std::uint64_t CPdfStoredXrefSection::inUse(int number, int generation, long long position)
{
    // The position is stored plus 1, so that unknown (-1) becomes 0, and the sum must still fit in
    // 46 bits. Generation 0 at position 15 leaves 16 in the low bits. The generation takes the 16
    // bits above, right below the two kind bits. Larger values go to m_wideRows.
    if (generation < (1 << GenerationBits) && position < (1LL << PositionBits) - 1)
        return InUse | static_cast<std::uint64_t>(generation) << PositionBits |
               static_cast<std::uint64_t>(position + 1);
    m_wideRows[number] = {generation, position};
    return Wide;
}

std::pair<int, long long> CPdfStoredXrefSection::inUseFields(int number, std::uint64_t row) const
{
    if ((row & KindMask) == Wide)
        return m_wideRows.at(number);
    return {static_cast<int>(row >> PositionBits & ((1U << GenerationBits) - 1)),
            static_cast<long long>(row & ((1ULL << PositionBits) - 1)) - 1};
}

void CPdfStoredXrefSection::ExpectNumbers(int lowest, int highest)
{
    if (lowest < 1 || highest < lowest)
        ORV_INTERNAL_ERROR();
    // Once the first registration has placed the window, a hint has no effect.
    if (m_base != -1)
        return;
    m_firstHint = lowest;
    m_countHint = highest - lowest + 1;
}

void CPdfStoredXrefSection::RegisterObject(int number, int generation)
{
    if (number < 1 || generation < 0)
        ORV_INTERNAL_ERROR();
    // The position stays unknown until SetObjectPosition fills it in.
    addSlot(number) = inUse(number, generation, -1);
    ++m_registered;
}

void CPdfStoredXrefSection::RegisterCompressedObject(int number, int package, int index)
{
    if (number < 1 || package < 1 || index < 0)
        ORV_INTERNAL_ERROR();
    // Two non-negative ints take 31 bits each and exactly fill the 62 bits below the kind, so no
    // wide form is needed here.
    addSlot(number) =
        Compressed | static_cast<std::uint64_t>(package) << IndexBits | static_cast<unsigned>(index);
    ++m_registered;
    ++m_compressed;
}

const std::uint64_t* CPdfStoredXrefSection::slotOf(int number) const
{
    // Null stands both for a number outside the window and for an empty row inside it.
    if (m_base == -1 || number < m_base || static_cast<size_t>(number - m_base) >= m_rows.size())
        return nullptr;
    const std::uint64_t& row = m_rows[static_cast<size_t>(number - m_base)];
    return row != 0 ? &row : nullptr;
}

void CPdfStoredXrefSection::SetObjectPosition(int number, int generation, long long position)
{
    if (!m_positionsOpen || number < 1 || generation < 0 || position < 0)
        ORV_INTERNAL_ERROR();
    std::uint64_t* row = const_cast<std::uint64_t*>(slotOf(number));
    // A position can be set once only: the row must be in use, with the same generation and the
    // position still -1. This keeps m_positioned a count of distinct objects.
    if (row == nullptr || (*row & KindMask) == Compressed ||
        inUseFields(number, *row) != std::pair<int, long long>(generation, -1))
        ORV_INTERNAL_ERROR();
    *row = inUse(number, generation, position);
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
        // Kept from the first call on, for GetRecord. With numbers 3 to 7 in a section that starts
        // at zero, there are 8 rows and the offset is 3; otherwise there are 5 rows and the offset
        // is 0.
        m_rowCount = m_highest - first + 1;
        m_rowOffset = m_lowest - first;
    }
    count = m_rowCount;
    if (count < 1 || m_compressed + m_positioned > m_registered)
        ORV_INTERNAL_ERROR();
    // Numbers start at 1, so a section that starts at zero has at least the free row 0.
    hasFree = m_registered < count;
    hasUncompressed = m_compressed < m_registered;
    hasCompressed = m_compressed > 0;
    hasUnpositioned = m_compressed + m_positioned < m_registered;
}

CXrefSectionItem CPdfStoredXrefSection::GetRecord(int row) const
{
    if (m_rowCount == -1 || row < 0 || row >= m_rowCount)
        ORV_INTERNAL_ERROR();
    // Rows before the lowest number, and gaps further on, come back as the same default free row.
    // Its Number is 0, so the row's place tells which object number it covers.
    if (row < m_rowOffset)
        return CXrefSectionItem();
    const int number = row - m_rowOffset + m_lowest;
    const std::uint64_t* slot = slotOf(number);
    if (slot == nullptr)
        return CXrefSectionItem();
    if ((*slot & KindMask) != Compressed)
    {
        const auto [generation, position] = inUseFields(number, *slot);
        return CXrefSectionItem(number, generation, position);
    }
    return CXrefSectionItem(number, static_cast<int>(*slot >> IndexBits & ((1U << IndexBits) - 1)),
                            static_cast<int>(*slot & ((1U << IndexBits) - 1)), true);
}

bool CPdfStoredXrefSection::AllObjectsHavePositions() const
{
    // An empty section answers false. Compressed objects count as done, since they are found
    // through their package and index.
    return m_registered > 0 && m_compressed + m_positioned == m_registered;
}

bool CPdfStoredXrefSection::HasPrevSectionPosition() const
{
    // A section without a previous one has nothing to wait for and answers true.
    return m_previous == nullptr || m_previous->m_position != -1;
}

long long CPdfStoredXrefSection::GetPrevSectionPosition() const
{
    if (m_previous == nullptr)
        return -1;
    // No previous section gives -1, but one whose position is not set yet is an error;
    // HasPrevSectionPosition tells the two apart beforehand.
    if (m_previous->m_position == -1)
        ORV_INTERNAL_ERROR();
    return m_previous->m_position;
}

long long CPdfStoredXrefSection::GetNextSectionPosition() const
{
    if (m_next == nullptr)
        return -1;
    // As for the previous section: -1 means there is no next one, and an unset position is an
    // error.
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
