/*
 * Passes the family name and style on to FontMatcher; the last argument has no effect.
 */
#include "FontFactory.h"

#include "FontMatcher.h"

namespace Fonts
{

Orv::CPtr<IFontFile> CFontFactory::CreateFontFile(const Pagewright::CFontParams& request, int style,
                                                  int) const
{
    return FontMatcher::FindFamily(request.FamilyName, style);
}

} // namespace Fonts
