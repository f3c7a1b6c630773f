/*
 * Checks the shaping service step by step: splitting text into items, ordering levels, turning
 * text into glyphs, placing them, and converting between carets and offsets. All tests but the
 * last start from a CShaping, whose service is already initialised. The calls build on one
 * another: Itemize yields the analysis, GlyphsShape takes a font from GetFont and fills the glyph,
 * attribute and cluster arrays, and GlyphsPlace reads the first two of these. Tests that pin glyph
 * ids or widths of a real family skip when it is not installed.
 */
#include "ShapingTestSupport.h"

#include "OrvTesting/OrvTesting.h"

#include <string>

using namespace ShapingTesting;
using TextRendering::CScriptAnalysis;
using TextRendering::CScriptLogicalAttributes;

namespace
{

Orv::CArray<unsigned short> shorts(std::initializer_list<int> values)
{
    Orv::CArray<unsigned short> a;
    for (int v : values)
        a.Add(static_cast<unsigned short>(v));
    return a;
}

Orv::CArray<int> ints(std::initializer_list<int> values)
{
    Orv::CArray<int> a;
    for (int v : values)
        a.Add(v);
    return a;
}

} // namespace

TEST(RenderingUniscribe, ItemizesByLevelAndMarksBreaksSpacesAndWordStops)
{
    CShaping shaping;
    Orv::CArray<TextRendering::CScriptItem> items;
    Orv::CArray<CScriptLogicalAttributes> attributes;
    shaping.Service->Itemize(L"ab cd", items, attributes, false);
    // One run gives two items: the last is an end mark at the text's length with a cleared
    // analysis, so a run's length is the next item's position minus its own.
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_EQ(items[0].Position, 0);
    EXPECT_FALSE(items[0].Analysis.IsRightToLeft());
    EXPECT_EQ(items[1].Position, 5);
    EXPECT_EQ(items[1].Analysis.Flags, 0);
    EXPECT_EQ(items[1].Analysis.State, 0);
    const uint8_t S = CScriptLogicalAttributes::SoftBreak, W = CScriptLogicalAttributes::WhiteSpace,
                  C = CScriptLogicalAttributes::CharacterStop, D = CScriptLogicalAttributes::WordStop;
    // The soft break sits on "c", the first character after the space, and the word stop on the
    // space that ends "ab".
    const uint8_t expected[] = {uint8_t(S | C), C, uint8_t(W | C | D), uint8_t(S | C), C};
    ASSERT_EQ(attributes.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(attributes[i].Bits, expected[i]) << i;

    // Levels 0, 0, 1, 1: a right-to-left item at 2.
    shaping.Service->Itemize(L"ab\u05d0\u05d1", items, attributes, false);
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_EQ(items[1].Position, 2);
    EXPECT_TRUE(items[1].Analysis.IsRightToLeft());
    EXPECT_EQ(items[1].Analysis.GetLevel(), 1);
    EXPECT_EQ(items[2].Position, 4);
    EXPECT_EQ(attributes[0].Bits & D, 0);
    // The arrays are reused from call to call; Itemize replaces what they held, or the sizes
    // checked here would grow.
    shaping.Service->Itemize(L"a1", items, attributes, false);
    EXPECT_NE(attributes[1].Bits & D, 0) << "a digit is no letter";

    // Empty text still gets its end mark, so a loop over pairs of neighbouring items runs zero
    // times.
    shaping.Service->Itemize(L"", items, attributes, false);
    ASSERT_EQ(items.GetSize(), 1);
    EXPECT_EQ(items[0].Position, 0);
    EXPECT_EQ(attributes.GetSize(), 0);
}

TEST(RenderingUniscribe, ConvertsTheVisualOrderToLogicalPositions)
{
    CShaping shaping;
    Orv::CArray<unsigned char> levels;
    for (int level : {0, 0, 1, 1, 1})
        levels.Add(static_cast<unsigned char>(level));
    Orv::CArray<int> logical;
    // The level 1 stretch, 2 to 4, is reversed as a block: place 2 shows character 4, place 3
    // keeps 3 and place 4 shows 2.
    shaping.Service->ConvertVisualToLogical(levels, logical);
    // Visual order 0 1 4 3 2.
    const int expected[] = {0, 1, 4, 3, 2};
    ASSERT_EQ(logical.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(logical[i], expected[i]);
}

TEST(RenderingUniscribe, MapsCaretPositionsAndOffsets)
{
    CShaping shaping;
    // Three glyphs of width 10 cover 0 to 30, and in the left-to-right cases character i belongs
    // to glyph i.
    const auto advances = ints({10, 10, 10});
    const auto clusters = shorts({0, 1, 2});
    const Orv::CArray<unsigned short> glyphs = shorts({5, 6, 7});
    const Orv::CArray<TextRendering::CScriptVisualAttributes> visual;
    CScriptAnalysis ltr;
    struct
    {
        int offset, position;
    } const cases[] = {{5, 0}, {15, 1}, {25, 3}, {0, 0}, {-5, -1}, {100, 3}};
    // The middles of the first two glyphs, 5 and 15, give characters 0 and 1, while 25 in the last
    // glyph already gives 3, the position behind the run. An offset left of the run gives -1, one
    // beyond it 3.
    for (const auto& c : cases)
        EXPECT_EQ(shaping.Service->OffsetToCaretPosition(c.offset, glyphs, clusters, visual, advances, ltr),
                  c.position)
            << c.offset;
    EXPECT_EQ(shaping.Service->CaretPositionToOffset(2, glyphs, clusters, visual, advances, ltr), 20);
    EXPECT_EQ(shaping.Service->CaretPositionToOffset(0, glyphs, clusters, visual, advances, ltr), 0);

    // Right to left: character 0 is shown by the last glyph; a caret takes the cluster before it.
    CScriptAnalysis rtl;
    rtl.Flags = CScriptAnalysis::RightToLeft;
    rtl.State = 1;
    const auto reversed = shorts({2, 1, 0});
    // Caret 1 takes character 0, shown by glyph 2, which starts at 10 + 10 = 20. Caret 0 has no
    // character before it and gives the same 20.
    EXPECT_EQ(shaping.Service->CaretPositionToOffset(1, glyphs, reversed, visual, advances, rtl), 20);
    EXPECT_EQ(shaping.Service->CaretPositionToOffset(0, glyphs, reversed, visual, advances, rtl), 20);
    // Offset 25 hits glyph 2, character 0, and offset 5 hits glyph 0, character 2; the answer is
    // the position after the character hit, 1 and 3.
    EXPECT_EQ(shaping.Service->OffsetToCaretPosition(25, glyphs, reversed, visual, advances, rtl), 1);
    EXPECT_EQ(shaping.Service->OffsetToCaretPosition(5, glyphs, reversed, visual, advances, rtl), 3);

    // Empty runs are read nowhere.
    const Orv::CArray<unsigned short> none;
    const Orv::CArray<int> noAdvances;
    EXPECT_EQ(shaping.Service->CaretPositionToOffset(0, none, none, visual, noAdvances, ltr), 0);
    // A caret beyond the three characters is held at the full width, 10 + 10 + 10.
    EXPECT_EQ(shaping.Service->CaretPositionToOffset(7, glyphs, clusters, visual, advances, ltr), 30);
    EXPECT_EQ(shaping.Service->OffsetToCaretPosition(5, none, none, visual, noAdvances, ltr), 0);
}

TEST(RenderingUniscribe, ShapesClustersAndPlacesOneGlyphByItsWidths)
{
    CShaping shaping;
    CFormatting formatting(L"DejaVu Sans", 2048);
    // The ligature and the advance expected below belong to this family, so another font could not
    // stand in for it.
    if (!ShapingFonts::SystemFont(L"DejaVu Sans"))
        GTEST_SKIP() << "font family missing; install fonts-dejavu-core (scripts/bootstrap)";
    const Orv::CPtr<TextRendering::IFont> font =
        shaping.Service->GetFont(&formatting, 0, false, 0, Orv::rational(1, 1));

    // "ffi" is one glyph: characters 0 to 2 map to glyph 0.
    Orv::CArray<unsigned short> glyphs, clusters;
    Orv::CArray<TextRendering::CScriptVisualAttributes> visual;
    CScriptAnalysis ltr;
    shaping.Service->GlyphsShape(font, L"ffix", ltr, glyphs, visual, clusters);
    ASSERT_EQ(glyphs.GetSize(), 2);
    // Clusters are counted per character and glyphs per glyph: four characters, but only the
    // ligature and the "x".
    ASSERT_EQ(clusters.GetSize(), 4);
    const int expected[] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(clusters[i], expected[i]) << i;
    EXPECT_NE(visual[0].Bits & TextRendering::CScriptVisualAttributes::ClusterStart, 0);
    EXPECT_EQ(visual[0].GetJustification(), TextRendering::ScriptJustifyCharacter);

    // One glyph at pen position 0: its advance is A + B + C and the run's widths are its own.
    shaping.Service->GlyphsShape(font, L"A", ltr, glyphs, visual, clusters);
    Orv::CArray<Orv::CSize> offsets;
    Orv::CArray<int> advances;
    _ABC run, own;
    shaping.Service->GlyphsPlace(font, ltr, glyphs, visual, offsets, advances, run);
    shaping.Service->GetGlyphWidth(font, glyphs[0], own);
    ASSERT_EQ(advances.GetSize(), 1);
    // abcB is unsigned while abcA and abcC may be negative; without the cast the sum would be
    // computed as unsigned.
    EXPECT_EQ(advances[0], own.abcA + int(own.abcB) + own.abcC);
    EXPECT_EQ(advances[0], 1401);
    EXPECT_EQ(run.abcA, own.abcA);
    EXPECT_EQ(run.abcB, own.abcB);
    EXPECT_EQ(run.abcC, own.abcC);

    // Empty text and an empty glyph array are guarded.
    shaping.Service->GlyphsShape(font, L"", ltr, glyphs, visual, clusters);
    EXPECT_EQ(glyphs.GetSize(), 0);
    EXPECT_EQ(clusters.GetSize(), 0);
    shaping.Service->GlyphsPlace(font, ltr, glyphs, visual, offsets, advances, run);
    EXPECT_EQ(advances.GetSize(), 0);
    EXPECT_EQ(run.abcB, 0u);
    // Glyphs and visual attributes must come from the same shaping: here one glyph meets the
    // attributes left by the empty text.
    ORV_EXPECT_INTERNAL_ERROR(
        shaping.Service->GlyphsPlace(font, ltr, shorts({1}), visual, offsets, advances, run));
}

TEST(RenderingUniscribe, RightToLeftGlyphsComeInVisualOrder)
{
    CShaping shaping;
    CFormatting formatting(L"Amiri", 1000);
    if (!ShapingFonts::SystemFont(L"Amiri"))
        GTEST_SKIP() << "font family missing; install fonts-hosny-amiri (scripts/bootstrap)";
    const Orv::CPtr<TextRendering::IFont> font =
        shaping.Service->GetFont(&formatting, 0, false, 0, Orv::rational(1, 1));
    // No Itemize call precedes, so the right-to-left analysis is filled in by hand.
    CScriptAnalysis rtl;
    rtl.Flags = CScriptAnalysis::RightToLeft;
    rtl.State = 1;
    Orv::CArray<unsigned short> glyphs, clusters;
    Orv::CArray<TextRendering::CScriptVisualAttributes> visual;
    shaping.Service->GlyphsShape(font, L"\u0633\u0644\u0627\u0645", rtl, glyphs, visual, clusters);
    // The first id is the leftmost glyph, which shows the last character. The ids depend on the
    // font's own numbering, so a font file with other numbering fails here.
    const int expectedGlyphs[] = {421, 3588, 3583, 2411}; // hb-shape's visual order
    ASSERT_EQ(glyphs.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(glyphs[i], expectedGlyphs[i]);
    // Each character maps to the visual position of its glyph: character 0 to the last.
    const int expectedClusters[] = {3, 2, 1, 0};
    ASSERT_EQ(clusters.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(clusters[i], expectedClusters[i]) << i;
}

TEST(RenderingUniscribe, CachesRenderingFontsByFontSizeWidthAndDirection)
{
    CShaping shaping;
    Orv::CPtr<CFakeFontFile> file(new CFakeFontFile);
    file->Params.UnitsPerEm = 1000;
    shaping.Manager->SetFont(file);
    CFormatting formatting(L"Any", 12);
    // Holding this pointer keeps the font alive, so a different address below does mean a
    // different object.
    const auto font = shaping.Service->GetFont(&formatting, 0, false, 0, Orv::rational(1, 1));
    // The fourth argument, 7 instead of 0, does not separate cache entries.
    EXPECT_EQ(shaping.Service->GetFont(&formatting, 0, false, 7, Orv::rational(1, 1)).Get(), font.Get());
    EXPECT_EQ(font->Height(), 12);
    // The scale multiplies the height before the lookup: 12 * 3 / 2 = 18.
    const auto larger = shaping.Service->GetFont(&formatting, 0, false, 0, Orv::rational(3, 2));
    EXPECT_NE(larger.Get(), font.Get());
    EXPECT_EQ(larger->Height(), 18);
    EXPECT_NE(shaping.Service->GetFont(&formatting, 0, true, 0, Orv::rational(1, 1)).Get(), font.Get());
    // The same formatting object is changed in place, so the cache has to tell fonts apart by its
    // values, not by its address. The narrow width is 12 * 500 / 1000 = 6.
    formatting.Width = 500;
    const auto narrow = shaping.Service->GetFont(&formatting, 0, false, 0, Orv::rational(1, 1));
    EXPECT_NE(narrow.Get(), font.Get());
    EXPECT_EQ(narrow->Width(), 6);

    ORV_EXPECT_INTERNAL_ERROR(shaping.Service->GetFont(nullptr, 0, false, 0, Orv::rational(1, 1)));
    // Created by its registered name but never given to Init, so it has no fonts manager to ask.
    const auto uninitialised =
        Create<Pagewright::IPdfRenderingUniscribe>(L"Pagewright.IPdfRenderingUniscribe");
    ORV_EXPECT_INTERNAL_ERROR(uninitialised->GetFont(&formatting, 0, false, 0, Orv::rational(1, 1)));
    // A font that is not one of the service's.
    CScriptAnalysis analysis;
    Orv::CArray<unsigned short> glyphs, clusters;
    Orv::CArray<TextRendering::CScriptVisualAttributes> visual;
    ORV_EXPECT_INTERNAL_ERROR(
        shaping.Service->GlyphsShape(nullptr, L"a", analysis, glyphs, visual, clusters));
}

TEST(RenderingUniscribe, HoldsItsFontsManager)
{
    Orv::CPtr<CFontsManager> manager(new CFontsManager(nullptr));
    const auto service = Create<Pagewright::IPdfRenderingUniscribe>(L"Pagewright.IPdfRenderingUniscribe");
    service->Init(manager.Get(), Pagewright::FontsNotEmbedded);
    // One reference is the local pointer's and one the service's, which keeps the manager alive
    // for as long as the service needs it. The null factory does no harm, as no font is looked up.
    EXPECT_EQ(manager->GetRefCount(), 2);
}
