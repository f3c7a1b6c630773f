#pragma once

#include "OffsetRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pagewright
{

// The cross-reference records of a document that are not yet objects, by number: 8 bytes a number
// where a record takes 16. A record whose fields do not fit the packed row (a generation above 65535,
// an offset beyond 2^46, a negative field: damage) or whose number lies far beyond the others sits in a
// sorted array beside.
class COffsetRecordsByNumber
{
public:
    // Replaces the records by these: sorted by number, one per number.
    void Assign(const std::vector<COffsetRecord>& records);
    void Clear();
    bool IsEmpty() const { return m_count == 0; }
    // The record of the number that is not yet taken.
    bool Find(int number, COffsetRecord& record) const;
    void Take(int number);
    // The records not yet taken, in number order.
    std::vector<COffsetRecord> Untaken() const;
    // The untaken record with the lowest number at or above number (records of damaged files may have
    // negative numbers), or false.
    bool NextUntaken(int number, COffsetRecord& record) const;

private:
    // Rows by number below this many stay until cleared.
    static constexpr std::size_t CompactionFloor = 1024;

    static bool pack(const COffsetRecord& record, std::uint64_t& row);
    static COffsetRecord unpack(int number, std::uint64_t row);
    // The index of the number's record in m_others, or -1.
    long long findOther(int number) const;

    // Indexed by number; 0 for none or taken.
    std::vector<std::uint64_t> m_rows;
    std::vector<COffsetRecord> m_others;
    std::vector<bool> m_othersTaken;
    std::size_t m_count = 0;
};

} // namespace Pagewright
