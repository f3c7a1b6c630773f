// Text placed in PDF fonts through the font modules: every code maps back to its character and to the
// glyph the font's character map gives it.

#include "FontsTestSupport.h"

#include "Orv/Registry.h"

using namespace FontsTesting;
using namespace Pagewright;

namespace
{

// Places the text's characters and checks what each PDF font of the cluster holds; false when the family
// is missing.
bool placeAndCheck(const wchar_t* family, const wchar_t* text, TFontsEmbeddingMode mode, uint16_t language,
                   TPdfFontEncoding expected, const IAdobeCollections* collections = nullptr)
{
    // A new manager for each call, so that physical font 0 and the creator's list below belong to
    // this text alone.
    CManager m;
    if (collections != nullptr)
        m.Manager->SetCollections(*collections);
    const auto factory =
        Orv::DynamicPtrCast<Fonts::IFontFactory>(Orv::DoCreateObject(L"FontSupport.SystemFontFactory"));
    // The factory is asked for the family before the manager is touched. False therefore means
    // that nothing was checked, and the caller can skip.
    if (!factory || !factory->CreateFontFile(Request(family), 0, 2))
        return false;
    // Replaces the fake factory set by CManager's constructor. It must come before the cluster is
    // created, or the family would be sought among the fakes, which have none.
    m.Manager->GetFontsManagerParams()->SetFontFactory(factory);
    const int cluster = m.Manager->CreateFontCluster(Request(family, mode));
    const Fonts::IFontFile& file = *m.Manager->GetPhysicalFontDescriptor(0)->FontFile();
    for (const wchar_t* c = text; *c != 0; ++c)
    {
        const int glyph = file.GetGlyphIndex(*c, false);
        EXPECT_GT(glyph, 0) << "U+" << std::hex << int(*c);
        // The handle is not yet a code: GetPdfFontIndexAndGlyph turns it into a PDF font index and
        // a code in that font. The descriptor must map that code back to the glyph that went in.
        const uint32_t handle =
            m.Manager->AddGlyph(cluster, Orv::CUnicodeString(c, 1), *c, uint16_t(glyph), language);
        uint16_t font = 0, code = 0;
        m.Manager->GetPdfFontIndexAndGlyph(cluster, handle, font, code);
        const auto* descriptor = dynamic_cast<const IFontDescriptor*>(m.Manager->GetFont(font));
        EXPECT_EQ(descriptor->GetGlyphIndex(code), glyph);
        EXPECT_EQ(descriptor->GetEncoding(), expected);
    }
    EXPECT_TRUE(m.Callback.Codes.empty());
    // The second pass goes the other way, from the fonts the creator received. It walks their used
    // positions until a negative one and checks that the character stored there leads to the same
    // glyph and to a string of that one character.
    for (IFontDescriptor* font : m.Creator->Fonts)
        for (int p = font->GetFirstPosition(); p >= 0; p = font->GetNextPosition(p))
        {
            const wchar_t c = font->GetUnicode(p);
            EXPECT_EQ(int(font->GetGlyphIndex(font->GetGlyphCode(p))), file.GetGlyphIndex(c, false))
                << int(c);
            EXPECT_TRUE(font->GetString(p) == Orv::CUnicodeString(&c, 1));
        }
    return true;
}

} // namespace

TEST(RealFonts, LatinGreekAndCyrillicInDejaVuSans)
{
    const wchar_t* text =
        L"Hello, world \u00e9\u00df \u0391\u03b8\u03b7\u03bd\u03b1 \u041c\u043e\u0441\u043a\u0432\u0430";
    if (!placeAndCheck(L"DejaVu Sans", text, FontsEmbeddedSubset, 0x0409, PdfFontIdentity))
        GTEST_SKIP() << "font family missing; install fonts-dejavu-core (scripts/bootstrap)";
    // The result is not needed here, since the call above has already found the family. Without
    // embedding the same text is expected in single-byte fonts instead of an identity one.
    placeAndCheck(L"DejaVu Sans", text, FontsNotEmbedded, 0x0409, PdfFontSingleByte);
}

TEST(RealFonts, JapaneseAndChineseInACjkFont)
{
    if (!placeAndCheck(L"Noto Sans CJK JP", L"\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u4e2d\u6587\u7b80\u4f53",
                       FontsEmbeddedSubset, 0x0411, PdfFontIdentity))
        GTEST_SKIP() << "font family missing; install fonts-noto-cjk (scripts/bootstrap)";
}

TEST(RealFonts, CharactersNoCollectionCoversGoToIdentity)
{
    // Japanese text in a font not embedded, with no collection tables: the font's own glyph ids.
    class CNoCollections final : public IAdobeCollections
    {
    public:
        // With -1 from both methods no collection offers a version or a CID for a character, which
        // leaves identity as the expected encoding.
        int GetVersion(TPdfFontEncoding, wchar_t) const override { return -1; }
        int GetCid(TPdfFontEncoding, wchar_t, bool) const override { return -1; }
    } none;
    if (!placeAndCheck(L"DejaVu Sans", L"\u05e9\u05dc\u05d5\u05dd \u2603", FontsNotEmbedded, 0x0411,
                       PdfFontIdentity, &none))
        GTEST_SKIP() << "font family missing; install fonts-dejavu-core (scripts/bootstrap)";
}
