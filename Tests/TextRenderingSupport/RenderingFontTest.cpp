/*
 * Pins how a rendering font turns a font file's units into pixel-size metrics and glyph indices.
 * Each test puts a fake file, whose record it sets itself, into a CPhysicalFont and builds a
 * CRenderingFont on it with a height, a width in thousandths, a direction and a glyphs creator.
 * The values are worked out from units per em, so a change in rounding, sign or overflow handling
 * shows here without an installed font.
 */
#include "ShapingTestSupport.h"

#include "RenderingFont.h"

#include "Orv/Rational.h"
#include "OrvTesting/OrvTesting.h"

using namespace ShapingTesting;

namespace
{

Orv::CPtr<CFakeFontFile> fakeFont(int unitsPerEm, int lineAscent = 0, int lineDescent = 0)
{
    Orv::CPtr<CFakeFontFile> file(new CFakeFontFile);
    file->Params.UnitsPerEm = unitsPerEm;
    file->Params.LineAscent = lineAscent;
    file->Params.LineDescent = lineDescent;
    return file;
}

} // namespace

TEST(RenderingFont, ScalesFontUnitsToTheHeightWithHalvesRoundedUpward)
{
    // Width 1000 means as wide as high: at height 12, width 500 gives 12 * 500 / 1000 = 6.
    const auto glyphs = Create<Fonts::IGlyphsCreator>(L"FontSupport.GlyphsCreator");
    struct
    {
        int unitsPerEm, lineAscent, lineDescent, height, width;
        bool vertical;
        int expectedHeight, expectedWidth, ascent, descent;
    } const cases[] = {
        {1000, 0, 0, 12, 1000, false, 12, 12, 0, 0},          {1000, 0, 0, 12, 500, false, 12, 6, 0, 0},
        {2048, 1854, -434, 10, 1000, false, 10, 10, 9, 2},    // 9.05 and 2.12, the sign dropped
        {1000, 800, -200, 11, 1000, true, 11, 11, 6, 6},      // vertical: half the height, 5.5 upward
        {-1000, 800, -200, 12, 1000, false, -12, -12, 10, 2}, // the height takes the sign
        {1000, 800, -200, -12, 1000, false, -12, -12, 10, 2},
    };
    // In the row with -1000 units per em, the ascent is 800 * 12 / 1000 = 9.6, so 10, and the
    // descent 2.4, so 2; both stay positive while height and width turn negative.
    for (const auto& c : cases)
    {
        const Orv::CPtr<CPhysicalFont> physical(
            new CPhysicalFont(fakeFont(c.unitsPerEm, c.lineAscent, c.lineDescent)));
        const Pagewright::CRenderingFont font(*physical, c.height, c.width, c.vertical, *glyphs);
        EXPECT_EQ(font.Height(), c.expectedHeight) << c.unitsPerEm << " " << c.height;
        EXPECT_EQ(font.Width(), c.expectedWidth) << c.unitsPerEm << " " << c.height;
        EXPECT_EQ(font.Ascent(), c.ascent) << c.unitsPerEm << " " << c.height;
        EXPECT_EQ(font.Descent(), c.descent) << c.unitsPerEm << " " << c.height;
        // Zero even where ascent and descent add up to more than the height, as 9 + 2 against 10
        // in the 2048 row.
        EXPECT_EQ(font.InternalLeading(), 0);
    }
}

TEST(RenderingFont, RefusesZeroUnitsPerEmAndTheSmallestHeight)
{
    const auto glyphs = Create<Fonts::IGlyphsCreator>(L"FontSupport.GlyphsCreator");
    const Orv::CPtr<CPhysicalFont> zero(new CPhysicalFont(fakeFont(0)));
    ORV_EXPECT_CHECK(Pagewright::CRenderingFont(*zero, 12, 1000, false, *glyphs), Orv::ERR_DIVIDE_ZERO);
    const Orv::CPtr<CPhysicalFont> normal(new CPhysicalFont(fakeFont(1000)));
    // The magnitude of the smallest int, 2147483648, is one more than an int can hold.
    ORV_EXPECT_CHECK(
        Pagewright::CRenderingFont(*normal, std::numeric_limits<int>::min(), 1000, false, *glyphs),
        Orv::ERR_RATIONAL_OVERFLOW);
    // Products beyond 32 bits are reduced.
    const Pagewright::CRenderingFont large(*normal, 2000000000, 1000, false, *glyphs);
    // 2000000000 * 1000 does not fit in 32 bits, but dividing by 1000 brings it back under the int
    // limit of 2147483647.
    EXPECT_EQ(large.Width(), 2000000000);
}

TEST(RenderingFont, AskesForVerticalFormsInVerticalText)
{
    const auto glyphs = Create<Fonts::IGlyphsCreator>(L"FontSupport.GlyphsCreator");
    const Orv::CPtr<CPhysicalFont> physical(new CPhysicalFont(fakeFont(1000)));
    EXPECT_EQ(Pagewright::CRenderingFont(*physical, 12, 1000, false, *glyphs).GetGlyphIndex(L'A'), 65);
    // The fake's vertical forms lie 1000 above the horizontal glyphs.
    EXPECT_EQ(Pagewright::CRenderingFont(*physical, 12, 1000, true, *glyphs).GetGlyphIndex(L'A'), 1065);
}
