#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "Orv/CodePage.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <unistd.h>

using namespace Pagewright;
using SecurityTest::RunTool;

namespace
{

// A box as left bottom right top, corners ordered; empty when there is none.
using TBox = std::vector<double>;

TBox ordered(double x0, double y0, double x1, double y1)
{
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

bool sameBox(const TBox& a, const TBox& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 0.01)
            return false;
    return true;
}

std::string text(const TBox& box)
{
    std::string out;
    for (double v : box)
        out += (out.empty() ? "" : " ") + std::to_string(v);
    return "[" + out + "]";
}

// qpdf's view of the pages: object numbers in order from the file itself, and boxes and rotation from
// the copy that qpdf writes with every inherited attribute pushed into the pages.
struct CQpdfPage
{
    int number = 0;
    TBox media;
    TBox crop;
    long long rotate = 0;
};

class CQpdfJson
{
public:
    explicit CQpdfJson(const std::string& output) : m_json(nlohmann::json::parse(output, nullptr, false)) {}
    bool Valid() const { return !m_json.is_discarded() && m_json.contains("pages"); }
    const nlohmann::json& Pages() const { return m_json["pages"]; }
    // The value, an indirect one ("n g R") resolved.
    const nlohmann::json& Resolve(const nlohmann::json& value) const
    {
        if (!value.is_string() || value.get<std::string>().find(" R") == std::string::npos)
            return value;
        const std::string key = "obj:" + value.get<std::string>();
        for (const nlohmann::json& part : m_json["qpdf"])
            if (part.contains(key))
                return part[key]["value"];
        return value;
    }
    TBox Box(const nlohmann::json& page, const char* key) const
    {
        if (!page.contains(key))
            return {};
        const nlohmann::json& array = Resolve(page[key]);
        if (!array.is_array() || array.size() != 4)
            return {};
        double v[4];
        for (int i = 0; i < 4; ++i)
        {
            const nlohmann::json& item = Resolve(array[size_t(i)]);
            if (!item.is_number())
                return {};
            v[i] = item.get<double>();
        }
        return ordered(v[0], v[1], v[2], v[3]);
    }

private:
    nlohmann::json m_json;
};

int objectNumber(const nlohmann::json& reference)
{
    return std::stoi(reference.get<std::string>());
}

bool qpdfPages(const std::string& path, const std::string& pushed, std::vector<CQpdfPage>& pages)
{
    int status = -1;
    const CQpdfJson original(RunTool({"qpdf", "--json=2", "--json-key=pages", path}, status));
    if (!original.Valid())
        return false;
    RunTool({"qpdf", path, "--pages", ".", "--", pushed}, status);
    if (status != 0 && status != 3)
        return false;
    const CQpdfJson copy(
        RunTool({"qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf", pushed}, status));
    if (!copy.Valid() || copy.Pages().size() != original.Pages().size())
        return false;
    for (size_t i = 0; i < copy.Pages().size(); ++i)
    {
        const nlohmann::json& page = copy.Resolve(copy.Pages()[i]["object"]);
        CQpdfPage seen;
        seen.number = objectNumber(original.Pages()[i]["object"]);
        seen.media = copy.Box(page, "/MediaBox");
        seen.crop = copy.Box(page, "/CropBox");
        if (page.contains("/Rotate") && copy.Resolve(page["/Rotate"]).is_number_integer())
            seen.rotate = copy.Resolve(page["/Rotate"]).get<long long>();
        pages.push_back(seen);
    }
    return true;
}

TBox ours(bool found, const CFloatRect& rect)
{
    return found ? ordered(rect.left, rect.bottom, rect.right, rect.top) : TBox{};
}

} // namespace

// Every multi-page file of the corpus that qpdf reads: the same pages in the same order, and for every
// page the media box, crop box and rotation it has of its own or inherits, as qpdf pushes them into
// the pages. Encrypted files are left to the reader's tests (their page trees are no different).
TEST(CorpusPages, PagesBoxesAndRotationAsQpdfSeesThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    const std::filesystem::path pushed =
        std::filesystem::temp_directory_path() / ("pw-corpus-pages-" + std::to_string(getpid()) + ".pdf");
    int files = 0;
    int pagesCompared = 0;
    for (const OrvTesting::CCorpusEntry& row : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (row.pages < 2 || row.encrypted)
            continue;
        SCOPED_TRACE(row.name);
        const std::string path = std::string(corpus) + "/" + row.name;

        std::vector<CQpdfPage> theirs;
        if (!qpdfPages(path, pushed.string(), theirs))
            continue;
        Orv::CFile file(Orv::MultiByteToUnicode(path.c_str(), int(path.size()), 65001), Orv::CFile::modeRead);
        ReaderTesting::CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = ReaderTesting::Read(file, &callback);
        ASSERT_NE(document, nullptr);
        // A damaged file that the two sides repair in their own ways (qpdf rebuilds cross-reference
        // tables, finds objects away from their recorded offsets) is the reader's matter, not the page
        // tree's: its objects differ on the two sides.
        if (row.qpdfCheck != 0 &&
            (!callback.Warnings.empty() || document->GetPagesCount() != int(theirs.size())))
        {
            std::cout << "damaged, repaired differently: " << row.name << "\n";
            continue;
        }
        ++files;
        if (document->GetPagesCount() != int(theirs.size()))
        {
            ADD_FAILURE() << document->GetPagesCount() << " pages, qpdf " << theirs.size();
            continue;
        }
        for (int i = 0; i < int(theirs.size()); ++i)
        {
            IPageObject* page = document->GetPage(i);
            ASSERT_NE(page, nullptr) << "page " << i;
            const CQpdfPage& seen = theirs[size_t(i)];
            EXPECT_EQ(page->GetObjectW()->GetRefNumber(), seen.number) << "page " << i;
            CFloatRect rect;
            const TBox media = ours(page->GetMediaBox(rect), rect);
            EXPECT_TRUE(sameBox(media, seen.media))
                << "page " << i << ": " << text(media) << " " << text(seen.media);
            const TBox crop = ours(page->GetCropBox(rect), rect);
            EXPECT_TRUE(sameBox(crop, seen.crop))
                << "page " << i << ": " << text(crop) << " " << text(seen.crop);
            EXPECT_EQ(page->GetRotate(), seen.rotate) << "page " << i;
            ++pagesCompared;
        }
    }
    std::filesystem::remove(pushed);
    EXPECT_GT(files, 0);
    std::cout << files << " files, " << pagesCompared << " pages compared with qpdf\n";
}
