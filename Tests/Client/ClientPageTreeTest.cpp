// Files whose page tree or catalog is damaged in the ways outside files show, through the client: the
// pages qpdf finds, saves in every mode that qpdf finds clean with every page, and merges and underlays
// of such inputs; and the page boxes info shows over the corpus, beside pdfinfo -box.

#include "ClientFixture.h"
#include "CorpusTesting.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"
#include "PdfFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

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

namespace
{

constexpr int BoxShards = 4;

using TBox = std::array<double, 4>;

// pdfinfo -box's boxes of each page ("Page    2 TrimBox:  ..."), by page and name (Media, Crop, ...).
std::map<std::pair<int, std::string>, TBox> pdfinfoBoxes(const std::string& text)
{
    std::map<std::pair<int, std::string>, TBox> boxes;
    static const std::regex line(R"(^Page +(\d+) (\w+)Box: +(\S+) +(\S+) +(\S+) +(\S+)$)");
    std::istringstream in(text);
    std::smatch match;
    for (std::string row; std::getline(in, row);)
        if (std::regex_match(row, match, line))
            boxes[{std::stoi(match[1]), match[2]}] = {std::stod(match[3]), std::stod(match[4]),
                                                      std::stod(match[5]), std::stod(match[6])};
    return boxes;
}

class ClientInfoBoxes : public ::testing::TestWithParam<int>
{
};

} // namespace

// info --json gives each page's crop box (its own or inherited) and its own bleed, trim and art boxes,
// within its media box, as pdfinfo -box shows them (to its two decimals); where a page has none of a box,
// pdfinfo shows the box it falls back to: the media box for the crop box, the crop box for the others.
TEST_P(ClientInfoBoxes, PageBoxesAsPdfinfoShowsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"pdfinfo", "-v"}}); !missing.empty())
        GTEST_SKIP() << missing;
    const std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    int files = 0, boxes = 0;
    for (size_t e = static_cast<size_t>(GetParam()); e < entries.size(); e += BoxShards)
    {
        const OrvTesting::CCorpusEntry& entry = entries[e];
        const std::string path = corpus + "/" + entry.name;
        std::vector<std::string> ours = {PAGEWRIGHT_CLIENT, "info", path, "--json"};
        std::vector<std::string> theirs = {"pdfinfo", "-box", "-f", "1", "-l", "100000"};
        if (!entry.password.empty())
        {
            ours.push_back("--password=" + entry.password);
            theirs.insert(theirs.end(), {"-upw", entry.password});
        }
        theirs.push_back(path);
        int status = -1;
        const nlohmann::json info =
            nlohmann::json::parse(SecurityTest::RunTool(ours, status), nullptr, false);
        const std::map<std::pair<int, std::string>, TBox> shown =
            pdfinfoBoxes(SecurityTest::RunTool(theirs, status));
        // Files one of the two cannot read, or whose page trees they mend in their own ways.
        if (info.is_discarded() || status != 0 || int(shown.size()) != 5 * info["pages"].get<int>())
            continue;
        ++files;
        int page = 0;
        for (const nlohmann::json& row : info["page_list"])
        {
            ++page;
            if (row["media_box"].is_null())
                continue;
            const auto box = [&row](const char* key) { return row[key].get<TBox>(); };
            const TBox crop = row["crop_box"].is_null() ? box("media_box") : box("crop_box");
            const std::pair<const char*, TBox> expected[] = {
                {"Media", box("media_box")},
                {"Crop", crop},
                {"Bleed", row["bleed_box"].is_null() ? crop : box("bleed_box")},
                {"Trim", row["trim_box"].is_null() ? crop : box("trim_box")},
                {"Art", row["art_box"].is_null() ? crop : box("art_box")}};
            for (const auto& [name, value] : expected)
            {
                const TBox& their = shown.at({page, name});
                for (int k = 0; k < 4; ++k)
                    EXPECT_LE(std::fabs(value[k] - their[k]), 0.0051)
                        << entry.name << " page " << page << " " << name << "Box: " << nlohmann::json(value)
                        << ", pdfinfo " << nlohmann::json(their);
                ++boxes;
            }
        }
    }
    std::cout << files << " files, " << boxes << " boxes beside pdfinfo's\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, ClientInfoBoxes, ::testing::Range(0, BoxShards));
