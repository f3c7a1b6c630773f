#pragma once

// The font module's shaping, on HarfBuzz.

#include "FontFile.h"

#include "Fonts/GlyphsCreator.h"

#include <vector>

namespace Fonts
{

// Shaping by HarfBuzz. The positions of the runs shaped last are kept, so that placing a run just shaped
// gives its kerning and mark positions back.
class CGlyphsCreator final : public IGlyphsCreator
{
public:
    void CreateGlyphs(const Orv::CUnicodeString& text, const IFontFile& font, bool vertical,
                      Orv::CArray<CGlyphRecord>& glyphs, bool rightToLeft) override;
    void PlaceGlyphs(const IFontFile& font, bool vertical, const Orv::CArray<CGlyphRecord>& glyphs,
                     Orv::CArray<CGlyphPosition>& positions) override;
    unsigned GetGlyph(const IFontFile& font, wchar_t character, int flags) override;

private:
    struct CShapedRun
    {
        Orv::CPtr<const IFontFile> Font;
        bool Vertical = false;
        std::vector<uint16_t> Glyphs; // in visual order
        std::vector<CGlyphPosition> Positions;
    };
    static constexpr size_t keptRuns = 16;

    hb_font_t* shapingFont(const IFontFile& font);
    const CShapedRun* findRun(const IFontFile& font, bool vertical,
                              const Orv::CArray<CGlyphRecord>& glyphs) const;

    // Faces of font files that are not this module's, made from their bytes.
    struct COtherFont
    {
        Orv::CPtr<const IFontFile> Font;
        Orv::CPtr<CFontFile> Face;
    };
    std::vector<COtherFont> m_otherFonts;
    std::vector<CShapedRun> m_runs; // the latest last
};

} // namespace Fonts
