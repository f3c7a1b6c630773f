#pragma once

// Windows language identifiers and their names. Used by the font embedding and the export library.

#include "Orv/Api.h"

namespace Languages
{

// A Windows language identifier: primary language in the low 10 bits, sublanguage above.
using TLanguageId = unsigned short;

inline constexpr TLanguageId EnglishUnitedStates = 0x0409;

enum TCodePageType
{
    // The 8-bit ("ANSI") code page of the language.
    CodePageAnsi = 0,
};

// The user's language: English (United States).
ORV_API TLanguageId GetUserDefaultLanguage();

// The code page of a language: 932, 949, 936 and 950 for Japanese, Korean and simplified and traditional
// Chinese, 1252 for every other language. Another type is an internal error.
ORV_API int GetCodePage(TLanguageId language, int type);

// Whether the identifier names a language this library knows.
ORV_API bool IsValidId(TLanguageId language);
// The identifier of a language by its name ("English", "Japanese", "Korean", "Chinese_Simplified",
// "Chinese_Traditional"); 0 for a name it does not know.
ORV_API TLanguageId GetId(const char* name);

} // namespace Languages

namespace CodePages
{

// The code page of a name ("Latin", "Japanese", "Korean", "Chinese_Simpl_GB", "Chinese_Trad_Big"); 0 for
// a name it does not know.
ORV_API int GetId(const char* name);
// The highest code page identifier of the language library; identifiers above it are the caller's own.
ORV_API unsigned GetLastUserCodePage();

} // namespace CodePages
