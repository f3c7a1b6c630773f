#include "OffsetRecordsByNumber.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace Pagewright
{

namespace
{

// The array reaches a number when it then has at most twice as many slots as records, plus this.
constexpr size_t ArraySlack = 4096;

} // namespace

bool COffsetRecordsByNumber::packWide(const COffsetRecord& record, std::uint64_t& row)
{
    const long long offset = record.Offset;
    if (offset < 0 || record.Generation < 0)
        return false;
    if (record.Compressed)
    {
        // A non-negative int index always fits its 31 bits.
        if (offset >= (1LL << SlotBits))
            return false;
        row = Present | Compressed | (static_cast<std::uint64_t>(record.Generation) << SlotBits) |
              static_cast<std::uint64_t>(offset);
        return true;
    }
    if (offset >= (1LL << OffsetBits) || record.Generation >= (1LL << GenerationBits))
        return false;
    row = Present | (static_cast<std::uint64_t>(record.Generation) << OffsetBits) |
          static_cast<std::uint64_t>(offset);
    return true;
}

COffsetRecord COffsetRecordsByNumber::unpackWide(int number, std::uint64_t row)
{
    COffsetRecord record;
    record.Number = number;
    if ((row & Compressed) != 0)
    {
        record.Compressed = true;
        record.Offset = static_cast<long long>(row & ((1ULL << SlotBits) - 1));
        record.Generation = static_cast<int>((row >> SlotBits) & ((1ULL << SlotBits) - 1));
        return record;
    }
    record.Offset = static_cast<long long>(row & ((1ULL << OffsetBits) - 1));
    record.Generation = static_cast<int>((row >> OffsetBits) & ((1ULL << GenerationBits) - 1));
    return record;
}

bool COffsetRecordsByNumber::pack(const COffsetRecord& record, std::uint32_t& row)
{
    if (record.Number < 0)
        return false;
    if (packNarrow(record, row))
        return true;
    std::uint64_t wide = 0;
    if (m_wide.size() >= Elsewhere - Wide || !packWide(record, wide))
        return false;
    row = Wide + static_cast<std::uint32_t>(m_wide.size());
    m_wide.push_back(wide);
    return true;
}

COffsetRecord COffsetRecordsByNumber::unpack(int number, std::uint32_t row) const
{
    if (row >= Wide)
        return unpackWide(number, m_wide[row - Wide]);
    COffsetRecord record;
    record.Number = number;
    if (row >= NarrowCompressed)
    {
        record.Compressed = true;
        record.Offset = static_cast<long long>((row - NarrowCompressed) >> IndexBits);
        record.Generation = static_cast<int>(row & ((1U << IndexBits) - 1));
        return record;
    }
    record.Offset = static_cast<long long>(row) - 1;
    return record;
}

void COffsetRecordsByNumber::Assign(const std::vector<COffsetRecord>& records)
{
    Clear();
    const size_t bound = 2 * records.size() + ArraySlack;
    size_t slots = 0;
    for (const COffsetRecord& record : records)
        if (record.Number >= 0 && static_cast<size_t>(record.Number) < bound)
            slots = std::max(slots, static_cast<size_t>(record.Number) + 1);
    m_rows.reserve(slots);
    m_rowsEnd = static_cast<int>(slots);
    m_expected = static_cast<long long>(records.size());
    for (const COffsetRecord& record : records)
        Add(record);
}

void COffsetRecordsByNumber::Clear()
{
    // Assigning {} would keep the arrays' memory.
    m_rows = std::vector<std::uint32_t>();
    m_wide = std::vector<std::uint64_t>();
    m_rowsEnd = 0;
    m_expected = 0;
    m_others.clear();
    m_count = 0;
}

void COffsetRecordsByNumber::Reserve(int first, long long count)
{
    if (count <= 0)
        return;
    m_expected += count;
    const long long end = static_cast<long long>(first) + count;
    if (first < 0 || end <= m_rowsEnd || end > std::numeric_limits<int>::max() ||
        end > 2 * m_expected + static_cast<long long>(ArraySlack))
        return;
    // Rows of an earlier, smaller reach keep their place; the room beyond is only reserved.
    m_rows.reserve(static_cast<size_t>(end));
    const int begin = m_rowsEnd;
    m_rowsEnd = static_cast<int>(end);
    takeIntoRows(begin, m_rowsEnd);
}

void COffsetRecordsByNumber::takeIntoRows(int begin, int end)
{
    for (auto it = m_others.lower_bound(begin); it != m_others.end() && it->first < end;)
    {
        const size_t n = static_cast<size_t>(it->first);
        if (n >= m_rows.size())
            growRows(n);
        std::uint32_t row = 0;
        if (pack(it->second, row))
        {
            m_rows[n] = row;
            it = m_others.erase(it);
            continue;
        }
        m_rows[n] = Elsewhere;
        ++it;
    }
}

void COffsetRecordsByNumber::growRows(size_t number)
{
    // Within the reserved room, a few thousand rows at a time: a section's rows come in order.
    m_rows.resize(std::min(static_cast<size_t>(m_rowsEnd), std::max(number + 1, m_rows.size() + 4096)), 0);
}

bool COffsetRecordsByNumber::addSlowly(const COffsetRecord& record)
{
    if (record.Number >= 0 && record.Number < m_rowsEnd)
    {
        const size_t n = static_cast<size_t>(record.Number);
        if (n < m_rows.size() && m_rows[n] != 0)
            return false;
        std::uint32_t row = 0;
        if (!pack(record, row))
        {
            row = Elsewhere;
            m_others.emplace(record.Number, record);
        }
        if (n >= m_rows.size())
            growRows(n);
        m_rows[n] = row;
        ++m_count;
        return true;
    }
    if (!m_others.emplace(record.Number, record).second)
        return false;
    ++m_count;
    return true;
}

void COffsetRecordsByNumber::AddFrom(const COffsetRecordsByNumber& other)
{
    other.ForEach([this](const COffsetRecord& record) { Add(record); });
}

bool COffsetRecordsByNumber::Find(int number, COffsetRecord& record) const
{
    if (number >= 0 && static_cast<size_t>(number) < m_rows.size())
    {
        const std::uint32_t row = m_rows[static_cast<size_t>(number)];
        if (row == 0)
            return false;
        if (row != Elsewhere)
        {
            record = unpack(number, row);
            return true;
        }
    }
    const auto it = m_others.find(number);
    if (it == m_others.end())
        return false;
    record = it->second;
    return true;
}

void COffsetRecordsByNumber::Take(int number)
{
    if (number >= 0 && static_cast<size_t>(number) < m_rows.size())
    {
        std::uint32_t& row = m_rows[static_cast<size_t>(number)];
        if (row == 0)
            return;
        if (row == Elsewhere)
            m_others.erase(number);
        row = 0;
        --m_count;
        // Once few records wait (a document read whole), they move to the map beside and the rows by
        // number go.
        if (m_rows.size() >= CompactionFloor && m_count < m_rows.size() / 32)
        {
            for (size_t n = 0; n < m_rows.size(); ++n)
                if (m_rows[n] != 0 && m_rows[n] != Elsewhere)
                    m_others.emplace(static_cast<int>(n), unpack(static_cast<int>(n), m_rows[n]));
            m_rows = std::vector<std::uint32_t>();
            m_wide = std::vector<std::uint64_t>();
            m_rowsEnd = 0;
        }
        return;
    }
    if (m_others.erase(number) != 0)
        --m_count;
}

bool COffsetRecordsByNumber::NextUntaken(int number, COffsetRecord& record) const
{
    bool found = false;
    for (size_t n = static_cast<size_t>(std::max(0, number)); n < m_rows.size(); ++n)
        if (m_rows[n] != 0 && m_rows[n] != Elsewhere)
        {
            record = unpack(static_cast<int>(n), m_rows[n]);
            found = true;
            break;
        }
    const auto it = m_others.lower_bound(number);
    if (it != m_others.end() && (!found || it->first < record.Number))
    {
        record = it->second;
        found = true;
    }
    return found;
}

std::vector<COffsetRecord> COffsetRecordsByNumber::Untaken() const
{
    std::vector<COffsetRecord> untaken;
    untaken.reserve(m_count);
    COffsetRecord record;
    for (int number = std::numeric_limits<int>::min(); NextUntaken(number, record);
         number = record.Number + 1)
    {
        untaken.push_back(record);
        if (record.Number == std::numeric_limits<int>::max())
            break;
    }
    return untaken;
}

int COffsetRecordsByNumber::HighestNumber(long long bound) const
{
    int highest = 0;
    for (size_t n = std::min(m_rows.size(), static_cast<size_t>(std::max(0LL, bound + 1))); n-- > 0;)
        if (m_rows[n] != 0)
        {
            highest = static_cast<int>(n);
            break;
        }
    const auto beyond =
        m_others.upper_bound(static_cast<int>(std::min<long long>(bound, std::numeric_limits<int>::max())));
    if (beyond != m_others.begin())
        highest = std::max(highest, std::prev(beyond)->first);
    return highest;
}

int COffsetRecordsByNumber::HighestNumber() const
{
    return HighestNumber(std::numeric_limits<int>::max());
}

} // namespace Pagewright
