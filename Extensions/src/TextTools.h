#pragma once

// Plain-text tools over wide text and text files. Used by the extension utilities and the XML archive.

#include "Orv/Array.h"
#include "Orv/Files.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

// Plain-text tools over wide text: lines, wrapping, indenting, trimming, joining and splitting, escaping
// special characters, and reading and writing text files in the code pages 1200 (UTF-16 LE), 1201
// (UTF-16 BE), 65001 (UTF-8) and the object library's single-byte pages.
namespace SharedToolset
{

// %0: the file's name.
extern const Orv::CError ERR_TOOLS_TEXT_FILE_TOO_LARGE;

// Split flags.
enum TSplitFlags : unsigned
{
    SplitTrim = 1,
    SplitSkipEmpty = 2,
};

// The position after the next line break at or after from (a CR LF counts as one), or -1; only when
// one is found, breakPosition gets the break's first character.
int FindNextLine(const wchar_t* text, int from, int& breakPosition);
// The first position of the last break before position (the CR of a CR LF), or -1; only when one is
// found, lineStart gets the position after the break character found.
int FindPrevLine(const wchar_t* text, int position, int& lineStart);
// The lines without their breaks: none for an empty text, no empty last line after a final break.
void SplitIntoLines(const wchar_t* text, Orv::CArray<Orv::CUnicodeString>& lines);
// Every line cut to at most width characters at white space (a longer word is broken), each break of the
// text and each cut written as lineBreak; a line's leading spaces stay.
Orv::CUnicodeString Wrap(const wchar_t* text, const wchar_t* lineBreak, int width);
Orv::CUnicodeString Indent(const wchar_t* text, const wchar_t* indent);
Orv::CUnicodeString Trim(const Orv::CUnicodeString& text);
Orv::CUnicodeString Join(const Orv::CArray<Orv::CUnicodeString>& parts, const wchar_t* separator);
// The parts between the separators (an empty text is one empty part), trimmed with SplitTrim, empty ones
// dropped with SplitSkipEmpty.
void Split(const wchar_t* text, const wchar_t* separator, Orv::CArray<Orv::CUnicodeString>& parts,
           unsigned int flags);

// The text up to its first zero character, with the escape character, every character below U+0020 and
// every character of specials (ended by 0) as the escape character and at least four upper-case
// hexadecimal digits; a text that needs no escaping comes back unchanged.
Orv::CUnicodeString CoverSpecialCharacters(const Orv::CUnicodeString& text, const wchar_t* specials,
                                           wchar_t escape);
// The inverse: the escape character and four hexadecimal digits of a code other than 0 become that
// character; any other escape character stays as it is.
Orv::CUnicodeString UncoverSpecialCharacters(const Orv::CUnicodeString& text, wchar_t escape);

// 1200 for data that begin FF FE, 1201 for FE FF, else the default.
unsigned int DetectTextEncoding(const void* data, int size, unsigned int defaultCodePage);
// Decodes: a byte-order mark (or code page 1200 / 1201) selects UTF-16, which must be whole and valid
// (else ERR_BAD_TEXT_FILE); UTF-8 loses its mark; other pages convert through the object library. Zero
// characters become spaces.
Orv::CUnicodeString ReadText(const void* data, int size, unsigned int codePage);
// From the file's position to its end; 2 GB or more is ERR_TOOLS_TEXT_FILE_TOO_LARGE.
Orv::CUnicodeString ReadTextFile(Orv::CBaseFile* file, unsigned int codePage);
Orv::CUnicodeString ReadTextFile(const Orv::CUnicodeString& fileName, unsigned int codePage);
Orv::CUnicodeString ReadTextResource(const wchar_t* name, const wchar_t* type, unsigned int codePage,
                                     void* module);
// At the file's start a byte-order mark first (FF FE for 1200, FE FF for 1201, EF BB BF for 65001), then
// the text: UTF-16 in two-byte units (surrogate pairs above U+FFFF), UTF-8, or the code page's bytes.
void WriteTextFile(Orv::CBaseFile* file, const Orv::CUnicodeString& text, unsigned int codePage);
// A new file, or one that replaces the old.
void WriteTextFile(const Orv::CUnicodeString& fileName, const Orv::CUnicodeString& text,
                   unsigned int codePage);

} // namespace SharedToolset
