/*
 * Pins how a logical PDF font hands out codes, scales its lengths and derives its flags and
 * metrics from a font file, and when two physical fonts count as the same one. Each test builds a
 * fake font file, wraps it in a physical descriptor and, where codes or metrics matter, puts a
 * logical descriptor over that. Glyphs then go in under explicit codes and are read back by code
 * or by position. A fake file's fields have to be set before the descriptor over it is built,
 * because the metric tests expect the values of that moment.
 */
#include "FontsTestSupport.h"

#include "OrvTesting/OrvTesting.h"

using namespace FontsTesting;
using namespace Pagewright;

namespace
{

// Each call makes its own physical descriptor, so two logical fonts over one file share the file
// and no glyph marks.
Orv::CPtr<CFontDescriptorImpl> descriptor(CFakeFontFile* file, uint32_t flags, TPdfFontEncoding encoding)
{
    Orv::CPtr<CPhysicalFontDescriptorImpl> physical(new CPhysicalFontDescriptorImpl(file));
    return Orv::CPtr<CFontDescriptorImpl>(
        new CFontDescriptorImpl(physical, 0, "F_0", "Fake", flags, encoding));
}

// Text, character and glyph index all come from the same character, so a glyph index read back can
// be compared with the character itself.
CFontDescriptorGlyph glyph(wchar_t c)
{
    return CFontDescriptorGlyph{Orv::CUnicodeString(&c, 1), c, uint16_t(c)};
}

} // namespace

TEST(FontDescriptor, ASimpleFontGivesCodesOneTo255Without10And13)
{
    Orv::CPtr<CFakeFontFile> file(new CFakeFontFile);
    const auto font = descriptor(file, 0, PdfFontSingleByte);
    EXPECT_TRUE(font->HasFlag(FontDescriptorSimple));
    std::vector<int> codes;
    // The character only supplies a new glyph on each pass; the font ends the loop when it runs
    // out of codes. Code 1 therefore holds '!'.
    for (wchar_t c = L'!'; font->HasFreeCode(); ++c)
    {
        const uint16_t code = font->FirstFreeCode();
        codes.push_back(code);
        font->AddGlyph(glyph(c), code, 0);
    }
    // 255 codes less 10 and 13 leave 253. Index 8 is still code 9, index 9 has skipped 10, and
    // index 11 has skipped 13 as well.
    ASSERT_EQ(codes.size(), 253u);
    EXPECT_EQ(codes.front(), 1);
    EXPECT_EQ(codes[8], 9);
    EXPECT_EQ(codes[9], 11);
    EXPECT_EQ(codes[10], 12);
    EXPECT_EQ(codes[11], 14);
    EXPECT_EQ(codes.back(), 255);

    // A code in use keeps its first glyph.
    font->AddGlyph(glyph(L'\u0416'), 1, 0);
    EXPECT_EQ(font->Translate(glyph(L'\u0416')), CFontDescriptorImpl::noCode);
    EXPECT_EQ(font->GetGlyphIndex(1), L'!');
    ORV_EXPECT_INTERNAL_ERROR(font->AddGlyph(glyph(L'x'), 256, 0));
    ORV_EXPECT_INTERNAL_ERROR(font->GetGlyphIndex(0));

    const auto simple = descriptor(file, 0, PdfFontSingleByte);
    // A glyph that stands for two characters is refused by a single-byte font and taken by an
    // Identity font. Empty text is refused even there.
    ORV_EXPECT_INTERNAL_ERROR(simple->AddGlyph(CFontDescriptorGlyph{L"fi", 0, 5}, 1, 0));
    const auto identity = descriptor(file, 0, PdfFontIdentity);
    identity->AddGlyph(CFontDescriptorGlyph{L"fi", 0, 5}, 1, 0);
    ORV_EXPECT_INTERNAL_ERROR(identity->AddGlyph(CFontDescriptorGlyph{L"", 0, 6}, 2, 0));
    EXPECT_EQ(identity->LastFreeCode(), 0xFFFE);
}

TEST(FontDescriptor, CodesComeOutSortedWhateverTheOrderTheyWereGiven)
{
    Orv::CPtr<CFakeFontFile> file(new CFakeFontFile);
    const auto font = descriptor(file, 0, PdfFontIdentity);
    for (uint16_t code : {900, 5, 70, 3})
        font->AddGlyph(glyph(wchar_t(0x4E00 + code)), code, 0);
    std::vector<int> codes;
    // Positions are opaque steps through the codes in use; a negative one ends the walk.
    for (int p = font->GetFirstPosition(); p >= 0; p = font->GetNextPosition(p))
    {
        codes.push_back(font->GetGlyphCode(p));
        EXPECT_EQ(font->GetUnicode(p), wchar_t(0x4E00 + font->GetGlyphCode(p)));
    }
    EXPECT_EQ(codes, (std::vector<int>{3, 5, 70, 900}));
}

TEST(FontDescriptor, ScalesLengthsToAThousandUnitsWithHalvesAwayFromZero)
{
    // The result is length * 1000 / unitsPerEm, rounded. 1/2000 gives 0.5 and goes to 1, -1/2000
    // goes to -1, 3/2048 gives 1.46 and goes to 1, and 2047/2048 gives 999.51 and goes to 1000.
    struct
    {
        int length, unitsPerEm, scaled;
    } const cases[] = {{1, 2000, 1},       {-1, 2000, -1},    {3, 2048, 1}, {-3, 2048, -1},
                       {2047, 2048, 1000}, {1024, 2048, 500}, {0, 2048, 0}, {1, 3000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CFontDescriptorImpl::Scale(c.length, c.unitsPerEm), c.scaled)
            << c.length << "/" << c.unitsPerEm;
}

TEST(FontDescriptor, ShowsBoldAndItalicByNameUnlessTheFaceHasThem)
{
    // A style that was requested is shown by name unless the record has its flag and the face
    // style bit is clear. A style nobody requested is not shown by name, even when flag and bit
    // are both set.
    struct
    {
        uint32_t requested;
        int recordFlags, style;
        bool boldByName, italicByName;
    } const cases[] = {
        {FontDescriptorBold, 0, 0, true, false},
        {FontDescriptorBold, Fonts::FontBold, 0, false, false},
        {FontDescriptorBold, Fonts::FontBold, Fonts::StyleBoldFace, true, false},
        {FontDescriptorItalic, Fonts::FontItalic, 0, false, false},
        {FontDescriptorItalic, Fonts::FontItalic, Fonts::StyleItalicFace, false, true},
        {FontDescriptorItalic, 0, 0, false, true},
        {0, Fonts::FontBold | Fonts::FontItalic, Fonts::StyleBoldFace | Fonts::StyleItalicFace, false, false},
    };
    for (const auto& c : cases)
    {
        Orv::CPtr<CFakeFontFile> file(new CFakeFontFile);
        file->Params.Flags = c.recordFlags;
        file->Style = c.style;
        const auto font = descriptor(file, c.requested | FontDescriptorSimple, PdfFontIdentity);
        EXPECT_EQ(font->HasFlag(FontDescriptorBoldByName), c.boldByName)
            << c.requested << " " << c.recordFlags;
        EXPECT_EQ(font->HasFlag(FontDescriptorItalicByName), c.italicByName)
            << c.requested << " " << c.recordFlags;
        EXPECT_FALSE(font->HasFlag(FontDescriptorSimple)) << "only the encoding makes a simple font";
    }
}

TEST(FontDescriptor, TakesStemAndCapHeightFromTheFontOrEstimatesThem)
{
    Orv::CPtr<CFakeFontFile> file(new CFakeFontFile("Fake", 2048));
    file->Params.StemV = 180;
    file->Params.CapHeight = 1462;
    file->Params.Ascent = 1900;
    file->Params.Flags = Fonts::FontFixedPitch | Fonts::FontSerif;
    const auto given = descriptor(file, 0, PdfFontIdentity);
    // All three are scaled from 2048 units: 180 gives 87.9, 1462 gives 713.9 and 1900 gives 927.7,
    // each then rounded.
    EXPECT_EQ(given->ExtendedFontParams().StemV, 88);
    EXPECT_EQ(given->ExtendedFontParams().CapHeight, 714);
    EXPECT_EQ(given->ExtendedFontParams().Ascent, 928);
    EXPECT_EQ(given->ExtendedFontParams().Flags, 1 | 16);

    file->Params.StemV = 0;
    file->Params.CapHeight = 0;
    file->Params.Weight = 400;
    const auto regular = descriptor(file, 0, PdfFontIdentity);
    file->Params.Weight = 700;
    const auto bold = descriptor(file, 0, PdfFontIdentity);
    // Without a stem width the weight decides. Only the order of the estimates is pinned, and the
    // regular font must keep its own although the file's weight has since moved to 700.
    EXPECT_GT(regular->ExtendedFontParams().StemV, 50);
    EXPECT_GT(bold->ExtendedFontParams().StemV, regular->ExtendedFontParams().StemV);
    EXPECT_EQ(regular->ExtendedFontParams().CapHeight, 928) << "the ascent stands in";
}

TEST(PhysicalFontDescriptor, IsTheSameFontOnlyForTheSameFile)
{
    Orv::CPtr<CFakeFontFile> a(new CFakeFontFile("Same"));
    Orv::CPtr<CFakeFontFile> b(new CFakeFontFile("Same"));
    Orv::CPtr<CPhysicalFontDescriptorImpl> pa(new CPhysicalFontDescriptorImpl(a));
    Orv::CPtr<CPhysicalFontDescriptorImpl> pb(new CPhysicalFontDescriptorImpl(b));
    EXPECT_TRUE(pa->IsEqual(pb)) << "same name, flags, style and file";
    // The file object is changed after both descriptors were built, so the comparison has to look
    // at the file's present values.
    b->File = L"/fonts/other.ttf";
    EXPECT_FALSE(pa->IsEqual(pb)) << "another file with the same name and flags";
    b->File = a->File;
    b->Params.Flags = Fonts::FontBold;
    EXPECT_FALSE(pa->IsEqual(pb));
    EXPECT_TRUE(pa->IsEqual(pa));
    ORV_EXPECT_INTERNAL_ERROR(pa->IsEqual(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(CPhysicalFontDescriptorImpl(nullptr));

    pa->MarkGlyph(3);
    pa->MarkGlyph(700);
    Orv::CPagedBitSet set;
    // The set starts with foreign values to show that the subset replaces them: 5 shares page 0
    // with glyph 3 and must go, and 40000 lies on page 156 (40000 / 256).
    set.Add(40000);
    set.Add(5);
    pa->GetGlyphSubset(set);
    EXPECT_TRUE(set.GetPage(156) == nullptr) << "a page the font lacks is released";
    EXPECT_EQ(set.GetFirst(), 3);
    EXPECT_EQ(set.GetNext(3), 700);
    EXPECT_EQ(set.GetNext(700), -1);
}
