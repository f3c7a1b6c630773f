#pragma once

// The hint stream of a linearized file. Made by the linearizer.

#include "Orv/Array.h"

namespace PdfLinearizer
{

// What the primary hint stream tells of one page: how many objects and bytes its part of the file
// holds, where its content streams lie within that part, and which shared objects it uses (indexes
// into the shared object table).
struct CPageHint
{
    int Objects = 0;
    long long Length = 0;
    long long ContentOffset = 0;
    long long ContentLength = 0;
    Orv::CArray<int> Shared;
};

// The tables of the primary hint stream: page offsets, shared objects (one object per group) and,
// when the document has outlines, the outline table. Locations count as if the hint stream were not in
// the file.
class CHintTables
{
public:
    // The stream's bytes, and the offsets within them of the shared object table and of the outline
    // table (-1 without outlines). With widest, every length field takes 32 bits, so that no later set of
    // lengths makes the bytes longer.
    void Write(Orv::CArray<unsigned char>& data, int& sharedOffset, int& outlinesOffset, bool widest) const;

    long long FirstPageLocation = 0;
    Orv::CArray<CPageHint> Pages;

    int FirstSharedObject = 0;
    long long FirstSharedLocation = 0;
    int SharedInFirstPage = 0;
    Orv::CArray<long long> SharedLengths;

    bool HasOutlines = false;
    int OutlinesFirstObject = 0;
    long long OutlinesLocation = 0;
    int OutlinesObjects = 0;
    long long OutlinesLength = 0;
};

} // namespace PdfLinearizer
