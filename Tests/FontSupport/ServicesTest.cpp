/*
 * Checks the registered services around fonts: internal names, fallback faces, shaping and placing
 * of glyphs, and bidirectional ordering. Each test creates its service by name and compares the
 * results with fixed numbers or simple conditions. Output arrays are deliberately passed again to
 * later calls, so a service that appended instead of replacing would fail. The glyph numbers and
 * positions hold for particular fonts and may change with them.
 */
#include "FontSupportTestSupport.h"

#include "Fonts/FontServices.h"
#include "Fonts/GlyphsCreator.h"
#include "Fonts/InternalNamesManager.h"
#include "TextLayout/BidiOrderHelper.h"

#include <vector>

using namespace FontSupportTesting;

TEST(InternalNamesManager, GivesThePostscriptNameOrTheFamilyWithoutBlanks)
{
    const auto names = Create<Fonts::IInternalNamesManager>(L"FontSupport.InternalNamesManager");
    if (FindFont(L"DejaVu Sans") == nullptr)
        GTEST_SKIP() << "font family missing; install fonts-dejavu-core (scripts/bootstrap)";
    EXPECT_TRUE(names->GetPostscriptName(L"DejaVu Sans") == L"DejaVuSans");
    // Both of the adjacent blanks go, not just one of them.
    EXPECT_TRUE(names->GetPostscriptName(L"No Such  Family") == L"NoSuchFamily");
    EXPECT_TRUE(names->GetPostscriptName(L"") == L"");
}

TEST(FallbackFonts, GiveASansSerifFaceInTheStyle)
{
    const auto services = Create<Fonts::IFontServices>(L"FontSupport.FontServices");
    const Orv::CPtr<Fonts::IFallbackFonts> fallback = services->GetFallbackFonts();
    const Orv::CPtr<Fonts::IFontFile> regular = fallback->GetFallbackFont(0, 0);
    ASSERT_TRUE(regular != nullptr);
    // At least 1, because 0 would be .notdef and -1 no glyph at all.
    EXPECT_GE(regular->GetGlyphIndex(L'a', false), 1);
    const Orv::CPtr<Fonts::IFontFile> bold = fallback->GetFallbackFont(1, Fonts::RequestBold);
    ASSERT_TRUE(bold != nullptr);
    Fonts::CFontParams record;
    bold->GetFontParams(record);
    EXPECT_NE(record.Flags & Fonts::FontBold, 0);
}

TEST(GlyphsCreator, ShapesInLogicalOrderAndPlacesAShapedRunAsShaped)
{
    FONT_OR_SKIP(sans, L"DejaVu Sans", 0);
    const auto creator = Create<Fonts::IGlyphsCreator>(L"FontSupport.GlyphsCreator");
    Orv::CArray<Fonts::CGlyphRecord> glyphs;
    // Nine characters become seven glyphs: ffi, characters 1 to 3, turns into the one glyph 5044.
    creator->CreateGlyphs(L"office AV", *sans, false, glyphs, false);
    // As hb-shape gives them: the ffi ligature and the kerned pair.
    const uint16_t expected[] = {82, 5044, 70, 72, 3, 36, 57};
    // Each record names the first character it came from, so the c after the ligature is 4 and not
    // 2.
    const int characters[] = {0, 1, 4, 5, 6, 7, 8};
    ASSERT_EQ(glyphs.GetSize(), 7);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(glyphs[i].Glyph, expected[i]);
        EXPECT_EQ(glyphs[i].Character, characters[i]);
    }
    EXPECT_EQ(glyphs[4].Justification, Fonts::JustifyBlank);
    EXPECT_EQ(glyphs[0].Justification, Fonts::JustifyCharacter);

    Orv::CArray<Fonts::CGlyphPosition> positions;
    creator->PlaceGlyphs(*sans, false, glyphs, positions);
    // Each pen is the sum of the advances before it. The A moves it from 6270 to 7540, that is
    // 1270 and not its full 1401, because the pair AV is kerned by -131.
    const int pens[] = {0, 1253, 3233, 4359, 5619, 6270, 7540};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(positions[i].X, pens[i]) << i;

    // Glyphs never shaped get their advances.
    Orv::CArray<Fonts::CGlyphRecord> unshaped;
    unshaped.Add(Fonts::CGlyphRecord{36, -1, 1, 0, 0});
    unshaped.Add(Fonts::CGlyphRecord{57, -1, 1, 0, 0});
    creator->PlaceGlyphs(*sans, false, unshaped, positions);
    ASSERT_EQ(positions.GetSize(), 2);
    // The same A and V as above, but with no kerning applied: the second pen is the full advance
    // of glyph 36.
    EXPECT_EQ(positions[1].X, 1401);

    // The array still holds the seven records from above, so a size of 0 shows that it was
    // emptied.
    creator->CreateGlyphs(L"", *sans, false, glyphs, false);
    EXPECT_EQ(glyphs.GetSize(), 0);
    EXPECT_EQ(creator->GetGlyph(*sans, L'A', 0), 36u);
    // Here a character without a glyph gives 0, unlike IFontFile::GetGlyphIndex, which gives -1.
    EXPECT_EQ(creator->GetGlyph(*sans, 0xE123, 0), 0u);
}

TEST(GlyphsCreator, GivesRightToLeftRecordsInLogicalOrder)
{
    FONT_OR_SKIP(amiri, L"Amiri", 0);
    const auto creator = Create<Fonts::IGlyphsCreator>(L"FontSupport.GlyphsCreator");
    Orv::CArray<Fonts::CGlyphRecord> glyphs;
    // Four Arabic letters, stored in reading order. The expected glyphs are the reverse of the
    // visual list, so record i belongs to character i.
    creator->CreateGlyphs(L"\u0633\u0644\u0627\u0645", *amiri, false, glyphs, true);
    // hb-shape gives them in visual order: 421=3 3588=2 3583=1 2411=0.
    const uint16_t expected[] = {2411, 3583, 3588, 421};
    ASSERT_EQ(glyphs.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(glyphs[i].Glyph, expected[i]);
        EXPECT_EQ(glyphs[i].Character, i);
    }
}

TEST(BidiOrderHelper, GivesLevelsAndTheVisualOrder)
{
    const auto bidi = Create<TextLayout::IBidiOrderHelper>(L"TextLayout.BidiOrderHelpper");
    Orv::CArray<unsigned char> levels;
    // The first blank lies between Latin and Hebrew and takes the paragraph's level 0. The digits
    // get 2, an even level, as they run left to right within right-to-left text.
    bidi->GetLevels(L"ab \u05d0\u05d1 12", false, levels);
    // The blank between the Hebrew and the number takes the Hebrew's direction (rule N1).
    const unsigned char expected[] = {0, 0, 0, 1, 1, 1, 2, 2};
    ASSERT_EQ(levels.GetSize(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(levels[i], expected[i]) << i;

    bidi->GetLevels(L"\u05d0\u05d1 12", true, levels);
    const unsigned char rtl[] = {1, 1, 1, 2, 2};
    ASSERT_EQ(levels.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(levels[i], rtl[i]) << i;

    Orv::CArray<int> order;
    // Works on the levels 1 1 1 2 2 from the call above. Reversing the level 2 run gives 0 1 2 4
    // 3, and reversing everything from level 1 up gives 3 4 2 1 0. Each element is the logical
    // index shown at that place, counted from the left.
    bidi->GetVisualOrder(levels, order);
    const int visual[] = {3, 4, 2, 1, 0};
    ASSERT_EQ(order.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(order[i], visual[i]) << i;

    // A character above U+FFFF is one character with one level.
    bidi->GetLevels(Orv::CUnicodeString(L"a\U0001F600b"), false, levels);
    // Counted in UTF-16 units it would be 4, as the middle character takes two.
    EXPECT_EQ(levels.GetSize(), 3);
    bidi->GetLevels(L"", false, levels);
    EXPECT_EQ(levels.GetSize(), 0);
    // The levels are empty here, and the order must drop the five entries it held.
    bidi->GetVisualOrder(levels, order);
    EXPECT_EQ(order.GetSize(), 0);
}
