#include "PdfDocEncoding.h"

namespace Pagewright
{

namespace
{

// The characters of bytes 0x18 to 0x1F and 0x80 to 0xA0, where PDFDocEncoding differs from Latin-1.
// Zero marks a byte the encoding leaves undefined.
constexpr wchar_t accents[8] = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};
constexpr wchar_t high[33] = {
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212,
    0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141,
    0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0,      0x20AC,
};

bool isUndefined(unsigned b)
{
    return (b < 0x18 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F || b == 0x9F || b == 0xAD;
}

} // namespace

wchar_t PdfDocEncodingToUnicode(unsigned char byte)
{
    if (byte >= 0x18 && byte <= 0x1F)
        return accents[byte - 0x18];
    if (byte >= 0x80 && byte <= 0xA0 && high[byte - 0x80] != 0)
        return high[byte - 0x80];
    return wchar_t(byte);
}

int UnicodeToPdfDocEncoding(wchar_t c)
{
    const unsigned u = static_cast<unsigned>(c);
    if (u <= 0xFF)
    {
        if (isUndefined(u) || (u >= 0x18 && u <= 0x1F) || (u >= 0x80 && u <= 0xA0))
            return -1;
        return int(u);
    }
    for (int i = 0; i < 8; ++i)
        if (accents[i] == c)
            return 0x18 + i;
    for (int i = 0; i < 33; ++i)
        if (high[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace Pagewright
