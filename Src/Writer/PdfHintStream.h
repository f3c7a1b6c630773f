#pragma once

// The hint stream of a linearized file: what it tells, and its bytes. Made by the linearizer.

#include "Orv/Array.h"

namespace PdfLinearizer
{

// What the primary hint stream tells that the layout of the file fixes: the objects of each page's part
// and the shared objects each page uses, the shared object groups (one object each: every object of the
// first page's part, then those of the shared part) and the outline. Made once, after the renumbering;
// Complete then gives the least object count and the widths of the counts and identifiers.
class CConstHintData
{
public:
    struct CPage
    {
        int Objects = 0;
        // The shared object groups the page uses, in order: indexes into the shared object table.
        Orv::CArray<int> Shared;
    };

    void Complete();

    Orv::CArray<CPage> Pages;
    int SharedGroups = 0;
    int SharedInFirstPage = 0;
    int FirstSharedObject = 0;
    bool HasOutlines = false;
    int OutlinesFirstObject = 0;
    int OutlinesObjects = 0;

    // Set by Complete.
    int LeastObjects = 0;
    int ObjectCountBits = 0;
    int SharedCountBits = 0;
    int SharedIdentifierBits = 0;
};

// What the primary hint stream tells that only the written file gives: where the first page starts, how
// long each page's part, its content streams and each shared group are, where the shared part and the
// outline lie. Locations count as if the hint stream were not in the file. All 0 until the file is
// written; it holds a page and a length for each of the layout's.
class CMutableHintData
{
public:
    struct CPage
    {
        long long Length = 0;
        long long ContentOffset = 0;
        long long ContentLength = 0;
    };

    long long FirstPageLocation = 0;
    Orv::CArray<CPage> Pages;
    long long FirstSharedLocation = 0;
    Orv::CArray<long long> SharedLengths;
    long long OutlinesLocation = 0;
    long long OutlinesLength = 0;
};

// The stream's bytes: the page offset table, the shared object table and, with an outline, the outline
// table; and the offsets within them of the last two (-1 without an outline). With widest, every length
// field takes 32 bits, so that no later set of lengths makes the bytes longer.
void WriteHintStream(const CConstHintData& layout, const CMutableHintData& measured, bool widest,
                     Orv::CArray<unsigned char>& data, int& sharedOffset, int& outlinesOffset);

} // namespace PdfLinearizer
