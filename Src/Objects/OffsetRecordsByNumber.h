#pragma once

// The cross-reference records by object number, compact for files of millions of objects. Filled by the
// reader, taken over by the objects manager.

#include "OffsetRecord.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Pagewright
{

// Cross-reference records by number, one per number: 4 bytes a number where a record takes 16. The
// reader fills it section by section (the earliest record of a number wins) and the objects manager takes
// it over as it is. The 4-byte row holds the common record: an object of generation 0 at an offset below
// 2^31 - 1, or one inside an object stream numbered below 2^20 at an index below 1024. Other records take
// an 8-byte row beside, to which the 4-byte row points; a record whose fields fit neither (a generation
// above 65535, an offset beyond 2^46, a negative field: damage) or whose number lies far beyond the others
// sits in a map beside.
class COffsetRecordsByNumber
{
public:
    // Replaces the records by these; of several records of one number the earliest wins.
    void Assign(const std::vector<COffsetRecord>& records);
    void Clear();
    bool IsEmpty() const { return m_count == 0; }
    // The records not yet taken.
    std::size_t GetCount() const { return m_count; }
    // Room in the rows for the numbers first to first + count - 1, which count records are to fill. The
    // rows reach them while they stay near the records' count: a damaged section numbered two billion
    // goes beside. The room is taken from the heap without being touched.
    void Reserve(int first, long long count);
    // Adds the record unless its number has one already; whether it was added.
    bool Add(const COffsetRecord& record)
    {
        // A negative number is far beyond the rows as an unsigned index.
        const auto n = static_cast<std::size_t>(static_cast<unsigned>(record.Number));
        std::uint32_t row = 0;
        if (n < m_rows.size() && m_rows[n] == 0 && packNarrow(record, row))
        {
            m_rows[n] = row;
            ++m_count;
            return true;
        }
        return addSlowly(record);
    }
    // Adds the other's records whose numbers have none here.
    void AddFrom(const COffsetRecordsByNumber& other);
    // The record of the number that is not yet taken.
    bool Find(int number, COffsetRecord& record) const;
    void Take(int number);
    // The records not yet taken, in number order.
    std::vector<COffsetRecord> Untaken() const;
    // The untaken record with the lowest number at or above number (records of damaged files may have
    // negative numbers), or false.
    bool NextUntaken(int number, COffsetRecord& record) const;
    // Whether every record lies in the rows by number (none beside them).
    bool IsPacked() const { return m_others.empty(); }
    // The highest number of an untaken record at most bound, and the highest of all; 0 for none.
    int HighestNumber(long long bound) const;
    int HighestNumber() const;
    // Each untaken record, in no particular order.
    template <typename F>
    void ForEach(F each) const
    {
        for (std::size_t n = 0; n < m_rows.size(); ++n)
            if (m_rows[n] != 0 && m_rows[n] != Elsewhere)
                each(unpack(static_cast<int>(n), m_rows[n]));
        for (const auto& [number, record] : m_others)
            each(record);
    }

private:
    // Rows by number below this many stay until cleared.
    static constexpr std::size_t CompactionFloor = 1024;

    // A 4-byte row: 0 for none; up to NarrowCompressed - 1 the offset plus 1 of an object of generation 0;
    // below Wide an object stream's number and the index in it; below Elsewhere the place of an 8-byte row;
    // Elsewhere for a record in the map beside.
    static constexpr std::uint32_t NarrowCompressed = 1U << 31;
    static constexpr std::uint32_t Wide = 3U << 30;
    static constexpr std::uint32_t Elsewhere = ~0U;
    static constexpr int IndexBits = 10;
    static constexpr int StreamBits = 20;

    // An 8-byte row: offset and generation, or the object stream's number and index.
    static constexpr std::uint64_t Present = 1ULL << 63;
    static constexpr std::uint64_t Compressed = 1ULL << 62;
    static constexpr int OffsetBits = 46;
    static constexpr int GenerationBits = 16;
    static constexpr int SlotBits = 31;

    static bool packNarrow(const COffsetRecord& record, std::uint32_t& row)
    {
        const long long offset = record.Offset;
        if (record.Compressed)
        {
            if (offset < 0 || offset >= (1LL << StreamBits) || record.Generation < 0 ||
                record.Generation >= (1 << IndexBits))
                return false;
            row = NarrowCompressed | static_cast<std::uint32_t>(offset) << IndexBits |
                  static_cast<std::uint32_t>(record.Generation);
            return true;
        }
        if (record.Generation != 0 || offset < 0 || offset >= NarrowCompressed - 1)
            return false;
        row = static_cast<std::uint32_t>(offset) + 1;
        return true;
    }
    static bool packWide(const COffsetRecord& record, std::uint64_t& row);
    static COffsetRecord unpackWide(int number, std::uint64_t row);
    // The row of the record: a 4-byte one, or a new 8-byte one beside; false when it fits neither.
    bool pack(const COffsetRecord& record, std::uint32_t& row);
    COffsetRecord unpack(int number, std::uint32_t row) const;
    bool addSlowly(const COffsetRecord& record);
    // Grows the rows to hold the number, below m_rowsEnd.
    void growRows(size_t number);
    // Moves the records beside the rows whose numbers now reach the rows into them.
    void takeIntoRows(int begin, int end);

    // Indexed by number; 0 for none or taken. Numbers below m_rowsEnd have their records here (or the
    // mark Elsewhere), never only beside; m_rows grows to them as records come, within its capacity.
    std::vector<std::uint32_t> m_rows;
    int m_rowsEnd = 0;
    // The 8-byte rows the 4-byte ones point to. A taken record's stays until the rows are cleared or give
    // way to the map.
    std::vector<std::uint64_t> m_wide;
    // The counts announced by Reserve, which bound how far the rows may reach.
    long long m_expected = 0;
    // Untaken records beside the rows, by number.
    std::map<int, COffsetRecord> m_others;
    std::size_t m_count = 0;
};

} // namespace Pagewright
