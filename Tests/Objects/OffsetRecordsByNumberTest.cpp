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
