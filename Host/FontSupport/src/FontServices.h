#pragma once

// The font module's fallback fonts, on fontconfig.

#include "Fonts/FontServices.h"

namespace Fonts
{

// Fallback fonts: the faces fontconfig substitutes for "sans-serif".
class CFallbackFonts final : public IFallbackFonts
{
public:
    // Every kind gets the same face; the style bits choose bold and italic.
    Orv::CPtr<IFontFile> GetFallbackFont(int kind, int style) override;
};

class CFontServices final : public IFontServices
{
public:
    Orv::CPtr<IFallbackFonts> GetFallbackFonts() override;
    Orv::CPtr<ISubsetter> CreateSubsetter(const IFontData& data) override;
};

} // namespace Fonts
