/*
 * Turns numbers, byte strings and names into PDF text, and gathers the small helpers for bytes,
 * files and keys that go with it. The writers share one pattern: a core routine writes into a
 * caller's buffer of a known worst-case size, without a terminating zero, and answers the length.
 * The string-returning overloads reserve that worst case, run the core and cut the result to the
 * answered length. So a change to what a core can write per byte must be matched in its capacity
 * function. The functions keep no state between calls.
 */
#include "PdfSyntaxFormatting.h"

#include "PdfSyntax.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace Pagewright
{

namespace
{

const char hexDigits[] = "0123456789ABCDEF";

// The shortest fixed-notation text that reads back as m (m >= 0, finite), taken at float precision when
// m holds exactly a float.
int shortestFixed(double m, char* buffer, int size)
{
    // The float nearest to 612.3 is 612.29998779296875 as a double. Formatted as a float it gives
    // "612.3", as a double the long form.
    const float f = static_cast<float>(m);
    const std::to_chars_result r = static_cast<double>(f) == m
                                       ? std::to_chars(buffer, buffer + size, f, std::chars_format::fixed)
                                       : std::to_chars(buffer, buffer + size, m, std::chars_format::fixed);
    // The conversion fails only when the text does not fit. The largest double has 309 digits
    // before the point, so NumberCapacity leaves room.
    if (r.ec != std::errc())
        ORV_INTERNAL_ERROR();
    return int(r.ptr - buffer);
}

// Writes at most four characters per byte ("\000") and two parentheses, which is what
// PdfStringCapacity counts.
int escapedLiteral(const unsigned char* bytes, int count, bool allEscapes, char* out)
{
    char* at = out;
    *at++ = '(';
    for (int i = 0; i < count; ++i)
    {
        const unsigned char b = bytes[i];
        const char* escape = nullptr;
        // Parentheses are escaped even when balanced, so no nesting has to be tracked. A raw CR
        // would be read back by the lexer as LF, hence its escape.
        switch (b)
        {
        case '\\':
            escape = "\\\\";
            break;
        case '(':
            escape = "\\(";
            break;
        case ')':
            escape = "\\)";
            break;
        case '\n':
            escape = "\\n";
            break;
        case '\r':
            escape = "\\r";
            break;
        default:
            // NUL takes all three octal digits: with fewer, a digit that follows in the data would
            // be read as part of the escape. Without allEscapes these four bytes are copied raw.
            if (allEscapes)
                escape = b == 0 ? "\\000" : b == 8 ? "\\b" : b == 9 ? "\\t" : b == 12 ? "\\f" : nullptr;
            break;
        }
        if (escape == nullptr)
            *at++ = char(b);
        else
            for (; *escape != 0; ++escape)
                *at++ = *escape;
    }
    *at++ = ')';
    return int(at - out);
}

int hexString(const unsigned char* bytes, int count, char* out)
{
    char* at = out;
    *at++ = '<';
    for (int i = 0; i < count; ++i)
    {
        *at++ = hexDigits[bytes[i] >> 4];
        *at++ = hexDigits[bytes[i] & 15];
    }
    *at++ = '>';
    return int(at - out);
}

// Grows out to the worst case, writes behind its present text and then cuts it to what was
// written.
void appendPdfString(const unsigned char* bytes, int count, TPdfStringConverterMode mode, bool allEscapes,
                     Orv::CString& out)
{
    const int length = out.GetLength();
    const size_t capacity = PdfStringCapacity(count);
    // Compared as size_t, before the narrowing to int below, so that the new length cannot
    // overflow.
    if (capacity > size_t(std::numeric_limits<int>::max() - length))
        Orv::ThrowMemoryException();
    char* at = out.GetBufferSetLength(length + int(capacity)) + length;
    const int written =
        mode == pdfStringHex ? hexString(bytes, count, at) : escapedLiteral(bytes, count, allEscapes, at);
    out.GetBufferSetLength(length + written);
}

} // namespace

// Rounds on the shortest decimal text, not on the binary value: 1.005 at precision 2 gives "1.01",
// although the double lies slightly below 1.005.
int DoubleToString(double value, int precision, TNumberForm form, char* out)
{
    if (precision < 0 || precision > MaxNumberPrecision)
        ORV_INTERNAL_ERROR();
    if (!std::isfinite(value))
    {
        *out = '0';
        return 1;
    }

    char text[NumberCapacity];
    const int length = shortestFixed(std::fabs(value), text, int(sizeof(text)));
    const char* dot = std::find(text, text + length, '.');
    const int intDigits = int(dot - text);
    // For "612.3" intDigits is 3 and fracAvailable is 1; a whole number has no full stop and so no
    // fraction.
    const int fracAvailable = dot == text + length ? 0 : length - intDigits - 1;
    const int fracDigits = form == numberExact ? fracAvailable : std::min(fracAvailable, precision);

    // The kept digits, one spare in front for a carry, rounded half away from zero.
    char digits[NumberCapacity + 1];
    digits[0] = '0';
    std::copy(text, text + intDigits, digits + 1);
    std::copy(dot + 1, dot + 1 + fracDigits, digits + 1 + intDigits);
    int count = 1 + intDigits + fracDigits;
    // The first dropped digit alone decides. 9.999996 at precision 5 keeps 0 9 99999 and drops the
    // 6; the carry turns the nines to zeros and the spare 0 to 1, which gives "10". The spare also
    // ends the loop, as it is never a nine.
    if (fracAvailable > fracDigits && dot[1 + fracDigits] >= '5')
    {
        int i = count - 1;
        while (digits[i] == '9')
            digits[i--] = '0';
        ++digits[i];
    }

    int fracEnd = count;
    const int intEnd = 1 + intDigits;
    while (fracEnd > intEnd && digits[fracEnd - 1] == '0')
        --fracEnd;
    // Stops at the last integer digit, so that 0.5 keeps its leading zero.
    int first = 0;
    while (first < intEnd - 1 && digits[first] == '0')
        ++first;

    char* at = out;
    // Tested before the sign is written: -0.000001 at precision 5 has only zeros left and must not
    // become "-0".
    if (std::all_of(digits + first, digits + fracEnd, [](char c) { return c == '0'; }))
    {
        *at = '0';
        return 1;
    }
    if (value < 0)
        *at++ = '-';
    at = std::copy(digits + first, digits + intEnd, at);
    if (fracEnd > intEnd)
    {
        *at++ = '.';
        at = std::copy(digits + intEnd, digits + fracEnd, at);
        // 1.5 at precision 3 becomes "1.500". The count is not negative, as this form keeps at
        // most precision digits.
        if (form == numberPadded)
            at = std::fill_n(at, precision - (fracEnd - intEnd), '0');
    }
    return int(at - out);
}

void AppendNumber(Orv::CString& out, double value, int precision, TNumberForm form)
{
    char text[NumberCapacity];
    out.Append(text, DoubleToString(value, precision, form, text));
}

Orv::CString DoubleToString(double value, int precision)
{
    Orv::CString out;
    AppendNumber(out, value, precision, numberRounded);
    return out;
}

void ConvertStringToPdfString(const Orv::CArray<unsigned char>& bytes, Orv::CArray<unsigned char>& out,
                              TPdfStringConverterMode mode)
{
    // Built apart from out, so bytes and out may be the same array.
    Orv::CString text;
    appendPdfString(bytes.GetData(), bytes.GetSize(), mode, mode == pdfStringLiteralAllEscapes, text);
    out.RemoveAll();
    out.Append(reinterpret_cast<const unsigned char*>(text.c_str()), text.GetLength());
}

void ConvertStringToPdfString(const Orv::CArray<unsigned char>& bytes, Orv::CString& out,
                              TPdfStringConverterMode mode)
{
    appendPdfString(bytes.GetData(), bytes.GetSize(), mode, true, out);
}

int ConvertStringToPdfString(const unsigned char* bytes, int count, char* out, TPdfStringConverterMode mode)
{
    return mode == pdfStringHex ? hexString(bytes, count, out)
                                : escapedLiteral(bytes, count, mode == pdfStringLiteralAllEscapes, out);
}

void ConvertStringToHexPdfString(const Orv::CUnicodeString& text, Orv::CString& out)
{
    out = "<";
    const auto unit = [&out](unsigned u)
    {
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hexDigits[(u >> shift) & 15];
    };
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const unsigned c = static_cast<unsigned>(text[i]);
        // Surrogates already present in the text are not above 0xFFFF and pass through unchanged
        // as single units.
        if (c > 0xFFFF && c <= 0x10FFFF)
        {
            // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give D83D, its low ten bits
            // 0x200 give DE00.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
            unit(c & 0xFFFF);
    }
    out += '>';
}

bool ConvertHexToPdfByte(unsigned char high, unsigned char low, unsigned char& out)
{
    const int h = PdfSyntax::HexValue(high), l = PdfSyntax::HexValue(low);
    if (h < 0 || l < 0)
        return false;
    out = static_cast<unsigned char>(h * 16 + l);
    return true;
}

Orv::CString ConvertPdfByteToHex(unsigned char byte)
{
    // The two characters have no terminating zero, so the length is passed along.
    const char text[2] = {hexDigits[byte >> 4], hexDigits[byte & 15]};
    return Orv::CString(text, 2);
}

namespace
{

// A zero byte cannot stand in a name at all. Delimiters, "#" and every byte outside "!" to "~" are
// escaped: readers differ on which raw control bytes end a name.
constexpr std::array<bool, 256> escapedInNames = []
{
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = b < 0x21 || b > 0x7E;
    for (const char delimiter : std::string_view("#%()/<>[]{}"))
        table[static_cast<unsigned char>(delimiter)] = true;
    return table;
}();

} // namespace

// Reads the same table as PdfNameToWritableName, so the two cannot disagree. An empty name answers
// true.
bool IsNameWrittenAsIs(const unsigned char* bytes, int count)
{
    for (int i = 0; i < count; ++i)
        if (escapedInNames[bytes[i]])
            return false;
    return true;
}

// "A B" becomes "/A#20B". A zero byte matches neither branch and writes nothing, so names that
// differ only in zero bytes give the same text.
int PdfNameToWritableName(const unsigned char* bytes, int count, char* out)
{
    char* at = out;
    *at++ = '/';
    for (int i = 0; i < count; ++i)
    {
        const unsigned char b = bytes[i];
        if (!escapedInNames[b])
            *at++ = char(b);
        else if (b != 0)
        {
            *at++ = '#';
            *at++ = hexDigits[b >> 4];
            *at++ = hexDigits[b & 15];
        }
    }
    return static_cast<int>(at - out);
}

Orv::CString PdfNameToWritableName(const unsigned char* bytes, int count)
{
    Orv::CString out;
    const int length =
        PdfNameToWritableName(bytes, count, out.GetBufferSetLength(WritableNameCapacity(count)));
    out.GetBufferSetLength(length);
    return out;
}

Orv::CString PdfNameToWritableName(const Orv::CFastArray<unsigned char, 1>& name)
{
    return PdfNameToWritableName(name.GetData(), name.GetSize());
}

Orv::CString PdfNameToWritableName(const Orv::CString& name)
{
    return PdfNameToWritableName(reinterpret_cast<const unsigned char*>(name.c_str()), name.GetLength());
}

void MakeBigEndian(long long value, unsigned char* buffer, int width)
{
    if (value < 0 || buffer == nullptr || width < 0)
        ORV_INTERNAL_ERROR();
    // The loop stops once the value is used up, so the leading bytes must be zero beforehand:
    // 0x1234 in four bytes is 00 00 12 34.
    std::fill(buffer, buffer + width, 0);
    for (int i = width - 1; i >= 0 && value != 0; --i)
    {
        buffer[i] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
}

void CopyByteRange(Orv::CBaseFile& target, Orv::CBaseFile& source, long long offset, unsigned int length)
{
    constexpr unsigned int chunk = 65536;
    Orv::CArray<unsigned char, Orv::RuntimeHeap> buffer;
    buffer.SetSize(int(std::min(length, chunk)));
    // Each file is positioned once and then runs on from its own position, so target and source
    // must not share one.
    target.Seek(0, Orv::CBaseFile::end);
    source.Seek(offset, Orv::CBaseFile::begin);
    while (length > 0)
    {
        const int n = int(std::min(length, chunk));
        // Chunks written before a short read stay in the target.
        if (source.Read(buffer.GetData(), n) != n)
            ORV_INTERNAL_ERROR();
        target.Write(buffer.GetData(), n);
        length -= unsigned(n);
    }
}

void ByteArrayToByteString(const Orv::CArray<unsigned char>& from, Orv::CFastArray<unsigned char, 32>& to)
{
    to.SetSize(0);
    to.Append(from.GetData(), from.GetSize());
}

void ByteStringToByteArray(const Orv::CFastArray<unsigned char, 32>& from, Orv::CArray<unsigned char>& to)
{
    to.SetSize(0);
    to.Append(from.GetData(), from.GetSize());
}

bool AreKeysEqual(const Orv::CFastArray<unsigned char, 32>& a, const Orv::CFastArray<unsigned char, 32>& b)
{
    // Two empty keys are not equal. The sizes are compared first because std::equal takes its
    // length from a alone.
    return a.GetSize() != 0 && a.GetSize() == b.GetSize() && std::equal(a.begin(), a.end(), b.begin());
}

// n values within 0 to n - 1 without a repeat must cover the whole range, so no sorting is needed.
// An empty array is a permutation.
bool IsPermutation(const Orv::CArray<int>& values)
{
    const int n = values.GetSize();
    Orv::CArray<bool, Orv::RuntimeHeap> seen;
    seen.SetSize(n);
    for (int v : values)
    {
        // The range test must come before seen[v], which it keeps within bounds.
        if (v < 0 || v >= n || seen[v])
            return false;
        seen[v] = true;
    }
    return true;
}

unsigned char ConvertPdfColorTo8bits(float value)
{
    const float scaled = value * 255.0f;
    if (std::isnan(scaled))
        return 0;
    // 0.5 scales to 127.5 and becomes 128.
    const float rounded = std::trunc(scaled > 0 ? scaled + 0.5f : scaled - 0.5f);
    // Limited in double because float cannot hold the largest int: it would round up to 2^31,
    // which does not fit the cast.
    const double limited = std::clamp(double(rounded), double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()));
    // Values outside 0 to 1 wrap instead of being limited: 1.5 gives 383, of which 127 is kept.
    return static_cast<unsigned char>(static_cast<int>(limited) & 0xFF);
}

} // namespace Pagewright
