#pragma once

// The object library's code-page conversions.

#include "Orv/Api.h"
#include "Orv/String.h"

namespace Orv
{

// Code pages converted by the object library itself: 0 (the default page, 1252), 1252 (Windows Latin 1),
// 28591 (ISO 8859-1), 20127 (US-ASCII), 10000 (Mac Roman), 65001 (UTF-8), 1200 and 1201 (UTF-16 LE/BE,
// whose "bytes" are the UTF-16 code units in that order). Converting with any other page is an internal
// error.
constexpr int DefaultCodePage = 1252;

ORV_API bool IsSupportedCodePage(int codePage);
// 0 becomes the default page; other values are returned unchanged.
ORV_API int ResolveCodePage(int codePage);

// Bytes to characters. Bytes a page does not define become U+FFFD; for UTF-8 each invalid sequence
// becomes U+FFFD, while surrogates encoded as three bytes are kept, so that any wide string survives a
// round trip. For UTF-16 a valid pair becomes one character and a lone surrogate stays as it is.
ORV_API CUnicodeString MultiByteToUnicode(const char* bytes, int count, int codePage);
inline CUnicodeString MultiByteToUnicode(const CString& s, int codePage)
{
    return MultiByteToUnicode(s.c_str(), s.GetLength(), codePage);
}

// Characters to bytes. A character the page lacks becomes '?' and sets *lossy when given.
ORV_API CString UnicodeToMultiByte(const wchar_t* text, int count, int codePage, bool* lossy = nullptr);
inline CString UnicodeToMultiByte(const CUnicodeString& s, int codePage, bool* lossy = nullptr)
{
    return UnicodeToMultiByte(s.c_str(), s.GetLength(), codePage, lossy);
}

} // namespace Orv
