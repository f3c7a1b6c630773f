// Documents saved linearized: qpdf finds the linearization and the hint tables right and the file
// clean, poppler shows the pages and text of the original, with attributes inherited from the page tree
// given to every page.

#include "PdfSavingParamsImpl.h"
#include "SaveTesting.h"

#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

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

// The words name their page, so pages that are swapped or lost show up in the extracted text. The
// font name F1 has to be in the resources the page uses.
std::string text(int page)
{
    return Stream("", "BT /F1 12 Tf 20 40 Td (Words of page " + std::to_string(page) + ") Tj ET");
}

const std::string Font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
// One pixel of 8-bit gray is exactly one byte of data.
const std::string Image = Stream(
    "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "\x80");

// Two pages that take media box, rotation and resources from the tree's root, and an outline.
std::string inheritedAttributes()
{
    // An object's number is its place in this list: Font is the fifth string, hence "/F1 5 0 R".
    // Inserting an entry shifts all later numbers, and the references and the trailer must follow.
    // The pages have no MediaBox, Rotate or Resources of their own, so a save that loses the
    // inherited ones changes the size, rotation or text that poppler reports.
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
    // The extra text goes inside the Resources dictionary, which is where the XObject entries of
    // pages 2 and 3 belong.
    auto page = [](int contents, const std::string& more)
    {
        // The last " >>" closes the page and the one before it Resources. The first page relies on
        // this: it cuts the final three characters, adds /Thumb to the page dictionary and closes
        // it again.
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents " + std::to_string(contents) +
               " 0 R /Resources << /Font << /F1 9 0 R >>" + more + " >> >>";
    };
    // Paints the image as a 30 by 30 square at (100, 100). q and Q confine the scaling, so the
    // text that follows keeps its size and place.
    const std::string drawImage = "q 30 0 0 30 100 100 cm /Im1 Do Q\n";
    // Thirteen objects by position: 9 is the font of all pages, 10 the image of pages 2 and 3, 12
    // the thumbnail and 13 the orphan. The catalog's /Extra points to 14, which does not exist.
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

class LinearizedSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The poppler tools are probed with -v, their version option. A skip here leaves m_dir
        // empty, and TearDown still runs.
        if (!HasTool("qpdf") || !HasTool("pdftotext", "-v") || !HasTool("pdfinfo", "-v"))
            GTEST_SKIP() << "qpdf or poppler-utils are not installed";
        m_dir = std::filesystem::temp_directory_path() / ("pw-linearized-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        // Empty when SetUp skipped, in which case there is nothing to remove. Setting PW_KEEP, to
        // whatever value, leaves the files in place for a look at them.
        if (!m_dir.empty())
            if (!std::getenv("PW_KEEP"))
                std::filesystem::remove_all(m_dir);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps the bytes as they are, since the file's offsets count them. The stream
        // is a temporary, so it is flushed and closed at the end of this statement, before the
        // path is handed on.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    // Only linearization is switched on. Object streams and the cross-reference stream stay on by
    // default, so the outputs combine all three.
    static Orv::CPtr<CPdfSavingParamsImpl> Linearized()
    {
        Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
        params->SetLinearizationEnabled(true);
        return params;
    }

    std::string Linearize(const std::string& input, const std::string& name)
    {
        const std::string output = Path(name);
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // The path is returned even after a failed save.
        EXPECT_TRUE(SaveTesting::Rewrite(input, *Linearized(), output));
        return output;
    }

    // The failure message reads the first two arguments, so pass the tool and at least one
    // argument.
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
        // With a page range pdfinfo prints a size and a rotation line for each page instead of one
        // size for the file. Pages after 1000 would not be listed.
        const std::string info = Run({"pdfinfo", "-f", "1", "-l", "1000", path});
        std::string lines;
        // Keeps lines such as "Pages: 2" and "Page 1 rot: 90" and drops the rest, such as the file
        // size, which may rightly differ between original and output.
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
        // Besides the exit status that Run checks, qpdf's own statement is looked for.
        const std::string check = Run({"qpdf", "--check-linearization", output});
        EXPECT_NE(check.find("no linearization errors"), std::string::npos) << check;
        Run({"qpdf", "--check", output});
        // A second opinion on the linearization from another tool. The text searched for includes
        // the column spacing pdfinfo uses.
        const std::string info = Run({"pdfinfo", output});
        EXPECT_NE(info.find("Optimized:       yes"), std::string::npos) << info;
        EXPECT_EQ(pageLines(output), pageLines(original));
        EXPECT_EQ(Run({"pdftotext", "-q", output, "-"}), Run({"pdftotext", "-q", original, "-"}));
    }

    // Directory of this test's files, named after the process; set only once the tools have been
    // found.
    std::filesystem::path m_dir;
};

TEST_F(LinearizedSave, DocumentsOfEveryShapeLinearizeClean)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"inherited", inheritedAttributes()},
        {"shared", sharedObjects()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string input = Write(std::string(c.name) + ".pdf", c.bytes);
        // Input and output have different names, such as inherited.pdf and inherited-lin.pdf,
        // because the original is read again for the comparison.
        ExpectGoodLinearized(Linearize(input, std::string(c.name) + "-lin.pdf"), input);
    }
}

} // namespace
