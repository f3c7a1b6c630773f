// pagewright underlay beside qpdf --underlay on corpus files whose pages all have one media box, no
// rotation, no other box and no annotations (which qpdf copies from the source page and we do not),
// where qpdf places the underlaid page unscaled as we do: both outputs, drawn by pdftoppm at 50 dpi,
// differ in at most 1% of the pixels of any page (a pixel differs when a channel differs by more than 32
// of 255); pdftotext gives both the same words on every page, the target's and the source's; qpdf
// --check finds ours clean. The pairs are a bounded handful, so the test stays well under a minute.
// Also the command's usage errors and passwords.

#include "ClientFixture.h"
#include "CorpusTesting.h"
#include "Netpbm.h"

#include "OrvTesting/CorpusManifest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

using namespace ClientTesting;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

constexpr size_t Pairs = 6;
constexpr int MaxPages = 6;
constexpr int ChannelTolerance = 32;
constexpr double DifferentShare = 0.01;

int client(TArgs args)
{
    args.insert(args.begin(), PAGEWRIGHT_CLIENT);
    int status = -1;
    RunTool(args, status);
    return status;
}

// The media box every page of the file has, as written, when the file has no other media box, no
// crop, bleed, trim or art box that differs from it, no rotation and no annotations (which qpdf's
// underlay copies from the source page, and ours does not); empty otherwise.
std::string uniformBox(const std::string& path)
{
    int status = -1;
    const std::string json =
        RunTool({"qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=none", path}, status);
    if (status != 0 && status != 3)
        return {};
    // The text of each value under the key, white space removed.
    const auto values = [&json](const std::string& key)
    {
        std::vector<std::string> found;
        const std::string quoted = "\"" + key + "\": ";
        for (size_t at = json.find(quoted); at != std::string::npos; at = json.find(quoted, at + 1))
        {
            const size_t start = at + quoted.size();
            const size_t end =
                json[start] == '[' ? json.find(']', start) + 1 : json.find_first_of(",\n}", start);
            std::string value = json.substr(start, end - start);
            std::erase_if(value, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
            found.push_back(value);
        }
        return found;
    };
    const std::vector<std::string> media = values("/MediaBox");
    if (media.empty() || media.front().empty() || media.front().front() != '[')
        return {};
    for (const char* key : {"/MediaBox", "/CropBox", "/BleedBox", "/TrimBox", "/ArtBox"})
        for (const std::string& box : values(key))
            if (box != media.front())
                return {};
    for (const std::string& rotate : values("/Rotate"))
        if (rotate != "0")
            return {};
    for (const std::string& annots : values("/Annots"))
        if (annots != "[]")
            return {};
    return media.front();
}

// The share of pixels of which a channel differs by more than the tolerance; 1 for pages of two sizes.
double differentShare(const Netpbm::CImage& a, const Netpbm::CImage& b)
{
    if (a.Width != b.Width || a.Height != b.Height || a.Channels != 3 || b.Channels != 3)
        return 1;
    size_t different = 0;
    for (size_t i = 0; i < a.Pixels.size(); i += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(static_cast<unsigned char>(a.Pixels[i + c])) -
                         int(static_cast<unsigned char>(b.Pixels[i + c]))) > ChannelTolerance)
            {
                ++different;
                break;
            }
    return double(different) / double(a.Pixels.size() / 3);
}

// The words of a page as pdftotext gives them, sorted: the order in which the two texts come differs.
std::vector<std::string> words(const std::string& path, int page)
{
    int status = -1;
    std::istringstream in(RunTool(
        {"pdftotext", "-q", "-f", std::to_string(page), "-l", std::to_string(page), path, "-"}, status));
    std::vector<std::string> all;
    for (std::string word; in >> word;)
        all.push_back(word);
    std::sort(all.begin(), all.end());
    return all;
}

// A classic file of the objects (numbered from 1) with its cross-reference table.
std::string classicFile(const std::vector<std::string>& objects)
{
    std::string text = "%PDF-1.4\n";
    std::string table = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t i = 0; i < objects.size(); ++i)
    {
        char row[24];
        std::snprintf(row, sizeof row, "%010zu 00000 n \n", text.size());
        table += row;
        text += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t start = text.size();
    return text + table + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

std::string sortedLetters(const std::vector<std::string>& words)
{
    std::string letters;
    for (const std::string& word : words)
        letters += word;
    std::sort(letters.begin(), letters.end());
    return letters;
}

class ClientUnderlayTest : public CClientFixture
{
};

} // namespace

TEST_F(ClientUnderlayTest, UsageErrorsAndAFailedOpenLeaveNoOutput)
{
    const std::string out = Path("out.pdf");
    const std::string alpha = Data + "/Combine/alpha.pdf";
    EXPECT_EQ(client({"underlay", alpha, out}), 2);
    EXPECT_EQ(client({"underlay", alpha, out, "--with", Path("missing.pdf")}), 2);
    EXPECT_FALSE(fs::exists(out));
    // The source's second page has a content stream of a filter no one knows: nothing is saved.
    const std::string unknown = Path("unknown.pdf");
    std::ofstream(unknown, std::ios::binary) << classicFile({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 400] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        "<< /Length 14 >>\nstream\n0 0 10 10 re f\nendstream",
        "<< /Length 1 /Filter /Unknown >>\nstream\nx\nendstream",
    });
    EXPECT_EQ(client({"underlay", alpha, out, "--with", unknown}), 2);
    EXPECT_FALSE(fs::exists(out));
    // Both inputs open with their own passwords.
    EXPECT_EQ(client({"underlay", Rc4, out, "--with", Rc4, "--password=user3", "--with-password=owner3"}), 0);
    int status = -1;
    RunTool({"qpdf", "--password=user3", "--check", out}, status);
    EXPECT_EQ(status, 0);
}

TEST_F(ClientUnderlayTest, CorpusPagesRenderAsQpdfsUnderlayAndKeepBothTexts)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"pdftoppm", "-v"}, {"pdftotext", "-v"}});
        !missing.empty())
        GTEST_SKIP() << missing;
    // Files of few pages by their page size; a pair is the first two of one size, the first the target.
    std::map<std::string, std::string> waiting;
    std::vector<std::pair<std::string, std::string>> pairs;
    // Files of more pages first, so that pages of both and of the target only are compared.
    std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.pages > b.pages; });
    for (const OrvTesting::CCorpusEntry& entry : entries)
    {
        if (!entry.IsClean() || entry.pages < 1 || entry.pages > MaxPages)
            continue;
        const std::string path = std::string(corpus) + "/" + entry.name;
        const std::string boxes = uniformBox(path);
        if (boxes.empty())
            continue;
        auto found = waiting.find(boxes);
        if (found == waiting.end())
        {
            waiting.emplace(boxes, path);
            continue;
        }
        pairs.emplace_back(found->second, path);
        waiting.erase(found);
        if (pairs.size() == Pairs)
            break;
    }
    ASSERT_FALSE(pairs.empty()) << "no corpus files of one page size";
    std::vector<std::string> problems;
    for (size_t p = 0; p < pairs.size(); ++p)
    {
        const auto& [target, source] = pairs[p];
        const std::string name =
            fs::path(source).filename().string() + " beneath " + fs::path(target).filename().string();
        const std::string ours = Path("ours" + std::to_string(p) + ".pdf");
        const std::string theirs = Path("qpdf" + std::to_string(p) + ".pdf");
        ASSERT_EQ(client({"underlay", target, ours, "--with", source}), 0) << name;
        int status = -1;
        RunTool({"qpdf", "--check", ours}, status);
        EXPECT_EQ(status, 0) << name << ": qpdf --check";
        RunTool({"qpdf", target, "--underlay", source, "--", theirs}, status);
        ASSERT_TRUE(status == 0 || status == 3) << name << ": qpdf --underlay";
        RunTool({"pdftoppm", "-q", "-r", "50", ours, Path("o" + std::to_string(p))}, status);
        RunTool({"pdftoppm", "-q", "-r", "50", theirs, Path("t" + std::to_string(p))}, status);
        int pages = 0;
        for (const auto& file : fs::directory_iterator(m_dir))
            if (file.path().filename().string().rfind("o" + std::to_string(p) + "-", 0) == 0)
                ++pages;
        EXPECT_GT(pages, 0) << name;
        double most = 0;
        for (const auto& file : fs::directory_iterator(m_dir))
        {
            const std::string image = file.path().filename().string();
            if (image.rfind("o" + std::to_string(p) + "-", 0) != 0)
                continue;
            const double share =
                differentShare(Netpbm::Read(file.path().string()), Netpbm::Read(Path("t" + image.substr(1))));
            most = std::max(most, share);
            if (share > DifferentShare)
                problems.push_back(name + " " + image + ": " + std::to_string(share * 100) +
                                   "% of pixels differ");
        }
        std::cout << name << ": " << pages << " pages, at most " << most * 100 << "% of pixels differ\n";
        for (int page = 1; page <= pages; ++page)
        {
            const std::vector<std::string> got = words(ours, page);
            EXPECT_EQ(got, words(theirs, page)) << name << " page " << page;
            // The target's text and the source's (none past the source's last page) are there, letter
            // for letter: pdftotext joins words of the two that overlap, and reads text drawn twice in one
            // place once.
            const std::string letters = sortedLetters(got);
            for (const std::string& input : {target, source})
            {
                const std::string own = sortedLetters(words(input, page));
                EXPECT_TRUE(std::includes(letters.begin(), letters.end(), own.begin(), own.end()))
                    << name << " page " << page << " lacks text of " << input;
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}
