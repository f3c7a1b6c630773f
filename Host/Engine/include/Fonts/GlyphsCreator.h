#pragma once

// The interface of shaping text into glyphs. Implemented by the font module; used by the shaping service.

#include "Fonts/FontFile.h"

namespace Fonts
{

// Justification classes of a glyph record.
enum TGlyphJustification
{
    JustifyNone = 0, // marks and glyphs that must not be stretched
    JustifyCharacter = 1,
    JustifyArabicBlank = 2,
    JustifyBlank = 3,
};

// One shaped glyph.
struct CGlyphRecord
{
    uint16_t Glyph = 0;
    int32_t Character = -1; // first character of the glyph's cluster; -1 when unknown
    int32_t Justification = JustifyNone;
    int32_t Reserved = 0;
    uint8_t ZeroWidth = 0;
};

// Where a glyph goes, in font design units: its pen position along the line and its offset from there.
struct CGlyphPosition
{
    int32_t X = 0;
    int32_t Dx = 0;
    int32_t Dy = 0;
};

// Bits of GetGlyph's flags.
enum TGetGlyphFlags
{
    GlyphVertical = 1,
};

// "FontSupport.GlyphsCreator": shaping and placement.
class ORV_INTERFACE IGlyphsCreator : public virtual Orv::IObject
{
public:
    // Shapes the text in logical order: glyphs come in logical order of their clusters, with the glyphs of
    // one cluster in visual order. Vertical text takes the vertical forms.
    virtual void CreateGlyphs(const Orv::CUnicodeString& text, const IFontFile& font, bool vertical,
                              Orv::CArray<CGlyphRecord>& glyphs, bool rightToLeft) = 0;
    // Places glyphs given in visual order: one position per glyph. Glyphs of a run shaped by CreateGlyphs
    // get the positions the shaping gave them (kerning, marks); others their advances.
    virtual void PlaceGlyphs(const IFontFile& font, bool vertical, const Orv::CArray<CGlyphRecord>& glyphs,
                             Orv::CArray<CGlyphPosition>& positions) = 0;
    // The glyph of the character (TGetGlyphFlags), 0 when the font has none.
    virtual unsigned GetGlyph(const IFontFile& font, wchar_t character, int flags) = 0;
    ~IGlyphsCreator() override = default;
};

} // namespace Fonts
