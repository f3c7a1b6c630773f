// pagewright text: text of several scripts shaped, placed and embedded by the client, checked by
// pdffonts (every font embedded and subset, with a ToUnicode map), pdftotext (the text comes back), qpdf
// --check, mutool and pdftoppm (no warnings), and against hb-view's rendering of the same text, font and
// size: both drawn by pdftoppm at 72 dpi and aligned at their ink's corner, the ink boxes differ by at
// most 2 pixels each way and at most 5% of the ink of either has no ink of the other within one pixel.

#include "ClientFixture.h"
#include "Netpbm.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

using namespace ClientTesting;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// A page pdftoppm drew in grey.
Netpbm::CImage readPgm(const std::string& path)
{
    Netpbm::CImage image = Netpbm::Read(path);
    EXPECT_EQ(image.Channels, 1) << path;
    return image;
}

struct CBox
{
    int X0 = 1 << 30, Y0 = 1 << 30, X1 = -1, Y1 = -1;
};

CBox ink(const Netpbm::CImage& image)
{
    CBox box;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            if (image.Dark(x, y))
            {
                box.X0 = std::min(box.X0, x);
                box.Y0 = std::min(box.Y0, y);
                box.X1 = std::max(box.X1, x);
                box.Y1 = std::max(box.Y1, y);
            }
    return box;
}

// The share of the ink of a, aligned at its box's corner, with no ink of b within one pixel.
double unmatched(const Netpbm::CImage& a, const CBox& boxA, const Netpbm::CImage& b, const CBox& boxB)
{
    int total = 0, missing = 0;
    for (int y = boxA.Y0; y <= boxA.Y1; ++y)
        for (int x = boxA.X0; x <= boxA.X1; ++x)
        {
            if (!a.Dark(x, y))
                continue;
            ++total;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.Dark(x - boxA.X0 + boxB.X0 + dx, y - boxA.Y0 + boxB.Y0 + dy);
            missing += near ? 0 : 1;
        }
    return total == 0 ? 1 : double(missing) / total;
}

// The font file and face of a family as fontconfig finds it; empty when it has none of that family.
std::pair<std::string, std::string> fontFile(const std::string& family)
{
    int status = -1;
    const std::string found = RunTool({"fc-match", "-f", "%{file}|%{index}|%{family}", family}, status);
    std::smatch m;
    if (status != 0 || !std::regex_match(found, m, std::regex(R"(([^|]+)\|(\d+)\|(.*))")) ||
        m[3].str().find(family) == std::string::npos)
        return {};
    return {m[1].str(), m[2].str()};
}

std::string withoutMarksAndBreaks(const std::string& text)
{
    // pdftotext frames right-to-left lines with directional marks (U+202A to U+202C).
    return std::regex_replace(text, std::regex("\u202a|\u202b|\u202c|\\s+"), "");
}

class ClientTextTest : public CClientFixture
{
protected:
    void SetUp() override
    {
        CClientFixture::SetUp();
        for (const char* tool : {"pdffonts", "pdftotext", "pdftoppm"})
            if (!IsSkipped() && !HasTool(tool, "-v"))
                GTEST_SKIP() << tool << " is not installed";
        if (!IsSkipped() && (!HasTool("mutool", "-v") || !HasTool("hb-view")))
            GTEST_SKIP() << "mutool or hb-view is not installed";
        // fontconfig (2.14) leaves a few patterns of its configuration unreachable once loaded: the
        // client's leak check, in sanitizer builds, is told so as the test programs' is.
        const std::string suppressions = Path("lsan.supp");
        std::ofstream(suppressions) << "leak:libfontconfig.so\n";
        setenv("LSAN_OPTIONS", ("suppressions=" + suppressions + ":print_suppressions=0").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("LSAN_OPTIONS");
        CClientFixture::TearDown();
    }

    // Lays out the text in the family, checks the file with the outside tools and against hb-view. A
    // whole program keeps the font's own glyph ids, past 255 in most fonts: the CIDToGIDMap's high bytes
    // count.
    void Check(const std::string& family, const std::string& text, bool vertical, bool whole = false)
    {
        const auto [file, face] = fontFile(family);
        if (file.empty())
            GTEST_SKIP() << family << " is missing (scripts/bootstrap)";
        SCOPED_TRACE(family + (whole ? " whole: " : ": ") + text);
        const std::string out = Path("text.pdf");
        int status = -1;
        std::vector<std::string> args = {PAGEWRIGHT_CLIENT, "text", out, "--font", family,
                                         "--size",          "24",   text};
        if (vertical)
            args.push_back("--vertical");
        if (whole)
            args.push_back("--whole");
        const std::string said = RunTool(args, status);
        ASSERT_EQ(status, 0) << said;

        const std::string qpdf = RunTool({"qpdf", "--check", out}, status);
        EXPECT_EQ(status, 0) << qpdf;
        const std::string fonts = RunTool({"pdffonts", out}, status);
        EXPECT_EQ(status, 0);
        std::istringstream rows(fonts);
        int fontRows = 0;
        for (std::string row; std::getline(rows, row);)
        {
            if (row.rfind("name", 0) == 0 || row.rfind("----", 0) == 0)
                continue;
            ++fontRows;
            EXPECT_TRUE(
                std::regex_search(row, std::regex(whole ? R"(^[^+ ]+ .* yes\s+no\s+yes\s+\d+\s+\d+$)"
                                                        : R"(^[A-Z]{6}\+\S+ .* yes yes yes\s+\d+\s+\d+$)")))
                << row;
        }
        EXPECT_GE(fontRows, 1) << fonts;
        EXPECT_EQ(withoutMarksAndBreaks(RunTool({"pdftotext", "-enc", "UTF-8", out, "-"}, status)),
                  withoutMarksAndBreaks(text));

        // Rendered without warnings (mutool may say that it was built without colour management).
        const std::string drawn =
            RunTool({"sh", "-c", "mutool draw -q -o /dev/null \"$0\" 2>&1", out}, status);
        EXPECT_EQ(std::regex_replace(drawn, std::regex("warning: ICC support is not available\n?"), ""), "");
        const std::string ours = Path("ours");
        const std::string rendered =
            RunTool({"sh", "-c", "pdftoppm -r 72 -gray -singlefile \"$0\" \"$1\" 2>&1", out, ours}, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(rendered, "");

        const std::string reference = Path("hb.pdf");
        std::vector<std::string> view = {"hb-view",
                                         "--font-file=" + file,
                                         "--face-index=" + face,
                                         "--font-size=24",
                                         "--output-format=pdf",
                                         "-o",
                                         reference,
                                         text};
        if (vertical)
            view.insert(view.begin() + 1, "--direction=ttb");
        RunTool(view, status);
        ASSERT_EQ(status, 0);
        RunTool({"pdftoppm", "-r", "72", "-gray", "-singlefile", reference, Path("hb")}, status);
        ASSERT_EQ(status, 0);
        const Netpbm::CImage a = readPgm(ours + ".pgm"), b = readPgm(Path("hb") + ".pgm");
        const CBox boxA = ink(a), boxB = ink(b);
        ASSERT_GE(boxA.X1, 0) << "no ink";
        EXPECT_NEAR(boxA.X1 - boxA.X0, boxB.X1 - boxB.X0, 2);
        EXPECT_NEAR(boxA.Y1 - boxA.Y0, boxB.Y1 - boxB.Y0, 2);
        EXPECT_LE(unmatched(a, boxA, b, boxB), 0.05);
        EXPECT_LE(unmatched(b, boxB, a, boxA), 0.05);
    }

    // A Type 1 program embedded as a subset and whole: both Type 1 with a ToUnicode map, the subset
    // tagged; the text comes back; pdftoppm and mutool draw the two the same, at most 0.1% of the
    // pixels differing by more than 16 grey levels.
    void CheckType1(const std::string& file, const std::string& text)
    {
        if (!fs::exists(file))
            GTEST_SKIP() << file << " is missing (fonts-urw-base35, scripts/bootstrap)";
        SCOPED_TRACE(file);
        int status = -1;
        const std::string name = fs::path(file).stem().string();
        for (const bool whole : {false, true})
        {
            const std::string out = Path(whole ? "whole.pdf" : "subset.pdf");
            std::vector<std::string> args = {PAGEWRIGHT_CLIENT, "text",      out,
                                             "--font=" + file,  "--size=24", text};
            if (whole)
                args.push_back("--whole");
            const std::string said = RunTool(args, status);
            ASSERT_EQ(status, 0) << said;
            const std::string qpdf = RunTool({"qpdf", "--check", out}, status);
            EXPECT_EQ(status, 0) << qpdf;
            const std::string fonts = RunTool({"pdffonts", out}, status);
            const std::string row = (whole ? "" : "[A-Z]{6}\\+") + name + R"(\s+Type 1\s+\S+\s+yes )" +
                                    (whole ? "no" : "yes") + R"(\s+yes)";
            EXPECT_TRUE(std::regex_search(fonts, std::regex("(^|\n)" + row))) << fonts;
            EXPECT_EQ(withoutMarksAndBreaks(RunTool({"pdftotext", "-enc", "UTF-8", out, "-"}, status)),
                      withoutMarksAndBreaks(text));
            RunTool({"pdftoppm", "-r", "150", "-gray", "-singlefile", out,
                     Path(whole ? "poppler-whole" : "poppler-subset")},
                    status);
            ASSERT_EQ(status, 0);
            const std::string drawn =
                RunTool({"sh", "-c", "mutool draw -q -r 150 -c gray -o \"$1\" \"$0\" 2>&1", out,
                         Path(whole ? "mupdf-whole.pgm" : "mupdf-subset.pgm")},
                        status);
            EXPECT_EQ(status, 0) << drawn;
        }
        for (const char* renderer : {"poppler", "mupdf"})
        {
            SCOPED_TRACE(renderer);
            const Netpbm::CImage a = readPgm(Path(std::string(renderer) + "-subset.pgm"));
            const Netpbm::CImage b = readPgm(Path(std::string(renderer) + "-whole.pgm"));
            ASSERT_EQ(a.Width, b.Width);
            ASSERT_EQ(a.Height, b.Height);
            ASSERT_GE(ink(a).X1, 0) << "no ink";
            size_t differing = 0;
            for (size_t i = 0; i < a.Pixels.size(); ++i)
                differing += std::abs(int(static_cast<unsigned char>(a.Pixels[i])) -
                                      int(static_cast<unsigned char>(b.Pixels[i]))) > 16;
            EXPECT_LE(double(differing), 0.001 * double(a.Pixels.size()));
        }
    }
};

} // namespace

// The URW fonts in their plain form (binary private part) and as PFB files, with accented letters.
TEST_F(ClientTextTest, Type1ProgramsSubsetAndWhole)
{
    const std::string text = "\u00c7a \u00e9t\u00e9 \u00c5ngstr\u00f6m, na\u00efve fa\u00e7ade \u2013 Quebec";
    CheckType1("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", text);
    CheckType1("/usr/share/fonts/X11/Type1/NimbusRoman-Italic.pfb", text);
}

// Scripts and directions, each laid out in a family and compared with hb-view's rendering.
struct CShapedText
{
    const char* name;
    const char* family;
    const char* text;
    bool vertical;
    bool whole;
};

const CShapedText shapedTexts[] = {
    {"LatinGreekAndCyrillicInDejaVu", "DejaVu Sans",
     "Hello, world: office Gr\u00fc\u00dfe \u0391\u03b8\u03ae\u03bd\u03b1 "
     "\u041c\u043e\u0441\u043a\u0432\u0430",
     false, false},
    {"LatinGreekAndCyrillicInDejaVuWhole", "DejaVu Sans",
     "Hello, world: office Gr\u00fc\u00dfe \u0391\u03b8\u03ae\u03bd\u03b1 "
     "\u041c\u043e\u0441\u043a\u0432\u0430",
     false, true},
    {"ArabicJoinedRightToLeft", "Amiri",
     "\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645", false, false},
    {"HebrewRightToLeft", "DejaVu Sans", "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", false, false},
    {"JapaneseAndChineseInACffFont", "Noto Sans CJK JP",
     "\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3001\u4e2d\u6587\u7b80\u4f53", false, false},
    {"JapaneseAndChineseInATrueTypeFont", "Droid Sans Fallback",
     "\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3001\u4e2d\u6587\u7b80\u4f53", false, false},
    {"VerticalJapanese", "Noto Sans CJK JP",
     "\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3001\u7e26\u66f8\u304d\u3002", true, false},
    // Narrow glyphs stand on the column's middle as wide ones do.
    {"VerticalJapaneseWithLatin", "Noto Sans CJK JP", "\u7e26\u66f8\u304dilj\u65e5\u672cIli\u8a9e", true,
     false},
    {"NameKeyedCffFont", "Nimbus Sans", "Nimbus Sans: a CFF program of glyph names", false, false},
};

void PrintTo(const CShapedText& c, std::ostream* out)
{
    *out << c.name;
}

class ClientShapedText : public ClientTextTest, public testing::WithParamInterface<CShapedText>
{
};

TEST_P(ClientShapedText, IsEmbeddedAndDrawnAsHbViewDrawsIt)
{
    const CShapedText& c = GetParam();
    Check(c.family, c.text, c.vertical, c.whole);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ClientShapedText, testing::ValuesIn(shapedTexts),
                         [](const testing::TestParamInfo<CShapedText>& info) { return info.param.name; });

// Text that does not fit on its page runs off it, as laid out, and is told (exit 3): the page and the first
// line of it that pdftotext does not find whole on the page. A character the font has no glyph for (hb-shape
// gives it glyph 0) is named with its first line, once.
TEST_F(ClientTextTest, TextOffThePageAndCharactersWithoutGlyphsAreTold)
{
    for (const char* family : {"DejaVu Sans", "Noto Sans CJK JP"})
        if (fontFile(family).first.empty())
            GTEST_SKIP() << family << " is missing (scripts/bootstrap)";
    std::string numbers, columns;
    for (int i = 1; i <= 800; ++i)
        numbers += std::to_string(i) + (i < 800 ? "\n" : "");
    for (int i = 1; i <= 40; ++i)
        columns += std::string("\u65e5") + (i < 40 ? "\n" : "");
    // 45 W of DejaVu Sans end at 583.95 points, 46 at 595.82: past the page's 595.
    const std::string fits(45, 'W'), wide(46, 'W');
    const struct
    {
        TArgs args;
        int status;
        std::string said; // all that the client says
    } cases[] = {
        {{"--font=DejaVu Sans", numbers},
         3,
         "pagewright: warning: page 1, line 45 does not fit on the page (756 of its 800 lines do not)\n"},
        {{"--font=Noto Sans CJK JP", "--vertical", "\u65e5", columns},
         3,
         "pagewright: warning: page 2, line 31 does not fit on the page (10 of its 40 lines do not)\n"},
        {{"--font=DejaVu Sans", fits, "x\n" + wide + "\n" + fits},
         3,
         "pagewright: warning: page 2, line 2 does not fit on the page\n"},
        {{"--font=DejaVu Sans", fits + "\n" + fits, "--vertical"}, 0, ""},
        {{"--font=DejaVu Sans", "ab\ncd \u65e5\u672c\n\u65e5"},
         3,
         "pagewright: DejaVu Sans: warning: U+65E5 on page 1, line 2 has no glyph in the font\n"
         "pagewright: DejaVu Sans: warning: U+672C on page 1, line 2 has no glyph in the font\n"},
    };
    const std::string out = Path("off.pdf");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.args));
        TArgs args = {"text", out, "--size=12"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CRun run = Client(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.said);
        EXPECT_TRUE(QpdfChecks(out));
    }
    int status = -1;
    // What pdftotext finds on the pages of the lines too many: the lines before the one told.
    Client({"text", out, "--font=DejaVu Sans", numbers});
    std::string shown = RunTool({"pdftotext", "-enc", "UTF-8", out, "-"}, status);
    std::string expected;
    for (int i = 1; i <= 44; ++i)
        expected += std::to_string(i) + "\n";
    EXPECT_EQ(shown, expected + "\n\f");
    Client({"text", out, "--font=Noto Sans CJK JP", "--vertical", columns});
    shown = RunTool({"pdftotext", "-enc", "UTF-8", out, "-"}, status);
    EXPECT_EQ(withoutMarksAndBreaks(shown).size(), 30 * std::string("\u65e5").size()) << shown;
    // The line too wide reaches past the page, the one that fits does not.
    Client({"text", out, "--font=DejaVu Sans", fits, wide});
    for (const int page : {1, 2})
    {
        shown = RunTool(
            {"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), out, "-"}, status);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(shown, m,
                                      std::regex(R"re(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)")re")))
            << shown;
        EXPECT_EQ(std::stod(m[1]) > 595, page == 2) << m[1];
    }
    // The characters named are those the font lacks.
    const std::string shaped = RunTool(
        {"hb-shape", "--no-glyph-names", "--font-file=" + fontFile("DejaVu Sans").first, "cd \u65e5\u672c"},
        status);
    EXPECT_TRUE(std::regex_search(shaped, std::regex(R"(\|0=3\+\d+\|0=4\+)"))) << shaped;
}

// Archival output: the XMP packet is well-formed and carries the identification asked for, its values
// agree with the information dictionary, the sRGB output intent is there, and the fonts are embedded
// with CIDSets at level 1 only.
TEST_F(ClientTextTest, ArchivalOutputCarriesItsIdentificationIntentAndCIDSets)
{
    if (!HasTool("exiftool", "-ver") || !HasTool("xmllint", "--version") || !HasTool("qpdf"))
        GTEST_SKIP() << "exiftool, xmllint or qpdf is not installed";
    const struct
    {
        const char* level;
        const char* part;
        const char* conformance;
        bool cidSet;
    } cases[] = {{"1b", "1", "B", true}, {"2u", "2", "U", false}, {"3a", "3", "A", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        const std::string out = Path(std::string("archival-") + c.level + ".pdf");
        int status = -1;
        const std::string said = RunTool({PAGEWRIGHT_CLIENT, "text", out, "--font", "DejaVu Sans",
                                          std::string("--archival=") + c.level, "Archived text"},
                                         status);
        ASSERT_EQ(status, 0) << said;
        const std::string qpdf = RunTool({"qpdf", "--check", out}, status);
        EXPECT_EQ(status, 0) << qpdf;
        const std::string fonts = RunTool({"pdffonts", out}, status);
        EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(DejaVuSans .* yes yes yes)"))) << fonts;

        const std::string xmp = Path("packet.xmp");
        RunTool({"sh", "-c", "exiftool -b -XMP \"$0\" > \"$1\"", out, xmp}, status);
        const std::string lint = RunTool({"sh", "-c", "xmllint --noout \"$0\" 2>&1", xmp}, status);
        EXPECT_EQ(status, 0) << lint;
        const std::string ids =
            RunTool({"exiftool", "-s", "-s", "-XMP:Part", "-XMP:Conformance", out}, status);
        EXPECT_EQ(ids, std::string("Part: ") + c.part + "\nConformance: " + c.conformance + "\n");
        // The same values, read from both places in one form.
        auto values = [&](const char* group)
        {
            const std::string g(group);
            return RunTool({"exiftool", "-s", "-s", "-s", "-d", "%Y-%m-%dT%H:%M:%S%z", "-" + g + ":Title",
                            "-" + g + ":Producer", "-" + g + ":CreateDate", "-" + g + ":ModifyDate", out},
                           status);
        };
        const std::string fromInfo = values("PDF");
        EXPECT_EQ(fromInfo, values("XMP"));
        EXPECT_EQ(fromInfo.substr(0, fromInfo.find('\n')), "Archived text");
        const std::string creators =
            RunTool({"exiftool", "-s", "-s", "-s", "-PDF:Creator", "-XMP:CreatorTool", out}, status);
        EXPECT_EQ(creators, "pagewright text\npagewright text\n");

        const std::string expanded =
            RunTool({"qpdf", "--qdf", "--object-streams=disable", "--decode-level=none", out, "-"}, status);
        EXPECT_NE(expanded.find("/S /GTS_PDFA1"), std::string::npos);
        EXPECT_NE(expanded.find("/OutputConditionIdentifier (sRGB IEC61966-2.1)"), std::string::npos);
        EXPECT_NE(expanded.find("/DestOutputProfile"), std::string::npos);
        EXPECT_EQ(expanded.find("/CIDSet") != std::string::npos, c.cidSet);
    }
    int status = -1;
    RunTool({PAGEWRIGHT_CLIENT, "text", Path("bad.pdf"), "--font", "DejaVu Sans", "--archival=4x", "x"},
            status);
    EXPECT_EQ(status, 2);
}
