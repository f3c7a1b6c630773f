#pragma once

#include "PdfStoredObjects.h"

#include "Orv/Exceptions.h"

#include <vector>

namespace Pagewright
{

enum TXrefSectionType : int
{
    // The only section of an ordinary file.
    xrefSectionOrdinary = 0,
    // The first-page section of a linearized file; its previous section is the main one.
    xrefSectionFirstPage = 4,
    // The main section of a linearized file.
    xrefSectionMain = 5,
};

// One cross-reference row.
class CXrefSectionItem
{
public:
    enum TRowType : int
    {
        rowFree = 0,
        rowInUse = 1,
        rowCompressed = 2,
    };

    // The free row: number 0, generation 65535, position 0.
    CXrefSectionItem() = default;
    // In use, at a position still unknown (-1) or known.
    CXrefSectionItem(int number, int generation, long long position)
        : Type(rowInUse), Number(number), Generation(generation), Position(position)
    {
        if (number < 1 || generation < 0 || position < -1)
            ORV_INTERNAL_ERROR();
    }
    // Inside the object stream package at index.
    CXrefSectionItem(int number, int package, int index, bool)
        : Type(rowCompressed), Number(number), Generation(0), Position(-1), Package(package), Index(index)
    {
        if (number < 1 || package < 1 || index < 0)
            ORV_INTERNAL_ERROR();
    }

    bool operator==(const CXrefSectionItem& other) const = default;

    int Type = rowFree;
    int Number = 0;
    int Generation = 65535;
    long long Position = 0;
    int Package = -1;
    int Index = -1;
};

// The rows one cross-reference section collects, in a window indexed by object number.
class CPdfStoredXrefSection : public IPdfStoredEntity
{
public:
    // The hints give the expected first number and count of the window (-1: none).
    CPdfStoredXrefSection(TXrefSectionType type, const CPdfStoredXrefSection* previous, int firstHint,
                          int countHint);

    int Type() const override { return entityXrefSection; }
    TXrefSectionType GetSectionType() const { return m_type; }

    // A hint before the first registration: the numbers to come lie mostly between the two.
    void ExpectNumbers(int lowest, int highest);
    void RegisterObject(int number, int generation);
    void RegisterCompressedObject(int number, int package, int index);
    void SetObjectPosition(int number, int generation, long long position);
    void CloseRegistration() { m_registrationOpen = false; }
    void ClosePositions() { m_positionsOpen = false; }
    bool IsRegistrationOpen() const { return m_registrationOpen; }

    void CalcRecordsCount(int& first, int& count, bool& hasFree, bool& hasUncompressed, bool& hasCompressed,
                          bool& hasUnpositioned);
    // Inline: the writer reads every row of the section in turn.
    CXrefSectionItem GetRecord(int row) const
    {
        if (m_rowCount == -1 || row < 0 || row >= m_rowCount)
            ORV_INTERNAL_ERROR();
        if (row < m_rowOffset)
            return CXrefSectionItem();
        const int number = row - m_rowOffset + m_lowest;
        const CSlot* slot = slotOf(number);
        if (slot == nullptr)
            return CXrefSectionItem();
        if (slot->Type == CXrefSectionItem::rowInUse)
            return CXrefSectionItem(number, slot->Generation, slot->Place);
        return CXrefSectionItem(number, static_cast<int>(slot->Place >> 32),
                                static_cast<int>(slot->Place & 0xffffffff), true);
    }
    bool AllObjectsHavePositions() const;

    long long GetPosition() const { return m_position; }
    void SetPosition(long long position) { m_position = position; }
    long long GetRowsPosition() const { return m_rowsPosition; }
    void SetRowsPosition(long long position) { m_rowsPosition = position; }
    long long GetPrevPlaceholderPosition() const { return m_prevPlaceholder; }
    void SetPrevPlaceholderPosition(long long position) { m_prevPlaceholder = position; }
    const CPdfStoredXrefSection* GetPrevSection() const { return m_previous; }
    void SetNextSection(CPdfStoredXrefSection* next) { m_next = next; }

    bool HasPrevSectionPosition() const;
    long long GetPrevSectionPosition() const;
    long long GetNextSectionPosition() const;
    // Ordinary and first-page sections carry Root, Info, ID and Encrypt in their trailer.
    bool TrailerUsesAllProperties() const { return m_type != xrefSectionMain; }
    long long GetPositionForLinearizationParams() const;
    void SetPositionForLinearizationParams(long long position);

    int GetRegisteredCount() const { return m_registered; }
    int GetCompressedCount() const { return m_compressed; }

private:
    // A row as the window keeps it, its number given by its place: a million rows take 16 MB.
    struct CSlot
    {
        static constexpr int Empty = -1;

        // The position when in use (-1 while unknown); the package's number and the index when
        // compressed, in the high and low halves.
        long long Place = 0;
        int Generation = 0;
        int Type = Empty;
    };

    // Registers number in the window and answers its slot.
    CSlot& addSlot(int number);
    const CSlot* slotOf(int number) const
    {
        if (m_base == -1 || number < m_base || static_cast<size_t>(number - m_base) >= m_rows.size())
            return nullptr;
        const CSlot& row = m_rows[static_cast<size_t>(number - m_base)];
        return row.Type != CSlot::Empty ? &row : nullptr;
    }

    TXrefSectionType m_type;
    long long m_position = -1;
    long long m_rowsPosition = -1;
    const CPdfStoredXrefSection* m_previous;
    CPdfStoredXrefSection* m_next = nullptr;
    int m_firstHint;
    int m_countHint;
    bool m_startsAtZero;
    bool m_registrationOpen = true;
    bool m_positionsOpen = true;
    // Rows by number - m_base. Kept by value: a million rows as separate blocks cost twice the memory.
    std::vector<CSlot> m_rows;
    int m_base = -1;
    int m_lowest = -1;
    int m_highest = -1;
    int m_registered = 0;
    int m_positioned = 0;
    int m_compressed = 0;
    int m_rowCount = -1;
    int m_rowOffset = -1;
    long long m_prevPlaceholder = -1;
    long long m_linearizationPosition = -1;
};

} // namespace Pagewright
