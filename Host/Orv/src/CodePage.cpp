#include "Orv/CodePage.h"

#include "Orv/Exceptions.h"

#include <utility>

namespace Orv
{

namespace
{

constexpr wchar_t Replacement = 0xFFFD;

constexpr wchar_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr wchar_t MacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// A single-byte page: bytes below 0x80 are ASCII, bytes from `first` on come from `high`, the rest are
// Latin-1.
struct CSingleBytePage
{
    const wchar_t* high;
    int first;
    int count;

    wchar_t Decode(unsigned char b) const
    {
        return b >= first && b < first + count ? high[b - first] : wchar_t(b);
    }

    // -1 when the page lacks the character.
    int Encode(wchar_t c) const
    {
        if (c < 0x80)
            return int(c);
        if (c <= 0xFF && !(c >= first && c < first + count))
            return int(c);
        for (int i = 0; i < count; ++i)
            if (high[i] == c)
                return first + i;
        return -1;
    }
};

constexpr CSingleBytePage Page1252{Cp1252High, 0x80, 32};
constexpr CSingleBytePage PageLatin1{nullptr, 0x100, 0};
constexpr CSingleBytePage PageMacRoman{MacRomanHigh, 0x80, 128};

const CSingleBytePage* SingleBytePage(int codePage)
{
    switch (codePage)
    {
    case 1252:
        return &Page1252;
    case 28591:
        return &PageLatin1;
    case 10000:
        return &PageMacRoman;
    default:
        return nullptr;
    }
}

void DecodeUtf8(const unsigned char* s, int n, CUnicodeString::Std& out)
{
    for (int i = 0; i < n;)
    {
        const unsigned b = s[i];
        if (b < 0x80)
        {
            out += wchar_t(b);
            ++i;
            continue;
        }
        int length;
        unsigned c, low = 0x80, high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
        {
            length = 2;
            c = b & 0x1F;
        }
        else if (b >= 0xE0 && b <= 0xEF)
        {
            length = 3;
            c = b & 0x0F;
            if (b == 0xE0)
                low = 0xA0;
        }
        else if (b >= 0xF0 && b <= 0xF4)
        {
            length = 4;
            c = b & 0x07;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;
        }
        else
        {
            out += Replacement;
            ++i;
            continue;
        }
        // A maximal valid prefix of a sequence counts as one error.
        int j = 1;
        for (; j < length && i + j < n; ++j)
        {
            const unsigned t = s[i + j];
            if (t < (j == 1 ? low : 0x80) || t > (j == 1 ? high : 0xBF))
                break;
            c = c << 6 | (t & 0x3F);
        }
        out += j == length ? wchar_t(c) : Replacement;
        i += j;
    }
}

void EncodeUtf8(unsigned c, CString::Std& out)
{
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800)
    {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void DecodeUtf16(const unsigned char* s, int n, bool bigEndian, CUnicodeString::Std& out)
{
    auto unit = [&](int i)
    { return bigEndian ? unsigned(s[i]) << 8 | s[i + 1] : unsigned(s[i + 1]) << 8 | s[i]; };
    int i = 0;
    for (; i + 1 < n; i += 2)
    {
        const unsigned u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n)
        {
            const unsigned v = unit(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF)
            {
                out += wchar_t(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        out += wchar_t(u);
    }
    if (i < n)
        out += Replacement;
}

void EncodeUtf16Unit(unsigned u, bool bigEndian, CString::Std& out)
{
    const char hi = char(u >> 8), lo = char(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
}

} // namespace

bool IsSupportedCodePage(int codePage)
{
    switch (codePage)
    {
    case 0:
    case 1252:
    case 28591:
    case 20127:
    case 10000:
    case 65001:
    case 1200:
    case 1201:
        return true;
    default:
        return false;
    }
}

int ResolveCodePage(int codePage)
{
    return codePage == 0 ? DefaultCodePage : codePage;
}

CUnicodeString MultiByteToUnicode(const char* bytes, int count, int codePage)
{
    const int page = ResolveCodePage(codePage);
    if (!IsSupportedCodePage(page))
        ORV_INTERNAL_ERROR();
    if (bytes == nullptr || count <= 0)
        return CUnicodeString();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    CUnicodeString::Std out;
    if (const CSingleBytePage* single = SingleBytePage(page))
    {
        out.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            out[size_t(i)] = single->Decode(s[i]);
    }
    else if (page == 20127)
    {
        out.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            out[size_t(i)] = s[i] < 0x80 ? wchar_t(s[i]) : Replacement;
    }
    else if (page == 65001)
        DecodeUtf8(s, count, out);
    else
        DecodeUtf16(s, count, page == 1201, out);
    return CUnicodeString(std::move(out));
}

CString UnicodeToMultiByte(const wchar_t* text, int count, int codePage, bool* lossy)
{
    const int page = ResolveCodePage(codePage);
    if (!IsSupportedCodePage(page))
        ORV_INTERNAL_ERROR();
    if (lossy != nullptr)
        *lossy = false;
    if (text == nullptr || count <= 0)
        return CString();
    CString::Std out;
    auto lost = [&]
    {
        out += '?';
        if (lossy != nullptr)
            *lossy = true;
    };
    const CSingleBytePage* single = SingleBytePage(page);
    for (int i = 0; i < count; ++i)
    {
        const auto c = static_cast<unsigned>(text[i]);
        if (single != nullptr || page == 20127)
        {
            const int b = single != nullptr ? single->Encode(wchar_t(c)) : (c < 0x80 ? int(c) : -1);
            if (b < 0)
                lost();
            else
                out += char(b);
        }
        else if (c > 0x10FFFF)
        {
            if (page == 65001)
                EncodeUtf8(Replacement, out);
            else
                EncodeUtf16Unit(Replacement, page == 1201, out);
            if (lossy != nullptr)
                *lossy = true;
        }
        else if (page == 65001)
        {
            // A high and a low surrogate held as two units are one character; a lone one keeps its
            // three-byte form so that it comes back unchanged.
            const unsigned next = i + 1 < count ? static_cast<unsigned>(text[i + 1]) : 0;
            if (c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF)
            {
                EncodeUtf8(0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00), out);
                ++i;
            }
            else
                EncodeUtf8(c, out);
        }
        else if (c >= 0x10000)
        {
            EncodeUtf16Unit(0xD800 + ((c - 0x10000) >> 10), page == 1201, out);
            EncodeUtf16Unit(0xDC00 + ((c - 0x10000) & 0x3FF), page == 1201, out);
        }
        else
            EncodeUtf16Unit(c, page == 1201, out);
    }
    return CString(std::move(out));
}

} // namespace Orv
