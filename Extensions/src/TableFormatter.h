#pragma once

// Tables of text laid out as fixed-pitch lines. Part of the extension utilities.

#include "Orv/Array.h"
#include "Orv/String.h"

enum TCellAlignment : int
{
    CellAlignLeft = 0,
    CellAlignRight = 1,
    CellAlignCenter = 2,
};

// Lays a table of text cells out as fixed-pitch lines: columns two spaces apart, cells that span
// columns, each aligned within its span, and separator rows of one repeated character across the table.
class CTableFormatter
{
public:
    struct CCell
    {
        Orv::CUnicodeString Text;
        TCellAlignment Alignment = CellAlignLeft;
        // Covered by the cell before it (part of its span).
        bool Merged = false;
    };
    struct CRow
    {
        Orv::CArray<CCell> Cells;
        // 0 for an ordinary row.
        wchar_t Separator = 0;
    };

    CTableFormatter() = default;

    void Reset();
    void SetCellContent(int row, int column, const Orv::CUnicodeString& text, TCellAlignment alignment);
    void MergeCells(int row, int column, int count);
    void SetSeparatorRow(int row, wchar_t separator);
    void AddRow();
    void AddSeparatorRow(wchar_t separator);
    void AddCell(const Orv::CUnicodeString& text, TCellAlignment alignment, int span);

    Orv::CUnicodeString GetFormattedRow(int row);
    // Every row's line followed by lineEnd.
    Orv::CUnicodeString GetFormattedTable(const Orv::CUnicodeString& lineEnd);
    void recalcColumns();
    // The column boundaries, recomputed when needed.
    const Orv::CArray<int>& GetColumnPositions()
    {
        recalcColumns();
        return m_positions;
    }

private:
    CRow& ensureRow(int row);
    CCell& ensureCell(int row, int column);
    int padding(const CRow& row, int column) const;

    Orv::CPointerArray<CRow> m_rows;
    Orv::CArray<int> m_positions;
    bool m_recalc = true;
};
