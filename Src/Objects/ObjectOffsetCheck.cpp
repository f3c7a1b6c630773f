#include "ObjectOffsetCheck.h"

#include "PdfSyntax.h"

#include <limits>

namespace Pagewright
{

namespace
{

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// White space between the parts of an object header.
bool isHeaderSpace(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// One or more digits from i on, as a non-negative 32-bit value.
bool readNumber(const unsigned char* bytes, int size, int& i, int& value)
{
    const int start = i;
    long long result = 0;
    for (; i < size && isDigit(bytes[i]); ++i)
    {
        result = result * 10 + (bytes[i] - '0');
        if (result > std::numeric_limits<int>::max())
            return false;
    }
    value = static_cast<int>(result);
    return i > start;
}

} // namespace

bool IsCorrectObjectOffset(Orv::CBaseFile& file, long long offset, int& number, int& generation,
                           int* headerSize)
{
    if (offset <= 1) // also keeps offset - 1 from overflowing
        return false;
    const long long p = offset - 1;
    unsigned char bytes[32];
    file.Seek(p, Orv::CBaseFile::begin);
    const int size = file.Read(bytes, sizeof bytes);
    if (size <= 0 || isDigit(bytes[0]))
        return false;
    int i = 1;
    int n, g;
    if (!readNumber(bytes, size, i, n) || i >= size || !isHeaderSpace(bytes[i]))
        return false;
    while (i < size && isHeaderSpace(bytes[i]))
        ++i;
    if (!readNumber(bytes, size, i, g))
        return false;
    const int generationEnd = i;
    while (i < size && isHeaderSpace(bytes[i]))
        ++i;
    if (i + 3 > size || bytes[i] != 'o' || bytes[i + 1] != 'b' || bytes[i + 2] != 'j')
        return false;
    number = n;
    generation = g;
    if (headerSize != nullptr)
    {
        // "0obj" or "objx" is one run of regular bytes to a lexer; a byte not read is not known.
        const bool lexedAlike = i > generationEnd && i + 3 < size && !PdfSyntax::IsRegular(bytes[i + 3]);
        *headerSize = lexedAlike ? i + 3 - 1 : 0;
    }
    return true;
}

} // namespace Pagewright
