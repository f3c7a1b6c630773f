/*
 * Classifies characters by plain range comparisons and writes text as C-style backslash escapes.
 * The string forms append the escape of each character in turn. Narrow and wide characters share
 * one table of standard escapes, and wide ones are then handled as UTF-16 code units, with
 * CharacterToString splitting those above U+FFFF.
 */
#include "CharacterTools.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"

namespace OrvExt
{

namespace
{

const struct
{
    char Character;
    char Escape;
} standardEscapes[] = {{'\n', 'n'}, {'\t', 't'},  {'\v', 'v'}, {'\b', 'b'},  {'\r', 'r'}, {'\f', 'f'},
                       {'\a', 'a'}, {'\\', '\\'}, {'?', '?'},  {'\'', '\''}, {'"', '"'},  {'\0', '0'}};

// The escape letter of a character of the table, or 0.
char standardEscape(unsigned c)
{
    // The zero character has the letter "0" as its escape, which differs from the 0 returned for
    // no match.
    for (const auto& e : standardEscapes)
        if (static_cast<unsigned char>(e.Character) == c)
            return e.Escape;
    return 0;
}

unsigned low16(wchar_t c)
{
    // Cuts the value to one UTF-16 unit, also where wchar_t has 32 bits.
    return static_cast<unsigned>(c) & 0xFFFF;
}

Orv::CString escapeUnit(unsigned unit)
{
    // The table comes first because many of its characters are below 32: a tab gives "\t", not
    // "\x0009".
    if (const char e = standardEscape(unit))
        return Orv::Format("\\%c", e);
    if (unit < 32 || unit > 127)
        return Orv::Format("\\x%04X", unit);
    return Orv::CString(static_cast<char>(unit), 1);
}

} // namespace

bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < 128;
}

bool IsAscii(wchar_t c)
{
    return low16(c) < 128;
}

bool IsAsciiNonControl(char c)
{
    const unsigned u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 127;
}

bool IsAsciiNonControl(wchar_t c)
{
    return low16(c) >= 32 && low16(c) <= 127;
}

bool IsAsciiLetter(char c)
{
    // No locale is consulted, so accented letters do not count.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsAsciiDigitOrLetter(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}

bool IsAsciiDigitOrLetter(wchar_t c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}

bool IsHexDigit(char c)
{
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsHexDigit(wchar_t c)
{
    return IsAsciiDigit(c) || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
}

bool IsLineBreak(wchar_t c)
{
    return (c >= 10 && c <= 13) || c == 0x2028 || c == 0x2029;
}

Orv::CString EscapeChar(char c)
{
    // Where char is signed, a byte such as 0xE9 would be negative; the cast makes it 233, which is
    // written as "\xE9".
    const unsigned u = static_cast<unsigned char>(c);
    if (const char e = standardEscape(u))
        return Orv::Format("\\%c", e);
    if (u < 32 || u >= 128)
        return Orv::Format("\\x%02X", u);
    return Orv::CString(c, 1);
}

Orv::CString EscapeChar(wchar_t c)
{
    const unsigned code = static_cast<unsigned>(c);
    // Values above 0x10FFFF are reduced to their low 16 bits here, since CharacterToString would
    // raise an internal error for them.
    if (code < 0x10000 || code > 0x10FFFF)
        return escapeUnit(low16(c));
    const Orv::CUnicodeString pair = CharacterToString(code);
    // U+1F600 gives "\xD83D\xDE00".
    return escapeUnit(static_cast<unsigned>(pair[0])) + escapeUnit(static_cast<unsigned>(pair[1]));
}

Orv::CString EscapeString(const Orv::CString& text)
{
    Orv::CString result;
    for (int i = 0; i < text.GetLength(); ++i)
        result += EscapeChar(text[i]);
    return result;
}

Orv::CString EscapeString(const Orv::CUnicodeString& text)
{
    Orv::CString result;
    for (int i = 0; i < text.GetLength(); ++i)
        result += EscapeChar(text[i]);
    return result;
}

Orv::CUnicodeString CharacterToString(unsigned int codePoint)
{
    if (codePoint > 0x10FFFF)
        ORV_INTERNAL_ERROR();
    if (codePoint < 0x10000)
        return Orv::CUnicodeString(static_cast<wchar_t>(codePoint), 1);
    // The high surrogate carries the upper ten bits after 0x10000 is subtracted. The low one needs
    // no subtraction, because the low ten bits of 0x10000 are zero.
    const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10)),
                             static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF))};
    return Orv::CUnicodeString(pair, 2);
}

} // namespace OrvExt
