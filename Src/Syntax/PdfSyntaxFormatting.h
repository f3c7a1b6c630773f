#pragma once

// Writing numbers, strings and names in PDF syntax. Used by the values, the writer and the document.

#include "Orv/Array.h"
#include "Orv/FastArray.h"
#include "Orv/String.h"

#include <cstddef>

namespace Orv
{
class CBaseFile;
}

namespace Pagewright
{

// The form ConvertStringToPdfString produces; any other non-zero value behaves like the literal form.
enum TPdfStringConverterMode : int
{
    // <hexadecimal>
    pdfStringHex = 0,
    // (literal) escaping only backslash, parentheses, LF and CR
    pdfStringLiteral = 1,
    // (literal) also escaping NUL, backspace, tab and form feed
    pdfStringLiteralAllEscapes = 2,
};

// The largest number of fraction digits DoubleToString rounds to.
constexpr int MaxNumberPrecision = 5;

// How DoubleToString writes a number's fraction.
enum TNumberForm : int
{
    // Rounded to at most precision digits, trailing zeros and a bare full stop dropped.
    numberRounded = 0,
    // Rounded as numberRounded; a fraction that is not zero has exactly precision digits.
    numberPadded = 1,
    // The fewest digits that read back as the same value, however many: the precision plays no part.
    numberExact = 2,
};

// Room for any number DoubleToString writes.
constexpr int NumberCapacity = 400;

// The one routine through which every number of PDF syntax and content is written. The number in PDF
// syntax into out, which has room for NumberCapacity bytes; answers the bytes written. It is rounded
// half away from zero; the precision is 0 to 5, anything else is an internal error. A double that
// holds exactly a float is taken at the float's own precision, so that a real read as 612.3 is written
// "612.3". A value that is or rounds to zero is "0", never "-0"; NaN and infinities, which PDF cannot
// express, give "0".
int DoubleToString(double value, int precision, TNumberForm form, char* out);
// The same appended to out.
void AppendNumber(Orv::CString& out, double value, int precision, TNumberForm form);
// The rounded form as a string of its own.
Orv::CString DoubleToString(double value, int precision);

// Replaces out with the bytes as a PDF string.
void ConvertStringToPdfString(const Orv::CArray<unsigned char>& bytes, Orv::CArray<unsigned char>& out,
                              TPdfStringConverterMode mode);
// Appends the string to out; here the literal form always escapes NUL, backspace, tab and form feed too.
void ConvertStringToPdfString(const Orv::CArray<unsigned char>& bytes, Orv::CString& out,
                              TPdfStringConverterMode mode);
// The same into out, which has room for PdfStringCapacity(count) bytes; answers the bytes written.
int ConvertStringToPdfString(const unsigned char* bytes, int count, char* out, TPdfStringConverterMode mode);
constexpr size_t PdfStringCapacity(int count)
{
    return 2 + 4 * size_t(count);
}
// Replaces out with "<", four upper-case hexadecimal digits per UTF-16 unit (characters above U+FFFF as
// surrogate pairs), ">".
void ConvertStringToHexPdfString(const Orv::CUnicodeString& text, Orv::CString& out);

// True and out = the byte when high and low are hexadecimal digits; false (out unchanged) otherwise.
bool ConvertHexToPdfByte(unsigned char high, unsigned char low, unsigned char& out);
// Two upper-case hexadecimal digits.
Orv::CString ConvertPdfByteToHex(unsigned char byte);

// "/" and the name's bytes, with delimiters, "#" and every byte outside "!" to "~" written as "#" and two
// hexadecimal digits, and zero bytes dropped.
Orv::CString PdfNameToWritableName(const Orv::CFastArray<unsigned char, 1>& name);
Orv::CString PdfNameToWritableName(const Orv::CString& name);
Orv::CString PdfNameToWritableName(const unsigned char* bytes, int count);
// The same into out, which has room for WritableNameCapacity(count) bytes; answers the bytes written.
int PdfNameToWritableName(const unsigned char* bytes, int count, char* out);
constexpr int WritableNameCapacity(int count)
{
    return 1 + 3 * count;
}
// Whether the name is written as "/" and its bytes: none is escaped or dropped.
bool IsNameWrittenAsIs(const unsigned char* bytes, int count);

// Writes value into width bytes, most significant first; bytes beyond the value stay 0 and a value too
// large keeps its low width bytes. A negative value, null buffer or negative width is an internal error.
void MakeBigEndian(long long value, unsigned char* buffer, int width);

// Appends length bytes of source from offset to the end of target, in chunks of at most 64 KB. A source
// that delivers less than asked is an internal error.
void CopyByteRange(Orv::CBaseFile& target, Orv::CBaseFile& source, long long offset, unsigned int length);

void ByteArrayToByteString(const Orv::CArray<unsigned char>& from, Orv::CFastArray<unsigned char, 32>& to);
void ByteStringToByteArray(const Orv::CFastArray<unsigned char, 32>& from, Orv::CArray<unsigned char>& to);

// True when both keys have the same non-zero length and the same bytes.
bool AreKeysEqual(const Orv::CFastArray<unsigned char, 32>& a, const Orv::CFastArray<unsigned char, 32>& b);

// True when the values, sorted, are exactly 0, 1, ..., n - 1.
bool IsPermutation(const Orv::CArray<int>& values);

// A colour component from 0 to 1 as a byte: value * 255 rounded half away from zero, of which the low 8
// bits are kept.
unsigned char ConvertPdfColorTo8bits(float value);

} // namespace Pagewright
