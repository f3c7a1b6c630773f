#pragma once

// A physical font at one size for the text-layout engine. Made by the shaping service.

#include "IPhysicalFontDescriptor.h"

#include "Fonts/GlyphsCreator.h"
#include "Orv/Rational.h"
#include "TextRendering/Uniscribe.h"

namespace Pagewright
{

// A physical font at one size for the text-layout engine: the height given at creation stands for the
// font's units per em, so a length v in font units becomes v × height / units per em.
class CRenderingFont final : public TextRendering::IFont
{
public:
    // Units per em of 0 raise ERR_DIVIDE_ZERO; a height of the smallest integer ERR_RATIONAL_OVERFLOW.
    // Glyphs of characters come from the glyphs creator, in vertical form for vertical text.
    CRenderingFont(IPhysicalFontDescriptor& descriptor, int height, int width, bool vertical,
                   Fonts::IGlyphsCreator& glyphs);

    int Height() const override;
    int Width() const override;
    int Ascent() const override;
    int Descent() const override;
    int InternalLeading() const override { return 0; }
    uint16_t GetGlyphIndex(wchar_t character) const override;

    IPhysicalFontDescriptor& GetDescriptor() const noexcept { return *m_descriptor; }
    const Orv::rational& GetHorizontalScale() const noexcept { return m_horizontalScale; }
    const Orv::rational& GetVerticalScale() const noexcept { return m_verticalScale; }
    bool IsVertical() const noexcept { return m_vertical; }

private:
    int lineExtent(int32_t length) const;

    // Counted, so that a font the engine still holds keeps its font file.
    Orv::CPtr<IPhysicalFontDescriptor> m_descriptor;
    Orv::CPtr<Fonts::IGlyphsCreator> m_glyphs;
    Fonts::CFontParams m_params;
    int m_unitsPerEm;   // positive
    long long m_height; // of the sign that makes the units per em positive
    Orv::rational m_verticalScale;
    Orv::rational m_horizontalScale;
    bool m_vertical;
};

} // namespace Pagewright
