#pragma once

// Reference targets by object number and generation. Used by the objects manager.

#include "FlatIdMap.h"

#include <cstdint>
#include <vector>

namespace Pagewright
{

class CPdfRefTarget;

// An object's number and generation as one key: the number in the high 32 bits, the generation in the low.
struct CObjId
{
    CObjId(int number, int generation);
    long long Key;
};

// Reference targets by object number and generation. Nearly every target has generation 0 and a
// number between 1 and about the count of objects: those sit in an array indexed by number (8 bytes a
// number), the others in a hash table. A number of generation 0 that the array holds is never in the
// table: the array takes in such targets when it grows to them.
class CRefTargetsByNumber
{
public:
    // The target entered under the number and generation, or null.
    CPdfRefTarget* Find(int number, int generation) const
    {
        if (generation == 0 && number > 0)
        {
            const size_t n = static_cast<size_t>(number);
            if (n < m_byNumber.size())
                return m_byNumber[n];
            // Nor can a number above every one the table took: most of a file's, whose targets are made
            // only on demand.
            if (number > m_highestInTable)
                return nullptr;
            // Most numbers beyond the array have no target made: the marks tell without a look in the
            // table.
            if (n / 64 < m_farMarks.size() && (m_farMarks[n / 64] >> (n % 64) & 1) == 0)
                return nullptr;
        }
        return findInTable(number, generation);
    }
    // Enters a target (not null), replacing the one entered under the same number and generation.
    void Set(int number, int generation, CPdfRefTarget* target);
    void Erase(int number, int generation);

private:
    CPdfRefTarget* findInTable(int number, int generation) const;
    // Whether the array holds the number's slot, growing it when the number is not far beyond the
    // numbers it holds.
    bool reach(int number);
    // Marks the number, of generation 0, as entered in the table.
    void mark(int number);

    std::vector<CPdfRefTarget*> m_byNumber;
    size_t m_inArray = 0;
    CFlatIdMap<CPdfRefTarget*, nullptr> m_others;
    // Numbers of generation 0 entered in the table (some erased since), to move into the array.
    std::vector<int> m_farNumbers;
    // A bit per number beyond the array, set for those of m_farNumbers: a number within the marks' reach
    // whose bit is clear has no target of generation 0.
    std::vector<std::uint64_t> m_farMarks;
    // The highest number of generation 0 ever entered in the table (erased ones included).
    int m_highestInTable = 0;
};

} // namespace Pagewright
