#pragma once

// Sort keys of text by ICU's collation. Used by the extension utilities.

#include "Orv/Api.h"
#include "WinEmu/WinEmu.h"

inline constexpr DWORD LCMAP_SORTKEY = 0x400;

// Only sort keys (LCMAP_SORTKEY) are made, by ICU's collation for the locale of the identifier
// (0 and unknown identifiers: the root collation); the key is bytes, ending in a zero byte. A source
// length of -1 means up to its terminating zero; a destination size of 0 asks for the key's size.
extern "C" ORV_API int LCMapStringW(DWORD locale, DWORD flags, const wchar_t* source, int sourceLength,
                                    wchar_t* destination, int destinationSize);
