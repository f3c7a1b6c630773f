/*
 * Subsets fonts through the font services and checks the results with FreeType and hb-subset. Each
 * test collects a glyph set, writes the subset into memory and follows the returned map from old
 * to new indices to compare outlines or counts. Where hb-subset is installed, its output size is
 * an upper limit for ours. That comparison comes last in its tests, so a missing tool skips only
 * the size check.
 */
#include "FontSupportTestSupport.h"

#include "Fonts/FontServices.h"
#include "OrvTesting/FontOutlines.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace FontSupportTesting;

namespace
{

// Gathers the output in memory, appending each call's bytes, so the program may arrive in any
// number of pieces.
class CBytesWriter final : public Fonts::IWriteObject
{
public:
    void Write(const void* data, int count) override
    {
        const auto* p = static_cast<const unsigned char*>(data);
        Bytes.insert(Bytes.end(), p, p + count);
    }
    TBytes Bytes;
};

// Map is indexed by the original glyph and gives its index in the subset, or -1 for a glyph that
// was dropped.
struct CSubset
{
    TBytes Bytes;
    Orv::CArray<int> Map;
};

// A null glyph set leaves out the restriction, which asks for the whole program. The returned
// count must match the bytes that really arrived.
CSubset subset(const Fonts::IFontFile& font, const Orv::CPagedBitSet* glyphs)
{
    const Orv::CPtr<Fonts::IFontServices> services =
        Create<Fonts::IFontServices>(L"FontSupport.FontServices");
    const Orv::CPtr<Fonts::ISubsetter> subsetter = services->CreateSubsetter(*font.GetFontData());
    if (glyphs != nullptr)
        subsetter->RestrictTo(*glyphs);
    CBytesWriter writer;
    const int written = subsetter->Write(writer);
    EXPECT_EQ(size_t(written), writer.Bytes.size());
    return {writer.Bytes, subsetter->GetGlyphMap()};
}

// Every kept glyph of the original has the same outline, point by point, at its new index.
void expectSameOutlines(const Fonts::IFontFile& font, const CSubset& s, const Orv::CPagedBitSet& glyphs)
{
    const TBytes original = ReadTable(font, Fonts::EntireFileTag);
    ASSERT_GT(OrvTesting::CountGlyphs(s.Bytes, 0), 0) << "FreeType does not load the subset";
    for (int g = glyphs.GetFirst(); g >= 0; g = glyphs.GetNext(g))
    {
        ASSERT_LT(g, s.Map.GetSize());
        ASSERT_GE(s.Map[g], 0) << "glyph " << g << " was dropped";
        std::vector<OrvTesting::COutlinePoint> before, after;
        ASSERT_TRUE(OrvTesting::LoadGlyphOutline(original, 0, unsigned(g), before));
        ASSERT_TRUE(OrvTesting::LoadGlyphOutline(s.Bytes, 0, unsigned(s.Map[g]), after));
        EXPECT_EQ(before, after) << "glyph " << g;
    }
}

// The size of what hb-subset makes of the same glyphs; -1 without the tool.
long hbSubsetSize(const Fonts::IFontFile& font, const Orv::CPagedBitSet& glyphs)
{
    int status = 0;
    if (!SecurityTest::HasTool("hb-subset"))
        return -1;
    std::string list;
    for (int g = glyphs.GetFirst(); g >= 0; g = glyphs.GetNext(g))
        list += (list.empty() ? "" : ",") + std::to_string(g);
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const std::string output =
        (std::filesystem::temp_directory_path() / ("hb-subset-" + std::to_string(getpid()) + ".otf"))
            .string();
    SecurityTest::RunTool(
        {"hb-subset", "--font-file=" + std::string(Orv::CString(font.GetFileName(), 65001).c_str()),
         "--face-index=" + std::to_string(font.GetFaceIndex()), "--gids=" + list, "--output-file=" + output},
        status);
    // The size is read only after success, since file_size throws when the tool left no file, and
    // before the file is removed.
    const long size = status == 0 ? long(std::filesystem::file_size(output)) : -1;
    std::remove(output.c_str());
    return size;
}

// The text may hold only characters the font has: the -1 for a missing one would turn into a huge
// unsigned index.
Orv::CPagedBitSet glyphsOf(const Fonts::IFontFile& font, const wchar_t* text)
{
    Orv::CPagedBitSet set;
    for (const wchar_t* c = text; *c != 0; ++c)
        set.Add(unsigned(font.GetGlyphIndex(*c, false)));
    return set;
}

} // namespace

TEST(Subsetter, KeepsTheRequestedTrueTypeGlyphsAndTheirOutlines)
{
    FONT_OR_SKIP(sans, L"DejaVu Sans", 0);
    // Letters, accented letters built from components, and a glyph far from the others.
    const Orv::CPagedBitSet glyphs = glyphsOf(*sans, L"Hello, w\u00f6rld \u00c5\u0106\u20ac");
    const CSubset s = subset(*sans, &glyphs);
    expectSameOutlines(*sans, s, glyphs);
    // .notdef stays at index 0 although nobody asked for it.
    EXPECT_EQ(s.Map[0], 0);
    // Z does not occur in the text, so it must be gone.
    EXPECT_EQ(s.Map[sans->GetGlyphIndex(L'Z', false)], -1);
    // A loose limit, as the components of the accented letters come along with the requested
    // glyphs.
    EXPECT_LT(OrvTesting::CountGlyphs(s.Bytes, 0), 40);

    const long floor = hbSubsetSize(*sans, glyphs);
    if (floor < 0)
        GTEST_SKIP() << "hb-subset missing; install libharfbuzz-bin (scripts/bootstrap)";
    EXPECT_LE(long(s.Bytes.size()), floor);
}

TEST(Subsetter, CutsACffCollectionFaceToTwoThousandGlyphs)
{
    FONT_OR_SKIP(cjk, L"Noto Sans CJK JP", 0);
    Orv::CPagedBitSet glyphs;
    for (int g = 1000; g < 3000; ++g)
        glyphs.Add(unsigned(g));
    const CSubset s = subset(*cjk, &glyphs);
    // The requested glyphs and .notdef, with the few glyphs the subsetter's closure adds.
    const int count = OrvTesting::CountGlyphs(s.Bytes, 0);
    // 2000 requested glyphs, 1000 to 2999, and .notdef.
    EXPECT_GE(count, 2001);
    EXPECT_LT(count, 2020);
    // Every 97th glyph, 21 in all from 1000 to 2940, stands for the whole set, which spares
    // loading 2000 outlines twice.
    Orv::CPagedBitSet sample;
    for (int g = 1000; g < 3000; g += 97)
        sample.Add(unsigned(g));
    expectSameOutlines(*cjk, s, sample);

    const long floor = hbSubsetSize(*cjk, glyphs);
    if (floor < 0)
        GTEST_SKIP() << "hb-subset missing; install libharfbuzz-bin (scripts/bootstrap)";
    EXPECT_LE(long(s.Bytes.size()), floor);
}

TEST(Subsetter, WritesTheWholeProgramWhenNotRestricted)
{
    FONT_OR_SKIP(sans, L"DejaVu Sans", 0);
    const CSubset s = subset(*sans, nullptr);
    EXPECT_EQ(s.Bytes, ReadTable(*sans, Fonts::EntireFileTag));
    Fonts::CFontParams record;
    sans->GetFontParams(record);
    // The map must cover every glyph before the loop can show that each one keeps its index; the
    // assertion inside stops at the first difference instead of reporting thousands.
    ASSERT_EQ(s.Map.GetSize(), record.GlyphCount);
    for (int g = 0; g < s.Map.GetSize(); ++g)
        ASSERT_EQ(s.Map[g], g);
}

TEST(Subsetter, GlyphsBeyondTheFontAreLeftOut)
{
    FONT_OR_SKIP(sans, L"DejaVu Sans", 0);
    Orv::CPagedBitSet glyphs;
    glyphs.Add(36);
    glyphs.Add(65000);
    const CSubset s = subset(*sans, &glyphs);
    // .notdef and glyph 36 remain, so 36 moves to index 1. Glyph 65000 is passed over without an
    // error.
    EXPECT_EQ(OrvTesting::CountGlyphs(s.Bytes, 0), 2);
    EXPECT_EQ(s.Map[36], 1);
}
