/*
 * Turns one physical font and a requested size into two exact fractions, vertical and horizontal,
 * from which the font's measures follow. The constructor reads the font file's parameters and
 * settles scales and signs once; the other methods only compute from them. Glyph lookups go to the
 * glyphs creator.
 */
#include "RenderingFont.h"

#include "Orv/Exceptions.h"

#include <cstdlib>
#include <limits>

namespace Pagewright
{

CRenderingFont::CRenderingFont(IPhysicalFontDescriptor& descriptor, int height, int width, bool vertical,
                               Fonts::IGlyphsCreator& glyphs)
    : m_descriptor(&descriptor), m_glyphs(&glyphs), m_vertical(vertical)
{
    Fonts::IFontFile* file = descriptor.FontFile();
    if (file == nullptr)
        ORV_INTERNAL_ERROR();
    file->GetFontParams(m_params);
    m_unitsPerEm = m_params.UnitsPerEm;
    if (m_unitsPerEm == 0)
        Orv::GenerateCheck(Orv::ERR_DIVIDE_ZERO);
    if (height == std::numeric_limits<int>::min())
        Orv::GenerateCheck(Orv::ERR_RATIONAL_OVERFLOW);
    long long h = height;
    long long unitsPerEm = m_unitsPerEm;
    if (unitsPerEm < 0)
    {
        unitsPerEm = -unitsPerEm;
        h = -h;
    }
    m_unitsPerEm = int(unitsPerEm);
    m_height = h;
    m_verticalScale = Orv::rational(h, unitsPerEm);
    // The width counts thousandths of the height. Height 20, width 500 and 1000 units per em give
    // 10000 / 1000000, so Width() is 10. The fraction is reduced only when a part leaves the int
    // range.
    long long numerator = h * width;
    long long denominator = unitsPerEm * 1000;
    if (numerator != static_cast<int>(numerator) || denominator != static_cast<int>(denominator))
        Orv::rational::reduce(numerator, denominator);
    m_horizontalScale = Orv::rational(numerator, denominator);
}

int CRenderingFont::Height() const
{
    return int(m_verticalScale.Scale(m_unitsPerEm));
}

int CRenderingFont::Width() const
{
    return int(m_horizontalScale.Scale(m_unitsPerEm));
}

int CRenderingFont::lineExtent(int32_t length) const
{
    // Vertical text ignores the length: ascent and descent each get half the height. Otherwise the
    // sign is dropped, so height 20 and length -200 at 1000 units per em give 4.
    if (m_vertical)
        return int(Orv::RoundDivide(m_height, 2));
    return int(Orv::RoundDivide(std::llabs(m_height * length), m_unitsPerEm));
}

int CRenderingFont::Ascent() const
{
    return lineExtent(m_params.LineAscent);
}

int CRenderingFont::Descent() const
{
    return lineExtent(m_params.LineDescent);
}

uint16_t CRenderingFont::GetGlyphIndex(wchar_t character) const
{
    const unsigned glyph =
        m_glyphs->GetGlyph(*m_descriptor->FontFile(), character, m_vertical ? Fonts::GlyphVertical : 0);
    return uint16_t(glyph & 0xFFFF);
}

} // namespace Pagewright
