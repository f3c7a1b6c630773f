#include "OffsetRecordsByNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

using namespace Pagewright;

namespace
{

bool same(const COffsetRecord& a, const COffsetRecord& b)
{
    return a.Number == b.Number && a.Generation == b.Generation && a.Offset == b.Offset &&
           a.Compressed == b.Compressed;
}

} // namespace

// Every record comes back as it went in, packed or beside the rows: fields beyond the packed widths,
// negative fields of damaged rows, a row of a missing object (offset 0) and numbers far beyond the others.
TEST(OffsetRecordsByNumber, RecordsComeBackAsTheyWentInAndTakenOnesAreGone)
{
    const std::vector<COffsetRecord> records = {
        {INT_MIN, 0, 15, false},  {-3, 1, 16, false},      {0, 65535, 0, false},
        {1, 0, 17, false},        {2, 65536, 18, false},   {3, 0, (1LL << 46) - 1, false},
        {4, 0, 1LL << 46, false}, {5, 7, 9, true},         {6, INT_MAX, INT_MAX, true},
        {7, -1, 9, true},         {8, 0, -20, false},      {9, 2, 1LL << 31, true},
        {1000000, 0, 19, false},  {INT_MAX, 0, 20, false},
    };
    COffsetRecordsByNumber rows;
    rows.Assign(records);
    for (const COffsetRecord& record : records)
    {
        COffsetRecord found;
        ASSERT_TRUE(rows.Find(record.Number, found)) << record.Number;
        EXPECT_TRUE(same(found, record)) << record.Number;
    }
    COffsetRecord found;
    EXPECT_FALSE(rows.Find(10, found));
    EXPECT_FALSE(rows.Find(-4, found));

    // Taken records are gone; the rest come in number order.
    for (int number : {INT_MIN, 1, 6, 1000000})
        rows.Take(number);
    EXPECT_FALSE(rows.Find(1, found));
    EXPECT_FALSE(rows.Find(1000000, found));
    const std::vector<COffsetRecord> untaken = rows.Untaken();
    std::vector<COffsetRecord> expected;
    for (const COffsetRecord& record : records)
        if (record.Number != INT_MIN && record.Number != 1 && record.Number != 6 && record.Number != 1000000)
            expected.push_back(record);
    ASSERT_EQ(untaken.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(same(untaken[i], expected[i])) << i;
    ASSERT_TRUE(rows.NextUntaken(4, found));
    EXPECT_EQ(found.Number, 4);
    ASSERT_TRUE(rows.NextUntaken(10, found));
    EXPECT_EQ(found.Number, INT_MAX);

    for (const COffsetRecord& record : expected)
        rows.Take(record.Number);
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_FALSE(rows.NextUntaken(INT_MIN, found));
}

// Once few records wait, the rows by number give way to the sorted array: the waiting ones still come
// back, in order, beside those that never fitted a row.
TEST(OffsetRecordsByNumber, TheFewRecordsLeftWaitingStayFound)
{
    std::vector<COffsetRecord> records;
    for (int number = 1; number <= 5000; ++number)
        records.push_back({number, number % 3, 100LL * number, number % 2 == 0});
    records.push_back({6000, 70000, 9, false}); // beside the rows from the start
    COffsetRecordsByNumber rows;
    rows.Assign(records);
    const std::vector<int> left = {2, 777, 4999, 6000};
    for (const COffsetRecord& record : records)
        if (std::find(left.begin(), left.end(), record.Number) == left.end())
            rows.Take(record.Number);
    const std::vector<COffsetRecord> untaken = rows.Untaken();
    ASSERT_EQ(untaken.size(), left.size());
    for (size_t i = 0; i < left.size(); ++i)
    {
        COffsetRecord found;
        ASSERT_TRUE(rows.Find(left[i], found)) << left[i];
        const auto given = std::find_if(records.begin(), records.end(),
                                        [&](const COffsetRecord& r) { return r.Number == left[i]; });
        EXPECT_TRUE(same(found, *given)) << left[i];
        EXPECT_TRUE(same(untaken[i], found)) << left[i];
    }
    COffsetRecord next;
    ASSERT_TRUE(rows.NextUntaken(778, next));
    EXPECT_EQ(next.Number, 4999);
    COffsetRecord gone;
    EXPECT_FALSE(rows.Find(3, gone));
    rows.Take(777);
    EXPECT_FALSE(rows.Find(777, gone));
    EXPECT_FALSE(rows.IsEmpty());
    for (int number : {2, 4999, 6000})
        rows.Take(number);
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_FALSE(rows.NextUntaken(0, gone));
}

// Filled section by section as the reader does: the earliest record of a number wins, numbers beyond the
// rows' reach wait beside and move into the rows when a later section's room reaches them, and a record
// that does not pack keeps its place beside the rows it lies among.
TEST(OffsetRecordsByNumber, SectionsAddedInTurnKeepTheEarliestRecordOfEachNumber)
{
    COffsetRecordsByNumber rows;
    rows.Reserve(5000, 3);
    EXPECT_TRUE(rows.Add({5000, 0, 100, false}));
    EXPECT_TRUE(rows.Add({5001, 70000, 101, false})); // beside: its generation does not pack
    EXPECT_TRUE(rows.Add({-2, 0, 102, false}));
    EXPECT_FALSE(rows.Add({5000, 0, 999, false}));
    EXPECT_FALSE(rows.IsPacked());
    // An older section of every number up to 6000 reaches the numbers waiting beside.
    rows.Reserve(0, 6001);
    for (int number = 0; number <= 6000; ++number)
        rows.Add({number, 0, 1000LL + number, number % 7 == 0});
    EXPECT_EQ(rows.GetCount(), 6002u);
    const struct
    {
        COffsetRecord record;
    } expected[] = {{{5000, 0, 100, false}},  {{5001, 70000, 101, false}}, {{-2, 0, 102, false}},
                    {{4999, 0, 5999, false}}, {{7, 0, 1007, true}},        {{6000, 0, 7000, false}}};
    for (const auto& c : expected)
    {
        COffsetRecord found;
        ASSERT_TRUE(rows.Find(c.record.Number, found)) << c.record.Number;
        EXPECT_TRUE(same(found, c.record)) << c.record.Number;
    }
    EXPECT_EQ(rows.HighestNumber(), 6000);
    EXPECT_EQ(rows.HighestNumber(5000), 5000);

    // Another's records join where this one has none.
    COffsetRecordsByNumber other;
    other.Assign({{5001, 0, 1, false}, {7000, 0, 2, false}, {-2, 0, 3, false}});
    rows.AddFrom(other);
    EXPECT_EQ(rows.GetCount(), 6003u);
    COffsetRecord found;
    ASSERT_TRUE(rows.Find(5001, found));
    EXPECT_EQ(found.Generation, 70000);
    ASSERT_TRUE(rows.Find(7000, found));
    EXPECT_EQ(found.Offset, 2);

    // A taken record leaves its number free for a later one.
    rows.Take(5001);
    EXPECT_FALSE(rows.Find(5001, found));
    EXPECT_TRUE(rows.Add({5001, 0, 5, false}));
    ASSERT_TRUE(rows.Find(5001, found));
    EXPECT_EQ(found.Offset, 5);
    const std::vector<COffsetRecord> untaken = rows.Untaken();
    ASSERT_EQ(untaken.size(), rows.GetCount());
    EXPECT_TRUE(std::is_sorted(untaken.begin(), untaken.end(),
                               [](const COffsetRecord& a, const COffsetRecord& b)
                               { return a.Number < b.Number; }));
}

// Records at and beyond the edges of the 4-byte row (offset, generation, object stream number and index)
// come back as they went in, through a later section that must not replace them, a take and a new add
// of the number, and the move of the last waiting records into the map.
TEST(OffsetRecordsByNumber, RecordsAtTheEdgesOfTheShortRowComeBackAsTheyWentIn)
{
    constexpr long long Last = (1LL << 31) - 2; // the highest offset a short row holds
    const std::vector<COffsetRecord> edges = {
        {1, 0, 0, false},     // a free entry of generation 0
        {2, 65535, 0, false}, // the free head of the list
        {3, 1, 0, false},     // an entry freed once
        {4, 0, Last - 1, false},   {5, 0, Last, false},
        {6, 0, Last + 1, false},   {7, 0, 1LL << 31, false},
        {8, 1, 17, false},         {9, 65535, Last, false},
        {10, 0, 0, true},          {11, 1023, (1 << 20) - 1, true},
        {12, 1024, 5, true},       {13, 3, 1 << 20, true},
        {14, 1024, 1 << 20, true}, {15, 0, (1LL << 46) - 1, false},
        {16, 65536, 9, false},     {17, INT_MAX, INT_MAX, true},
        {18, -1, 9, true},         {19, 0, -20, false},
        {20, 0, 1LL << 46, false},
    };
    COffsetRecordsByNumber rows;
    rows.Reserve(1, static_cast<long long>(edges.size()));
    for (const COffsetRecord& record : edges)
        EXPECT_TRUE(rows.Add(record)) << record.Number;
    // An older section names every number again, each time of the other kind of row.
    rows.Reserve(1, static_cast<long long>(edges.size()));
    for (const COffsetRecord& record : edges)
        EXPECT_FALSE(rows.Add({record.Number, record.Generation == 0 ? 7 : 0, 100, record.Compressed}))
            << record.Number;
    EXPECT_EQ(rows.GetCount(), edges.size());
    const auto expectAll = [&](const COffsetRecordsByNumber& all, const char* when)
    {
        for (const COffsetRecord& record : edges)
        {
            COffsetRecord found;
            ASSERT_TRUE(all.Find(record.Number, found)) << when << " " << record.Number;
            EXPECT_TRUE(same(found, record)) << when << " " << record.Number;
        }
        const std::vector<COffsetRecord> untaken = all.Untaken();
        ASSERT_EQ(untaken.size(), edges.size()) << when;
        for (size_t i = 0; i < edges.size(); ++i)
            EXPECT_TRUE(same(untaken[i], edges[i])) << when << " " << i;
    };
    expectAll(rows, "added");

    // A number taken and added again holds the new record, of either row.
    for (const COffsetRecord& record : edges)
    {
        rows.Take(record.Number);
        COffsetRecord gone;
        EXPECT_FALSE(rows.Find(record.Number, gone)) << record.Number;
        EXPECT_TRUE(rows.Add(record)) << record.Number;
    }
    expectAll(rows, "added again");

    // The records of a file whose rows are mostly taken move into the map.
    COffsetRecordsByNumber many;
    std::vector<COffsetRecord> all = edges;
    for (int number = 21; number <= 5000; ++number)
        all.push_back({number, 0, number, false});
    many.Assign(all);
    for (int number = 21; number <= 5000; ++number)
        many.Take(number);
    expectAll(many, "after the move");
}
