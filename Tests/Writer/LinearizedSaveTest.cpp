// Documents saved linearized: qpdf finds the linearization and the hint tables right and the file
// clean, poppler shows the pages and text of the original, with attributes inherited from the page tree
// given to every page.

#include "PdfSavingParamsImpl.h"
#include "SaveTesting.h"

#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Pagewright;
using SaveTesting::ClassicPdf;
using SaveTesting::Stream;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// The page number goes into the words shown, so a page that is lost, doubled or out of order
// changes what pdftotext prints. A page drawing this stream needs an /F1 in its font resources.
std::string text(int page)
{
    return Stream("", "BT /F1 12 Tf 20 40 Td (Words of page " + std::to_string(page) + ") Tj ET");
}

// The builders place this string in their object lists. A document's object numbers follow from
// the order of its list, so /F1 names 5 0 R in one document and 9 0 R in another.
const std::string Font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
// One pixel of eight grey bits, so the stream data is the single byte 0x80.
const std::string Image = Stream(
    "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "\x80");

// Two pages that take media box, rotation and resources from the tree's root, and an outline.
std::string inheritedAttributes()
{
    // References are written by hand against the position in the list, counted from 1: catalog 1,
    // page tree 2, pages 3 and 4, font 5, contents 6 and 7, information dictionary 8, outline root
    // 9 and its item 10. An object put in the middle shifts every number after it.
    return ClassicPdf("%PDF-1.4\n",
                      {"<< /Type /Catalog /Pages 2 0 R /Outlines 9 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 200 100] /Rotate 90 "
                       "/Resources << /Font << /F1 5 0 R >> >> >>",
                       "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
                       "<< /Type /Page /Parent 2 0 R /Contents 7 0 R >>", Font, text(1), text(2),
                       "<< /Title (Inherited) >>",
                       "<< /Type /Outlines /First 10 0 R /Last 10 0 R /Count 1 >>",
                       "<< /Title (Two) /Parent 9 0 R /Dest [4 0 R /Fit] >>"},
                      "/Root 1 0 R /Info 8 0 R");
}

// Three pages with one font; pages 2 and 3 share an image; page 1 has a thumbnail; an orphan object; a
// catalog entry naming an object the file does not hold.
std::string sharedObjects()
{
    // The text in more lands inside the resource dictionary, after the fonts, so it can add an
    // /XObject entry but not a key of the page itself.
    auto page = [](int contents, const std::string& more)
    {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents " + std::to_string(contents) +
               " 0 R /Resources << /Font << /F1 9 0 R >>" + more + " >> >>";
    };
    const std::string drawImage = "q 30 0 0 30 100 100 cm /Im1 Do Q\n";
    // The list ends at object 13, the orphan, which nothing refers to. That leaves 14 0 R of
    // /Extra without an object; adding one to the list would give the reference a target and take
    // away what AReferenceToAMissingObjectStaysNull relies on. Page 1 ends with " >> >>", and
    // cutting its last three characters takes off the page's own closing brackets so that /Thumb
    // can be added before they are written again.
    return ClassicPdf("%PDF-1.4\n",
                      {"<< /Type /Catalog /Pages 2 0 R /Extra 14 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
                       page(6, "").substr(0, page(6, "").size() - 3) + " /Thumb 12 0 R >>",
                       page(7, " /XObject << /Im1 10 0 R >>"), page(8, " /XObject << /Im1 10 0 R >>"),
                       text(1), Stream("", drawImage + "BT /F1 12 Tf 20 40 Td (Words of page 2) Tj ET"),
                       Stream("", drawImage + "BT /F1 12 Tf 20 40 Td (Words of page 3) Tj ET"), Font, Image,
                       "<< /Title (Shared) >>", Image, "<< /Orphan true >>"},
                      "/Root 1 0 R /Info 11 0 R");
}

// What opening needs: an open action, a form whose field is a widget of page 2, and outlines shown at
// once.
std::string openDocument()
{
    // The widget, object 13, is reached both from the catalog, through the form's /Fields, and
    // from page 2, through /Annots. Likewise the open action and the outline item name page 2 (4 0
    // R) from the catalog's side, so page 2 is reachable from the document's opening objects as
    // well as from the tree.
    return ClassicPdf("%PDF-1.4\n",
                      {"<< /Type /Catalog /Pages 2 0 R /Outlines 9 0 R /PageMode /UseOutlines /OpenAction 11 "
                       "0 R /AcroForm 12 "
                       "0 R >>",
                       "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 6 0 R /Resources << "
                       "/Font << /F1 5 0 R "
                       ">> >> >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 7 0 R /Resources << "
                       "/Font << /F1 5 0 R "
                       ">> >> /Annots [13 0 R] >>",
                       Font, text(1), text(2), "<< /Title (Opening) >>",
                       "<< /Type /Outlines /First 10 0 R /Last 10 0 R /Count 1 >>",
                       "<< /Title (Two) /Parent 9 0 R /Dest [4 0 R /Fit] >>",
                       "<< /S /GoTo /D [4 0 R /Fit] >>", "<< /Fields [13 0 R] >>",
                       "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [10 10 100 30] /P 4 0 R >>"},
                      "/Root 1 0 R /Info 8 0 R");
}

// An outline root written in the catalog itself, with a direct item; shown at once or not.
std::string directOutlines(bool shownAtOnce)
{
    // The same string serves as objects 3, 4 and 5. These pages have no content, so only their
    // number, size and order in the tree matter here.
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>";
    // Direct and indirect items are mixed: "One" is direct and its /Next is object 6, while "Two"
    // is object 6 and holds the direct child "Inner". Code that expects each outline item to have
    // an object number of its own meets both kinds in one chain.
    return ClassicPdf(
        "%PDF-1.4\n",
        {"<< /Type /Catalog /Pages 2 0 R /Outlines << /Type /Outlines /First << /Title (One) /Dest "
         "[3 0 R /Fit] /Next 6 0 R >> /Last 6 0 R /Count 2 >>" +
             std::string(shownAtOnce ? " /PageMode /UseOutlines" : "") + " >>",
         "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>", page, page, page,
         "<< /Title (Two) /Dest [5 0 R /Fit] /First << /Title (Inner) /Dest [4 0 R /Fit] >> >>"},
        "/Root 1 0 R");
}

// Two pages; the first links to the second by a copy of the second's dictionary given directly in the
// link's destination, which names the node above the pages and the second page's content.
std::string linkToAPageGivenDirectly()
{
    // Used twice, as object 4 of the file and as the copy inside the link. The copy has no object
    // number but names 2 0 R and 6 0 R, so following page 1's references through it leads to the
    // page tree and to page 2's content.
    const std::string second =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 6 0 R /Resources << /Font << /F1 "
        "7 0 R >> >> >>";
    return ClassicPdf("%PDF-1.4\n",
                      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 5 0 R /Resources << "
                       "/Font << /F1 7 0 R >> >> /Annots [<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] "
                       "/Dest [" +
                           second + " /Fit] >>] >>",
                       second, text(1), text(2), Font},
                      "/Root 1 0 R");
}

// Three image pages whose thumbnail is the image the page draws, with its soft mask, or the image the
// next page draws (the last page's that of the first).
std::string pagesThatAreThumbnails(bool own)
{
    // Objects come in threes after the first two: page, content and image are 3, 4, 5, then 6, 7,
    // 8, then 9, 10, 11. The soft mask follows as 12.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R 6 0 R 9 0 R] /Count 3 >>"};
    for (int page = 3; page <= 9; page += 3)
    {
        // A page's image is two numbers after the page. For another page's thumbnail, (page + 2) %
        // 9 + 3 gives the next image and wraps at the end: page object 3 gets 5 % 9 + 3 = 8, page
        // object 6 gets 8 % 9 + 3 = 11, and page object 9 gets 11 % 9 + 3 = 5.
        const std::string image = std::to_string(page + 2);
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents " +
                          std::to_string(page + 1) + " 0 R /Resources << /XObject << /Im0 " + image +
                          " 0 R >> >> /Thumb " + (own ? image : std::to_string((page + 2) % 9 + 3)) +
                          " 0 R >>");
        objects.push_back(Stream("", "q 100 0 0 100 0 0 cm /Im0 Do Q"));
        objects.push_back(Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                                 "/BitsPerComponent 8 /SMask 12 0 R",
                                 "\x80"));
    }
    // This must be the twelfth object, since each of the three images names 12 0 R as its /SMask.
    // It is shared by the three pages in both variants.
    objects.push_back(Stream(
        "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
        "\xff"));
    return ClassicPdf("%PDF-1.4\n", objects, "/Root 1 0 R");
}

// One page with its own attributes.
std::string onePage()
{
    // With a single page, the first page is also the last one, and no later page is there to own
    // or share an object.
    return ClassicPdf("%PDF-1.4\n",
                      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
                       "/Resources << /Font << /F1 5 0 R >> >> >>",
                       text(1), Font},
                      "/Root 1 0 R");
}

// Blank pages: no indirect object but the page itself.
std::string blankPages()
{
    const std::string blank = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Resources << >> >>";
    return ClassicPdf("%PDF-1.4\n",
                      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                       blank, blank},
                      "/Root 1 0 R");
}

// Ten pages under two nodes, each giving its pages other boxes, rotation and resources; one page sets its
// own rotation.
std::string nestedTree()
{
    // Object 3 is the first node, with pages 1 to 5 as objects 6 to 10. Object 4 is the second,
    // with pages 6 to 10 as objects 11 to 15. The first node takes /Rotate 90 from the root, while
    // the second replaces it with 180.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 10 /Rotate 90 >>",
                                        "<< /Type /Pages /Parent 2 0 R /Kids [6 0 R 7 0 R 8 0 R 9 0 R 10 0 "
                                        "R] /Count 5 /MediaBox [0 0 200 200] "
                                        "/CropBox [10 10 150 150] /Resources << /Font << /F1 5 0 R >> >> >>",
                                        "<< /Type /Pages /Parent 2 0 R /Kids [11 0 R 12 0 R 13 0 R 14 0 R 15 "
                                        "0 R] /Count 5 /MediaBox [0 0 400 "
                                        "300] /Rotate 180 /Resources << /Font << /F1 5 0 R >> >> >>",
                                        Font};
    // Page n becomes object 5 + n and its content is object 15 + n, so page 7 is object 12 with
    // content 22. Its /Rotate 0 must win over the 180 of its node.
    for (int page = 1; page <= 10; ++page)
        objects.push_back("<< /Type /Page /Parent " + std::string(page <= 5 ? "3" : "4") + " 0 R /Contents " +
                          std::to_string(15 + page) + " 0 R" + (page == 7 ? " /Rotate 0" : "") + " >>");
    // A loop of its own, because the ten pages have to fill objects 6 to 15 before the first
    // content takes number 16.
    for (int page = 1; page <= 10; ++page)
        objects.push_back(text(page));
    return ClassicPdf("%PDF-1.4\n", objects, "/Root 1 0 R");
}

// Gives each test a directory for its files, the ways to save and to run the tools, and the checks
// that several tests share. The saves go through SaveTesting::Rewrite and the results are judged
// by qpdf and poppler, not by the library's own reader.
class LinearizedSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping returns before m_dir is set. The test body then does not run, but TearDown
        // still does.
        if (!HasTool("qpdf") || !HasTool("pdftotext", "-v") || !HasTool("pdfinfo", "-v"))
            GTEST_SKIP() << "qpdf or poppler-utils are not installed";
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests of one process use the same path one after the other.
        m_dir = std::filesystem::temp_directory_path() / ("pw-linearized-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        // The path is empty when SetUp skipped, and there is nothing to remove then. Setting
        // PW_KEEP to any value leaves the files for inspection; tests that reuse a file name leave
        // only the last one written under it.
        if (!m_dir.empty())
            if (!std::getenv("PW_KEEP"))
                std::filesystem::remove_all(m_dir);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed to a tool. Binary mode matters because
        // cross-reference offsets count bytes, and translated line ends would move them.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    // Each call makes a new object, so a test can set a style, a version or encryption on it
    // without changing what the next save gets. Apart from linearization the parameters keep their
    // defaults.
    static Orv::CPtr<CPdfSavingParamsImpl> Linearized()
    {
        Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
        params->SetLinearizationEnabled(true);
        return params;
    }

    // A failed save is recorded without stopping, since the fatal assertions of googletest cannot
    // be used in a function that returns a value. The path comes back either way, and the tools
    // then report on it too.
    std::string Linearize(const std::string& input, const std::string& name)
    {
        const std::string output = Path(name);
        EXPECT_TRUE(SaveTesting::Rewrite(input, *Linearized(), output));
        return output;
    }

    // The list needs at least two entries, because the failure message shows the program and its
    // first argument. qpdf ends with status 3 when it has only warnings, so the default of 0 turns
    // down files with warnings as well as files with errors. The output is returned even when the
    // status differs.
    static std::string Run(const std::vector<std::string>& arguments, int expectedStatus = 0)
    {
        int status = -1;
        const std::string out = RunTool(arguments, status);
        EXPECT_EQ(status, expectedStatus) << arguments[0] << " " << arguments[1] << "\n" << out;
        return out;
    }

    // The page count, sizes and rotations pdfinfo gives.
    static std::string pageLines(const std::string& path)
    {
        // Giving a page range makes pdfinfo print a size and a rotation for every page in it
        // instead of one size for the document. The range is cut to the pages there are, so 1000
        // only has to exceed the page count of the test documents.
        const std::string info = Run({"pdfinfo", "-f", "1", "-l", "1000", path});
        std::string lines;
        // Picks lines such as "Pages: 10" and "Page    7 rot: 0". Others, like the file size,
        // differ between the original and the saved file and would spoil the comparison.
        const std::regex page("^(Pages|Page +[0-9]+ (size|rot)):.*$", std::regex::multiline);
        for (auto it = std::sregex_iterator(info.begin(), info.end(), page); it != std::sregex_iterator();
             ++it)
            lines += it->str() + "\n";
        return lines;
    }

    // qpdf finds the linearization and the file clean; poppler shows the original's pages, their sizes
    // and rotations, and text.
    static void ExpectGoodLinearized(const std::string& output, const std::string& original)
    {
        // Both the exit status and the message are checked. The expected pages and text are read
        // from the original by the same tools, so a new document needs no expectations written out
        // for it.
        const std::string check = Run({"qpdf", "--check-linearization", output});
        EXPECT_NE(check.find("no linearization errors"), std::string::npos) << check;
        Run({"qpdf", "--check", output});
        const std::string info = Run({"pdfinfo", output});
        // The spaces belong to the text looked for: pdfinfo lines its values up in a column.
        EXPECT_NE(info.find("Optimized:       yes"), std::string::npos) << info;
        EXPECT_EQ(pageLines(output), pageLines(original));
        // The dash sends the text to standard output, where Run collects it, and -q keeps messages
        // out of it.
        EXPECT_EQ(Run({"pdftotext", "-q", output, "-"}), Run({"pdftotext", "-q", original, "-"}));
    }

    // Empty until SetUp has found the tools, which is how TearDown knows whether there is a
    // directory.
    std::filesystem::path m_dir;
};

TEST_F(LinearizedSave, DocumentsOfEveryShapeLinearizeClean)
{
    // The names serve as file names as well as labels in failure messages, so they must differ
    // from each other and be fit for a path.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"inherited", inheritedAttributes()},
        {"shared", sharedObjects()},
        {"one-page", onePage()},
        {"blank", blankPages()},
        {"nested", nestedTree()},
        {"open-document", openDocument()},
        {"direct-outlines", directOutlines(false)},
        {"direct-outlines-shown", directOutlines(true)},
        {"link-to-a-page-given-directly", linkToAPageGivenDirectly()},
        {"own-thumbnails", pagesThatAreThumbnails(true)},
        {"thumbnails-of-other-pages", pagesThatAreThumbnails(false)},
    };
    for (const auto& c : cases)
    {
        // The checks do not stop at a failure, so several documents can fail in one run; the trace
        // tells which one a message belongs to.
        SCOPED_TRACE(c.name);
        const std::string input = Write(std::string(c.name) + ".pdf", c.bytes);
        ExpectGoodLinearized(Linearize(input, std::string(c.name) + "-lin.pdf"), input);
    }
}

// The number of objects qpdf lists in the cross-reference tables.
int objectCount(const std::string& path)
{
    // The status is not looked at, so a failed run yields the count of whatever was printed,
    // possibly 0. A caller comparing two counts has to rule out that both are empty.
    int status = -1;
    const std::string xref = RunTool({"qpdf", "--show-xref", path}, status);
    int count = 0;
    // qpdf marks an object stored on its own as "uncompressed" and one inside an object stream as
    // "compressed". Searching for the longer word leaves the latter out. Stepping one character on
    // is enough to keep the same match from being found again.
    for (size_t at = 0; (at = xref.find("uncompressed", at)) != std::string::npos; ++at)
        ++count;
    return count;
}

TEST_F(LinearizedSave, EveryWritingStyleAndLineEndLinearizesClean)
{
    // The first-page table, its /Prev and the two objects written again must land on their first bytes
    // however the syntax is laid out.
    const std::string input = Write("shared.pdf", sharedObjects());
    // Five styles with two line ends make ten saves. A style numbered above 4 would need the bound
    // raised to be covered.
    for (int style = 0; style <= 4; ++style)
        for (int lineEnd : {0, 1})
        {
            SCOPED_TRACE("style " + std::to_string(style) + " line end " + std::to_string(lineEnd));
            Orv::CPtr<CPdfSavingParamsImpl> params = Linearized();
            params->SetWritingStyle(static_cast<TWritingStyle>(style));
            params->SetEndOfLineSymbols(lineEnd);
            const std::string output = Path("style.pdf");
            // Stops the test at a failed save. The ten saves share one output name, so going on
            // could check the file left by the combination before.
            ASSERT_TRUE(SaveTesting::Rewrite(input, *params, output));
            ExpectGoodLinearized(output, input);
        }
}

TEST_F(LinearizedSave, TheOldLinearizationAndObjectStreamsAreNotWrittenAgain)
{
    const std::string plain = Write("shared.pdf", sharedObjects());
    int status = -1;
    // Makes an input that already has a linearization dictionary, a hint stream and object
    // streams, the things a new save must not carry over as ordinary objects.
    RunTool({"qpdf", "--linearize", "--object-streams=generate", plain, Path("qpdf-linearized.pdf")}, status);
    ASSERT_EQ(status, 0);
    // The same objects without linearization and object streams, as qpdf writes them.
    RunTool({"qpdf", "--object-streams=disable", Path("qpdf-linearized.pdf"), Path("qpdf-plain.pdf")},
            status);
    ASSERT_EQ(status, 0);
    // Both inputs hold the same document and go through the same save, so what linearizing adds is
    // counted on both sides. A higher count for the linearized input would mean that some of its
    // old structure was copied.
    const int expected = objectCount(Linearize(Path("qpdf-plain.pdf"), "from-plain.pdf"));
    // Keeps two empty listings from passing as equal counts.
    ASSERT_GT(expected, 10);
    const std::string output = Linearize(Path("qpdf-linearized.pdf"), "from-linearized.pdf");
    ExpectGoodLinearized(output, plain);
    // No second linearization dictionary or hint stream, no object stream of the file read.
    EXPECT_EQ(objectCount(output), expected);
    const std::string bytes = OrvTesting::ReadFileBytes(output);
    EXPECT_EQ(bytes.find("/ObjStm"), std::string::npos);
    // First and last occurrence are the same only if there is no second one. That there is one at
    // all follows from the linearization check above.
    EXPECT_EQ(bytes.find("/Linearized"), bytes.rfind("/Linearized"));
}

TEST_F(LinearizedSave, PagesGetTheAttributesTheTreeGaveThemAndNoNodeKeepsAny)
{
    const std::string output = Linearize(Write("nested.pdf", nestedTree()), "nested-lin.pdf");
    // The first node's crop box [10 10 150 150] gives 150 - 10 = 140 points each way, where its
    // media box would give 200. The second node has no crop box, so its pages show the full 400 x
    // 300.
    const std::string info = Run({"pdfinfo", "-f", "1", "-l", "10", "-box", output});
    // Crop boxes of the first node, media boxes of the second, rotations from both levels and page 7.
    EXPECT_NE(info.find("Page    1 size:  140 x 140 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    6 size:  400 x 300 pts"), std::string::npos) << info;
    // Page 1 gets its 90 from the root, two levels up. Page 6 gets 180 from its own node, which
    // overrides the root, and page 7 keeps its own 0, which must not be mistaken for a missing
    // entry and replaced by 180.
    EXPECT_NE(info.find("Page    1 rot:   90"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    6 rot:   180"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    7 rot:   0"), std::string::npos) << info;
    // In this JSON form "qpdf" is an array of two: a header first, then the map from object names
    // to objects.
    const nlohmann::json objects =
        nlohmann::json::parse(Run({"qpdf", "--json=2", "--json-key=qpdf", output}))["qpdf"][1];
    int nodes = 0;
    for (const auto& [name, object] : objects.items())
    {
        // Streams have a "stream" member in place of "value", and a value may be a number, string
        // or array. The type is tested before /Type is asked for, because value() throws on
        // anything but a JSON object.
        if (!object.contains("value") || !object["value"].is_object() ||
            object["value"].value("/Type", "") != "/Pages")
            continue;
        ++nodes;
        for (const char* key : {"/MediaBox", "/CropBox", "/Rotate", "/Resources"})
            EXPECT_FALSE(object["value"].contains(key)) << name << " " << key;
    }
    // The root and the two nodes under it. Without this count the loop would also pass if it found
    // no node to look at.
    EXPECT_EQ(nodes, 3);
}

// Bits a value needs.
int bitsFor(long long value)
{
    // Counts shifts until nothing is left: 5 is 101 in binary and gives 3, and 0 gives 0, the
    // width of a field whose entries are all the same.
    int bits = 0;
    for (; value > 0; value >>= 1)
        ++bits;
    return bits;
}

// The numbers qpdf shows after the label, in order.
std::vector<long long> values(const std::string& text, const std::string& label)
{
    std::vector<long long> found;
    // The label has to be the first thing on its line after spaces, so "length" matches neither
    // "group length" nor "min_page_length". The line break before it is part of the match, so a
    // label on the very first line is not found. The label goes into the pattern unescaped and
    // must hold no regex characters.
    const std::regex line("\\n *" + label + ": (-?[0-9]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        found.push_back(std::stoll((*it)[1]));
    return found;
}

// The first of them; -1 when qpdf shows none.
long long value(const std::string& text, const std::string& label)
{
    // No count or bit width is -1, so a label missing from the output fails the comparison instead
    // of matching by chance.
    const std::vector<long long> found = values(text, label);
    return found.empty() ? -1 : found[0];
}

TEST_F(LinearizedSave, HintTablesHoldMeasuredValuesInTheFewestBits)
{
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"nested", nestedTree()},
                                      std::pair<const char*, std::string>{"open-document", openDocument()},
                                      std::pair<const char*, std::string>{"shared", sharedObjects()}})
    {
        SCOPED_TRACE(name);
        const std::string hints = Run(
            {"qpdf", "--show-linearization", Linearize(Write(name + std::string(".pdf"), bytes), "lin.pdf")});
        // The page entries come before the shared object and outline tables.
        const std::string pageTable = hints.substr(0, hints.find("Shared Objects Hint Table"));
        // Read from the cut text, so that lengths shown in later tables do not mix in. The group
        // lengths belong to the shared object table and are therefore read from the whole output.
        const std::vector<long long> lengths = values(pageTable, "length");
        const std::vector<long long> objects = values(pageTable, "nobjects");
        const std::vector<long long> groups = values(hints, "group length");
        // The page count in the table's header must equal the entries parsed, which shows that no
        // entry slipped past the pattern.
        ASSERT_EQ(value(hints, "npages"), static_cast<long long>(lengths.size()));
        // The least and greatest elements are dereferenced below, which is only allowed when the
        // lists are not empty.
        ASSERT_FALSE(groups.empty());
        ASSERT_FALSE(lengths.empty());
        ASSERT_EQ(objects.size(), lengths.size());
        auto [leastLength, greatestLength] = std::minmax_element(lengths.begin(), lengths.end());
        auto [leastGroup, greatestGroup] = std::minmax_element(groups.begin(), groups.end());
        auto [leastObjects, greatestObjects] = std::minmax_element(objects.begin(), objects.end());
        // An entry is stored as its difference from the least value, in a field just wide enough
        // for the largest difference. Page lengths of 700 and 707 would need a minimum of 700 and
        // bitsFor(7) = 3 bits. A smaller minimum or a wider field could still be read back
        // correctly, so the linearization check alone would not notice it; hence the exact
        // comparison.
        EXPECT_EQ(value(hints, "min_page_length"), *leastLength);
        EXPECT_EQ(value(hints, "nbits_delta_page_length"), bitsFor(*greatestLength - *leastLength));
        EXPECT_EQ(value(hints, "min_nobjects"), *leastObjects);
        EXPECT_EQ(value(hints, "nbits_delta_nobjects"), bitsFor(*greatestObjects - *leastObjects));
        EXPECT_EQ(value(hints, "min_group_length"), *leastGroup);
        EXPECT_EQ(value(hints, "nbits_delta_group_length"), bitsFor(*greatestGroup - *leastGroup));
        EXPECT_EQ(value(hints, "nshared_total"), static_cast<long long>(groups.size()));
    }
}

TEST_F(LinearizedSave, EncryptedFilesCarryTheirHintStreamEncrypted)
{
    const std::string input = Write("shared.pdf", sharedObjects());
    // The same document is saved once for each algorithm, each time with new parameters and over
    // the same output file.
    for (int algorithm : {CPdfEncryptionInfo::Rc4, CPdfEncryptionInfo::Aes128, CPdfEncryptionInfo::Aes256})
    {
        SCOPED_TRACE(algorithm);
        Orv::CPtr<CPdfSavingParamsImpl> params = Linearized();
        CPdfEncryptionInfo request;
        request.Algorithm = algorithm;
        request.KeyLength = 16;
        request.UserPassword = L"user";
        request.OwnerPassword = L"owner";
        params->SetUserEncryptionParams(request);
        const std::string output = Path("encrypted.pdf");
        // Fatal, so that a failed save does not leave the previous algorithm's file to be checked.
        // ExpectGoodLinearized cannot take over from here, as it passes no password to the tools.
        ASSERT_TRUE(SaveTesting::Rewrite(input, *params, output));
        // qpdf decrypts the hint stream like any other: clear bytes would come out as garbage.
        const std::string check = Run({"qpdf", "--password=user", "--check-linearization", output});
        EXPECT_NE(check.find("no linearization errors"), std::string::npos) << check;
        Run({"qpdf", "--password=user", "--check", output});
        EXPECT_EQ(Run({"pdftotext", "-q", "-upw", "user", output, "-"}),
                  Run({"pdftotext", "-q", input, "-"}));
    }
}

TEST_F(LinearizedSave, APdf14DocumentLinearizesWithTheDefaultParameters)
{
    // Object streams are on by default and need 1.5; a linearized file has none.
    Orv::CPtr<CPdfSavingParamsImpl> params = Linearized();
    params->SetVersion(PdfVersion14);
    // The case only means something while object streams are asked for. Should the default change,
    // this stops the test rather than letting it pass without trying the conflict.
    ASSERT_TRUE(params->GetUseObjectPackaging());
    const std::string input = Write("shared.pdf", sharedObjects());
    const std::string output = Path("pdf14.pdf");
    ASSERT_TRUE(SaveTesting::Rewrite(input, *params, output));
    // The header must still name 1.4: the conflict is settled by leaving object streams out, not
    // by raising the version.
    EXPECT_EQ(OrvTesting::ReadFileBytes(output).substr(0, 8), "%PDF-1.4");
    ExpectGoodLinearized(output, input);
}

// The pages qpdf lists (its page walk, where --show-npages reads the root's /Count).
int listedPages(const std::string& path)
{
    int status = -1;
    const std::string listing = RunTool({"qpdf", "--show-pages", path}, status);
    int count = 0;
    // Only a "page " at the start of a line counts, not one inside a line. Testing at == 0 first
    // keeps the index from going below zero. The status is left unchecked, so a listing that comes
    // with warnings is still counted.
    for (size_t at = 0; (at = listing.find("page ", at)) != std::string::npos; ++at)
        count += at == 0 || listing[at - 1] == '\n';
    return count;
}

// A linearized save keeps the pages the tree holds, none where it holds none (the file is then written
// without linearization), whatever the root's /Count says.
TEST_F(LinearizedSave, TheSavedFileHasThePagesOfTheTree)
{
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>";
    // The last member is the number of pages reached by walking /Kids, which in most of these
    // trees is not what /Count says.
    const struct
    {
        const char* name;
        std::vector<std::string> objects;
        int pages;
    } cases[] = {
        {"empty /Kids", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}, 0},
        {"/Count 1 and no /Kids", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 1 >>"}, 0},
        {"an empty node as the only kid",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>"},
         0},
        {"a /Count that is no number over one page",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 4 0 R >>", page,
          Stream("", "2")},
         1},
        {"/Count 0 over two pages",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 0 >>", page, page},
         2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string input = Write("tree.pdf", ClassicPdf("%PDF-1.4\n", c.objects, "/Root 1 0 R"));
        // Confirms that qpdf's walk sees the intended number of pages in the input, so that a
        // difference after saving is the save's doing.
        ASSERT_EQ(listedPages(input), c.pages);
        const std::string output = Linearize(input, "tree-lin.pdf");
        EXPECT_EQ(listedPages(output), c.pages);
        // This reads the root's /Count, so it shows that the saved file has a number there that
        // agrees with its pages, also where the input had a wrong one or a stream.
        EXPECT_EQ(Run({"qpdf", "--show-npages", output}), std::to_string(c.pages) + "\n");
        const std::string check = Run({"qpdf", "--check", output});
        EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
        // Without a page there is no first page to put in front, and the plain file must say so in
        // the check. Otherwise the linearization itself is checked.
        if (c.pages == 0)
            EXPECT_NE(check.find("File is not linearized"), std::string::npos) << check;
        else
            EXPECT_NE(Run({"qpdf", "--check-linearization", output}).find("no linearization errors"),
                      std::string::npos);
    }
}

TEST_F(LinearizedSave, AReferenceToAMissingObjectStaysNull)
{
    // The catalog's /Extra names object 14, which the file lacks; the renumbered file has an object 14.
    const std::string output = Linearize(Write("shared.pdf", sharedObjects()), "missing.pdf");
    // Objects are renumbered by the save, so the catalog's number has to be read from the trailer.
    // Had /Extra kept its old number, it would now point to an unrelated object.
    const std::string trailer = Run({"qpdf", "--show-object=trailer", output});
    std::smatch root;
    // The match refers into trailer, which therefore has to be a named string that outlives it.
    // The assertion is fatal because root[1] is used next.
    ASSERT_TRUE(std::regex_search(trailer, root, std::regex("/Root ([0-9]+) 0 R")));
    // qpdf leaves null entries out.
    EXPECT_EQ(Run({"qpdf", "--show-object=" + root[1].str(), output}).find("/Extra"), std::string::npos);
}

} // namespace
