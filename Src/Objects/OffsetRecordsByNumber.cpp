#include "OffsetRecordsByNumber.h"

#include <algorithm>
#include <limits>

namespace Pagewright
{

namespace
{

constexpr std::uint64_t Present = 1ULL << 63;
constexpr std::uint64_t Compressed = 1ULL << 62;
constexpr int OffsetBits = 46;
constexpr int GenerationBits = 16;
constexpr int SlotBits = 31;
// The array reaches a number when it then has at most twice as many slots as records, plus this.
constexpr size_t ArraySlack = 4096;

} // namespace

bool COffsetRecordsByNumber::pack(const COffsetRecord& record, std::uint64_t& row)
{
    const long long offset = record.Offset;
    if (record.Number < 0 || offset < 0 || record.Generation < 0)
        return false;
    if (record.Compressed)
    {
        if (offset >= (1LL << SlotBits) || record.Generation >= (1LL << SlotBits))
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

COffsetRecord COffsetRecordsByNumber::unpack(int number, std::uint64_t row)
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

void COffsetRecordsByNumber::Assign(const std::vector<COffsetRecord>& records)
{
    Clear();
    const size_t bound = 2 * records.size() + ArraySlack;
    size_t slots = 0;
    for (const COffsetRecord& record : records)
        if (record.Number >= 0 && static_cast<size_t>(record.Number) < bound)
            slots = std::max(slots, static_cast<size_t>(record.Number) + 1);
    m_rows.assign(slots, 0);
    for (const COffsetRecord& record : records)
    {
        std::uint64_t row = 0;
        if (record.Number >= 0 && static_cast<size_t>(record.Number) < slots && pack(record, row))
            m_rows[static_cast<size_t>(record.Number)] = row;
        else
            m_others.push_back(record);
    }
    m_othersTaken.assign(m_others.size(), false);
    m_count = records.size();
}

void COffsetRecordsByNumber::Clear()
{
    // Assigning {} would keep the arrays' memory.
    m_rows = std::vector<std::uint64_t>();
    m_others = std::vector<COffsetRecord>();
    m_othersTaken = std::vector<bool>();
    m_count = 0;
}

long long COffsetRecordsByNumber::findOther(int number) const
{
    const auto it = std::lower_bound(m_others.begin(), m_others.end(), number,
                                     [](const COffsetRecord& record, int n) { return record.Number < n; });
    if (it == m_others.end() || it->Number != number)
        return -1;
    return it - m_others.begin();
}

bool COffsetRecordsByNumber::Find(int number, COffsetRecord& record) const
{
    if (number >= 0 && static_cast<size_t>(number) < m_rows.size() &&
        m_rows[static_cast<size_t>(number)] != 0)
    {
        record = unpack(number, m_rows[static_cast<size_t>(number)]);
        return true;
    }
    const long long other = m_others.empty() ? -1 : findOther(number);
    if (other < 0 || m_othersTaken[static_cast<size_t>(other)])
        return false;
    record = m_others[static_cast<size_t>(other)];
    return true;
}

void COffsetRecordsByNumber::Take(int number)
{
    if (number >= 0 && static_cast<size_t>(number) < m_rows.size() &&
        m_rows[static_cast<size_t>(number)] != 0)
    {
        m_rows[static_cast<size_t>(number)] = 0;
        --m_count;
        // Once few records wait (a document read whole), they move to the sorted array beside and the
        // rows by number go.
        if (m_rows.size() >= CompactionFloor && m_count < m_rows.size() / 32)
        {
            std::vector<COffsetRecord> waiting = Untaken();
            m_rows = std::vector<std::uint64_t>();
            m_others = std::move(waiting);
            m_othersTaken.assign(m_others.size(), false);
        }
        return;
    }
    const long long other = m_others.empty() ? -1 : findOther(number);
    if (other >= 0 && !m_othersTaken[static_cast<size_t>(other)])
    {
        m_othersTaken[static_cast<size_t>(other)] = true;
        --m_count;
    }
}

bool COffsetRecordsByNumber::NextUntaken(int number, COffsetRecord& record) const
{
    bool found = false;
    for (size_t n = static_cast<size_t>(std::max(0, number)); n < m_rows.size(); ++n)
        if (m_rows[n] != 0)
        {
            record = unpack(static_cast<int>(n), m_rows[n]);
            found = true;
            break;
        }
    const auto it = std::lower_bound(m_others.begin(), m_others.end(), number,
                                     [](const COffsetRecord& r, int n) { return r.Number < n; });
    for (size_t i = static_cast<size_t>(it - m_others.begin()); i < m_others.size(); ++i)
    {
        if (m_othersTaken[i])
            continue;
        if (!found || m_others[i].Number < record.Number)
        {
            record = m_others[i];
            found = true;
        }
        break;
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

} // namespace Pagewright
