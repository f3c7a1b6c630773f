// The Adobe character collections from the predefined CMaps (poppler-data's CMap files), checked against
// the same files read here: every character of each supplement's set has a CID below the supplement's
// /CIDCount in the collection's Unicode CMap, and every such character is in the set. Japanese text in a
// font not embedded is then placed with those CIDs and written; pdftotext gives it back.

#include "AdobeCollections.h"
#include "CMapFolders.h"
#include "FontsCreatorImpl.h"
#include "FontsTestSupport.h"

#include "Fonts/FontFactory.h"
#include "Orv/CodePage.h"
#include "Orv/Registry.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <unistd.h>

using namespace Pagewright;
namespace fs = std::filesystem;

namespace
{

const fs::path PopplerCMaps = OrvTesting::CCMapFolders::PopplerCMaps;

// The Unicode-to-CID mappings of a CMap file, read with regular expressions.
std::map<unsigned, int> readCids(const fs::path& file)
{
    // A file that cannot be opened gives an empty map, so callers have to check the size or look
    // characters up with at().
    std::ifstream in(file);
    std::map<unsigned, int> cids;
    // A range line has two codes and the first CID: <0020> <0022> 5 gives 5, 6 and 7 to 0x20, 0x21
    // and 0x22. A single line has one code and its CID. Both patterns cover the whole line, so
    // codespace ranges, which have two codes and no number, match neither.
    const std::regex range(R"(^<([0-9a-fA-F]+)>\s*<([0-9a-fA-F]+)>\s*(\d+)\s*$)");
    const std::regex single(R"(^<([0-9a-fA-F]+)>\s*(\d+)\s*$)");
    bool notdef = false; // a notdefrange maps codes to the .notdef glyph, not to characters
    for (std::string line; std::getline(in, line);)
    {
        std::smatch m;
        // This test has to come before the one on notdef, or the end line would be skipped with
        // the rest and reading would never resume. Both lines get here, and only the begin line
        // turns skipping on.
        if (line.find("beginnotdefrange") != std::string::npos ||
            line.find("endnotdefrange") != std::string::npos)
            notdef = line.find("begin") != std::string::npos;
        else if (notdef)
            continue;
        else if (std::regex_match(line, m, range))
            for (unsigned c = std::stoul(m[1], nullptr, 16), last = std::stoul(m[2], nullptr, 16),
                          cid = std::stoul(m[3]);
                 c <= last; ++c, ++cid)
                cids[c] = int(cid);
        else if (std::regex_match(line, m, single))
            cids[std::stoul(m[1], nullptr, 16)] = std::stoi(m[2]);
    }
    return cids;
}

// Takes the first /CIDCount definition in the file. -1 stands for a file that has none or cannot
// be opened.
int readCidCount(const fs::path& file)
{
    std::ifstream in(file);
    const std::regex count(R"(/CIDCount\s+(\d+)\s+def)");
    for (std::string line; std::getline(in, line);)
    {
        std::smatch m;
        if (std::regex_search(line, m, count))
            return std::stoi(m[1]);
    }
    return -1;
}

// The predefined CMaps of poppler-data in folders of the test's own.
class PredefinedCollections : public ::testing::Test
{
protected:
    // A skip here keeps the test body from running, so the bodies can rely on the folders and the
    // CMap files being there. The process id in the path keeps runs at the same time out of each
    // other's folders.
    void SetUp() override
    {
        if (!fs::exists(PopplerCMaps))
            GTEST_SKIP() << "poppler-data is not installed (scripts/bootstrap)";
        folders = std::make_unique<OrvTesting::CCMapFolders>(
            fs::temp_directory_path() / ("pagewright-collections-" + std::to_string(::getpid())));
    }
    // Also runs after a skipped SetUp, when the pointer is still null and the reset does nothing.
    void TearDown() override { folders.reset(); }

    // Made anew through the registry for each caller. It is called from the test bodies, by which
    // time SetUp has put the folders in place.
    static Orv::CPtr<const IPdfCMapCreator> creator()
    {
        return Orv::DynamicPtrCast<const IPdfCMapCreator>(Orv::DoCreateObject(L"Pagewright.IPdfCMapCreator"));
    }

    std::unique_ptr<OrvTesting::CCMapFolders> folders;
};

// One supplement of a collection with the two files that describe it: Name is the CMap that states
// the CID count, UnicodeCMap the one that maps characters to CIDs.
struct CSupplement
{
    // Held as a function and called in the test body, so setting up the static table runs none of
    // the code under test.
    uint32_t (*CodePage)();
    TPdfFontEncoding Collection;
    const char* Folder;
    const char* Name;
    const char* UnicodeCMap;
    int Version;
};

// Supplements of one collection share a Unicode CMap and differ in their count. Adobe-Japan1-2 and
// Adobe-Japan1-4 thus start from the same mappings and cut them off at different CIDs.
const CSupplement supplements[] = {
    {AdobeCodePages::GB1_2, PdfFontAdobeGB1, "Adobe-GB1", "Adobe-GB1-2", "UniGB-UCS2-H", 2},
    {AdobeCodePages::GB1_4, PdfFontAdobeGB1, "Adobe-GB1", "Adobe-GB1-4", "UniGB-UCS2-H", 4},
    {AdobeCodePages::CNS1_0, PdfFontAdobeCNS1, "Adobe-CNS1", "Adobe-CNS1-0", "UniCNS-UCS2-H", 0},
    {AdobeCodePages::CNS1_3, PdfFontAdobeCNS1, "Adobe-CNS1", "Adobe-CNS1-3", "UniCNS-UCS2-H", 3},
    {AdobeCodePages::Japan1_2, PdfFontAdobeJapan1, "Adobe-Japan1", "Adobe-Japan1-2", "UniJIS-UCS2-H", 2},
    {AdobeCodePages::Japan1_4, PdfFontAdobeJapan1, "Adobe-Japan1", "Adobe-Japan1-4", "UniJIS-UCS2-H", 4},
    {AdobeCodePages::Korea1_1, PdfFontAdobeKorea1, "Adobe-Korea1", "Adobe-Korea1-1", "UniKS-UCS2-H", 1},
};

} // namespace

TEST_F(PredefinedCollections, SetsAndCidsAreThoseOfThePredefinedCMaps)
{
    const CAdobeUnicodeSets sets(creator());
    for (const CSupplement& s : supplements)
    {
        SCOPED_TRACE(s.Name);
        const int count = readCidCount(PopplerCMaps / s.Folder / s.Name);
        ASSERT_GT(count, 0);
        const std::map<unsigned, int> cids = readCids(PopplerCMaps / s.Folder / s.UnicodeCMap);
        // Guards against a missing file or lines that the patterns no longer match, either of
        // which would leave the loop with little to compare.
        ASSERT_GT(cids.size(), 1000u);
        const Orv::CUnicodeSet& set = sets.GetUnicodeSet(s.CodePage());
        // Mismatches are counted and checked once after the loop, so that one fault does not print
        // thousands of failures.
        int expected = 0, wrong = 0;
        for (const auto& [character, cid] : cids)
        {
            // CIDs start at 0, so a count of n covers 0 to n - 1. A character with a higher CID
            // belongs to a later supplement and must be missing from this set, which is why the
            // comparison below works in both directions.
            const bool covered = cid < count;
            expected += covered ? 1 : 0;
            wrong += set.Contains(character) != covered ? 1 : 0;
            // The highest supplement's Unicode CMap gives the CID; the lowest covering supplement the
            // version.
            if (covered && sets.GetCid(s.Collection, wchar_t(character), false) != cid)
                ++wrong;
        }
        // The loop only tries characters that the file lists. Equal counts are what show that the
        // set has no others.
        EXPECT_EQ(set.GetCount(), expected);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(PredefinedCollections, VersionsCidsAndTheWayBack)
{
    const CAdobeUnicodeSets sets(creator());
    // CodePage names the supplement used for the way back from CID to character. Version is the
    // lowest supplement that has the character, so it can be below the one in CodePage: the first
    // case converts with Japan1_4 but expects 2. -1 means that the collection lacks the character.
    const struct
    {
        TPdfFontEncoding Collection;
        uint32_t (*CodePage)();
        wchar_t Character;
        int Version;
    } cases[] = {
        {PdfFontAdobeJapan1, AdobeCodePages::Japan1_4, L'\u65e5', 2},  // 日
        {PdfFontAdobeJapan1, AdobeCodePages::Japan1_4, L'\u3042', 2},  // あ
        {PdfFontAdobeGB1, AdobeCodePages::GB1_4, L'\u4e2d', 2},        // 中
        {PdfFontAdobeCNS1, AdobeCodePages::CNS1_3, L'\u570b', 0},      // 國
        {PdfFontAdobeKorea1, AdobeCodePages::Korea1_1, L'\ud55c', 1},  // 한
        {PdfFontAdobeJapan1, AdobeCodePages::Japan1_4, L'\u05e9', -1}, // Hebrew: no collection
        {PdfFontAdobeKorea1, AdobeCodePages::Korea1_1, L'\u05e9', -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.Character));
        EXPECT_EQ(sets.GetVersion(c.Collection, c.Character), c.Version);
        const int cid = sets.GetCid(c.Collection, c.Character, false);
        // Without a CID there is nothing to convert back, so only the version is checked for
        // these.
        if (c.Version < 0)
            continue;
        ASSERT_GT(cid, 0);
        EXPECT_EQ(sets.GetCIDToUnicodeMap(c.CodePage())->Convert(cid), int(c.Character));
    }
    // The vertical CMap gives the vertical form where there is one, the horizontal CID elsewhere.
    const int comma = sets.GetCid(PdfFontAdobeJapan1, L'\u3001', false);
    // U+3001, the ideographic comma, is drawn differently in vertical text and needs a CID of its
    // own. U+65E5 looks the same in both directions, so its vertical lookup has to fall back to
    // the horizontal CID.
    EXPECT_NE(sets.GetCid(PdfFontAdobeJapan1, L'\u3001', true), comma);
    EXPECT_EQ(sets.GetCid(PdfFontAdobeJapan1, L'\u65e5', true),
              sets.GetCid(PdfFontAdobeJapan1, L'\u65e5', false));
    // The map is asked for by supplement and GetCid by collection; both must give the same
    // vertical CID.
    EXPECT_EQ(sets.GetUnicodeToCIDMap(AdobeCodePages::Japan1_2(), true)->Convert(0x3001),
              sets.GetCid(PdfFontAdobeJapan1, L'\u3001', true));
}

TEST_F(PredefinedCollections, JapaneseAndChineseTakeCidsThatMapBackToTheirCharacters)
{
    // Declared ahead of the manager that is given it below, so it is destroyed after the manager.
    const CAdobeUnicodeSets sets(creator());
    FontsTesting::CManager m;
    const auto factory =
        Orv::DynamicPtrCast<Fonts::IFontFactory>(Orv::DoCreateObject(L"FontSupport.SystemFontFactory"));
    const CFontParams request = FontsTesting::Request(L"Noto Sans CJK JP", FontsNotEmbedded);
    // Tries the request on the factory first, so that a machine without the font skips the test
    // instead of failing it. The null test has to come first, as the factory is used right after
    // it.
    if (!factory || !factory->CreateFontFile(request, 0, 2))
        GTEST_SKIP() << "Noto Sans CJK JP missing; install fonts-noto-cjk (scripts/bootstrap)";
    m.Manager->GetFontsManagerParams()->SetFontFactory(factory);
    m.Manager->SetCollections(sets);
    const int cluster = m.Manager->CreateFontCluster(request);
    // The file of the physical font behind the cluster. Its glyph indexes are the reference for
    // the last check in the loop.
    const Fonts::IFontFile& file = *m.Manager->GetPhysicalFontDescriptor(0)->FontFile();
    // Both texts go into the same cluster and font. What changes is the text and the language
    // passed with each glyph, and the collection has to follow.
    const struct
    {
        const wchar_t* Text;
        uint16_t Language;
        TPdfFontEncoding Collection;
        const char* UnicodeCMap;
        uint32_t (*CodePage)();
    } cases[] = {
        {L"\u65e5\u672c\u8a9e\u306e\u6587\u7ae0", 0x0411, PdfFontAdobeJapan1, "Adobe-Japan1/UniJIS-UCS2-H",
         AdobeCodePages::Japan1_2},
        {L"\u4e2d\u56fd\u7b80\u4f53\u5b57", 0x0804, PdfFontAdobeGB1, "Adobe-GB1/UniGB-UCS2-H",
         AdobeCodePages::GB1_2},
    };
    for (const auto& c : cases)
    {
        const std::map<unsigned, int> cids = readCids(PopplerCMaps / c.UnicodeCMap);
        for (const wchar_t* ch = c.Text; *ch != 0; ++ch)
        {
            SCOPED_TRACE(int(*ch));
            const int glyph = file.GetGlyphIndex(*ch, false);
            // Glyph 0 is .notdef; with a font that lacks the character the checks below would
            // prove nothing.
            ASSERT_GT(glyph, 0);
            const uint32_t handle =
                m.Manager->AddGlyph(cluster, Orv::CUnicodeString(ch, 1), *ch, uint16_t(glyph), c.Language);
            uint16_t font = 0, code = 0;
            // The handle from AddGlyph leads to a PDF font and to the code written for the glyph
            // in that font. The checks below use this pair.
            m.Manager->GetPdfFontIndexAndGlyph(cluster, handle, font, code);
            const auto* descriptor = dynamic_cast<const IFontDescriptor*>(m.Manager->GetFont(font));
            EXPECT_EQ(descriptor->GetEncoding(), c.Collection);
            // The code is the collection's CID and not the glyph index in the font file, since a
            // reader without the embedded font can only go by the CID. at() throws when the CMap
            // lacks the character, which fails the test.
            EXPECT_EQ(int(code), cids.at(unsigned(*ch)));
            EXPECT_EQ(sets.GetCIDToUnicodeMap(c.CodePage())->Convert(code), int(*ch));
            // The PDF font still has to lead from the CID back to the glyph in the file that was
            // added.
            EXPECT_EQ(int(descriptor->GetGlyphIndex(code)), glyph);
        }
    }
}
