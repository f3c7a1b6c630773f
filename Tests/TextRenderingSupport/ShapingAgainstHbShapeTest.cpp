// The service driven as a text-layout engine drives it (itemize, shape and place each run), against
// hb-shape for the same font, size and text.

#include "ShapingTestSupport.h"

#include "Orv/CodePage.h"
#include "OrvTesting/ToolRunner.h"

#include <regex>
#include <string>
#include <vector>

using namespace ShapingTesting;

namespace
{

// One glyph as both sides report it, in font units. The defaulted comparison covers the four
// fields, so a run matches only if ids, advances and offsets agree exactly.
struct CPlaced
{
    int Glyph = 0;
    int Advance = 0;
    int Dx = 0;
    int Dy = 0;

    bool operator==(const CPlaced&) const = default;
};

// Lets GoogleTest print a mismatch readably: glyph 36 with advance 1401 and no offset appears as
// 36+1401@0,0.
std::ostream& operator<<(std::ostream& out, const CPlaced& p)
{
    return out << p.Glyph << "+" << p.Advance << "@" << p.Dx << "," << p.Dy;
}

std::string utf8(const Orv::CUnicodeString& text)
{
    // 65001 is the UTF-8 code page, the encoding in which hb-shape reads its text argument.
    const Orv::CString bytes = Orv::UnicodeToMultiByte(text, 65001);
    return std::string(bytes.c_str(), size_t(bytes.GetLength()));
}

// hb-shape's glyphs of a run in visual order, with advances along the writing direction.
std::vector<CPlaced> hbShape(const Fonts::IFontFile& font, const Orv::CUnicodeString& text,
                             const char* direction)
{
    int status = 0;
    // No font size is passed, so hb-shape answers in font units; the caller picks its height to
    // match. The output stays in a named string because the regex iterators below point into it.
    const std::string json = SecurityTest::RunTool(
        {"hb-shape", "--font-file=" + utf8(font.GetFileName()),
         "--face-index=" + std::to_string(font.GetFaceIndex()), std::string("--direction=") + direction,
         "--no-glyph-names", "--output-format=json", "--text=" + utf8(text)},
        status);
    EXPECT_EQ(status, 0);
    // Matches numeric ids, hence --no-glyph-names above, and the keys in exactly this order. An
    // object of another form is passed over and shows up as a glyph missing from the comparison.
    const std::regex glyph(
        R"re(\{"g":(\d+),"cl":\d+,"dx":(-?\d+),"dy":(-?\d+),"ax":(-?\d+),"ay":(-?\d+)\})re");
    std::vector<CPlaced> glyphs;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), glyph); it != std::sregex_iterator(); ++it)
    {
        const bool vertical = std::string(direction) == "ttb";
        // Top-to-bottom advances come as negative ay, since y grows upward: -1000 becomes 1000.
        glyphs.push_back({std::stoi((*it)[1]), vertical ? -std::stoi((*it)[5]) : std::stoi((*it)[4]),
                          std::stoi((*it)[2]), std::stoi((*it)[3])});
    }
    return glyphs;
}

// Lays out the text through the service run by run and checks each run against hb-shape; answers the
// number of runs.
int layOutAndCompare(const wchar_t* family, const Orv::CUnicodeString& text, bool rightToLeft, bool vertical)
{
    CShaping shaping;
    const Orv::CPtr<Fonts::IFontFile> file = ShapingFonts::SystemFont(family);
    // Answers -1 instead of skipping, because GTEST_SKIP returns without a value and so cannot
    // stand in a function that returns int.
    if (!file)
        return -1;
    Fonts::CFontParams record;
    file->GetFontParams(record);
    // At a height of one em in font units, the service's lengths are hb-shape's.
    CFormatting formatting(family, record.UnitsPerEm);
    const Orv::CPtr<TextRendering::IFont> font =
        shaping.Service->GetFont(&formatting, 0, vertical, 0, Orv::rational(1, 1));

    Orv::CArray<TextRendering::CScriptItem> items;
    Orv::CArray<TextRendering::CScriptLogicalAttributes> attributes;
    shaping.Service->Itemize(text, items, attributes, rightToLeft);
    // Stops before the last item, which only marks the end of the text: positions 0 and 5 make the
    // single run Mid(0, 5).
    for (int i = 0; i + 1 < items.GetSize(); ++i)
    {
        const Orv::CUnicodeString run =
            text.Mid(items[i].Position, items[i + 1].Position - items[i].Position);
        TextRendering::CScriptAnalysis analysis = items[i].Analysis;
        Orv::CArray<unsigned short> glyphs, clusters;
        Orv::CArray<TextRendering::CScriptVisualAttributes> visual;
        // The run is shaped without its neighbours, and hb-shape gets the same cut-out text, so
        // both sides see the same context.
        shaping.Service->GlyphsShape(font, run, analysis, glyphs, visual, clusters);
        Orv::CArray<Orv::CSize> offsets;
        Orv::CArray<int> advances;
        _ABC widths;
        shaping.Service->GlyphsPlace(font, analysis, glyphs, visual, offsets, advances, widths);

        std::vector<CPlaced> ours;
        for (int g = 0; g < glyphs.GetSize(); ++g)
            ours.push_back({glyphs[g], advances[g], offsets[g].cx, offsets[g].cy});
        // Vertical wins over the run's level; only horizontal text is told apart as rtl or ltr.
        const char* direction = vertical ? "ttb" : analysis.IsRightToLeft() ? "rtl" : "ltr";
        EXPECT_EQ(ours, hbShape(*file, run, direction)) << "run " << i << ": " << utf8(run);
    }
    return items.GetSize() - 1;
}

// Returns from the enclosing function, so it belongs directly in a test body.
#define SKIP_WITHOUT(condition, package)                                                                     \
    if (!(condition))                                                                                        \
    GTEST_SKIP() << "missing; install " << package << " (scripts/bootstrap)"

} // namespace

TEST(ShapingAgainstHbShape, LatinWithKerningAndLigatures)
{
    // Asked before the layout, which starts the tool for its first run.
    SKIP_WITHOUT(SecurityTest::HasTool("hb-shape"), "libharfbuzz-bin");
    const int runs =
        layOutAndCompare(L"DejaVu Sans", L"office AVATAR Wave: \u201cTo fly, affix\u201d", false, false);
    SKIP_WITHOUT(runs >= 0, "fonts-dejavu-core");
    // Spaces, punctuation and quotation marks do not split text of one direction.
    EXPECT_EQ(runs, 1);
}

TEST(ShapingAgainstHbShape, ArabicJoinedRightToLeft)
{
    SKIP_WITHOUT(SecurityTest::HasTool("hb-shape"), "libharfbuzz-bin");
    // The true asks for a right-to-left base direction; the space between the words takes that
    // level too, which leaves one run.
    const int runs = layOutAndCompare(
        L"Amiri", L"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645", true, false);
    SKIP_WITHOUT(runs >= 0, "fonts-hosny-amiri");
    EXPECT_EQ(runs, 1);
}

TEST(ShapingAgainstHbShape, MixedDirectionsWithNumbers)
{
    SKIP_WITHOUT(SecurityTest::HasTool("hb-shape"), "libharfbuzz-bin");
    const int runs = layOutAndCompare(
        L"DejaVu Sans", L"Total \u05e9\u05dc\u05d5\u05dd 123 end, \u05d0\u05d1 4.5%", false, false);
    SKIP_WITHOUT(runs >= 0, "fonts-dejavu-core");
    // Digits after Hebrew get a level of their own under the Unicode bidirectional algorithm: 123
    // is at level 2, between Hebrew at 1 and Latin at 0. The bound is a minimum, so a finer split
    // also passes.
    EXPECT_GE(runs, 5);
}

TEST(ShapingAgainstHbShape, VerticalJapanese)
{
    SKIP_WITHOUT(SecurityTest::HasTool("hb-shape"), "libharfbuzz-bin");
    // The text includes a comma, a full stop and a long vowel mark, whose forms differ in vertical
    // setting.
    const int runs = layOutAndCompare(
        L"Noto Sans CJK JP", L"\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3001\u7e26\u66f8\u304d\u3002\u30fc",
        false, true);
    SKIP_WITHOUT(runs >= 0, "fonts-noto-cjk");
    EXPECT_EQ(runs, 1);
}
