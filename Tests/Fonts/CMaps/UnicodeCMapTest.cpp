#include "../../TypifiedPdfObjects/Document/DictionariesTesting.h"

#include "IPdfObjectStream.h"
#include "PdfObject.h"
#include "ReaderTesting.h"
#include "TemporaryFolder.h"
#include "UnicodeCMapObjectImpl.h"

#include "Orv/Messages.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace Pagewright;
using namespace DictionariesTesting;

namespace
{

const std::string Header =
    "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << "
    "/Registry(Adobe) /Ordering(UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS "
    "def /CMapType 2 def\r";
const std::string Trailer = "endcmap CMapName currentdict/CMap defineresource pop end end";

// A CMap object over a stream that holds the text (none: an object without a stream).
struct CCMapFixture
{
    explicit CCMapFixture(const std::string& text = "")
        : f("<<>>", text.empty() ? std::string("2 0 obj <<>> endobj\n")
                                 : "2 0 obj <</Length " + std::to_string(text.size()) + ">> stream\n" + text +
                                       "\nendstream endobj\n")
    {
    }
    CUnicodeCMapObjectImpl& CMap() { return *f.Object<CUnicodeCMapObjectImpl>(2); }
    CWrapped<CProbe> f;
};

// A CMap object whose stream gets the text as it is: the fixture's scan for objects takes long over a
// long text.
struct CLongCMapFixture : CCMapFixture
{
    explicit CLongCMapFixture(const std::string& text)
    {
        f.image.Object(2)->CreateStream()->Write(reinterpret_cast<const unsigned char*>(text.data()),
                                                 int(text.size()));
    }
};

// Collects the warnings of a parse.
struct CWarnings
{
    CWarnings()
    {
        previous = Orv::SetWarningSink([this](Orv::CException*) { ++count; });
    }
    ~CWarnings() { Orv::SetWarningSink(previous); }
    int count = 0;
    Orv::TWarningSink previous;
};

TEST(UnicodeCMapWriter, WorkedExample)
{
    CCMapFixture f;
    CUnicodeCMapObjectImpl& cmap = f.CMap();
    for (wchar_t c : {L' ', L'!', L'"', L'A'})
        cmap.AddTranslation(unsigned(c), c, false);
    cmap.AddTranslation(0x42, 0xE9, false);
    cmap.AddLigatureTranslation(0x43, L"ff", false);
    // The range covers only the codes that are mapped, with consecutive characters.
    EXPECT_EQ(cmap.Text(),
              Header +
                  "1 begincodespacerange\r<20><43>\rendcodespacerange\r1 beginbfrange\r<20> <22> "
                  "<0020>\rendbfrange\r3 beginbfchar\r<41> <0041>\r<42> <00E9>\r<43> <00660066>\r"
                  "endbfchar\r" +
                  Trailer);
    cmap.FlushToObject();
    IPdfObjectStream* stream = cmap.GetStream();
    ASSERT_NE(stream, nullptr);
}

// Codes and UTF-16 units in upper-case hexadecimal, four digits a unit, a character above U+FFFF as its
// surrogate pair.
TEST(UnicodeCMapWriter, Digits)
{
    CCMapFixture f;
    f.CMap().AddTranslation(0xABCD, wchar_t(0x1F600), true);
    f.CMap().AddLigatureTranslation(0xF00E, L"\u00FE\u0A0B", true);
    EXPECT_EQ(f.CMap().Text(), Header +
                                   "1 begincodespacerange\r<0000><FFFF>\rendcodespacerange\r2 beginbfchar\r"
                                   "<ABCD> <D83DDE00>\r<F00E> <00FE0A0B>\rendbfchar\r" +
                                   Trailer);
}

TEST(UnicodeCMapWriter, Blocks)
{
    const struct
    {
        unsigned first, last; // codes mapped to consecutive characters
        unsigned character;   // of the first code
        bool twoBytes;
        const char* written; // between the header and the trailer
    } cases[] = {
        {1, 0, 0, false, ""}, // no translation: no blocks
        {0, 0, 'A', false,
         "1 begincodespacerange\r<00><00>\rendcodespacerange\r1 beginbfchar\r<00> <0041>\rendbfchar\r"},
        // Readers take only a range's last byte as counting on: a range ends where the high byte of its
        // codes or of its text changes, whether the other changes with it or not.
        {0xF0, 0x110, 0x4EF0, true,
         "1 begincodespacerange\r<0000><FFFF>\rendcodespacerange\r2 beginbfrange\r<00F0> <00FF> <4EF0>\r"
         "<0100> <0110> <4F00>\rendbfrange\r"},
        {0xF0, 0x110, 'A', true,
         "1 begincodespacerange\r<0000><FFFF>\rendcodespacerange\r2 beginbfrange\r<00F0> <00FF> <0041>\r"
         "<0100> <0110> <0051>\rendbfrange\r"},
        {0x10, 0x30, 0xF0, true,
         "1 begincodespacerange\r<0000><FFFF>\rendcodespacerange\r2 beginbfrange\r<0010> <001F> <00F0>\r"
         "<0020> <0030> <0100>\rendbfrange\r"},
    };
    // Added code by code or as one range, the same lines.
    for (const auto& c : cases)
        for (const bool asRange : {false, true})
        {
            SCOPED_TRACE(std::to_string(c.first) + (asRange ? " as a range" : " code by code"));
            CCMapFixture f;
            if (asRange && c.first <= c.last)
                f.CMap().AddRangeTranslation(c.first, c.last, std::wstring(1, wchar_t(c.character)).c_str(),
                                             c.twoBytes);
            for (unsigned code = c.first; !asRange && code <= c.last; ++code)
                f.CMap().AddTranslation(code, wchar_t(c.character + (code - c.first)), c.twoBytes);
            EXPECT_EQ(f.CMap().Text(), Header + c.written + Trailer);
        }
    {
        // Singles and codespace lines come in blocks of at most a hundred.
        CCMapFixture f;
        for (unsigned code = 0; code < 101; ++code)
            f.CMap().AddTranslation(code * 2, wchar_t(0x41 + code * 2), false);
        for (unsigned block = 0; block < 256; ++block)
            f.CMap().AddTranslation(block << 8, wchar_t(0x4E00 + block * 2), true);
        const std::string text = f.CMap().Text();
        EXPECT_NE(text.find("100 beginbfchar\r"), std::string::npos);
        EXPECT_NE(text.find("1 beginbfchar\r<C8> <0109>\rendbfchar"), std::string::npos);
        EXPECT_NE(text.find("100 begincodespacerange\r<0000><00FF>"), std::string::npos);
        EXPECT_NE(text.find("56 begincodespacerange\r"), std::string::npos);
        EXPECT_NE(text.find("<FF00><FF00>\rendcodespacerange"), std::string::npos);
    }
}

TEST(UnicodeCMapWriter, TranslationsOfOneCode)
{
    CCMapFixture f;
    CUnicodeCMapObjectImpl& cmap = f.CMap();
    cmap.AddTranslation(5, L'a', false);
    cmap.AddTranslation(5, L'b', false);
    cmap.AddTranslation(6, L'a', false);
    cmap.AddLigatureTranslation(5, L"ffi", false);
    cmap.AddTranslation(7, wchar_t(0x20000), false);
    EXPECT_EQ(cmap.GetTranslation(5, false), L'a');
    EXPECT_EQ(cmap.GetLigatureTranslation(5, false), Orv::CUnicodeString(L"ffi"));
    unsigned code = 0;
    bool twoBytes = true;
    EXPECT_TRUE(cmap.InverseTranslate(L'a', code, twoBytes));
    EXPECT_EQ(code, 6u);
    EXPECT_FALSE(twoBytes);
    EXPECT_TRUE(cmap.InverseTranslate(L'b', code, twoBytes));
    EXPECT_EQ(code, 5u);
    EXPECT_TRUE(cmap.InverseTranslate(0, L"ffi", code, twoBytes));
    EXPECT_FALSE(cmap.InverseTranslate(L'z', code, twoBytes));
    // Code 5 is written once, with what it was given first.
    cmap.SetIsVerticalMode(true);
    EXPECT_EQ(cmap.Text(), Header +
                               "/WMode 1 def\r1 begincodespacerange\r<05><07>\rendcodespacerange\r"
                               "3 beginbfchar\r<05> <0061>\r<06> <0061>\r<07> <D840DC00>\rendbfchar\r" +
                               Trailer);
    ORV_EXPECT_INTERNAL_ERROR(cmap.AddTranslation(1, 0, false));
    ORV_EXPECT_INTERNAL_ERROR(cmap.AddLigatureTranslation(1, L"f", false));
}

// Ranges are written as ranges, cut where their codes or their text's last byte would pass a multiple of
// 256, and joined with what counts on from them.
TEST(UnicodeCMapWriter, RangesAsRanges)
{
    CCMapFixture f;
    CUnicodeCMapObjectImpl& cmap = f.CMap();
    cmap.AddRangeTranslation(0x10, 0x20, L"\x00F8", false);
    cmap.AddTranslation(0x18, L'x', false);
    cmap.AddRangeTranslation(0x30, 0x32, L"fi", false);
    cmap.AddLigatureTranslation(0x33, L"fl", false);
    cmap.AddRangeTranslation(0x40, 0x41, std::wstring(1, wchar_t(0x1F600)).c_str(), false);
    EXPECT_EQ(cmap.GetEntryCount(), 5u);
    EXPECT_EQ(cmap.Text(),
              Header +
                  "1 begincodespacerange\r<10><41>\rendcodespacerange\r4 beginbfrange\r"
                  "<10> <17> <00F8>\r<18> <20> <0100>\r<30> <33> <00660069>\r<40> <41> <D83DDE00>\r"
                  "endbfrange\r" +
                  Trailer);
    EXPECT_EQ(cmap.GetTranslation(0x18, false), wchar_t(0x100));
    EXPECT_EQ(cmap.GetTranslation(0x41, false), wchar_t(0x1F601));
    EXPECT_EQ(cmap.GetLigatureTranslation(0x31, false), Orv::CUnicodeString(L"fj"));
    EXPECT_TRUE(cmap.GetLigatureTranslation(0x34, false).IsEmpty());
    unsigned code = 0;
    bool twoBytes = true;
    EXPECT_TRUE(cmap.InverseTranslate(L'x', code, twoBytes));
    EXPECT_EQ(code, 0x18u);
    EXPECT_TRUE(cmap.InverseTranslate(wchar_t(0xFA), code, twoBytes));
    EXPECT_EQ(code, 0x12u);
    EXPECT_TRUE(cmap.InverseTranslate(0, L"fk", code, twoBytes));
    EXPECT_EQ(code, 0x32u);
    EXPECT_FALSE(twoBytes);
    EXPECT_FALSE(cmap.InverseTranslate(0, L"fm", code, twoBytes));
    EXPECT_FALSE(cmap.InverseTranslate(0, L"gi", code, twoBytes));
    ORV_EXPECT_INTERNAL_ERROR(cmap.AddRangeTranslation(2, 1, L"a", false));
    ORV_EXPECT_INTERNAL_ERROR(
        cmap.AddRangeTranslation(1, 2, std::wstring(1, wchar_t(0x10FFFF)).c_str(), false));
    ORV_EXPECT_INTERNAL_ERROR(cmap.AddRangeTranslation(1, 2, L"", false));
}

struct CParseCase
{
    const char* text;
    const char* table; // code:characters of each translation, one-byte codes as 2 hex digits
    int warnings;
    bool vertical = false;
};

std::string table(CUnicodeCMapObjectImpl& cmap)
{
    std::string result;
    for (const bool twoBytes : {false, true})
        for (unsigned code = 0; code <= (twoBytes ? 0xFFFFu : 0xFFu); ++code)
        {
            std::wstring text;
            if (wchar_t c = cmap.GetTranslation(code, twoBytes))
                text += c;
            const Orv::CUnicodeString ligature = cmap.GetLigatureTranslation(code, twoBytes);
            if (!ligature.IsEmpty())
                text += L"|" + std::wstring(ligature.GetView());
            if (text.empty())
                continue;
            char head[16];
            std::snprintf(head, sizeof head, twoBytes ? "%04X:" : "%02X:", code);
            result += head;
            for (wchar_t c : text)
                result += c < 0x80 ? std::string(1, char(c)) : "U+" + std::to_string(unsigned(c));
            result += " ";
        }
    return result;
}

TEST(UnicodeCMapParser, Entries)
{
    const CParseCase cases[] = {
        {"2 beginbfchar <20> <0020> <41> <00660066> endbfchar", "20:  41:|ff ", 0},
        {"1 beginbfrange <0003> <0005> <0041> endbfrange", "0003:A 0004:B 0005:C ", 0},
        {"beginbfrange <01> <03> [<0061> <0062> <0063>] endbfrange", "01:a 02:b 03:c ", 0},
        {"beginbfchar <09> <0039> endbfchar beginbfrange <01> <03> [<0061> <0062>] endbfrange", "09:9 ", 1},
        {"beginbfrange <01> <03> [<0061>] endbfrange", "01:a 02:b 03:c ", 0},
        {"beginbfrange <05> <05> [<00660069>] endbfrange", "05:|fi ", 0},
        {"beginbfrange <05> <06> [<00660069>] endbfrange", "", 1},
        {"beginbfrange <0010> <0012> <00660069> <20> <20> <0041> endbfrange",
         "20:A 0010:|fi 0011:|fj 0012:|fk ", 0},
        {"beginbfrange <09> <09> <00740069> endbfrange", "09:|ti ", 0},
        {"beginbfchar <41> /A <42> /nosuchglyph <43> <D83DDE00> endbfchar", "41:A 43:U+128512 ", 1},
        {"/WMode 1 def", "", 0, true},
        {"/WMode /x", "", 0, false},
        {"beginbfchar <41> <0041> endbfrange", "41:A ", 1},
        {"beginbfchar <41> <0041>", "41:A ", 1},
        {"beginbfchar <41> <0041> endbfchar 4 0 obj", "41:A ", 0},
        {"begincodespacerange <00> <FF> endcodespacerange beginbfchar <0102> <0041> endbfchar", "0102:A ", 0},
        // Codespace ranges and CID mappings are passed over, damaged or not.
        {"begincodespacerange <00> endcodespacerange beginbfchar <41> <0041> endbfchar", "41:A ", 0},
        {"begincidrange <0041> <005A> 10 endcidrange begincidchar <42> 5 (x) endcidchar /CIDCount x", "", 0},
        // Three-byte codes and empty elements are left out with a warning; the parse goes on.
        {"beginbfchar <000102> <0041> <42> <0042> endbfchar", "42:B ", 1},
        {"beginbfrange <01> <02> [<> <0062>] <05> <05> <0065> endbfrange", "02:b 05:e ", 1},
        // A range's codes are as long as its longer bound.
        {"beginbfrange <00> <0002> <0041> endbfrange", "0000:A 0001:B 0002:C ", 0},
        {"/Adobe-Identity-UCS usecmap beginbfchar <41> <0041> endbfchar", "41:A ", 1},
        {"beginbfchar <41> (\\000A) endbfchar", "41:A ", 0},
        // A range from U+0000 maps its other codes.
        {"beginbfrange <00> <02> <0000> endbfrange", "01:\x01 02:\x02 ", 0},
        // A ligature counts on only within its first code's last byte, and not past U+10FFFF.
        {"beginbfrange <00FE> <0101> <00660069> endbfrange", "00FE:|fi 00FF:|fj ", 1},
        {"beginbfrange <01> <03> <0041DBFFDFFF> endbfrange", "01:|AU+1114111 ", 0},
        // A later mapping of a code replaces an earlier one, of either kind, as other readers take it.
        {"beginbfrange <00FF> <0101> <0E0B> <0100> <0100> <0E40> endbfrange",
         "00FF:U+3595 0100:U+3648 0101:U+3597 ", 0},
        {"beginbfchar <41> <00660066> <41> <0041> <42> <0042> <42> <00660069> endbfchar", "41:A 42:|fi ", 0},
        // Surrogates standing alone are no characters.
        {"beginbfrange <0001> <0803> <D7FF> endbfrange beginbfchar <41> <DC00> endbfchar",
         "0001:U+55295 0802:U+57344 0803:U+57345 ", 0},
    };
    for (const CParseCase& c : cases)
    {
        CCMapFixture f(c.text);
        CWarnings warnings;
        f.CMap().ParseFromFile();
        EXPECT_EQ(table(f.CMap()), c.table) << c.text;
        EXPECT_EQ(warnings.count, c.warnings) << c.text;
        EXPECT_EQ(f.CMap().GetIsVerticalMode(), c.vertical) << c.text;
    }
}

// A few bytes must not map tens of thousands of codes to long texts: an unterminated literal string as
// a wide range's destination swallows the rest of the data, and its writing repeated it for every code.
TEST(UnicodeCMapParser, BoundsWhatAFewBytesMap)
{
    CCMapFixture f("beginbfrange <0000> <FFFF> (" + std::string(200, 'x'));
    CWarnings warnings;
    CUnicodeCMapObjectImpl& cmap = f.CMap();
    cmap.ParseFromFile();
    EXPECT_EQ(warnings.count, 2); // the codes past 00FF, and the missing end
    int mapped = 0;
    for (unsigned code = 0; code <= 0xFFFF; ++code)
        mapped += !cmap.GetLigatureTranslation(code, true).IsEmpty();
    EXPECT_EQ(mapped, 0x100);
    EXPECT_EQ(std::wstring(cmap.GetLigatureTranslation(0xFF, true).GetView()),
              std::wstring(99, L'\x7878') + wchar_t(0x7878 + 0xFF));
    EXPECT_LT(cmap.Text().size(), 0x100 * 420 + 1000);

    // A destination holds at most 512 bytes.
    for (const size_t length : {512, 514})
    {
        CCMapFixture g("beginbfchar <41> (" + std::string(length, 'x') +
                       ") endbfchar beginbfrange <42> <43> (" + std::string(length, 'y') + ") endbfrange");
        CWarnings longer;
        g.CMap().ParseFromFile();
        EXPECT_EQ(g.CMap().GetLigatureTranslation(0x41, false).GetLength(), length == 512 ? 256 : 0);
        EXPECT_EQ(g.CMap().GetLigatureTranslation(0x43, false).GetLength(), length == 512 ? 256 : 0);
        EXPECT_EQ(longer.count, length == 512 ? 0 : 2);
    }
}

// A CMap's ranges stay ranges: what the table holds and writes follows the CMap's size, not the number of
// codes its ranges span (256 ranges to 256-character texts took minutes and gigabytes when every code's
// text was held and written on its own). The seed maps 4096 codes to such texts, and all codes again to
// characters, 64 times: the characters replace the texts.
TEST(UnicodeCMapParser, HoldsRangesAsRanges)
{
    const std::string seed =
        OrvTesting::ReadFileBytes(PAGEWRIGHT_TEST_DATA "/Fuzz/CMap/seed-long-ligature-ranges.txt");
    const std::string ligatures = seed.substr(0, seed.find("<0000> <FFFF> <E000>")) + "endbfrange";
    const std::wstring prefix(255, L'A');
    for (const std::string* input : {&seed, &ligatures})
    {
        const bool characters = input == &seed;
        SCOPED_TRACE(characters ? "the seed" : "its ligatures");
        CLongCMapFixture f(*input);
        CUnicodeCMapObjectImpl& cmap = f.CMap();
        cmap.ParseFromFile();
        EXPECT_EQ(cmap.GetEntryCount(), characters ? 16u + 64u : 16u);
        EXPECT_EQ(std::wstring(cmap.GetLigatureTranslation(0x0A34, true).GetView()),
                  characters ? L"" : prefix + wchar_t(0x4C34));
        EXPECT_EQ(cmap.GetTranslation(0x0A34, true), characters ? wchar_t(0xE000 + 0x0A34) : 0);
        EXPECT_EQ(cmap.GetTranslation(0x1234, true), characters ? wchar_t(0xE000 + 0x1234) : 0);
        unsigned code = 0;
        bool twoBytes = false;
        EXPECT_TRUE(cmap.InverseTranslate(0, (prefix + wchar_t(0x51FF)).c_str(), code, twoBytes));
        EXPECT_EQ(code, 0x0FFFu);
        EXPECT_TRUE(twoBytes);
        // The characters' range cut at each multiple of 256, or the 16 ranges of ligatures (each code on its
        // own line would take 4 MB).
        const std::string text = cmap.Text();
        EXPECT_LT(text.size(), 2 * seed.size());
        CLongCMapFixture again(text);
        again.CMap().ParseFromFile();
        EXPECT_EQ(again.CMap().GetEntryCount(), characters ? 0x100u : 16u);
        EXPECT_EQ(again.CMap().Text(), text);
    }
}

// What we write reads as the same table in pdfminer, an outside reader, also where ranges count on in the
// last character of a ligature or of a surrogate pair.
TEST(UnicodeCMapParser, WrittenRangesReadAlikeInPdfminer)
{
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    int status = -1;
    SecurityTest::RunTool({python, "-c", "import pdfminer"}, status);
    if (status != 0)
        GTEST_SKIP() << "pdfminer (python3-pdfminer) is not installed";
    const std::string helper = std::string(PAGEWRIGHT_TEST_DATA) + "/../Fonts/CMaps/pdfminer_tounicode.py";
    const std::string cases[] = {
        OrvTesting::ReadFileBytes(PAGEWRIGHT_TEST_DATA "/Fuzz/CMap/seed-long-ligature-ranges.txt"),
        "beginbfrange <0010> <0030> <00660069> <0100> <01FF> <D83DDE00> <0200> <0210> <00F8> endbfrange "
        "beginbfchar <0031> <0066006A> <0300> <0041> endbfchar",
        "beginbfrange <00> <FF> <0000> endbfrange",
    };
    const TestFiles::CTemporaryFolder folder("cmap-pdfminer");
    for (const std::string& input : cases)
    {
        CLongCMapFixture f(input);
        f.CMap().ParseFromFile();
        const std::string text = f.CMap().Text();
        CLongCMapFixture written(text);
        written.CMap().ParseFromFile();
        std::map<unsigned, std::wstring> ours, theirs;
        for (const bool twoBytes : {false, true})
            for (unsigned code = 0; code <= (twoBytes ? 0xFFFFu : 0xFFu); ++code)
                if (const wchar_t c = written.CMap().GetTranslation(code, twoBytes))
                    ours[code] = std::wstring(1, c);
                else if (const Orv::CUnicodeString ligature =
                             written.CMap().GetLigatureTranslation(code, twoBytes);
                         !ligature.IsEmpty())
                    ours[code] = std::wstring(ligature.GetView());
        std::ofstream(folder.Path("written.txt"), std::ios::binary) << text;
        const nlohmann::json read = nlohmann::json::parse(
            SecurityTest::RunTool({python, helper, "--cmap", folder.Path("written.txt")}, status), nullptr,
            false);
        ASSERT_FALSE(read.is_discarded()) << input.substr(0, 80);
        for (const auto& [key, value] : read.items())
            theirs[unsigned(std::stoul(key))] = ReaderTesting::WideText(value.get<std::string>());
        EXPECT_FALSE(ours.empty()) << input.substr(0, 80);
        auto differs = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
        EXPECT_TRUE(differs.first == ours.end() && differs.second == theirs.end())
            << input.substr(0, 80) << ": first difference at code "
            << (differs.first != ours.end() ? differs.first->first : differs.second->first);
    }
}

// Two-byte codes in more high bytes than MuPDF holds codespace ranges (40): one range for the whole
// two-byte space keeps them all readable, where a range for each 256-block would lose those past the
// 40th to U+FFFD.
TEST(UnicodeCMapWriter, CodesInManyHighBytesReadInMuPdf)
{
    if (!SecurityTest::HasTool("mutool", "-v"))
        GTEST_SKIP() << "mutool is not installed";
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    CCMapFixture f;
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned code = unsigned(i) << 8 | 0x10;
        f.CMap().AddTranslation(code, wchar_t(text[i]), true);
        char hex[12];
        std::snprintf(hex, sizeof hex, "%04X", code);
        shown += hex;
    }
    const std::string cmap = f.CMap().Text();
    const std::string content = "BT /F1 12 Tf 10 50 Td <" + shown + "> Tj ET";
    const std::string pdf = ReaderTesting::BuildPdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 900 100] /Resources << /Font << /F1 5 0 R >> >> "
         "/Contents 4 0 R >>",
         "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
         "<< /Type /Font /Subtype /Type0 /BaseFont /Helvetica /Encoding /Identity-H /DescendantFonts [6 0 R] "
         "/ToUnicode 7 0 R >>",
         "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Helvetica /CIDSystemInfo << /Registry (Adobe) "
         "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 8 0 R /DW 500 >>",
         "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream",
         "<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 "
         "/Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>"},
        "/Root 1 0 R");
    const TestFiles::CTemporaryFolder folder("cmap-mupdf");
    std::ofstream(folder.Path("codes.pdf"), std::ios::binary) << pdf;
    int status = -1;
    const std::string read = SecurityTest::RunTool(
        {"sh", "-c", "mutool draw -q -F txt -o - \"$0\" 2>&1", folder.Path("codes.pdf")}, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(read.find(text), std::string::npos) << read;
    EXPECT_EQ(read.find("codespace"), std::string::npos) << read;
    EXPECT_EQ(read.find("code space"), std::string::npos) << read;
}

TEST(UnicodeCMapParser, ParsesOnceAndWritesBackTheSameTable)
{
    CCMapFixture f("beginbfchar <0041> <0041> <0042> <00660066> endbfchar beginbfrange <0100> <01FF> <4E00> "
                   "<0300> <0302> [<0031> <0032> <D83DDE00>] endbfrange /WMode 1 def");
    CUnicodeCMapObjectImpl& cmap = f.CMap();
    cmap.ParseFromFile();
    const std::string read = table(cmap);
    cmap.ParseFromFile();
    EXPECT_EQ(table(cmap), read);
    CCMapFixture again(cmap.Text());
    again.CMap().ParseFromFile();
    EXPECT_EQ(table(again.CMap()), read);
    EXPECT_TRUE(again.CMap().GetIsVerticalMode());
    CCMapFixture none;
    none.CMap().ParseFromFile();
    EXPECT_EQ(table(none.CMap()), "");
}

} // namespace

TEST(UnicodeCMapTypes, TranslationsSymbolsAndCodespaceRanges)
{
    const CSymbolCodeToUnicode single(0x41, L'A');
    EXPECT_EQ(single.Code, 0x41u);
    EXPECT_EQ(single.Character, L'A');
    EXPECT_TRUE(single.Text.IsEmpty());
    const CSymbolCodeToUnicode ligature(0x42, Orv::CUnicodeString(L"ff"));
    EXPECT_EQ(ligature.Character, 0);
    EXPECT_EQ(ligature.Text, Orv::CUnicodeString(L"ff"));
    ORV_EXPECT_INTERNAL_ERROR(CSymbolCodeToUnicode(1, wchar_t(0)));
    ORV_EXPECT_INTERNAL_ERROR(CSymbolCodeToUnicode(1, Orv::CUnicodeString()));

    CCMapFixture f;
    f.CMap().AddTranslation(0x0103, L'x', true);
    f.CMap().AddTranslation(0x0104, L'x', true);
    f.CMap().AddLigatureTranslation(0x21, Orv::CUnicodeString(L"fi"), false);
    f.CMap().AddLigatureTranslation(0x22, Orv::CUnicodeString(L"fi"), false);
    using CSymbol = CUnicodeCMapObjectImpl::CSymbol;
    const struct
    {
        CSymbol symbol;
        bool found;
        unsigned int code;
        bool twoBytes;
    } cases[] = {
        {{L'x', {}}, true, 0x0104, true},                     // the code given last for a character
        {{0, Orv::CUnicodeString(L"fi")}, true, 0x21, false}, // the code given first for a ligature
        {{L'y', {}}, false, 0, false},
        {{0, Orv::CUnicodeString(L"fl")}, false, 0, false},
        {{0, {}}, false, 0, false},
    };
    for (const auto& c : cases)
    {
        CUnicodeCMapObjectImpl::CCID where;
        ASSERT_EQ(f.CMap().Find(c.symbol, where), c.found) << int(c.symbol.Character);
        if (c.found)
        {
            EXPECT_EQ(where.Code, c.code);
            EXPECT_EQ(where.TwoBytes, c.twoBytes);
        }
    }
    EXPECT_TRUE((CSymbol{L'x', {}} == CSymbol{L'x', {}}));
    EXPECT_FALSE((CSymbol{0, Orv::CUnicodeString(L"fi")} == CSymbol{0, Orv::CUnicodeString(L"fl")}));

    const struct
    {
        unsigned int low, high;
        std::vector<std::pair<unsigned int, unsigned int>> pieces;
    } spans[] = {
        {0x0120, 0x0180, {{0x0120, 0x0180}}},
        {0x01F0, 0x0210, {{0x01F0, 0x01FF}, {0x0200, 0x0210}}},
        {0x00FF, 0x0300, {{0x00FF, 0x00FF}, {0x0100, 0x01FF}, {0x0200, 0x02FF}, {0x0300, 0x0300}}},
    };
    for (const auto& span : spans)
    {
        std::vector<std::pair<unsigned int, unsigned int>> pieces;
        for (const CSymbolToUnicodeRange& piece :
             CUnicodeCMapObjectImpl::CodespaceRanges(span.low, span.high))
            pieces.emplace_back(piece.First, piece.Last);
        EXPECT_EQ(pieces, span.pieces) << span.low;
    }
}
