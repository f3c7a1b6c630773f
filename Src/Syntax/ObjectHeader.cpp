#include "ObjectHeader.h"

#include "PdfSyntax.h"

#include <limits>

namespace Pagewright
{

namespace
{

// The digit run that ends at index end: the index of its first digit and its value.
bool digitRunEndingAt(const unsigned char* bytes, int end, int& first, int& value)
{
    if (end < 0 || !PdfSyntax::IsDigit(bytes[end]))
        return false;
    first = end;
    while (first > 0 && PdfSyntax::IsDigit(bytes[first - 1]))
        --first;
    long long result = 0;
    for (int i = first; i <= end; ++i)
    {
        result = result * 10 + (bytes[i] - '0');
        if (result > std::numeric_limits<int>::max())
            return false;
    }
    value = static_cast<int>(result);
    return true;
}

} // namespace

bool CObjectHeader::EndingAt(const unsigned char* bytes, int keyword, CObjectHeader& header)
{
    int i = keyword - 1;
    while (i >= 0 && PdfSyntax::IsWhiteSpace(bytes[i]))
        --i;
    int first;
    int generation;
    // A generation at the first byte has no number before it.
    if (!digitRunEndingAt(bytes, i, first, generation) || first == 0)
        return false;
    i = first - 1;
    if (!PdfSyntax::IsWhiteSpace(bytes[i]))
        return false;
    while (i >= 0 && PdfSyntax::IsWhiteSpace(bytes[i]))
        --i;
    int number;
    if (!digitRunEndingAt(bytes, i, first, number))
        return false;
    header = {number, generation, first};
    return true;
}

} // namespace Pagewright
