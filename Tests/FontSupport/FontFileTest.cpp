/*
 * Checks the font files that the factory and the loaders hand out against known facts of installed
 * fonts: names, record fields, embedding rights, glyph indices, metrics and outline kinds. Most
 * tests get their font by family and skip when it is missing. The rest open a fixed path or build
 * one from bytes, which lets them patch a font or cut it short. Indices found in one test, such as
 * 36 for the letter A in DejaVu Sans, serve as literals in others. A font that cannot be used has
 * to surface as one particular error code.
 */
#include "FontSupportTestSupport.h"

#include "FontSupport/FontFiles.h"
#include "Orv/CodePage.h"
#include "OrvTesting/FontOutlines.h"
#include "OrvTesting/OrvTesting.h"

#include <cstdio>
#include <cstring>
#include <fstream>

using namespace FontSupportTesting;

namespace
{

// The casts widen each byte before its shift, because a plain byte would become a signed int and
// 0x80 or more shifted by 24 would not fit. The bytes 00 01 00 00 give 65536. Nothing checks the
// length, so at + 3 must lie inside the buffer.
uint32_t readBigEndian32(const TBytes& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The offset of a table of a single-font file, 0 when absent.
size_t tableOffset(const TBytes& font, const char* tag)
{
    // Bytes 4 and 5 of the file header hold the number of tables, high byte first.
    const unsigned count = unsigned(font[4]) << 8 | font[5];
    for (unsigned i = 0; i < count; ++i)
    {
        // The header takes 12 bytes and each directory record 16, so record 2 starts at byte 44.
        // The tag opens the record and the table's offset stands 8 bytes in.
        const size_t record = 12 + 16 * size_t(i);
        if (std::memcmp(&font[record], tag, 4) == 0)
            return readBigEndian32(font, record + 8);
    }
    // 0 can stand for absence since the header itself occupies offset 0, so no table starts there.
    return 0;
}

// DejaVu Sans with the OS/2 embedding bits (fsType) replaced.
TBytes dejaVuWithFsType(unsigned fsType)
{
    // A missing font gives empty bytes, and so does a font without the table; callers take an
    // empty result as the sign to skip.
    TBytes font = ReadFile(OrvTesting::FindFontFile("DejaVu Sans"));
    const size_t os2 = font.empty() ? 0 : tableOffset(font, "OS/2");
    if (os2 == 0)
        return {};
    // fsType is the fifth 16-bit field of the table, hence offset 8, stored high byte first:
    // 0x0108 becomes 01 08.
    font[os2 + 8] = uint8_t(fsType >> 8);
    font[os2 + 9] = uint8_t(fsType);
    return font;
}

} // namespace

TEST(FontFactory, FindsFamiliesWithTheirStylesAndNothingForAnUnknownFamily)
{
    FONT_OR_SKIP(regular, L"DejaVu Sans", 0);
    EXPECT_EQ(std::string(regular->GetName().c_str()), "DejaVuSans");
    EXPECT_EQ(regular->GetStyle(), 0);
    EXPECT_EQ(regular->GetKind(), Fonts::FontKindTrueType);
    EXPECT_EQ(regular->GetFontData()->GetOutlineKind(), Fonts::OutlineTrueType);
    EXPECT_TRUE(regular->CanBeEmbedded());
    EXPECT_TRUE(regular->GetDisplayName(0x409) == L"DejaVu Sans");

    // The style is asked for with the Request constants but reported with the Style constants, and
    // once more as bits in the record's Flags, so all three sets have to agree.
    FONT_OR_SKIP(boldItalic, L"DejaVu Sans", Fonts::RequestBold | Fonts::RequestItalic);
    EXPECT_EQ(std::string(boldItalic->GetName().c_str()), "DejaVuSans-BoldOblique");
    EXPECT_EQ(boldItalic->GetStyle(), Fonts::StyleBoldFace | Fonts::StyleItalicFace);
    Fonts::CFontParams record;
    boldItalic->GetFontParams(record);
    EXPECT_EQ(record.Flags & (Fonts::FontBold | Fonts::FontItalic), int(Fonts::FontBold | Fonts::FontItalic));
    EXPECT_EQ(record.Reserved[0], -1);
    EXPECT_EQ(record.Reserved[1], -1);
    // The angle is counted counter-clockwise from the vertical, so a face leaning to the right has
    // a negative one.
    EXPECT_LT(record.ItalicAngle, 0);

    EXPECT_TRUE(FindFont(L"dejavu sans") != nullptr) << "families compare without regard to case";
    EXPECT_TRUE(FindFont(L"No Such Family Anywhere") == nullptr);
    EXPECT_TRUE(FindFont(L"") == nullptr);
}

TEST(FontFile, FillsTheRecordFromTheFontsTables)
{
    FONT_OR_SKIP(sans, L"DejaVu Sans", 0);
    Fonts::CFontParams record;
    sans->GetFontParams(record);
    EXPECT_EQ(record.UnitsPerEm, 2048);
    // The mask limits the check to these three bits; other flags may be set without failing it.
    EXPECT_EQ(record.Flags & (Fonts::FontFixedPitch | Fonts::FontNoEmbedding | Fonts::FontNoSubsetting), 0);
    EXPECT_EQ(record.Weight, 400);
    EXPECT_GT(record.Ascent, 0);
    // Heights are measured upwards from the baseline, which makes depths below it negative.
    EXPECT_LT(record.Descent, 0);
    EXPECT_GT(record.LineAscent, 0);
    EXPECT_LT(record.LineDescent, 0);
    // Elements 0 and 1 are the lower bounds and 2 and 3 the upper ones, horizontal before
    // vertical.
    EXPECT_LT(record.BoundingBox[0], record.BoundingBox[2]);
    EXPECT_LT(record.BoundingBox[1], record.BoundingBox[3]);
    EXPECT_GT(record.CapHeight, record.XHeight);
    EXPECT_GT(record.XHeight, 0);
    EXPECT_GT(record.GlyphCount, 3000);

    FONT_OR_SKIP(mono, L"DejaVu Sans Mono", 0);
    mono->GetFontParams(record);
    // The record is reused, but this bit was expected to be clear for DejaVu Sans above, so
    // finding it set shows that the second call wrote it.
    EXPECT_NE(record.Flags & Fonts::FontFixedPitch, 0);
    FONT_OR_SKIP(serif, L"DejaVu Serif", 0);
    serif->GetFontParams(record);
    EXPECT_NE(record.Flags & Fonts::FontSerif, 0);
}

TEST(FontFile, TakesTheEmbeddingRightsFromTheOs2Table)
{
    // 0x0002 forbids embedding and 0x0200 allows bitmaps only, so both rule out embedding the
    // outlines. 0x0004 (preview and print) restricts nothing here. 0x0100 forbids subsetting
    // alone, and 0x0108 shows that it is recognised beside the editable bit 0x0008.
    struct
    {
        unsigned fsType;
        int flags;
    } const cases[] = {
        {0x0000, 0},
        {0x0002, Fonts::FontNoEmbedding},
        {0x0004, 0},
        {0x0100, Fonts::FontNoSubsetting},
        {0x0200, Fonts::FontNoEmbedding},
        {0x0108, Fonts::FontNoSubsetting},
    };
    for (const auto& c : cases)
    {
        const TBytes font = dejaVuWithFsType(c.fsType);
        if (font.empty())
            GTEST_SKIP() << "font family missing; install fonts-dejavu-core (scripts/bootstrap)";
        // The bytes are declared before the file object and so outlive it, whether or not it keeps
        // a pointer to them.
        const Orv::CPtr<Fonts::IFontFile> file =
            Fonts::CreateFontFileFromMemory(font.data(), int(font.size()));
        Fonts::CFontParams record;
        file->GetFontParams(record);
        EXPECT_EQ(record.Flags & (Fonts::FontNoEmbedding | Fonts::FontNoSubsetting), c.flags) << c.fsType;
        // A ban on subsetting does not stop embedding: 0x0100 expects FontNoSubsetting and still
        // true here.
        EXPECT_EQ(file->CanBeEmbedded(), (c.flags & Fonts::FontNoEmbedding) == 0) << c.fsType;
    }
}

TEST(FontFile, KnowsTheKindsOfCffType1AndCollectionFaces)
{
    FONT_OR_SKIP(cff, L"Nimbus Sans", 0);
    // fontconfig may find the OpenType or the Type 1 program of the family.
    EXPECT_TRUE(cff->GetKind() == Fonts::FontKindOpenTypeCff || cff->GetKind() == Fonts::FontKindType1);

    const Orv::CPtr<Fonts::IFontFile> type1 =
        Fonts::OpenFontFile(L"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    EXPECT_EQ(type1->GetKind(), Fonts::FontKindType1);
    EXPECT_EQ(type1->GetFontData()->GetOutlineKind(), Fonts::OutlineType1);
    EXPECT_EQ(std::string(type1->GetName().c_str()), "NimbusSans-Regular");
    const Orv::CPtr<Fonts::IFontFile> otf =
        Fonts::OpenFontFile(L"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
    EXPECT_EQ(otf->GetKind(), Fonts::FontKindOpenTypeCff);
    EXPECT_EQ(otf->GetFontData()->GetOutlineKind(), Fonts::OutlineCff);

    FONT_OR_SKIP(cjk, L"Noto Sans CJK JP", 0);
    // Container and outline format are reported separately: the kind names the collection, the
    // outline kind the CFF data within it.
    EXPECT_EQ(cjk->GetKind(), Fonts::FontKindCollectionFace);
    EXPECT_EQ(cjk->GetFontData()->GetOutlineKind(), Fonts::OutlineCff);
    // The face reads as a font file of its own, with every glyph.
    const TBytes whole = ReadTable(*cjk, Fonts::EntireFileTag);
    Fonts::CFontParams record;
    cjk->GetFontParams(record);
    // Face index 0 works on these bytes because they hold the one face and not the collection
    // around it.
    EXPECT_EQ(OrvTesting::CountGlyphs(whole, 0), record.GlyphCount);
    // A tag is four ASCII characters packed high byte first; the blank that pads CFF counts, as
    // the final 0x20.
    EXPECT_FALSE(ReadTable(*cjk, 0x43464620 /* CFF */).empty());
    EXPECT_TRUE(ReadTable(*cjk, 0x676C7966 /* glyf */).empty());
}

TEST(FontFile, GivesGlyphsOfCharactersAndTheirVerticalForms)
{
    FONT_OR_SKIP(sans, L"DejaVu Sans", 0);
    EXPECT_EQ(sans->GetGlyphIndex(L'A', false), 36);
    EXPECT_EQ(sans->GetGlyphIndex(L' ', false), 3);
    // A character without a glyph gives -1, not 0, which is the index of .notdef. U+E123 is a
    // private use character.
    EXPECT_EQ(sans->GetGlyphIndex(0xE123, false), -1);
    // One past U+10FFFF, the last Unicode code point.
    EXPECT_EQ(sans->GetGlyphIndex(wchar_t(0x110000), false), -1);
    EXPECT_EQ(sans->GetGlyphIndex(L'A', true), 36) << "no vertical form: the horizontal glyph";

    FONT_OR_SKIP(cjk, L"Noto Sans CJK JP", 0);
    const int horizontal = cjk->GetGlyphIndex(0x3001, false); // ideographic comma
    const int vertical = cjk->GetGlyphIndex(0x3001, true);
    EXPECT_GT(horizontal, 0);
    EXPECT_GT(vertical, 0);
    // Only a real substitution makes these differ; falling back to the horizontal glyph, as for
    // the A above, would make them equal.
    EXPECT_NE(horizontal, vertical);
}

TEST(FontFile, GlyphMetricsAreInFontUnitsAndZeroForAGlyphTheFontLacks)
{
    FONT_OR_SKIP(sans, L"DejaVu Sans", 0);
    Fonts::CGlyphMetrics metrics;
    sans->GetGlyphMetrics(36, metrics); // A
    EXPECT_EQ(metrics.UnitsPerEm, 2048);
    // In units of 1/2048 em, so about 0.68 em.
    EXPECT_EQ(metrics.HorizontalAdvance, 1401);
    EXPECT_GT(metrics.BlackBoxWidth, 0);
    EXPECT_GT(metrics.BlackBoxHeight, 0);
    EXPECT_GT(metrics.VerticalAdvance, 0);

    // Nothing of the glyph before stays behind.
    sans->GetGlyphMetrics(65535, metrics);
    // The scale belongs to the font, not to the glyph, so it is filled in even when the glyph does
    // not exist.
    EXPECT_EQ(metrics.UnitsPerEm, 2048);
    for (int32_t v : {metrics.BlackBoxWidth, metrics.BlackBoxHeight, metrics.HorizontalOriginX,
                      metrics.HorizontalOriginY, metrics.VerticalOriginX, metrics.VerticalOriginY,
                      metrics.HorizontalAdvance, metrics.VerticalAdvance})
        EXPECT_EQ(v, 0);
    // -1 is what GetGlyphIndex gives for a character without a glyph, so its result can be passed
    // on unchecked.
    sans->GetGlyphMetrics(-1, metrics);
    EXPECT_EQ(metrics.HorizontalAdvance, 0);
}

TEST(FontFile, ADamagedFileIsAnUnsupportedFontNeverACrash)
{
    const unsigned char garbage[] = "not a font at all, just some bytes";
    ORV_EXPECT_CHECK(Fonts::CreateFontFileFromMemory(garbage, int(sizeof(garbage))),
                     Fonts::ERR_UNSUPPORTED_FONT_FILE);
    ORV_EXPECT_CHECK(Fonts::CreateFontFileFromMemory(garbage, 0), Fonts::ERR_UNSUPPORTED_FONT_FILE);
    // A path that does not exist gives the same code as damaged bytes.
    ORV_EXPECT_CHECK(Fonts::OpenFontFile(L"/nonexistent/font.ttf"), Fonts::ERR_UNSUPPORTED_FONT_FILE);

    const TBytes font = ReadFile(OrvTesting::FindFontFile("DejaVu Sans"));
    if (font.empty())
        GTEST_SKIP() << "font family missing; install fonts-dejavu-core (scripts/bootstrap)";
    // Cut at several places: either refused or read without harm.
    for (size_t size : {size_t(12), size_t(200), size_t(5000), font.size() / 2})
    {
        // Exceptions arrive as pointers. The holder stands outside the try block so that it is
        // still alive while the handler examines the exception it was given.
        OrvTesting::CExceptionHolder holder;
        try
        {
            // 12 bytes hold the header without a single directory record; the longer cuts leave
            // some tables partly or wholly beyond the end.
            const Orv::CPtr<Fonts::IFontFile> cut = Fonts::CreateFontFileFromMemory(font.data(), int(size));
            Fonts::CGlyphMetrics metrics;
            // The step of 37 spreads 109 glyphs from 0 to 3996 over the font, so a cut is likely
            // to meet glyphs with data on both sides. The values do not matter, only that the
            // calls return or throw the expected error.
            for (int g = 0; g < 4000; g += 37)
                cut->GetGlyphMetrics(g, metrics);
            cut->GetGlyphIndex(L'A', true);
            Orv::CArray<unsigned char> bytes;
            cut->GetFontData()->ReadTable(bytes, 0x676C7966);
        }
        catch (Orv::CException* e)
        {
            holder.Reset(e);
            EXPECT_TRUE(OrvTesting::IsCheck("cut font", e, Fonts::ERR_UNSUPPORTED_FONT_FILE));
        }
    }
}

namespace
{

// A Type 1 program (the plain form of the URW fonts): its glyphs are FreeType's, its advances those of
// the font's metrics file.
TEST(FontFile, Type1GlyphsAndAdvances)
{
    const std::string folder = "/usr/share/fonts/type1/urw-base35/";
    const TBytes program = ReadFile(folder + "NimbusSans-Regular.t1");
    if (program.empty())
        GTEST_SKIP() << "URW fonts missing; install fonts-urw-base35 (scripts/bootstrap)";
    const Orv::CPtr<Fonts::IFontFile> font =
        Fonts::OpenFontFile(L"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    EXPECT_EQ(font->GetKind(), Fonts::FontKindType1);
    EXPECT_EQ(font->GetFontData()->GetOutlineKind(), Fonts::OutlineType1);
    // Indexed by glyph, so the name FreeType gives can be compared with the one in the metrics
    // file.
    const std::vector<std::string> names = OrvTesting::GlyphNames(program, 0);
    // "C 65 ; WX 667 ; N A ; B ..." lines of the metrics file.
    std::ifstream afm(folder + "NimbusSans-Regular.afm");
    std::string line;
    int checked = 0;
    while (std::getline(afm, line))
    {
        int code = 0, width = 0;
        // 63 characters and the terminating zero fill the buffer. The sample line above yields 65,
        // 667 and A; a line of another form converts fewer than three fields and is passed over,
        // and glyphs without a code carry -1 and fall to the lower bound.
        char name[64];
        // The metrics file is in the standard encoding: its codes 39 and 96 are quoteright and quoteleft.
        if (std::sscanf(line.c_str(), "C %d ; WX %d ; N %63s ;", &code, &width, name) != 3 || code < 32 ||
            code > 126 || code == 39 || code == 96)
            continue;
        // From 32 to 126 the standard encoding agrees with Unicode apart from the two codes left
        // out, so the code can serve as the character.
        const int glyph = font->GetGlyphIndex(wchar_t(code), false);
        ASSERT_GT(glyph, 0) << name;
        EXPECT_EQ(names[size_t(glyph)], name);
        Fonts::CGlyphMetrics metrics;
        font->GetGlyphMetrics(glyph, metrics);
        EXPECT_EQ(metrics.UnitsPerEm, 1000);
        // The metrics file counts in thousandths of an em, which are this font's own units, so no
        // scaling is needed.
        EXPECT_EQ(metrics.HorizontalAdvance, width) << name;
        ++checked;
    }
    // 32 to 126 are 95 codes, less the two left out. Without this count, an unreadable metrics
    // file would pass with nothing compared.
    EXPECT_EQ(checked, 93);
}

} // namespace
