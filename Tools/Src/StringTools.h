#pragma once

// URI and string helpers. Used by the extension utilities' text tools and registry scripts.

#include "Orv/Array.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

namespace OrvExt
{

// %0: the position in the text of the bad escape.
extern const Orv::CError ERR_TOOLS_URI_BAD_ESCAPE;

// Letters, digits and "!#$&'()*+,-./:;=?@_~"; not the zero byte.
bool isUriCharacter(char c);
// The UTF-8 form of the text (up to its first zero character), every byte that is "%" or no URI
// character written as "%" and two upper-case hexadecimal digits.
Orv::CString EncodeStringAsUri(const Orv::CUnicodeString& text);
// Every "%" followed by two hexadecimal digits, every other character a URI character.
bool IsCorrectUriEncodedString(const Orv::CString& text);
// The inverse of EncodeStringAsUri. Text without "%" is widened with the default code page; text with
// one must be correctly encoded (else ERR_TOOLS_URI_BAD_ESCAPE) and its bytes are read as UTF-8.
Orv::CUnicodeString DecodeStringAsUri(const Orv::CString& text);

// The start of the line after the next line break at or after start (a CR LF is one break), or -1;
// breakPosition, when given, gets the break's position or -1. A null text or negative start is an
// internal error.
int FindNextLine(const wchar_t* text, int start, int* breakPosition = nullptr);
// The position of the last line break before position (the CR of a CR LF), or -1; lineStart, when
// given, gets the position after the break character found, or -1.
int FindPrevLine(const wchar_t* text, int position, int* lineStart = nullptr);
// The lines without their breaks; an empty text and a text ending in a break end with an empty line.
void SplitIntoLines(const Orv::CUnicodeString& text, Orv::CArray<Orv::CUnicodeString>& lines);
// The indent before every line; a break at the very end gets none after it.
Orv::CUnicodeString IndentText(const wchar_t* text, const wchar_t* indent);
// The whole text cut into trimmed pieces of at most width characters, at spaces where possible, joined
// by the separator. A width below 1 is an internal error.
Orv::CUnicodeString WrapText(const wchar_t* text, const wchar_t* separator, int width);

} // namespace OrvExt
