#pragma once

// The cross-reference sections a save writes, as tables or streams. Used by the stored document and the file
// writer.

#include "PdfStoredObjects.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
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
    CXrefSectionItem(int number, int generation, long long position);
    // Inside the object stream package at index.
    CXrefSectionItem(int number, int package, int index, bool);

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
    CXrefSectionItem GetRecord(int row) const;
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
    // A row as the window keeps it, its number given by its place, in 8 bytes: 0 when empty; in use, the
    // generation and the position plus 1 (0 while unknown); compressed, the package's number and the
    // index. A row in use whose generation or position is beyond those fields keeps both beside.
    static constexpr std::uint64_t InUse = 1ULL << 62;
    static constexpr std::uint64_t Compressed = 2ULL << 62;
    static constexpr std::uint64_t Wide = 3ULL << 62;
    static constexpr std::uint64_t KindMask = 3ULL << 62;
    static constexpr int PositionBits = 46;
    static constexpr int GenerationBits = 16;
    static constexpr int IndexBits = 31;

    // Registers number in the window and answers its row.
    std::uint64_t& addSlot(int number);
    const std::uint64_t* slotOf(int number) const;
    // The row of an object in use; a wide one keeps its fields beside.
    std::uint64_t inUse(int number, int generation, long long position);
    // The generation and position (-1 while unknown) of a row in use.
    std::pair<int, long long> inUseFields(int number, std::uint64_t row) const;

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
    std::vector<std::uint64_t> m_rows;
    // The generation and position of the wide rows, by number.
    std::unordered_map<int, std::pair<int, long long>> m_wideRows;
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
