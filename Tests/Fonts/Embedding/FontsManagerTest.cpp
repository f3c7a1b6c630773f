/*
 * Drives the fonts manager with a fake factory, creator and callback that record what it asks of
 * them. A request becomes a physical font and a cluster. Each glyph added to the cluster returns a
 * handle, and the handle leads to a PDF font index and a code in that font. The tests pin which
 * encoding a glyph ends up in, when a further PDF font is opened, whether the program is embedded,
 * and which problems are reported. The last test checks the tables that tie languages to Adobe
 * collections.
 */
#include "FontsTestSupport.h"

#include "AdobeCollections.h"
#include "Glossan/Languages.h"
#include "OrvTesting/OrvTesting.h"

#include <set>

using namespace FontsTesting;
using namespace Pagewright;

namespace
{

constexpr uint16_t english = 0x0409;
constexpr uint16_t japanese = 0x0411;

// Adobe-Japan1 covers the space (CID 1) and the ideographs from U+4E00 (supplement 2) and from U+9000
// (supplement 4 only), at CIDs counted from 1000; the vertical form of U+4E00 is 500 higher.
class CFakeCollections final : public IAdobeCollections
{
public:
    // Returns the lowest supplement that has the character, or -1 if the collection lacks it. The
    // manager has to carry the highest of these as the version of the PDF font.
    int GetVersion(TPdfFontEncoding collection, wchar_t c) const override
    {
        if (collection == PdfFontAdobeJapan1 && c == L' ')
            return 2;
        if (collection != PdfFontAdobeJapan1 || c < 0x4E00 || c >= 0xA000)
            return -1;
        return c < 0x9000 ? 2 : 4;
    }
    int GetCid(TPdfFontEncoding collection, wchar_t c, bool vertical) const override
    {
        // Only U+4E00 has a vertical form here. Any other character asked for vertically gets -1
        // although it is covered, which makes the manager ask again for the horizontal CID.
        if (GetVersion(collection, c) < 0 || (vertical && c != 0x4E00))
            return -1;
        if (c == L' ')
            return 1;
        return 1000 + (c - 0x4E00) % 20000 + (vertical ? 500 : 0);
    }
};

struct CPlaced
{
    uint16_t Font;
    uint16_t Code;
};

// Follows a handle to the place where the glyph ended up.
CPlaced placed(CManager& m, int cluster, uint32_t handle)
{
    CPlaced p{};
    m.Manager->GetPdfFontIndexAndGlyph(cluster, handle, p.Font, p.Code);
    return p;
}

// The glyph index is the character's own value, so a test can tell from an index which character
// it was.
uint32_t add(CManager& m, int cluster, wchar_t c, uint16_t language = english)
{
    return m.Manager->AddGlyph(cluster, Orv::CUnicodeString(&c, 1), c, uint16_t(c), language);
}

} // namespace

TEST(FontsManager, TheFirstGlyphOfAPdfFontIsTheSpace)
{
    CManager m;
    m.AddFamily(L"Sans");
    const int cluster = m.Manager->CreateFontCluster(Request(L"Sans", FontsNotEmbedded));
    // Handle 2, because the manager first adds a space by itself as handle 1. Code 1 is the space
    // and code 2 the letter.
    EXPECT_EQ(add(m, cluster, L'A'), 2u);
    EXPECT_EQ(placed(m, cluster, 1).Code, 1);
    EXPECT_EQ(placed(m, cluster, 2).Code, 2);
    EXPECT_EQ(m.Manager->GetFont(0)->GetInternalName(), Orv::CString("F_0"));
    EXPECT_TRUE(m.Manager->GetFont(0)->HasFlag(FontDescriptorSimple));
    EXPECT_EQ(m.Creator->Fonts.size(), 1u);
    EXPECT_TRUE(m.Creator->Embedded.empty()) << "not embedded: mode 0";
    EXPECT_EQ(add(m, cluster, L'A'), 2u) << "found again";
    ORV_EXPECT_INTERNAL_ERROR(m.Manager->GetFont(1));
    // Looking up a cluster doesn't create one: a request never made before is an error.
    ORV_EXPECT_INTERNAL_ERROR(m.Manager->FindFontCluster(Request(L"Other")));
    EXPECT_EQ(m.Manager->FindFontCluster(Request(L"Sans", FontsNotEmbedded)), cluster);
}

TEST(FontsManager, TheGlyphAfter253OpensASecondSimpleFontAndPlacedGlyphsKeepTheirHandles)
{
    CManager m;
    m.AddFamily(L"Sans");
    const int cluster = m.Manager->CreateFontCluster(Request(L"Sans", FontsNotEmbedded));
    std::vector<uint32_t> handles;
    // 252 characters and the automatic space use up the 253 codes of a simple font.
    for (wchar_t c = 0x100; c < 0x100 + 252; ++c)
        handles.push_back(add(m, cluster, c));
    EXPECT_EQ(placed(m, cluster, handles.back()).Font, 0);
    const uint32_t next = add(m, cluster, L'\u0300');
    EXPECT_EQ(placed(m, cluster, next).Font, 1);
    EXPECT_EQ(placed(m, cluster, next).Code, 2) << "after the new font's space";
    // Every font of the encoding full: a glyph placed before keeps its font, code and handle.
    for (wchar_t c = 0x400; c < 0x400 + 251; ++c)
        add(m, cluster, c);
    // Font 1 now holds its space, U+0300 and these 251 characters, which is 253 again. The
    // character added first must still be found by its old handle; only a new one would need a
    // third font.
    EXPECT_EQ(add(m, cluster, wchar_t(0x100)), handles.front());
    EXPECT_EQ(placed(m, cluster, handles.front()).Font, 0);
}

TEST(FontsManager, CjkTextTakesCollectionCidsAndUncoveredCharactersTheFontsOwnGlyphIds)
{
    CManager m;
    const CFakeCollections collections;
    m.Manager->SetCollections(collections);
    m.AddFamily(L"Mincho");
    CFontParams request = Request(L"Mincho", FontsNotEmbedded);
    request.Vertical = true;
    const int cluster = m.Manager->CreateFontCluster(request);
    const uint32_t ichi = add(m, cluster, L'\u4E00', japanese);
    // 1000 for U+4E00 and 500 more for its vertical form.
    EXPECT_EQ(placed(m, cluster, ichi).Code, 1500) << "the vertical CID";
    const uint32_t later = add(m, cluster, L'\u9001', japanese);
    // U+9001 is 16897 places after U+4E00, so its CID is 17897.
    EXPECT_EQ(placed(m, cluster, later).Code, 1000 + 0x9001 - 0x4E00)
        << "no vertical CID: the horizontal one";
    EXPECT_EQ(m.Manager->GetFont(0)->GetPostscriptName(), Orv::CString("Fake"));
    const auto* japan = dynamic_cast<const IFontDescriptor*>(m.Manager->GetFont(0));
    EXPECT_EQ(japan->GetEncoding(), PdfFontAdobeJapan1);
    // U+4E00 needs supplement 2 and U+9001 needs 4. Both sit in the same font, so its version has
    // to rise to the higher one.
    EXPECT_EQ(japan->GetEncodingVersion(), 4);

    // A character no collection covers: an Identity font with the font's own glyph id, never a CID made up.
    const uint32_t hangul = add(m, cluster, L'\uAC00', japanese);
    const CPlaced p = placed(m, cluster, hangul);
    const auto* identity = dynamic_cast<const IFontDescriptor*>(m.Manager->GetFont(p.Font));
    EXPECT_EQ(identity->GetEncoding(), PdfFontIdentity);
    // The code is merely the next free one. The glyph index behind it equals the character, as
    // add() passed it.
    EXPECT_EQ(identity->GetGlyphIndex(p.Code), 0xAC00);
}

TEST(FontsManager, EmbeddedFontsGoToIdentityWhateverTheLanguage)
{
    CManager m;
    const CFakeCollections collections;
    m.Manager->SetCollections(collections);
    m.AddFamily(L"Mincho");
    // The same character and language take a collection CID when the font isn't embedded; here the
    // mode alone changes the encoding.
    const int cluster = m.Manager->CreateFontCluster(Request(L"Mincho", FontsEmbeddedSubset));
    const CPlaced p = placed(m, cluster, add(m, cluster, L'\u4E00', japanese));
    EXPECT_EQ(dynamic_cast<const IFontDescriptor*>(m.Manager->GetFont(p.Font))->GetEncoding(),
              PdfFontIdentity);
    // An ordinary running code after the space, and not the 1000 of the collection.
    EXPECT_EQ(p.Code, 2);
    ASSERT_EQ(m.Creator->Embedded.size(), 1u);
    EXPECT_TRUE(m.Creator->Embedded[0].second) << "a subset";
    EXPECT_TRUE(m.Manager->ShouldEmulateBoldItalic(p.Font));
}

// A Type 1 program cannot stand in a CID font: embedded or not, whatever the language, it fills simple
// fonts, a new one when the codes of one are used up.
TEST(FontsManager, Type1FontsGoToSimpleFonts)
{
    for (const TFontsEmbeddingMode mode : {FontsEmbeddedSubset, FontsNotEmbedded})
    {
        CManager m;
        // The kind has to be set before the cluster is created, since the choice of encoding
        // depends on it.
        m.AddFamily(L"Type1")->Kind = Fonts::FontKindType1;
        const int cluster = m.Manager->CreateFontCluster(Request(L"Type1", mode));
        std::set<uint16_t> fonts;
        for (wchar_t c = 0x4E00; c < 0x4E00 + 300; ++c)
        {
            const CPlaced p = placed(m, cluster, add(m, cluster, c, japanese));
            EXPECT_EQ(dynamic_cast<const IFontDescriptor*>(m.Manager->GetFont(p.Font))->GetEncoding(),
                      PdfFontSingleByte);
            EXPECT_LT(p.Code, 256);
            fonts.insert(p.Font);
        }
        // The first font takes its space and 252 of the 300 characters, the second its space and
        // the remaining 48.
        EXPECT_EQ(fonts.size(), 2u) << mode;
    }
}

TEST(FontsManager, DecidesEmbeddingByModeKindAndRights)
{
    // The two MingLiU names are embedded even in the mode that asks for none, whatever their case.
    // A ban on subsetting turns a subset into the whole program, and so does an unknown mode. A
    // device font is left out silently, while a ban on embedding overrides the mode and is
    // reported as code 2.
    struct
    {
        const char* name;
        TFontsEmbeddingMode mode;
        int kind, flags;
        bool embedded, subset;
        std::vector<int> callbacks;
    } const cases[] = {
        {"Sans", FontsNotEmbedded, 0, 0, false, false, {}},
        {"pmingliu", FontsNotEmbedded, 0, 0, true, true, {}},
        {"MingLiU", FontsNotEmbedded, 0, Fonts::FontNoSubsetting, true, false, {}},
        {"Sans", FontsEmbeddedSubset, 0, 0, true, true, {}},
        {"Sans", FontsEmbeddedSubset, 0, Fonts::FontNoSubsetting, true, false, {}},
        {"Sans", FontsEmbeddedWhole, 0, 0, true, false, {}},
        {"Sans", TFontsEmbeddingMode(7), 0, 0, true, false, {}},
        {"Sans", FontsEmbeddedSubset, Fonts::FontKindDevice, 0, false, false, {}},
        {"Sans", FontsEmbeddedSubset, 0, Fonts::FontNoEmbedding, false, false, {2}},
    };
    for (const auto& c : cases)
    {
        CManager m;
        // The requested family is "F" in all rows. Only the name inside the file changes, so the
        // exceptions by name have to go by the file.
        Orv::CPtr<CFakeFontFile> file = m.AddFamily(L"F", c.name);
        file->Kind = c.kind;
        file->Params.Flags = c.flags;
        m.Manager->CreatePhysicalFontDescriptor(Request(L"F", c.mode));
        EXPECT_EQ(m.Creator->Embedded.size(), c.embedded ? 1u : 0u) << c.name << " " << c.mode;
        // Keeps the index below from reaching into an empty list when the count above was already
        // wrong.
        if (c.embedded && !m.Creator->Embedded.empty())
        {
            EXPECT_EQ(m.Creator->Embedded[0].second, c.subset) << c.name << " " << c.mode;
        }
        EXPECT_EQ(m.Callback.Codes, c.callbacks) << c.name << " " << c.mode;
    }
}

TEST(FontsManager, AMissingFontIsReportedOnceAndTheFallbackServes)
{
    CManager m;
    const CFontParams request = Request(L"No Such Family", FontsEmbeddedSubset);
    const int first = m.Manager->CreatePhysicalFontDescriptor(request);
    // The second identical request is answered from the first: same index, no new report and no
    // new question to the factory.
    EXPECT_EQ(m.Manager->CreatePhysicalFontDescriptor(request), first);
    EXPECT_EQ(m.Callback.Codes, std::vector<int>{0});
    EXPECT_TRUE(m.Manager->GetPhysicalFontDescriptor(first)->FontFile() != nullptr);
    EXPECT_EQ(m.Factory->Requests, (std::vector<int>{0, 0})) << "the style asked, then plain";
    ORV_EXPECT_INTERNAL_ERROR(m.Manager->GetPhysicalFontDescriptor(first + 1));

    // A face that may not be embedded and no styled face to stand in: a missing font, not a failure.
    CManager n;
    Orv::CPtr<CFakeFontFile> restricted(new CFakeFontFile);
    restricted->Params.Flags = Fonts::FontNoEmbedding;
    n.Factory->Files.push_back({L"Restricted", Orv::CPtr<Fonts::IFontFile>(restricted)});
    CFontParams bold = Request(L"Other");
    bold.Bold = true;
    // A factory with a plain face only, so the bold request first gets null and the plain face
    // then stands in.
    struct CPlainOnly final : Fonts::IFontFactory
    {
        Orv::CPtr<Fonts::IFontFile> File;
        Orv::CPtr<Fonts::IFontFile> CreateFontFile(const CFontParams&, int style, int) const override
        {
            return style == 0 ? File : nullptr;
        }
    };
    Orv::CPtr<CPlainOnly> plainOnly(new CPlainOnly);
    plainOnly->File = restricted.Get();
    // The factory is exchanged through the parameters the manager already holds, so this must come
    // before the first request.
    n.Manager->GetFontsManagerParams()->SetFontFactory(plainOnly);
    n.Manager->CreatePhysicalFontDescriptor(bold);
    // Only the missing font is reported. The ban on embedding in the face that stands in must not
    // add a code 2.
    EXPECT_EQ(n.Callback.Codes, std::vector<int>{0});
}

TEST(FontsManager, RequestsOfOneFileShareAPhysicalFontButTwoFilesNeverCollapse)
{
    CManager m;
    const Orv::CPtr<CFakeFontFile> sans = m.AddFamily(L"Sans", "Same");
    const int subset = m.Manager->CreatePhysicalFontDescriptor(Request(L"Sans", FontsEmbeddedSubset));
    // The embedding mode isn't part of a physical font's identity. The second request finds the
    // first font and doesn't hand its program to the creator again.
    EXPECT_EQ(m.Manager->CreatePhysicalFontDescriptor(Request(L"Sans", FontsEmbeddedWhole)), subset);
    ASSERT_EQ(m.Creator->Embedded.size(), 1u);
    EXPECT_TRUE(m.Creator->Embedded[0].second) << "the first request's decision holds";

    const Orv::CPtr<CFakeFontFile> other = m.AddFamily(L"Other", "Same");
    // Name and flags are the same for both, so the path is what keeps them apart. Merging them
    // would draw the text of one with the glyphs of the other.
    other->File = L"/fonts/other.ttf";
    EXPECT_NE(m.Manager->CreatePhysicalFontDescriptor(Request(L"Other")), subset);
}

TEST(FontsManager, AGlyphOfIndexZeroShowsTheSpaceAndIsReported)
{
    CManager m;
    m.AddFamily(L"Sans");
    const int cluster = m.Manager->CreateFontCluster(Request(L"Sans", FontsNotEmbedded));
    const uint32_t missing = m.Manager->AddGlyph(cluster, L"\u2603", L'\u2603', 0, english);
    EXPECT_EQ(m.Callback.Codes, std::vector<int>{1});
    // The fake advance is twice the glyph index. 64 therefore shows that the handle leads to the
    // space, glyph 32, and not to glyph 0.
    EXPECT_EQ(m.Manager->GetGlyphSize(cluster, missing).Advance, 2 * ' ');
    m.Manager->AddGlyph(cluster, L" ", L' ', 0, english);
    EXPECT_EQ(m.Callback.Codes, std::vector<int>{1}) << "the space itself is no missing glyph";
    EXPECT_EQ(m.Manager->GetGlyphSize(cluster, 0).Advance, 0) << "handle 0 is glyph 0";
}

TEST(AdobeCollections, MapLanguagesToCollectionsAndNameThem)
{
    // The four East Asian languages have a collection each; the other two stand for all the rest,
    // which fall to Identity.
    struct
    {
        uint16_t language;
        uint32_t codePage;
    } const cases[] = {
        {0x0804, AdobeCodePages::GB1_2()},    {0x0404, AdobeCodePages::CNS1_0()},
        {0x0411, AdobeCodePages::Japan1_2()}, {0x0412, AdobeCodePages::Korea1_1()},
        {0x0409, AdobeCodePages::Identity()}, {0x0407, AdobeCodePages::Identity()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPdfCodePage(c.language), c.codePage) << c.language;
    // The collections' numbers start above the user code pages, so the two can't be mistaken for
    // one another.
    EXPECT_GT(AdobeCodePages::GB1_2(), CodePages::GetLastUserCodePage());

    Orv::CString registry, ordering;
    int supplement = -1;
    CAdobeUnicodeSets::GetCIDSystemInfo(AdobeCodePages::Identity(), registry, ordering, supplement);
    EXPECT_EQ(registry + "/" + ordering + "/" + Orv::Str(supplement), Orv::CString("Adobe/Identity/0"));
    CAdobeUnicodeSets::GetCIDSystemInfo(AdobeCodePages::Japan1_4(), registry, ordering, supplement);
    EXPECT_EQ(registry + "/" + ordering + "/" + Orv::Str(supplement), Orv::CString("Adobe/Japan1/4"));
    EXPECT_EQ(CAdobeUnicodeSets::GetUnicodeTableName(AdobeCodePages::GB1_2(), false),
              Orv::CString("UniGB-UCS2-H"));
    // Supplements 2 and 4 share one Unicode table; only the writing direction changes the ending,
    // to V in the next check.
    EXPECT_EQ(CAdobeUnicodeSets::GetUnicodeTableName(AdobeCodePages::GB1_4(), false),
              Orv::CString("UniGB-UCS2-H"));
    EXPECT_EQ(CAdobeUnicodeSets::GetUnicodeTableName(AdobeCodePages::Japan1_2(), true),
              Orv::CString("UniJIS-UCS2-V"));
    // A number just past Identity belongs to no collection, and below it a supplement that isn't a
    // number is refused as well. Neither may fall back to a default name.
    ORV_EXPECT_INTERNAL_ERROR(CAdobeUnicodeSets::GetName(AdobeCodePages::Identity() + 1));
    ORV_EXPECT_INTERNAL_ERROR(CAdobeUnicodeSets::parseSetName("Adobe-GB1-x", registry, ordering, supplement));
}
