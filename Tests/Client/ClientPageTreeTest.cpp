// Files whose page tree or catalog is damaged in the ways outside files show, through the client: the
// pages qpdf finds, saves in every mode that qpdf finds clean with every page, and merges and underlays
// of such inputs.

#include "ClientFixture.h"
#include "OrvTesting/OrvTesting.h"
#include "PdfFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

using namespace ClientTesting;

namespace
{

class ClientPageTree : public CClientFixture
{
protected:
    static std::string Client(TArgs args, int& status)
    {
        args.insert(args.begin(), PAGEWRIGHT_CLIENT);
        return SecurityTest::RunTool(args, status);
    }
    // The pages qpdf finds walking the tree (its page count trusts /Count).
    static int QpdfPages(const std::string& path)
    {
        int status = -1;
        const std::string json =
            SecurityTest::RunTool({"qpdf", "--json=2", "--json-key=pages", path}, status);
        int count = 0;
        for (size_t at = json.find("\"pageposfrom1\""); at != std::string::npos;
             at = json.find("\"pageposfrom1\"", at + 1))
            ++count;
        return count;
    }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Pdf(const std::vector<std::string>& objects,
                           const std::string& trailer = "/Root 1 0 R")
    {
        return OrvTesting::ClassicPdf("%PDF-1.4\n", objects, trailer);
    }
};

const std::string Page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>";

} // namespace

// Each file opens with a warning and the pages qpdf finds; each save mode writes them all.
TEST_F(ClientPageTree, DamagedTreesAndCatalogsGiveThePagesQpdfFinds)
{
    // A catalog in the trailer of a file whose table is gone, so that it is rebuilt by scanning.
    const std::string directRoot = Pdf({"<< /Type /Pages /Kids [2 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 1 0 R /MediaBox [0 0 200 200] >>"},
                                       "/Root << /Type /Catalog /Pages 1 0 R >>");
    const struct
    {
        const char* name;
        std::string bytes;
        int pages;
    } cases[] = {
        {"pages given directly in /Kids",
         Pdf({"<< /Type /Catalog /Pages 2 0 R >>",
              "<< /Type /Pages /Kids [<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 3 0 R "
              ">> "
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>] /Count 2 >>",
              "<< /Length 15 >>\nstream\n0 0 50 50 re f\n\nendstream"}),
         2},
        {"a catalog naming a page",
         Pdf({"<< /Type /Catalog /Pages 3 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Page}), 1},
        {"a catalog in the trailer of a rebuilt file",
         directRoot.substr(0, directRoot.find("xref\n")) + directRoot.substr(directRoot.find("trailer")), 1},
        {"a /Prev loop past the page tree",
         OrvTesting::ReadFileBytes(Data + "/Reader/prev-loop-skips-first.pdf"), 30},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string input = Write("input.pdf", c.bytes);
        EXPECT_EQ(QpdfPages(input), c.pages);
        int status = -1;
        const std::string info = Client({"info", input}, status);
        EXPECT_EQ(status, 3) << info;
        EXPECT_NE(info.find("Pages:      " + std::to_string(c.pages) + "\n"), std::string::npos) << info;
        for (const TArgs& mode :
             {TArgs{}, TArgs{"--object-streams"}, TArgs{"--xref-stream"}, TArgs{"--linearize"}})
        {
            SCOPED_TRACE(mode.empty() ? "plain" : mode[0]);
            const std::string output = Path("output.pdf");
            TArgs args = {"rewrite", input, output};
            args.insert(args.end(), mode.begin(), mode.end());
            Client(args, status);
            EXPECT_EQ(status, 3);
            const std::string check = SecurityTest::RunTool({"qpdf", "--check", output}, status);
            EXPECT_EQ(status, 0) << check;
            EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
            EXPECT_EQ(QpdfPages(output), c.pages);
            EXPECT_EQ(SecurityTest::RunTool({"qpdf", "--show-npages", output}, status),
                      std::to_string(c.pages) + "\n");
        }
    }
}

// The annotation a page gives directly in /Annots is listed, and saved by reference.
TEST_F(ClientPageTree, AnAnnotationGivenDirectlyIsListed)
{
    const std::string input = Write(
        "input.pdf", Pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R << /Type "
                          "/Annot /Subtype /Text "
                          "/Rect [10 10 30 30] /Contents (direct) >>] >>",
                          "<< /Type /Annot /Subtype /Square /Rect [50 50 90 90] >>"}));
    int status = -1;
    const std::string listed = Client({"annotations", input}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(listed, "Page 1:\n  /Square rect [50.0,50.0,90.0,90.0] flags 0\n"
                      "  /Text rect [10.0,10.0,30.0,30.0] flags 0 contents \"direct\"\n");
    const std::string output = Path("output.pdf");
    Client({"rewrite", input, output}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Client({"annotations", output}, status), listed);
    SecurityTest::RunTool({"qpdf", "--check", output}, status);
    EXPECT_EQ(status, 0);
}

// A first input whose catalog names its tree by a reference to nothing, by no reference or by one of no
// number keeps its pages in the merge, as info finds them; an underlay target whose /Contents refers to
// nothing gets the new stream alone.
TEST_F(ClientPageTree, MergeAndUnderlayFindThePagesInfoFinds)
{
    for (const char* pages : {"9 0 R", "(pages)", "1e308 0 R"})
    {
        SCOPED_TRACE(pages);
        const std::string input =
            Write("input.pdf", Pdf({std::string("<< /Type /Catalog /Pages ") + pages + " >>",
                                    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Page}));
        int status = -1;
        EXPECT_NE(Client({"info", input}, status).find("Pages:      1\n"), std::string::npos);
        const std::string merged = Path("merged.pdf");
        Client({"merge", merged, input, Plain}, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(QpdfPages(merged), 2);
        SecurityTest::RunTool({"qpdf", "--check", merged}, status);
        EXPECT_EQ(status, 0);
    }
    const std::string target = Write(
        "target.pdf", Pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 9 0 R >>"}));
    const std::string output = Path("underlaid.pdf");
    int status = -1;
    Client({"underlay", target, output, "--with=" + Plain}, status);
    EXPECT_EQ(status, 0);
    const std::string bytes = OrvTesting::ReadFileBytes(output);
    std::smatch contents;
    ASSERT_TRUE(std::regex_search(bytes, contents, std::regex(R"(/Contents *\[([^\]]*)\])")));
    EXPECT_TRUE(std::regex_match(std::string(contents[1]), std::regex(R"( *\d+ 0 R *)"))) << contents[0];
    const std::string check = SecurityTest::RunTool({"qpdf", "--check", output}, status);
    EXPECT_EQ(status, 0) << check;
}

// A page's reference to nothing leads to nothing after a merge: the merged file's objects take other
// numbers (its information dictionary became the page's annotation).
TEST_F(ClientPageTree, AReferenceToNothingStaysOneInAMerge)
{
    const std::string input = Write(
        "input.pdf", Pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R] >>"}));
    const std::string merged = Path("merged.pdf");
    int status = -1;
    Client({"merge", merged, input, Plain}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Client({"annotations", merged}, status), "");
    EXPECT_EQ(status, 0);
    SecurityTest::RunTool({"qpdf", "--check", merged}, status);
    EXPECT_EQ(status, 0);
}
