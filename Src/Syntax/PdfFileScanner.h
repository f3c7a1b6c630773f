#pragma once

// The scan of a damaged file for object headers and trailers. Used by the reader when the cross-reference
// data cannot be had.

#include "Orv/Files.h"

#include <unordered_map>
#include <vector>

namespace Pagewright
{

// What one pass over a damaged file's bytes finds: every "N G obj" header and every "trailer" keyword,
// in file order, as viewers find them when the cross-reference data cannot be had. Stream data is
// skipped, so that a PDF file embedded uncompressed lends no objects. Time and memory follow the file's
// size: the file is read in blocks, once.
class CPdfFileScan
{
public:
    // Kinds the bytes of an object's dictionary suggest; the reader confirms them by parsing.
    enum THint : unsigned char
    {
        HintNone = 0,
        HintObjectStream = 1,
        HintXrefStream = 2,
        HintCatalog = 4,
    };

    struct CHeader
    {
        int Number;
        int Generation;
        long long Position; // absolute, of the header's first digit
        unsigned char Hints;
    };

    // Scans the file from the absolute position on.
    CPdfFileScan(Orv::CBaseFile& file, long long from);

    // Headers in file order; a later header of a number is a newer definition of it.
    const std::vector<CHeader>& Headers() const { return m_headers; }
    // Absolute positions just after each "trailer" keyword, in file order.
    const std::vector<long long>& Trailers() const { return m_trailers; }
    // The newest header of each number, in file order.
    std::vector<CHeader> NewestHeaders() const;
    // The position of the newest header of the number and generation, or -1.
    long long FindHeader(int number, int generation) const;

private:
    void scan(long long from);
    long long findInFile(const char* pattern, long long from);

    Orv::CBaseFile& m_file;
    long long m_length;
    std::vector<CHeader> m_headers;
    std::vector<long long> m_trailers;
    // Index of the newest header of each number and generation, made at the first lookup.
    mutable std::unordered_map<long long, size_t> m_newest;
};

} // namespace Pagewright
