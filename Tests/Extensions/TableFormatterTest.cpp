// The table formatter's worked examples.

#include "TableFormatter.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Copies the positions into a std::vector, so that EXPECT_EQ can compare them with a braced list
// and print both on a mismatch.
std::vector<int> positions(CTableFormatter& t)
{
    const Orv::CArray<int>& p = t.GetColumnPositions();
    return std::vector<int>(p.begin(), p.end());
}

TEST(TableFormatter, LaysOutTheWorkedExample)
{
    CTableFormatter t;
    t.AddCell(L"Name", CellAlignLeft, 1);
    t.AddCell(L"Size", CellAlignLeft, 1);
    t.AddRow();
    t.AddCell(L"a.txt", CellAlignLeft, 1);
    t.AddCell(L"12", CellAlignRight, 1);
    // The separator ends the row holding "12", and the next cell opens a new row, so no AddRow
    // call is needed on either side.
    t.AddSeparatorRow(L'-');
    t.AddCell(L"Total", CellAlignCenter, 2);
    // A column takes its longest cell plus a gap of two: 5 + 2 = 7 for "a.txt", then 7 + 4 + 2 =
    // 13 after "Size". The last position is the end of the table, with its gap.
    EXPECT_EQ(positions(t), (std::vector<int>{0, 7, 13}));
    // The text is 13 - 2 = 11 wide, as the last gap is not drawn. That gives 11 dashes, and
    // "Total" over both columns starts after (11 - 5) / 2 = 3 spaces.
    EXPECT_EQ(t.GetFormattedTable(L"\n"),
              Orv::CUnicodeString(L"Name   Size\na.txt    12\n-----------\n   Total\n"));
}

TEST(TableFormatter, AlignsSpansAndRows)
{
    {
        CTableFormatter t;
        t.SetCellContent(0, 0, L"abc", CellAlignLeft);
        EXPECT_EQ(t.GetFormattedRow(0), Orv::CUnicodeString(L"abc"));
        EXPECT_EQ(positions(t), (std::vector<int>{0, 5}));
    }
    {
        CTableFormatter t;
        t.SetCellContent(0, 0, L"a", CellAlignLeft);
        t.SetCellContent(1, 0, L"bbbb", CellAlignLeft);
        t.SetCellContent(0, 1, L"x", CellAlignLeft);
        EXPECT_EQ(positions(t), (std::vector<int>{0, 6, 9}));
        EXPECT_EQ(t.GetFormattedRow(0), Orv::CUnicodeString(L"a     x"));
        // Nothing is padded after the last cell of a row.
        EXPECT_EQ(t.GetFormattedRow(1), Orv::CUnicodeString(L"bbbb"));
    }
    {
        CTableFormatter t;
        t.SetCellContent(0, 0, L"1", CellAlignRight);
        t.SetCellContent(1, 0, L"1000", CellAlignLeft);
        EXPECT_EQ(t.GetFormattedTable(L"|"), Orv::CUnicodeString(L"   1|1000|"));
    }
    {
        CTableFormatter t;
        t.SetCellContent(0, 0, L"12345", CellAlignLeft);
        t.SetCellContent(1, 0, L"ab", CellAlignCenter);
        // Three spare places do not halve evenly: 3 / 2 = 1 goes to the left.
        EXPECT_EQ(t.GetFormattedRow(1), Orv::CUnicodeString(L" ab"));
    }
    {
        // Content on a continuation ends the span there.
        CTableFormatter t;
        t.SetCellContent(0, 0, L"wide", CellAlignLeft);
        t.MergeCells(0, 0, 2);
        t.SetCellContent(0, 1, L"y", CellAlignLeft);
        t.SetCellContent(1, 1, L"z", CellAlignLeft);
        EXPECT_EQ(t.GetFormattedRow(0), Orv::CUnicodeString(L"wide  y"));
    }
    CTableFormatter empty;
    EXPECT_EQ(empty.GetFormattedTable(L"\n"), Orv::CUnicodeString());
    empty.AddSeparatorRow(L'=');
    EXPECT_EQ(empty.GetFormattedRow(0), Orv::CUnicodeString());
}

TEST(TableFormatter, RefusesBrokenUse)
{
    CTableFormatter t;
    ORV_EXPECT_INTERNAL_ERROR(t.SetCellContent(-1, 0, L"a", CellAlignLeft));
    ORV_EXPECT_INTERNAL_ERROR(t.MergeCells(0, 0, 0));
    ORV_EXPECT_INTERNAL_ERROR(t.AddCell(L"a", CellAlignLeft, 0));
    t.AddSeparatorRow(L'-');
    ORV_EXPECT_INTERNAL_ERROR(t.SetCellContent(0, 0, L"a", CellAlignLeft));
    t.AddCell(L"a", CellAlignLeft, 1);
    ORV_EXPECT_INTERNAL_ERROR(t.SetSeparatorRow(1, L'-'));
    ORV_EXPECT_INTERNAL_ERROR(t.GetFormattedRow(5));
    // The bad alignment is accepted here and refused only when the row is formatted.
    t.SetCellContent(1, 1, L"b", static_cast<TCellAlignment>(7));
    ORV_EXPECT_INTERNAL_ERROR(t.GetFormattedRow(1));
}

} // namespace
