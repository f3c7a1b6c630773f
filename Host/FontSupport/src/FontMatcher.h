#pragma once

// Font files found through fontconfig. Used by the font module's factory, fallback fonts and names.

#include "FontFile.h"

namespace Fonts
{

// Font files found through fontconfig.
namespace FontMatcher
{

// The face of the family (compared without regard to case) closest to the style bits (TRequestStyle);
// null when the system has no font of that family.
Orv::CPtr<CFontFile> FindFamily(const Orv::CUnicodeString& family, int style);
// The face that fontconfig substitutes for a generic family such as "sans-serif"; never null.
Orv::CPtr<CFontFile> FindSubstitute(const char* genericFamily, int style);
// The PostScript name of the family's regular face, empty when the family is not there.
Orv::CUnicodeString FindPostscriptName(const Orv::CUnicodeString& family);

} // namespace FontMatcher

} // namespace Fonts
