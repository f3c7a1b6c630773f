/*
 * Works on zero-terminated wide text and on the bytes of text files. The line tools walk from
 * break to break with FindNextLine, while file and resource reading ends in ReadText, which picks
 * the decoder from the byte-order mark or the code page. Writing goes the other way, encoding the
 * whole text in memory before a single Write. No state is kept between calls, and null text or
 * file pointers that are checked here raise an internal error.
 */
#include "TextTools.h"

#include "CharacterTools.h"
#include "ResourceFile.h"
#include "StringTools.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"
#include "Orv/Format.h"

#include <cwchar>
#include <limits>

namespace SharedToolset
{

const Orv::CError ERR_TOOLS_TEXT_FILE_TOO_LARGE("ERR_TOOLS_TEXT_FILE_TOO_LARGE");

namespace
{

void checkText(const wchar_t* text)
{
    if (text == nullptr)
        ORV_INTERNAL_ERROR();
}

int textLength(const wchar_t* text)
{
    return static_cast<int>(std::wcslen(text));
}

// UTF-16 code units to text; a lone surrogate is ERR_BAD_TEXT_FILE.
Orv::CUnicodeString decodeUtf16(const unsigned char* data, int size, bool bigEndian)
{
    // An odd byte count means that the last unit is cut in half.
    if (size % 2 != 0)
        Orv::GenerateCheck(Orv::ERR_BAD_TEXT_FILE);
    const auto unit = [&](int i) -> unsigned
    { return bigEndian ? (data[2 * i] << 8) | data[2 * i + 1] : data[2 * i] | (data[2 * i + 1] << 8); };
    const int units = size / 2;
    Orv::CUnicodeString text;
    // Each unit gives at most one character, so this size is enough; the call after the loop cuts
    // the text to the n characters stored.
    wchar_t* out = text.GetBufferSetLength(units);
    int n = 0;
    for (int i = 0; i < units; ++i)
    {
        unsigned c = unit(i);
        // A high surrogate counts only with a low one right after it, and ++i then consumes both
        // units. D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(++i) - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            Orv::GenerateCheck(Orv::ERR_BAD_TEXT_FILE);
        out[n++] = static_cast<wchar_t>(c);
    }
    text.GetBufferSetLength(n);
    return text;
}

void appendUtf16(Orv::CString& bytes, unsigned unit, bool bigEndian)
{
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
}

Orv::CString encodeUtf16(const Orv::CUnicodeString& text, bool bigEndian)
{
    Orv::CString bytes;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const unsigned c = static_cast<unsigned>(text[i]);
        if (c < 0x10000 || c > 0x10FFFF)
            appendUtf16(bytes, c & 0xFFFF, bigEndian);
        else
        {
            appendUtf16(bytes, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
            // The low ten bits can be taken from c directly, as subtracting 0x10000 does not
            // change them: 0x1F600 gives D83D, then DE00.
            appendUtf16(bytes, 0xDC00 + (c & 0x3FF), bigEndian);
        }
    }
    return bytes;
}

bool startsWith(const void* data, int size, unsigned char a, unsigned char b)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The size is tested first, so null data of size 0 are never read.
    return size >= 2 && bytes[0] == a && bytes[1] == b;
}

} // namespace

int FindNextLine(const wchar_t* text, int from, int& breakPosition)
{
    // A local takes the result so that breakPosition keeps the caller's value when there is no
    // break. SplitIntoLines and Wrap rely on this: they preset it to the end of the text.
    int found = -1;
    const int next = OrvExt::FindNextLine(text, from, &found);
    if (next >= 0)
        breakPosition = found;
    return next;
}

int FindPrevLine(const wchar_t* text, int position, int& lineStart)
{
    int found = -1;
    const int previous = OrvExt::FindPrevLine(text, position, &found);
    if (previous >= 0)
        lineStart = found;
    return previous;
}

void SplitIntoLines(const wchar_t* text, Orv::CArray<Orv::CUnicodeString>& lines)
{
    checkText(text);
    // The list is emptied before the text is read, so text must not point into one of its strings.
    lines.RemoveAll();
    const int length = textLength(text);
    int position = 0;
    while (position < length)
    {
        int breakAt = length;
        const int next = FindNextLine(text, position, breakAt);
        lines.Add(Orv::CUnicodeString(text + position, breakAt - position));
        // A break at the very end makes next equal to length, which ends the loop without an empty
        // last line: "a\r\nb\r\n" gives "a" and "b".
        position = next < 0 ? length : next;
    }
}

// The outer loop takes one line of the text at a time, the inner one cuts it into segments. A cut
// always lies beyond the start of its segment, because width is at least 1 and a space found at
// segment still gives segment + 1, so the loop moves on.
Orv::CUnicodeString Wrap(const wchar_t* text, const wchar_t* lineBreak, int width)
{
    checkText(text);
    checkText(lineBreak);
    if (width < 1)
        ORV_INTERNAL_ERROR();
    const int length = textLength(text);
    Orv::CUnicodeString result;
    int lineStart = 0;
    while (lineStart < length)
    {
        int lineEnd = length;
        const int next = FindNextLine(text, lineStart, lineEnd);
        int segment = lineStart;
        for (;;)
        {
            // Comparing width with the remaining length, instead of adding first, keeps a very
            // large width from overflowing.
            int cut = width < lineEnd - segment ? segment + width : lineEnd;
            // A cut that falls on white space stands. Otherwise it moves back to just after the
            // last space in the segment: "aaa bbb ccc" at width 6 cuts at 4 and gives "aaa",
            // "bbb", "ccc". Without such a space the word is broken at width, so "abcdef" at width
            // 4 gives "abcd" and "ef".
            if (cut < lineEnd && !Orv::IsSpace(text[cut]))
            {
                int space = cut - 1;
                while (space >= segment && !Orv::IsSpace(text[space]))
                    --space;
                if (space >= segment)
                    cut = space + 1;
            }
            // White space before the cut is dropped from the output, so a line of nothing but
            // spaces comes out empty.
            int end = cut;
            while (end > segment && Orv::IsSpace(text[end - 1]))
                --end;
            result.Append(text + segment, end - segment);
            if (cut >= lineEnd)
                break;
            while (cut < lineEnd && Orv::IsSpace(text[cut]))
                ++cut;
            // Only white space was left after the cut, so no further break is written for it.
            if (cut >= lineEnd)
                break;
            result += lineBreak;
            segment = cut;
        }
        if (next < 0)
            break;
        result += lineBreak;
        lineStart = next;
    }
    return result;
}

Orv::CUnicodeString Indent(const wchar_t* text, const wchar_t* indent)
{
    return OrvExt::IndentText(text, indent);
}

Orv::CUnicodeString Trim(const Orv::CUnicodeString& text)
{
    Orv::CUnicodeString result = text;
    result.Trim();
    return result;
}

Orv::CUnicodeString Join(const Orv::CArray<Orv::CUnicodeString>& parts, const wchar_t* separator)
{
    checkText(separator);
    Orv::CUnicodeString result;
    for (int i = 0; i < parts.GetSize(); ++i)
    {
        if (i > 0)
            result += separator;
        result += parts[i];
    }
    return result;
}

void Split(const wchar_t* text, const wchar_t* separator, Orv::CArray<Orv::CUnicodeString>& parts,
           unsigned int flags)
{
    checkText(text);
    checkText(separator);
    // Copied before parts is emptied, so text may point into one of the old parts.
    const Orv::CUnicodeString whole(text), sep(separator);
    // With an empty separator position could never pass the end of the text, and the loop below
    // would not finish.
    if (sep.IsEmpty())
        ORV_INTERNAL_ERROR();
    parts.RemoveAll();
    // The end itself is a valid start, which gives the empty part after a final separator: "a,b,"
    // split at "," is "a", "b" and "".
    for (int position = 0; position <= whole.GetLength();)
    {
        int end = whole.Find(sep, position);
        if (end < 0)
            end = whole.GetLength();
        Orv::CUnicodeString part = whole.Mid(position, end - position);
        // Trimming comes before the test for emptiness, so with both flags a part of spaces only
        // is dropped.
        if (flags & SplitTrim)
            part.Trim();
        if (!(flags & SplitSkipEmpty) || !part.IsEmpty())
            parts.Add(part);
        position = end + sep.GetLength();
    }
}

Orv::CUnicodeString CoverSpecialCharacters(const Orv::CUnicodeString& text, const wchar_t* specials,
                                           wchar_t escape)
{
    const auto special = [&](wchar_t c) {
        // The escape character must be covered as well, or UncoverSpecialCharacters would take a
        // literal one followed by four digits for a code. With % as the escape, "a%b" becomes
        // "a%0025b".
        return c == escape || static_cast<unsigned>(c) < 0x20 ||
               (c != 0 && std::wcschr(specials, c) != nullptr);
    };
    int end = 0;
    bool needed = false;
    // Runs on after the first hit, because end must also reach the zero character or the end of
    // the text.
    for (; end < text.GetLength() && text[end] != 0; ++end)
        needed = needed || special(text[end]);
    if (!needed)
        return text;
    Orv::CUnicodeString result;
    for (int i = 0; i < end; ++i)
        if (special(text[i]))
            result += Orv::Format(L"%c%04X", escape, static_cast<unsigned>(text[i]));
        else
            result += text[i];
    return result;
}

Orv::CUnicodeString UncoverSpecialCharacters(const Orv::CUnicodeString& text, wchar_t escape)
{
    if (text.Find(escape) < 0)
        return text;
    Orv::CUnicodeString result;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        unsigned code = 0;
        // All four digits must lie inside the text; an escape character nearer to the end is
        // copied as it is.
        bool digits = text[i] == escape && i + 4 < text.GetLength();
        for (int k = 1; digits && k <= 4; ++k)
        {
            const wchar_t c = text[i + k];
            digits = OrvExt::IsHexDigit(c);
            // Setting bit 0x20 folds upper case to lower, so A and a both give 10; 002F adds up to
            // 2 * 16 + 15 = 47. The value for a character that is no digit is never used, since
            // digits is then false.
            code = code * 16 + static_cast<unsigned>(c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10);
        }
        if (digits && code != 0)
        {
            result += static_cast<wchar_t>(code);
            // Skips the digits, with the loop's own step passing the escape character. Decoded
            // characters are not looked at again: with % as the escape, "%00250041" gives "%0041",
            // not "A".
            i += 4;
        }
        else
            result += text[i];
    }
    return result;
}

unsigned int DetectTextEncoding(const void* data, int size, unsigned int defaultCodePage)
{
    if (size < 0 || (data == nullptr && size > 0))
        ORV_INTERNAL_ERROR();
    if (startsWith(data, size, 0xFF, 0xFE))
        return 1200;
    if (startsWith(data, size, 0xFE, 0xFF))
        return 1201;
    return defaultCodePage;
}

Orv::CUnicodeString ReadText(const void* data, int size, unsigned int codePage)
{
    if (size < 0 || (data == nullptr && size > 0))
        ORV_INTERNAL_ERROR();
    const auto* bytes = static_cast<const unsigned char*>(data);
    Orv::CUnicodeString text;
    const bool bigMark = startsWith(data, size, 0xFE, 0xFF), littleMark = startsWith(data, size, 0xFF, 0xFE);
    if (bigMark || littleMark || codePage == 1200 || codePage == 1201)
    {
        const int skip = bigMark || littleMark ? 2 : 0;
        // A mark outranks codePage, even when the two disagree: data that begin FF FE are read as
        // little-endian under 1201 too.
        text = decodeUtf16(bytes + skip, size - skip, bigMark || (!littleMark && codePage == 1201));
    }
    else
    {
        int skip = 0;
        if (codePage == 65001 && size > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            skip = 3;
        text = Orv::MultiByteToUnicode(reinterpret_cast<const char*>(bytes) + skip, size - skip,
                                       static_cast<int>(codePage));
    }
    // The tools here that take a plain pointer measure with wcslen and would stop at a zero
    // character, losing the rest of the text.
    text.Replace(L'\0', L' ');
    return text;
}

Orv::CUnicodeString ReadTextFile(Orv::CBaseFile* file, unsigned int codePage)
{
    if (file == nullptr)
        ORV_INTERNAL_ERROR();
    const long long size = file->GetLength() - file->GetPosition();
    if (size > std::numeric_limits<int>::max())
        Orv::GenerateCheck(ERR_TOOLS_TEXT_FILE_TOO_LARGE, file->GetFileName());
    Orv::CString bytes;
    // The inner call makes room for size bytes, and the outer one cuts the buffer to the count
    // that Read returned. A position at or past the end leaves bytes empty.
    if (size > 0)
        bytes.GetBufferSetLength(
            file->Read(bytes.GetBufferSetLength(static_cast<int>(size)), static_cast<int>(size)));
    return ReadText(bytes.c_str(), bytes.GetLength(), codePage);
}

Orv::CUnicodeString ReadTextFile(const Orv::CUnicodeString& fileName, unsigned int codePage)
{
    Orv::CFile file(fileName, Orv::CFile::modeRead | Orv::CFile::shareDenyWrite);
    return ReadTextFile(&file, codePage);
}

Orv::CUnicodeString ReadTextResource(const wchar_t* name, const wchar_t* type, unsigned int codePage,
                                     void* module)
{
    CResourceFile file(name, type, module);
    return ReadTextFile(&file, codePage);
}

void WriteTextFile(Orv::CBaseFile* file, const Orv::CUnicodeString& text, unsigned int codePage)
{
    if (file == nullptr)
        ORV_INTERNAL_ERROR();
    // Taken before anything is written: a later call on the same file finds a position other than
    // 0 and adds text without a second mark.
    const bool atStart = file->GetPosition() == 0;
    Orv::CString bytes;
    if (codePage == 1200 || codePage == 1201)
    {
        if (atStart)
            appendUtf16(bytes, 0xFEFF, codePage == 1201);
        bytes += encodeUtf16(text, codePage == 1201);
    }
    else
    {
        if (atStart && codePage == 65001)
            bytes = "\xEF\xBB\xBF";
        bytes += Orv::UnicodeToMultiByte(text, static_cast<int>(codePage));
    }
    file->Write(bytes.c_str(), bytes.GetLength());
}

void WriteTextFile(const Orv::CUnicodeString& fileName, const Orv::CUnicodeString& text,
                   unsigned int codePage)
{
    // Written beside the old file and renamed over it, so that a failure leaves the old file whole.
    const Orv::CUnicodeString temporary = fileName + L".new";
    try
    {
        Orv::CFile file(temporary,
                        Orv::CFile::modeWrite | Orv::CFile::modeCreate | Orv::CFile::shareExclusive);
        WriteTextFile(&file, text, codePage);
        // Closed inside the try and before the rename, so that an error on closing still leads to
        // the clean-up and leaves the old file in place.
        file.Close();
        Orv::FileSystem::Rename(temporary, fileName);
    }
    catch (Orv::CException*)
    {
        // Errors are ignored here so that the exception passed on is the one that stopped the
        // writing.
        Orv::FileSystem::RemoveIgnoreErrors(temporary);
        throw;
    }
}

} // namespace SharedToolset
