// The fonts creator: subset tags, CID widths and CIDSet bytes by the tables of their rules; free font
// names; and real fonts written into a new document, checked by pdffonts, pdftotext and qpdf.

#include "CIDSetProcessorImpl.h"
#include "CidWidths.h"
#include "FontsCreatorImpl.h"
#include "FontsTestSupport.h"

#include "ICompositeFontObject.h"
#include "IContent.h"
#include "IFontDescriptorDict.h"
#include "IFontsDict.h"
#include "IPageObject.h"
#include "IPdfObjectStream.h"
#include "IPdfProcessingCallback.h"
#include "IPdfSavingParams.h"
#include "IPdfServices.h"
#include "IResourcesDict.h"
#include "IStreamObject.h"
#include "PagewrightModules.h"
#include "PdfErrors.h"
#include "PdfFixture.h"

#include "Netpbm.h"
#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "OrvTesting/ToolRunner.h"
#include "ReaderTesting.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

Orv::CPagedBitSet bits(std::initializer_list<unsigned> values)
{
    Orv::CPagedBitSet set;
    for (unsigned v : values)
        set.Add(v);
    return set;
}

// The process id keeps test processes that run side by side from writing the same file. Within one
// process, the same name gives the same path.
std::string tempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("pw-" + std::to_string(getpid()) + "-" + name))
        .string();
}

using OrvTesting::FromUtf8;
using ReaderTesting::CQuietCallback;

// A stream object of a fresh document, for the processors that fill one.
struct CStreamHolder
{
    // Declared before Document, whose initialiser calls it; swapping the two would use a null
    // pointer.
    Orv::CPtr<IPdfServices> Services = CreateObject<IPdfServices>(PdfServicesClass);
    Orv::CPtr<IPdfDocument> Document = Services->CreateDocument();
};

// Reads the whole stream from offset 0. An empty stream skips the read, since an empty vector may
// have no buffer to point to.
std::vector<unsigned char> streamBytes(IPdfObjectStream& stream)
{
    std::vector<unsigned char> bytes(size_t(stream.GetSize()));
    if (!bytes.empty())
        stream.Read(0, bytes.data(), int(bytes.size()));
    return bytes;
}

// A new document of pages whose text is placed glyph by glyph through the fonts manager, as a layout
// engine drives it, with the real fonts of the platform.
class CTextDocument
{
public:
    // The members below are already built when this body runs. The same creator goes to the
    // manager and stays reachable here: the manager hands it fonts as glyphs arrive, and the test
    // later flushes it into the document.
    CTextDocument()
    {
        Creator->SetDocument(Document);
        Orv::CPtr<IFontsManagerParams> params(new CFontsManagerParams);
        params->SetFontFactory(
            Orv::DynamicPtrCast<Fonts::IFontFactory>(Orv::DoCreateObject(L"FontSupport.SystemFontFactory")));
        params->SetFontsCreator(Creator);
        Manager->SetFontsManagerParams(params);
    }

    // Asks the font factory directly and so leaves no cluster or physical font in the manager. A
    // null file means that the family is not installed, and the tests then skip.
    bool HasFamily(const wchar_t* family)
    {
        return Manager->GetFontsManagerParams()->GetFontFactory()->CreateFontFile(
                   FontsTesting::Request(family), 0, 2) != nullptr;
    }

    // One line of the text on a new page; the characters' own glyphs, no shaping.
    void AddPage(const wchar_t* family, const Orv::CUnicodeString& text, TFontsEmbeddingMode mode,
                 uint16_t language = 0x409)
    {
        IPageObject* page = Document->AddPage();
        page->SetMediaBox(CFloatRect{0, 200, 600, 0});
        auto content = CreateObject<IContent>(ContentClassName);
        auto builder = CreateObject<IContentBuilder>(ContentBuilderClassName);
        builder->SetContent(content);
        const CFontParams request = FontsTesting::Request(family, mode);
        const int cluster = Manager->CreateFontCluster(request);
        // Needed only to turn characters into glyph indexes. The request is the one the cluster
        // was made from, so the indexes belong to the font that the cluster uses.
        const Fonts::IFontFile& file =
            *Manager->GetPhysicalFontDescriptor(Manager->CreatePhysicalFontDescriptor(request))->FontFile();
        IFontsDict* fonts = page->GetOrCreateResources().GetOrCreateFonts(true);
        float x = 20;
        const float size = 16;
        // One step is one wchar_t. Where that is 32 bits wide, as on Linux, a character such as
        // U+2000B is a single step and not two surrogates.
        for (int i = 0; i < text.GetLength(); ++i)
        {
            const wchar_t c = text[i];
            // A negative answer becomes 0, the missing glyph, so that the cast to 16 bits below
            // can't turn it into a large index.
            const int glyph = std::max(0, file.GetGlyphIndex(c, false));
            const uint32_t handle =
                Manager->AddGlyph(cluster, Orv::CUnicodeString(&c, 1), c, uint16_t(glyph), language);
            uint16_t font = 0, code = 0;
            // The handle names the glyph within the cluster; the PDF font and code are looked up
            // from it. They are asked for on each pass because a full font makes the manager open
            // another in the middle of a line.
            Manager->GetPdfFontIndexAndGlyph(cluster, handle, font, code);
            const ISimpleFontDescriptor* descriptor = Manager->GetFont(font);
            const bool simple = descriptor->HasFlag(FontDescriptorSimple);
            // Puts the font's name down for this page's dictionary. The font object itself appears
            // there only when the creator is flushed.
            Creator->RegisterFontInResources(descriptor->GetInternalName(), fonts);
            builder->RequireFont(descriptor->GetInternalName(), size, false);
            // Each glyph gets its own absolute position on the baseline at y = 100, so the spacing
            // on the page comes from x alone.
            builder->RequireTransformMatrix({1, 0, 0, 1, x, 100});
            Orv::CArray<unsigned char> bytes;
            // A composite font reads two-byte codes, high byte first: code 0x0102 becomes 01 02. A
            // simple font reads one byte, so a leading zero byte would show up as a second code.
            if (!simple)
                bytes.Add(static_cast<unsigned char>(code >> 8));
            bytes.Add(static_cast<unsigned char>(code));
            const CGlyphSize s = Manager->GetGlyphSize(cluster, handle);
            // Thousandths of the font size, multiplied in 64 bits and rounded down. An advance of
            // 1024 in a 2048-unit font gives 500, and at size 16 the next glyph starts 8 points
            // further on.
            const int width = int(s.Advance * 1000LL / s.UnitsPerEm);
            builder->AddText(bytes, width);
            x += width * size / 1000;
        }
        // The content reaches the page only here, after the whole line has been collected in the
        // content object.
        auto writer = CreateObject<IContentWriter>(ContentCreatorClassName);
        writer->SetContent(content.Get());
        writer->SetDocument(Document);
        writer->Process(*page, -1);
    }

    // Writes the document as it stands, so the fonts are in the file only if the creator was
    // flushed before. The output file closes when this returns, before a tool opens the path.
    // Removing it is left to the caller.
    std::string Save(const std::string& name)
    {
        const std::string path = tempPath(name);
        Orv::CPtr<IPdfSavingParams> saving = CreateObject<IPdfSavingParams>(PdfSavingParamsClass);
        Orv::CFile out(FromUtf8(path), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
        Services->WriteToFile(Document, saving, out, nullptr);
        return path;
    }

    // Document is initialised through Services and has to stay below it.
    Orv::CPtr<IPdfServices> Services = CreateObject<IPdfServices>(PdfServicesClass);
    Orv::CPtr<IPdfDocument> Document = Services->CreateDocument();
    Orv::CPtr<CFontsCreatorImpl> Creator{new CFontsCreatorImpl};
    Orv::CPtr<CFontsManager> Manager{new CFontsManager};
};

// One font line of the pdffonts listing; the three flags are its emb, sub and uni columns.
struct CPdfFontsRow
{
    std::string Name, Type;
    bool Embedded, Subset, Unicode;
};

std::vector<CPdfFontsRow> pdffonts(const std::string& path)
{
    int status = -1;
    const std::string out = RunTool({"pdffonts", path}, status);
    EXPECT_EQ(status, 0) << out;
    std::vector<CPdfFontsRow> rows;
    // The type is matched lazily because it may contain spaces, as in "CID TrueType"; the encoding
    // name after it marks where it ends. The last two numbers are the object id.
    const std::regex row(
        R"(^(\S+)\s+(.+?)\s+(Identity-H|Identity-V|Custom|WinAnsi|Builtin|Standard)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)");
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch m;
        // The heading and the dashed rule don't match and drop out. So does a font whose encoding
        // isn't in the expression, which the tests then see as a wrong row count.
        if (std::regex_match(line, m, row))
            rows.push_back({m[1], m[2], m[4] == "yes", m[5] == "yes", m[6] == "yes"});
    }
    return rows;
}

// The final "-" sends the text to standard output, where RunTool collects it.
std::string pdftotext(const std::string& path)
{
    int status = -1;
    const std::string text = RunTool({"pdftotext", "-enc", "UTF-8", path, "-"}, status);
    EXPECT_EQ(status, 0);
    return text;
}

// qpdf exits with 0 only if it found neither errors nor warnings, so a mere warning fails the test
// too.
void expectQpdfClean(const std::string& path)
{
    int status = -1;
    const std::string out = RunTool({"qpdf", "--check", path}, status);
    EXPECT_EQ(status, 0) << out;
}

bool hasTools()
{
    return HasTool("pdffonts", "-v") && HasTool("pdftotext", "-v") && HasTool("qpdf");
}

} // namespace

TEST(FontsCreator, SubsetTagsFollowTheUsedGlyphs)
{
    // The tag depends on the glyph set alone, so equal subsets get equal tags. The expected
    // strings are fixed values: any change to the calculation shows here. The last row adds a
    // glyph on the second page of the bit set, which must count as well.
    const struct
    {
        Orv::CPagedBitSet Glyphs;
        const char* Tag;
    } cases[] = {{bits({}), "AAAAAA"},
                 {bits({0}), "DTWVPV"},
                 {bits({0, 3}), "HHFFPG"},
                 {bits({1, 2, 3}), "MHTSRU"},
                 {bits({0, 256}), "SONUPG"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CFontsCreatorImpl::SubsetTag(c.Glyphs).c_str()), c.Tag);
}

TEST(FontsCreator, CidWidthsKeepTheMostFrequentAsDefault)
{
    // The width that most CIDs share becomes the default and drops out of the list; neighbouring
    // CIDs of equal width then join into one range. In the first row 600 occurs three times
    // against two, so only the range 1 to 2 at 500 remains. The 500/600 tie goes to 500, the first
    // and smaller one.
    const struct
    {
        std::vector<std::pair<int, int>> CidsAndWidths;
        int Default;
        std::vector<CCIDFontsGlyphMetrics> Remaining;
    } cases[] = {
        {{{1, 500}, {2, 500}, {3, 600}, {4, 600}, {5, 600}}, 600, {{1, 2, 500, 0, 0}}},
        {{{1, 500}, {2, 500}, {3, 600}}, 500, {{3, 3, 600, 0, 0}}},
        {{{1, 500}, {2, 600}}, 500, {{2, 2, 600, 0, 0}}},
        {{{1, 700}, {3, 700}, {5, 700}}, 700, {}},
        {{{7, 300}, {8, 400}, {9, 300}}, 300, {{8, 8, 400, 0, 0}}},
        {{{4, 300}, {5, 300}, {6, 300}, {9, 800}, {10, 800}, {11, 800}, {12, 800}}, 800, {{4, 6, 300, 0, 0}}},
        {{}, 0, {}},
    };
    for (const auto& c : cases)
    {
        CCIDWidths widths;
        // Each CID goes in as a range of its own, first equal to last, so that any range in the
        // result is the work of UniteWidths.
        for (const auto& [cid, width] : c.CidsAndWidths)
            widths.Add(CCIDFontsGlyphMetrics{cid, cid, width, 0, 0});
        // Neither start value is a possible answer, so the empty row also proves that both outputs
        // are written.
        int width = -1, y = -1;
        GetDefaultWidth(widths, width, y);
        EXPECT_EQ(width, c.Default);
        EXPECT_EQ(y, 0);
        // Needs the default found above, since entries equal to it are the ones left out.
        UniteWidths(widths, width, y);
        EXPECT_EQ(std::vector<CCIDFontsGlyphMetrics>(widths.begin(), widths.end()), c.Remaining);
    }
}

TEST(FontsCreator, CidSetMarksExactlyTheCidsGiven)
{
    // CID n is bit 0x80 >> (n % 8) of byte n / 8. CIDs 3 and 10 give 0x10 in byte 0 and 0x20 in
    // byte 1. The data ends with the byte of the highest CID, and an empty set still takes one
    // zero byte.
    const struct
    {
        Orv::CPagedBitSet Cids;
        std::vector<unsigned char> Bytes;
    } cases[] = {{bits({}), {0x00}},
                 {bits({0}), {0x80}},
                 {bits({5}), {0x04}},
                 {bits({7}), {0x01}},
                 {bits({8}), {0x00, 0x80}},
                 {bits({3, 10}), {0x10, 0x20}},
                 {bits({0, 1, 2, 3, 4, 5, 6, 7, 8}), {0xFF, 0x80}}};
    CStreamHolder holder;
    IPageObject* page = holder.Document->AddPage();
    IStreamObject& stream = page->AddContentsItemAt(0);
    // One processor and one stream serve all rows, so each Process must replace what the row
    // before it left and not add to it.
    CCIDSetProcessorImpl processor;
    for (const auto& c : cases)
    {
        processor.SetCIDSet(c.Cids);
        processor.Process(stream);
        EXPECT_EQ(streamBytes(*stream.GetStream()), c.Bytes);
        Orv::CPagedBitSet back;
        processor.GetCIDSet(back);
        EXPECT_TRUE(back == c.Cids);
    }
    // The highest two-byte CID: 65536 bits fill 8192 bytes, and only the last bit of the last byte
    // is set.
    processor.SetCIDSet(bits({65535}));
    processor.Process(stream);
    const std::vector<unsigned char> last = streamBytes(*stream.GetStream());
    ASSERT_EQ(last.size(), 8192u);
    EXPECT_EQ(last.back(), 0x01);
    EXPECT_EQ(std::count(last.begin(), last.end(), 0), 8191);
}

// The objects are numbered in the order of the list. F_3 is the longest way round: annotation 6
// leads to appearance 9, whose resources are the separate object 10.
TEST(FontsCreator, FreeNamesAvoidEveryFontResourceAndChangeNothing)
{
    // F_0 and F_2 on page 1, F_1 in a form it draws, F_3 in an annotation's appearance, F_5 in a
    // pattern; page 2 has no resources at all.
    const std::string pdf = OrvTesting::ClassicPdf(
        "%PDF-1.7\n",
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << /Font << /F_0 8 0 R /F_2 8 0 R >> "
         "/XObject << /X 5 0 R >> /Pattern << /P 7 0 R >> >> /Annots [6 0 R] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
         "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /Font << /F_1 8 0 R >> >> /Length 0 "
         ">>\nstream\n\nendstream",
         "<< /Type /Annot /Subtype /Square /Rect [0 0 1 1] /AP << /N 9 0 R >> >>",
         "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << /Font "
         "<< /F_5 8 0 R >> >> /Length 0 >>\nstream\n\nendstream",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources 10 0 R /Length 0 "
         ">>\nstream\n\nendstream",
         "<< /Font << /F_3 8 0 R >> >>"},
        "/Root 1 0 R");
    const std::string path = tempPath("names.pdf");
    // The unnamed stream is destroyed at the end of this statement, so the file is complete and
    // closed before it is opened for parsing.
    std::ofstream(path, std::ios::binary) << pdf;
    Orv::CPtr<IPdfServices> services = CreateObject<IPdfServices>(PdfServicesClass);
    // Declared before the document and therefore still open for as long as the document lives.
    Orv::CFile file(FromUtf8(path), Orv::CFile::modeRead);
    Orv::CPtr<IPdfParsingParams> params = CreateObject<IPdfParsingParams>(L"Pagewright.PdfParsingParams");
    CQuietCallback callback;
    Orv::CPtr<IPdfDocument> document =
        services->ParsePdfFile(file, params.Get(), &callback, nullptr, nullptr, nullptr);
    ASSERT_TRUE(document);
    CFontsCreatorImpl creator;
    creator.SetDocument(document);
    std::vector<std::string> names;
    // Nothing is registered between the calls, so the creator itself has to remember the names it
    // gave out. With 0 to 3 and 5 taken, the free ones are 4, 6 and 7.
    for (int i = 0; i < 3; ++i)
        names.push_back(creator.GenerateFreeFontName().c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"F_4", "F_6", "F_7"}));
    // Page index 1 is the page without resources. The search must look at it without creating a
    // dictionary there.
    EXPECT_EQ(document->GetPage(1)->GetResources(), nullptr);
    std::remove(path.c_str());
}

TEST(FontsCreator, NothingAddedWritesNothing)
{
    CStreamHolder holder;
    IPageObject* page = holder.Document->AddPage();
    CFontsCreatorImpl creator;
    creator.SetDocument(holder.Document);
    IFontsDict* fonts = page->GetOrCreateResources().GetOrCreateFonts(true);
    // The name is put down for the page, but no font of that name was ever added to the creator,
    // so the flush has nothing to write under it.
    creator.RegisterFontInResources("F_0", fonts);
    creator.FlushToDocument();
    EXPECT_EQ(fonts->GetFontsCount(), 0);
    try
    {
        creator.RegisterFontInResources("F_0", nullptr);
        ADD_FAILURE() << "a null dictionary is taken";
    }
    catch (Orv::CException* e)
    {
        // The exception arrives as a pointer, so whoever catches it also has to free it.
        e->Delete();
    }
}

TEST(FontsCreator, LatinGreekAndCyrillicInDejaVuEmbeddedAndNot)
{
    CTextDocument d;
    if (!d.HasFamily(L"DejaVu Sans") || !d.HasFamily(L"DejaVu Serif") || !hasTools())
        GTEST_SKIP() << "DejaVu or poppler/qpdf missing (scripts/bootstrap)";
    const Orv::CUnicodeString text = FromUtf8("Grüße Αθήνα Москва");
    // The two pages cover both paths: a subset program in a composite font, and a font that is
    // only named. The second text contains U+01C5, which a standard Latin encoding lacks, so it
    // comes back only through the font's own Unicode map.
    d.AddPage(L"DejaVu Sans", text, FontsEmbeddedSubset);
    d.AddPage(L"DejaVu Serif", FromUtf8("Plain ǅ text"), FontsNotEmbedded);
    // Turns an exception from the flush into a failure that shows its message.
    try
    {
        d.Creator->FlushToDocument();
    }
    catch (Orv::CException* e)
    {
        FAIL() << e->GetMessageText().c_str();
    }
    const std::string path = d.Save("latin.pdf");
    expectQpdfClean(path);
    const auto rows = pdffonts(path);
    // One row for each font, in page order: the embedded Sans first, then the Serif.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Embedded && rows[0].Subset && rows[0].Unicode);
    EXPECT_EQ(rows[0].Type, "CID TrueType");
    // Six capitals and a plus sign before the name mark a subset.
    EXPECT_TRUE(std::regex_match(rows[0].Name, std::regex("[A-Z]{6}\\+DejaVuSans")));
    EXPECT_FALSE(rows[1].Embedded);
    EXPECT_EQ(rows[1].Name, "DejaVuSerif");
    EXPECT_TRUE(rows[1].Unicode);
    const std::string extracted = pdftotext(path);
    EXPECT_NE(extracted.find("Grüße Αθήνα Москва"), std::string::npos) << extracted;
    EXPECT_NE(extracted.find("Plain ǅ text"), std::string::npos) << extracted;
    std::remove(path.c_str());
}

TEST(FontsCreator, GlyphsAddedAfterAFlushAreInTheNextOne)
{
    CTextDocument d;
    if (!d.HasFamily(L"DejaVu Sans") || !hasTools())
        GTEST_SKIP() << "DejaVu or poppler/qpdf missing (scripts/bootstrap)";
    d.AddPage(L"DejaVu Sans", L"abc", FontsEmbeddedSubset);
    d.Creator->FlushToDocument();
    const std::string first = d.Save("first.pdf");
    // Same family and mode as before, so the glyphs join the font that has already been written
    // once.
    d.AddPage(L"DejaVu Sans", L"xyz", FontsEmbeddedSubset);
    d.Creator->FlushToDocument();
    const std::string second = d.Save("second.pdf");
    expectQpdfClean(second);
    const auto before = pdffonts(first), after = pdffonts(second);
    ASSERT_EQ(before.size(), 1u);
    // Still a single font in the second file: the next flush has to renew the one already in the
    // document and not add another beside it.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(before[0].Name, after[0].Name) << "a new subset gets a new tag";
    // Every glyph of the second page renders from the program: pdftoppm draws ink for it.
    int status = -1;
    const std::string text = RunTool({"pdftotext", "-f", "2", "-l", "2", second, "-"}, status);
    EXPECT_NE(text.find("xyz"), std::string::npos);
    // Takes the path as a prefix and adds ".pgm"; -singlefile leaves out the page number. At 36
    // dpi the page of 600 by 200 points becomes 300 by 100 pixels.
    RunTool({"pdftoppm", "-f", "2", "-l", "2", "-r", "36", "-gray", "-singlefile", second, second}, status);
    ASSERT_EQ(status, 0);
    const Netpbm::CImage image = Netpbm::Read(second + ".pgm");
    EXPECT_EQ(image.Channels, 1);
    // The cast matters where char is signed: white, 255, would otherwise read as -1 and count as
    // ink.
    EXPECT_GT(std::count_if(image.Pixels.begin(), image.Pixels.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 128; }),
              10);
    // The files stay on disk if anything failed.
    for (const std::string& p : {first, second, second + ".pgm"})
        if (!HasFailure())
            std::remove(p.c_str());
}

TEST(FontsCreator, AnArchivalRefusalLeavesNoFontBehind)
{
    CTextDocument d;
    if (!d.HasFamily(L"DejaVu Sans"))
        GTEST_SKIP() << "DejaVu missing (scripts/bootstrap)";
    d.AddPage(L"DejaVu Sans", L"abc", FontsNotEmbedded);
    // From here on a font that isn't embedded can't be flushed, and the page above uses exactly
    // such a font.
    d.Creator->SetIsVisibleTextPDFA(true);
    try
    {
        d.Creator->FlushToDocument();
        ADD_FAILURE() << "no refusal";
    }
    catch (Orv::CException* e)
    {
        e->Delete();
    }
    // AddPage created this dictionary before the flush, so it exists either way. It must be empty,
    // which means that the refusal has to come before any font is put in.
    IFontsDict* fonts = d.Document->GetPage(0)->GetResources()->GetFonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetFontsCount(), 0);
}

TEST(FontsCreator, AWholeProgramHasNoTagAndTextBeyondTheBasicPlaneComesBack)
{
    CTextDocument d;
    if (!d.HasFamily(L"Noto Sans CJK JP") || !hasTools())
        GTEST_SKIP() << "Noto Sans CJK JP or poppler/qpdf missing (scripts/bootstrap)";
    // U+2000B, a character of the Supplementary Ideographic Plane, beside the Basic Multilingual Plane's.
    d.AddPage(L"Noto Sans CJK JP", Orv::CUnicodeString(L"\u65e5\U0002000B\u672c"), FontsEmbeddedWhole);
    d.Creator->FlushToDocument();
    const std::string path = d.Save("whole.pdf");
    expectQpdfClean(path);
    const auto rows = pdffonts(path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].Embedded && rows[0].Unicode);
    EXPECT_FALSE(rows[0].Subset);
    EXPECT_EQ(rows[0].Name.find('+'), std::string::npos) << rows[0].Name;
    // The UTF-8 bytes of U+65E5, U+2000B and U+672C in a row. A PDF Unicode map holds UTF-16, so
    // the middle one has to be written there as the pair D840 DC0B.
    EXPECT_NE(pdftotext(path).find("\xe6\x97\xa5\xf0\xa0\x80\x8b\xe6\x9c\xac"), std::string::npos);
    if (!HasFailure())
        std::remove(path.c_str());
}

TEST(FontsCreator, AFontNotEmbeddedGetsNoCidSet)
{
    CTextDocument d;
    if (!d.HasFamily(L"DejaVu Sans"))
        GTEST_SKIP() << "DejaVu missing (scripts/bootstrap)";
    // Vertical text always takes a composite font.
    IPageObject* page = d.Document->AddPage();
    const CFontParams request = []
    {
        CFontParams r = FontsTesting::Request(L"DejaVu Sans", FontsNotEmbedded);
        r.Vertical = true;
        return r;
    }();
    const int cluster = d.Manager->CreateFontCluster(request);
    // The glyph index is given directly, without asking the font file, because the test looks only
    // at the dictionaries.
    d.Manager->AddGlyph(cluster, L"A", L'A', 36, 0x409);
    const ISimpleFontDescriptor* font = d.Manager->GetFont(0);
    // The casts below rely on a composite font, so a simple one ends the test here.
    ASSERT_FALSE(font->HasFlag(FontDescriptorSimple));
    IFontsDict* fonts = page->GetOrCreateResources().GetOrCreateFonts(true);
    d.Creator->RegisterFontInResources(font->GetInternalName(), fonts);
    d.Creator->FlushToDocument();
    // The font can be found under its internal name only after the flush.
    IDescendantFontObject* descendant =
        fonts->GetFont(font->GetInternalName())->AsCompositeFontObject()->GetDescendantFonts();
    ASSERT_NE(descendant, nullptr);
    auto* descriptor = dynamic_cast<ICompositFontDescriptorDict*>(descendant->GetFontDescriptor());
    ASSERT_NE(descriptor, nullptr);
    // A CIDSet lists the CIDs present in an embedded program. With no program there is nothing for
    // it, or for a CID-to-glyph map, to describe.
    EXPECT_EQ(descriptor->GetCIDSet(), nullptr);
    EXPECT_EQ(descriptor->GetFontFile2(), nullptr);
    EXPECT_EQ(descendant->GetCIDToGIDMap(), nullptr);
}
