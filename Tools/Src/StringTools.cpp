/*
 * Percent-encodes and decodes text for URIs, and searches, splits, indents and wraps text by
 * lines. Encoder, checker and decoder share isUriCharacter and handle "%" themselves, so a change
 * to the character set affects all three. SplitIntoLines and IndentText both walk the text with
 * FindNextLine, which defines what a line is for them. The wide-text functions measure with wcslen
 * and so stop at the first zero character.
 */
#include "StringTools.h"

#include "CharacterTools.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <cstring>
#include <cwchar>

namespace OrvExt
{

const Orv::CError ERR_TOOLS_URI_BAD_ESCAPE("ERR_TOOLS_URI_BAD_ESCAPE");

namespace
{

const char validUriCharacters[] = "!#$&'()*+,-./:;=?@_~";

// Expects a character that IsHexDigit accepted. Setting bit 0x20 folds upper case to lower: "B"
// becomes "b", giving 11.
int hexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

int textLength(const wchar_t* text)
{
    return static_cast<int>(std::wcslen(text));
}

} // namespace

bool isUriCharacter(char c)
{
    // strchr also finds the terminating zero, so without the test for 0 a zero byte would pass as
    // a URI character.
    return IsAsciiDigitOrLetter(c) || (c != 0 && std::strchr(validUriCharacters, c) != nullptr);
}

Orv::CString EncodeStringAsUri(const Orv::CUnicodeString& text)
{
    const Orv::CString utf8 = Orv::UnicodeToMultiByte(text.c_str(), textLength(text.c_str()), 65001);
    int count = 0;
    // Each counted byte grows from one character to three, hence the 2 * count below: "a b%" has 4
    // bytes and 2 escapes, and "a%20b%25" has 8 characters.
    for (int i = 0; i < utf8.GetLength(); ++i)
        count += utf8[i] == '%' || !isUriCharacter(utf8[i]);
    if (count == 0)
        return utf8;
    static const char digits[] = "0123456789ABCDEF";
    Orv::CString result;
    char* out = result.GetBufferSetLength(utf8.GetLength() + 2 * count);
    for (int i = 0; i < utf8.GetLength(); ++i)
    {
        const char c = utf8[i];
        if (c != '%' && isUriCharacter(c))
        {
            *out++ = c;
            continue;
        }
        // Bytes from 0x80 up may be negative as char and would index outside the digits; as
        // unsigned, 0xC3 gives "C" and "3".
        const unsigned u = static_cast<unsigned char>(c);
        *out++ = '%';
        *out++ = digits[u >> 4];
        *out++ = digits[u & 15];
    }
    return result;
}

bool IsCorrectUriEncodedString(const Orv::CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] != '%')
        {
            if (!isUriCharacter(text[i]))
                return false;
            continue;
        }
        // The length test comes first, so an escape cut off at the end, such as "%4", is refused
        // before its missing digit is read.
        if (i + 2 >= text.GetLength() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2]))
            return false;
        i += 2;
    }
    return true;
}

Orv::CUnicodeString DecodeStringAsUri(const Orv::CString& text)
{
    // Only a "%" before the first zero byte starts decoding; otherwise the text is cut at that
    // byte. When decoding, the loop covers the full length and a zero byte raises the error.
    const int end = static_cast<int>(std::strlen(text.c_str()));
    if (text.Left(end).Find('%') < 0)
        return text.Left(end).CreateUnicodeString(0);
    Orv::CString bytes;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        if (c != '%')
        {
            if (!isUriCharacter(c))
                Orv::GenerateCheck(ERR_TOOLS_URI_BAD_ESCAPE, Orv::UnicodeStr(i));
            bytes += c;
            continue;
        }
        if (i + 2 >= text.GetLength() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2]))
            Orv::GenerateCheck(ERR_TOOLS_URI_BAD_ESCAPE, Orv::UnicodeStr(i));
        bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    // Converted only once all bytes are gathered, because one character may span several escapes:
    // "%C3%A9" is a single letter.
    return Orv::MultiByteToUnicode(bytes, 65001);
}

int FindNextLine(const wchar_t* text, int start, int* breakPosition)
{
    if (text == nullptr || start < 0)
        ORV_INTERNAL_ERROR();
    const int length = textLength(text);
    for (int k = start; k < length; ++k)
    {
        if (!IsLineBreak(text[k]))
            continue;
        if (breakPosition != nullptr)
            *breakPosition = k;
        // Reading k + 1 stays in bounds, as the terminating zero follows the last character. In
        // "a\r\nb" the break is at 1 and the result is 3; a break at the very end returns the
        // text's length, not -1.
        return text[k] == L'\r' && text[k + 1] == L'\n' ? k + 2 : k + 1;
    }
    if (breakPosition != nullptr)
        *breakPosition = -1;
    return -1;
}

int FindPrevLine(const wchar_t* text, int position, int* lineStart)
{
    if (text == nullptr || position < 0)
        ORV_INTERNAL_ERROR();
    const int length = textLength(text);
    // A position past the end is clamped, and a break at position itself is not considered;
    // position 0 finds nothing.
    for (int k = (position < length ? position : length) - 1; k >= 0; --k)
    {
        if (!IsLineBreak(text[k]))
            continue;
        if (lineStart != nullptr)
            *lineStart = k + 1;
        // For "a\r\nb" and position 3 the LF at 2 is found: lineStart becomes 3 and the CR's
        // position 1 is returned.
        return k > 0 && text[k] == L'\n' && text[k - 1] == L'\r' ? k - 1 : k;
    }
    if (lineStart != nullptr)
        *lineStart = -1;
    return -1;
}

void SplitIntoLines(const Orv::CUnicodeString& text, Orv::CArray<Orv::CUnicodeString>& lines)
{
    lines.RemoveAll();
    const int length = textLength(text.c_str());
    int position = 0;
    for (;;)
    {
        int breakAt = -1;
        const int next = FindNextLine(text.c_str(), position, &breakAt);
        // No further break, so the rest is the last line. An empty text comes here at once and
        // yields one empty line; "a\r\nb\n" yields "a", "b" and an empty line.
        if (next < 0)
        {
            lines.Add(text.Mid(position, length - position));
            return;
        }
        lines.Add(text.Mid(position, breakAt - position));
        if (next == length)
        {
            lines.Add(Orv::CUnicodeString());
            return;
        }
        position = next;
    }
}

Orv::CUnicodeString IndentText(const wchar_t* text, const wchar_t* indent)
{
    if (text == nullptr || indent == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CUnicodeString result;
    const int length = textLength(text);
    int position = 0;
    while (position < length)
    {
        result += indent;
        const int next = FindNextLine(text, position);
        const int end = next < 0 ? length : next;
        // The line is copied with its break, so the original kind of break is kept; empty lines
        // get the indent too.
        result.Append(text + position, end - position);
        position = end;
    }
    return result;
}

Orv::CUnicodeString WrapText(const wchar_t* text, const wchar_t* separator, int width)
{
    if (text == nullptr || separator == nullptr || width < 1)
        ORV_INTERNAL_ERROR();
    const int length = textLength(text);
    Orv::CUnicodeString result;
    int position = 0;
    while (position < length)
    {
        // Comparing with the remaining length avoids overflow in position + width for a very large
        // width.
        int cut = width < length - position ? position + width : length;
        if (cut < length && !Orv::IsSpace(text[cut]))
        {
            // Looks back for a space to cut after; a word longer than the width has none and is
            // cut at the width. With width 5, "one two three" becomes "one", "two" and "three".
            // The cut always lies after position, so the loop advances.
            int space = cut - 1;
            while (space > position && !Orv::IsSpace(text[space]))
                --space;
            if (space > position || (space == position && Orv::IsSpace(text[space])))
                cut = space + 1;
        }
        Orv::CUnicodeString piece(text + position, cut - position);
        piece.Trim();
        // A piece of spaces only trims to nothing and gets no separator, so leading spaces leave
        // no trace.
        if (!result.IsEmpty() && !piece.IsEmpty())
            result += separator;
        result += piece;
        position = cut;
        // Skipped so that the next piece starts at a word and has the full width for it.
        while (position < length && Orv::IsSpace(text[position]))
            ++position;
    }
    return result;
}

} // namespace OrvExt
