#pragma once

// Character classification and case mapping. Used by the string tools and the extension utilities' text tools
// and registry scripts.

#include "Orv/String.h"

namespace OrvExt
{

// Classification. The narrow forms look at the byte value; the wide forms at the low 16 bits where the
// name says ASCII and at the whole value otherwise.
bool IsAscii(char c);
bool IsAscii(wchar_t c);
// 32 to 127 inclusive.
bool IsAsciiNonControl(char c);
bool IsAsciiNonControl(wchar_t c);
bool IsAsciiLetter(char c);
bool IsAsciiLetter(wchar_t c);
bool IsAsciiDigit(char c);
bool IsAsciiDigit(wchar_t c);
bool IsAsciiDigitOrLetter(char c);
bool IsAsciiDigitOrLetter(wchar_t c);
bool IsHexDigit(char c);
bool IsHexDigit(wchar_t c);
// LF, VT, FF, CR, U+2028 and U+2029.
bool IsLineBreak(wchar_t c);

// A C backslash escape for the characters that have one; "\x" and two hexadecimal digits for other
// bytes below 32 or from 128 up; any other byte stands for itself.
Orv::CString EscapeChar(char c);
// The same escapes; other characters outside 32-127 as "\x" and four hexadecimal digits of their UTF-16
// code units, so a character above U+FFFF gives its surrogate pair.
Orv::CString EscapeChar(wchar_t c);
Orv::CString EscapeString(const Orv::CString& text);
Orv::CString EscapeString(const Orv::CUnicodeString& text);

// One character, or a UTF-16 surrogate pair from U+10000 to U+10FFFF; above that an internal error.
Orv::CUnicodeString CharacterToString(unsigned int codePoint);

} // namespace OrvExt
