/*
 * Gives the PostScript name that fontconfig knows for a family, or else the family name without
 * its spaces: "Times New Roman" becomes "TimesNewRoman".
 */
#include "InternalNamesManager.h"

#include "FontMatcher.h"

namespace Fonts
{

Orv::CUnicodeString CInternalNamesManager::GetPostscriptName(const Orv::CUnicodeString& family)
{
    Orv::CUnicodeString name = FontMatcher::FindPostscriptName(family);
    if (!name.IsEmpty())
        return name;
    for (int i = 0; i < family.GetLength(); ++i)
        if (family[i] != L' ')
            name += family[i];
    return name;
}

} // namespace Fonts
