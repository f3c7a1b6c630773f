// Files whose structure other readers repair (Tests/Data/Reader/make_xref_fixtures.py): each is read with
// the warning that names its repair, keeps the pages qpdf finds, and saves to a file that qpdf checks
// clean, with the text and the images that qpdf's own repair keeps.

#include "ClientFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace ClientTesting;

struct CCase
{
    const char* file;
    const char* warning;        // a part of the first warning check gives, with its place
    const char* qpdf = nullptr; // a part of qpdf's warnings naming the same place, where qpdf names it
    const char* count = "1 warning";
};

const CCase cases[] = {
    {"xref-shifted-subsection.pdf",
     "the entries of subsection 1 10 of the cross-reference section at offset 2292 point at the headers "
     "of the objects numbered next to theirs: they were read from object 0 on"},
    // Its two streams' keywords end in a lone CR, as in the file it is made after: one warning each.
    {"xref-entries-one-off.pdf",
     "the entries of subsection 1 7 of the cross-reference section at offset 1905 point at the headers "
     "of the objects numbered next to theirs: they were read from object 0 on",
     nullptr, "3 warnings"},
    {"header-version-letter.pdf",
     "the header %PDF-a.4 at offset 0 gives no version that reads: the file is read as PDF 1.2"},
    {"header-version-cut.pdf",
     "the header %PDF-1. at offset 0 gives no version that reads: the file is read as PDF 1.2"},
    {"startxref-8-early.pdf",
     "a cross-reference section does not start where startxref 1775 puts it: the one at offset 1783 was read",
     "(offset 1775): xref not found"},
    {"xref-whitespace-before.pdf", "a cross-reference section does not start where startxref 1782 puts it: "
                                   "the one at offset 1783 was read"},
    // Told as check looks for every object, as qpdf's check does.
    {"xref-row-offset-zero.pdf",
     "a cross-reference entry of an object in use gives offset 0: the object is read as missing in object "
     "6 0\n",
     "(object 6 0): object has offset 0"},
    {"xref-comment-among-rows.pdf",
     "the cross-reference section at offset 1783 is damaged at offset 1892: it was repaired",
     "(xref table, offset 1892)"},
};

std::string tool(const TArgs& args)
{
    int status = -1;
    std::string out = SecurityTest::RunTool(args, status);
    EXPECT_EQ(status, 0) << testing::PrintToString(args);
    return out;
}

// The images pdfimages lists, without its two heading lines and the object numbers a save may change.
int imageCount(const std::string& file)
{
    const std::string list = tool({"pdfimages", "-list", file});
    int lines = 0;
    for (char c : list)
        lines += c == '\n';
    return lines - 2;
}

class ClientDamagedStructureTest : public CClientFixture
{
};

} // namespace

TEST_F(ClientDamagedStructureTest, RepairsAreToldAndKeepWhatQpdfsRepairKeeps)
{
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string input = Data + "/Reader/" + c.file;
        const std::string repaired = Path("qpdf-repaired.pdf");
        int status = -1;
        SecurityTest::RunTool({"qpdf", input, repaired}, status);
        ASSERT_EQ(status, 3) << "qpdf repairs the file with warnings";
        const int pages = QpdfPages(repaired);
        ASSERT_GT(pages, 0);

        if (c.qpdf != nullptr)
        {
            const std::string said =
                SecurityTest::RunTool({"sh", "-c", "qpdf --check \"$0\" 2>&1", input}, status);
            EXPECT_NE(said.find(c.qpdf), std::string::npos) << said;
        }

        const CRun checked = Client({"check", input});
        EXPECT_EQ(checked.status, 3) << checked.output;
        EXPECT_NE(checked.output.find(std::string(c.file) + ": warning: " + c.warning), std::string::npos)
            << checked.output;
        EXPECT_NE(checked.output.find(std::string("0 with errors, ") + c.count + "\n"), std::string::npos)
            << checked.output;

        const std::string out = Path("out.pdf");
        const CRun rewritten = Client({"rewrite", input, out});
        EXPECT_EQ(rewritten.status, 3) << rewritten.output;
        // qpdf's check decodes every stream.
        EXPECT_TRUE(QpdfChecks(out));
        EXPECT_EQ(QpdfPages(out), pages);
        EXPECT_EQ(tool({"pdftotext", out, "-"}), tool({"pdftotext", repaired, "-"}));
        EXPECT_EQ(imageCount(out), imageCount(repaired));
    }
}
