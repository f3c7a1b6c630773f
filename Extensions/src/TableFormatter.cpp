/*
 * Stores cells row by row and turns them into lines in two stages: the setters keep the text and
 * raise m_recalc, and the next formatting call works out the column boundaries that the texts are
 * then padded to. Boundaries depend on all rows, so a line formatted before the table is complete
 * may not match later ones. Cells are addressed by row and column or appended at the end; both
 * ways go through ensureRow, which creates missing rows.
 */
#include "TableFormatter.h"

#include "Orv/Exceptions.h"

void CTableFormatter::Reset()
{
    m_rows.RemoveAll();
    m_positions.RemoveAll();
    m_recalc = true;
}

CTableFormatter::CRow& CTableFormatter::ensureRow(int row)
{
    if (row < 0)
        ORV_INTERNAL_ERROR();
    while (m_rows.GetSize() <= row)
        m_rows.Add(new CRow);
    // Raised here because each setter passes through this method before it changes a row, so none
    // has to raise the flag itself.
    m_recalc = true;
    return *m_rows[row];
}

CTableFormatter::CCell& CTableFormatter::ensureCell(int row, int column)
{
    CRow& r = ensureRow(row);
    if (column < 0 || r.Separator != 0)
        ORV_INTERNAL_ERROR();
    if (r.Cells.GetSize() <= column)
        r.Cells.SetSize(column + 1);
    return r.Cells[column];
}

void CTableFormatter::SetCellContent(int row, int column, const Orv::CUnicodeString& text,
                                     TCellAlignment alignment)
{
    CCell& cell = ensureCell(row, column);
    cell.Text = text;
    cell.Alignment = alignment;
    cell.Merged = false;
}

void CTableFormatter::MergeCells(int row, int column, int count)
{
    if (count < 1)
        ORV_INTERNAL_ERROR();
    // Asking for the last covered cell first grows the row far enough for the loop below to index
    // it.
    ensureCell(row, column + count - 1);
    CRow& r = *m_rows[row];
    for (int i = column + 1; i < column + count; ++i)
    {
        r.Cells[i].Text.Empty();
        r.Cells[i].Merged = true;
    }
}

void CTableFormatter::SetSeparatorRow(int row, wchar_t separator)
{
    CRow& r = ensureRow(row);
    if (separator != 0 && r.Cells.GetSize() > 0)
        ORV_INTERNAL_ERROR();
    r.Separator = separator;
}

void CTableFormatter::AddRow()
{
    ensureRow(m_rows.GetSize());
}

void CTableFormatter::AddSeparatorRow(wchar_t separator)
{
    SetSeparatorRow(m_rows.GetSize(), separator);
}

void CTableFormatter::AddCell(const Orv::CUnicodeString& text, TCellAlignment alignment, int span)
{
    if (span < 1)
        ORV_INTERNAL_ERROR();
    if (m_rows.GetSize() == 0 || m_rows[m_rows.GetSize() - 1]->Separator != 0)
        AddRow();
    const int row = m_rows.GetSize() - 1;
    // Merged cells count too: after a span of 3 at column 1 the row holds 4 cells, so the next
    // cell goes to column 4.
    const int column = m_rows[row]->Cells.GetSize();
    SetCellContent(row, column, text, alignment);
    if (span > 1)
        MergeCells(row, column, span);
}

void CTableFormatter::recalcColumns()
{
    if (!m_recalc)
        return;
    int columns = 0;
    for (int r = 0; r < m_rows.GetSize(); ++r)
        if (m_rows[r]->Cells.GetSize() > columns)
            columns = m_rows[r]->Cells.GetSize();
    m_positions.SetSize(columns + 1);
    for (int b = 0; b <= columns; ++b)
        m_positions[b] = 2 * b;
    // Left to right, so that m_positions[s] is final when boundary b needs it. A cell or span
    // ending at b pushes b to its start plus its text plus a gap of 2: one row of "ab" and "c"
    // gives 0, 4 and 7.
    for (int b = 1; b <= columns; ++b)
        for (int r = 0; r < m_rows.GetSize(); ++r)
        {
            const Orv::CArray<CCell>& cells = m_rows[r]->Cells;
            // The row is too short to reach boundary b, or one of its spans runs across it.
            if (b > cells.GetSize() || (b < cells.GetSize() && cells[b].Merged))
                continue;
            int s = b - 1;
            while (s > 0 && cells[s].Merged)
                --s;
            const int width = m_positions[s] + cells[s].Text.GetLength() + 2;
            if (width > m_positions[b])
                m_positions[b] = width;
        }
    m_recalc = false;
}

int CTableFormatter::padding(const CRow& row, int column) const
{
    int end = column + 1;
    while (end < row.Cells.GetSize() && row.Cells[end].Merged)
        ++end;
    const CCell& cell = row.Cells[column];
    // Free space in the span without its closing gap; current boundaries keep it from going below
    // 0.
    const int room = m_positions[end] - 2 - m_positions[column] - cell.Text.GetLength();
    if (room < 0)
        ORV_INTERNAL_ERROR();
    switch (cell.Alignment)
    {
    case CellAlignLeft:
        return 0;
    case CellAlignRight:
        return room;
    case CellAlignCenter:
        return room / 2;
    }
    ORV_INTERNAL_ERROR();
}

Orv::CUnicodeString CTableFormatter::GetFormattedRow(int row)
{
    recalcColumns();
    if (row < 0 || row >= m_rows.GetSize())
        ORV_INTERNAL_ERROR();
    const CRow& r = *m_rows[row];
    if (r.Separator != 0)
    {
        // Leaves out the gap after the last column: boundaries 0, 4 and 7 give 5, the length of
        // "ab  c".
        const int width = m_positions[m_positions.GetSize() - 1] - 2;
        return Orv::CUnicodeString(r.Separator, width);
    }
    Orv::CUnicodeString line;
    for (int c = 0; c < r.Cells.GetSize(); ++c)
    {
        const CCell& cell = r.Cells[c];
        if (cell.Merged || cell.Text.IsEmpty())
            continue;
        const int start = m_positions[c] + padding(r, c);
        if (line.GetLength() < start)
            line += Orv::CUnicodeString(L' ', start - line.GetLength());
        line += cell.Text;
    }
    return line;
}

Orv::CUnicodeString CTableFormatter::GetFormattedTable(const Orv::CUnicodeString& lineEnd)
{
    Orv::CUnicodeString table;
    for (int r = 0; r < m_rows.GetSize(); ++r)
        table += GetFormattedRow(r) + lineEnd;
    return table;
}
