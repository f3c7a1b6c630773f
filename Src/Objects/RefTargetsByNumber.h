#pragma once

#include "FlatIdMap.h"

#include <vector>

namespace Pagewright
{

class CPdfRefTarget;

// Reference targets by object number and generation. Nearly every target has generation 0 and a
// number between 1 and about the count of objects: those sit in an array indexed by number (8 bytes a
// number), the others in a hash table.
class CRefTargetsByNumber
{
public:
    // The target entered under the number and generation, or null.
    CPdfRefTarget* Find(int number, int generation) const;
    // Enters a target (not null), replacing the one entered under the same number and generation.
    void Set(int number, int generation, CPdfRefTarget* target);
    void Erase(int number, int generation);

private:
    static long long key(int number, int generation);
    // Whether the array holds the number's slot, growing it when the number is not far beyond the
    // numbers it holds.
    bool reach(int number);

    std::vector<CPdfRefTarget*> m_byNumber;
    size_t m_inArray = 0;
    CFlatIdMap<CPdfRefTarget*, nullptr> m_others;
};

} // namespace Pagewright
