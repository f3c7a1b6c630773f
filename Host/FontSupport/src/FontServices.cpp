/*
 * Hands out the font services: a fallback object that takes its face from FontMatcher's inexact
 * match, and a new subsetter for each font data passed in.
 */
#include "FontServices.h"

#include "FontMatcher.h"
#include "Subsetter.h"

namespace Fonts
{

Orv::CPtr<IFontFile> CFallbackFonts::GetFallbackFont(int, int style)
{
    return FontMatcher::FindSubstitute("sans-serif", style);
}

Orv::CPtr<IFallbackFonts> CFontServices::GetFallbackFonts()
{
    return Orv::CPtr<IFallbackFonts>(new CFallbackFonts);
}

Orv::CPtr<ISubsetter> CFontServices::CreateSubsetter(const IFontData& data)
{
    return Orv::CPtr<ISubsetter>(new CSubsetter(data));
}

} // namespace Fonts
