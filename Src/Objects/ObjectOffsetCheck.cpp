#include "ObjectOffsetCheck.h"

#include "ObjectHeader.h"
#include "PdfSyntax.h"

namespace Pagewright
{

bool IsCorrectObjectOffset(Orv::CBaseFile& file, long long offset, int& number, int& generation,
                           int* headerSize)
{
    if (offset <= 1) // also keeps offset - 1 from overflowing
        return false;
    unsigned char bytes[32];
    file.Seek(offset - 1, Orv::CBaseFile::begin);
    const int size = file.Read(bytes, sizeof bytes);
    if (size <= 0 || PdfSyntax::IsDigit(bytes[0]))
        return false;
    // Only digits and white space stand before a header's keyword, so the first "obj" is its keyword.
    int keyword = 1;
    while (keyword + 3 <= size &&
           !(bytes[keyword] == 'o' && bytes[keyword + 1] == 'b' && bytes[keyword + 2] == 'j'))
        ++keyword;
    CObjectHeader header;
    if (keyword + 3 > size || !CObjectHeader::EndingAt(bytes, keyword, header) || header.Start != 1)
        return false;
    number = header.Number;
    generation = header.Generation;
    if (headerSize != nullptr)
    {
        // "0obj" or "objx" is one run of regular bytes to a lexer; a byte not read is not known.
        const bool lexedAlike = PdfSyntax::IsWhiteSpace(bytes[keyword - 1]) && keyword + 3 < size &&
                                !PdfSyntax::IsRegular(bytes[keyword + 3]);
        *headerSize = lexedAlike ? keyword + 3 - 1 : 0;
    }
    return true;
}

} // namespace Pagewright
