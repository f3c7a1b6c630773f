// Every corpus file with every page's content parsed and written back through the content writer:
// parsing what was written gives the same items (the same bytes when written again), and wherever
// poppler reads the original and the saved file it finds the original's text and every word where it
// stood. Clean files are saved clean (qpdf) and their pages rendered at 72 dpi match the original's
// within a small pixel difference; of all files compared, at most one in a hundred may render otherwise
// (damaged files that viewers draw each in their own way), each listed with its pages. A damaged file's
// original is its plain rewrite, so that the reader's repairs (of a page tree that loops, say) do not
// count as changes of the content.
// Rewriting runs one file at a time, as the library is used; the checks run on several threads.

#include "ContentDescription.h"
#include "IContent.h"
#include "IInlineImage.h"
#include "IPageObject.h"
#include "IPdfObjectStream.h"
#include "IResourcesDict.h"
#include "IStreamObject.h"
#include "IXObjectObject.h"
#include "PdfSavingParamsImpl.h"

#include "../Writer/SaveTesting.h"

#include "CorpusTesting.h"
#include "PageRenderings.h"

#include "Orv/Registry.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace Pagewright;
using SecurityTest::RunTool;

namespace
{

// Pages compared by rendering, from the first, per file.
constexpr int RenderedPages = 3;

// A word stands where it stood when each edge of its box is within this many points of where it was:
// numbers read and not changed are written back with their digits, so nothing may move beyond the
// rounding of pdftotext's own output. Line grouping is not compared.
constexpr double WordTolerance = 0.001;

// At most this share of the files compared may render otherwise than their originals; none of the clean.
constexpr double DifferentFiles = 0.01;

struct CJob
{
    std::string name;
    std::string original;
    std::string output;
    bool clean;
};

// What the checks found: nothing, a difference of the text or words (or of a clean file), a rendering
// difference of a damaged file, or a file poppler does not read on one side.
struct CFinding
{
    enum TKind
    {
        None,
        Failure,
        Rendering,
        Unread,
    } kind = None;
    std::string problem;
};

// The text in content order without white space (-raw, so that line grouping plays no part).
std::string rawText(const std::string& path)
{
    int status = -1;
    std::string out = RunTool({"pdftotext", "-q", "-raw", path, "-"}, status);
    std::erase_if(out, [](unsigned char c) { return std::isspace(c) != 0; });
    return status == 0 ? out : "pdftotext failed";
}

// The boxes of each word pdftotext -bbox finds, by page and text.
using TWords = std::map<std::pair<int, std::string>, std::vector<std::array<double, 4>>>;

TWords words(const std::string& path)
{
    int status = -1;
    std::istringstream out(RunTool({"pdftotext", "-q", "-bbox", path, "-"}, status));
    TWords found;
    int page = -1;
    for (std::string line; std::getline(out, line);)
    {
        std::array<double, 4> box;
        int end = 0;
        if (line.find("<page ") != std::string::npos)
            ++page;
        else if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n",
                             &box[0], &box[1], &box[2], &box[3], &end) == 4 &&
                 end > 0 && line.size() >= size_t(end) + 7)
            found[{page, line.substr(size_t(end), line.size() - size_t(end) - 7)}].push_back(box);
    }
    return found;
}

// The first words of one side that the other has not within the tolerance of the same place, or has not.
std::string compareWords(const TWords& original, TWords output)
{
    std::string problems;
    int listed = 0;
    const auto list = [&](const std::string& problem)
    {
        if (listed++ < 3)
            problems += " " + problem + ";";
    };
    for (const auto& [key, boxes] : original)
    {
        std::vector<std::array<double, 4>>& candidates = output[key];
        for (const std::array<double, 4>& box : boxes)
        {
            const auto distance = [&](const std::array<double, 4>& other)
            {
                double most = 0;
                for (size_t i = 0; i < 4; ++i)
                    most = std::max(most, std::fabs(box[i] - other[i]));
                return most;
            };
            const auto nearest =
                std::min_element(candidates.begin(), candidates.end(),
                                 [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
            const std::string where = "page " + std::to_string(key.first + 1) + " '" + key.second + "' at " +
                                      std::to_string(box[0]) + " " + std::to_string(box[1]);
            if (nearest == candidates.end())
                list(where + " is lost");
            else if (distance(*nearest) > WordTolerance)
                list(where + " moved by " + std::to_string(distance(*nearest)) + " pt");
            if (nearest != candidates.end())
                candidates.erase(nearest);
        }
    }
    for (const auto& [key, boxes] : output)
        if (!boxes.empty())
            list("page " + std::to_string(key.first + 1) + " '" + key.second + "' is new");
    return problems;
}

CFinding checkOutput(const CJob& job, const std::string& folder)
{
    int status = -1;
    if (job.clean)
    {
        RunTool({"qpdf", "--check", job.output}, status);
        if (status != 0)
            return {CFinding::Failure, "qpdf --check exit " + std::to_string(status)};
    }
    const std::string text = rawText(job.original);
    const std::string written = rawText(job.output);
    if (!job.clean && (text == "pdftotext failed" || written == "pdftotext failed"))
        return {CFinding::Unread, text == written ? "poppler reads neither" : "poppler reads one side only"};
    if (written != text)
        return {CFinding::Failure, "text differs"};
    if (const std::string moved = compareWords(words(job.original), words(job.output)); !moved.empty())
        return {CFinding::Failure, "words differ:" + moved};
    const std::string rendered =
        PageRenderings::SteadyDifferences(job.original, job.output, folder, RenderedPages);
    if (rendered.empty())
        return {};
    return {job.clean ? CFinding::Failure : CFinding::Rendering, "rendering differs:" + rendered};
}

// The data of every inline image of the content, in order.
std::vector<std::string> inlineData(const IContent& content)
{
    std::vector<std::string> data;
    for (int i = 0; i < content.Count(); ++i)
        if (auto* image = dynamic_cast<const IInlineImageContentItem*>(content.Item(i)))
            data.emplace_back(image->GetImageData().begin(), image->GetImageData().end());
    return data;
}

// Parses the content of a page or form and writes it back; a content whose written form does not parse
// to itself, or whose inline images do not come back with the same data, is a failure.
std::string rewriteOne(IContent& content, const std::string& what)
{
    const std::string written = ContentTesting::Written(content);
    Orv::CPtr<IContent> again = ContentTesting::Parsed(written);
    std::string problems;
    if (ContentTesting::Written(*again) != written)
        problems += " " + what + " does not parse to what was written;";
    if (inlineData(*again) != inlineData(content))
        problems += " " + what + " has inline images whose data changed;";
    return problems;
}

// Rewrites the content of every form the resources reach, each once, as the client does: the items go to
// the form's stream, which writes them back when the file is saved.
std::string rewriteForms(IResourcesDict* resources, std::set<IPdfObject*>& done)
{
    std::string problems;
    for (int p = resources != nullptr ? resources->GetXObjectFirstPosition() : -1; p != -1;
         p = resources->GetXObjectNextPosition(p))
    {
        auto* form = dynamic_cast<IFormObject*>(resources->GetXObject(p));
        auto* stream = dynamic_cast<IStreamObject*>(form);
        if (stream == nullptr || stream->GetStream() == nullptr || !done.insert(form->GetObjectW()).second)
            continue;
        IPdfObjectStream& data = *stream->GetStream();
        data.ChangeState(StreamStateDecoded);
        std::string bytes(size_t(std::max<long long>(data.GetSize(), 0)), '\0');
        size_t got = 0;
        for (int read = 1; got < bytes.size() && read > 0; got += size_t(std::max(read, 0)))
            read = data.Read(static_cast<long long>(got),
                             reinterpret_cast<unsigned char*>(bytes.data() + got), int(bytes.size() - got));
        bytes.resize(got);
        Orv::CPtr<IContent> content = ContentTesting::Parsed(bytes);
        problems += rewriteOne(*content, "form " + std::to_string(form->GetObjectW()->GetRefNumber()));
        data.SetContent(content);
        problems += rewriteForms(form->GetResources(), done);
    }
    return problems;
}

// Rewrites every page's content and the forms it uses.
std::string rewriteContent(IPdfDocument& document)
{
    std::string problems;
    std::set<IPdfObject*> forms;
    for (int i = 0; i < document.GetPagesCount(); ++i)
    {
        IPageObject* page = document.GetPage(i);
        if (page == nullptr)
            continue;
        if (page->GetContentsCount() == 0)
            continue;
        auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
        content->AddPageContent(*page);
        problems += rewriteOne(*content, "page " + std::to_string(i + 1));
        IStreamObject* stream = page->GetContentsCount() == 1 ? page->GetContentsItem(0) : nullptr;
        IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr;
        if (data == nullptr)
        {
            page->RemoveAllContentsItems();
            data = page->AddContentsItemAt(0).CreateStream();
        }
        data->SetContent(content);
        problems += rewriteForms(page->GetResources(), forms);
    }
    return problems;
}

// Reads the file, edits the document and saves it plainly; false when the file could not be read.
template <class Edit>
bool rewriteFile(const std::string& input, const std::string& output, Edit edit)
{
    const ReaderTesting::COpenedFile opened(input);
    if (opened.Get() == nullptr)
        return false;
    edit(*opened.Get());
    ReaderTesting::Save(*opened.Get(), output);
    return true;
}

} // namespace

TEST(ContentCorpus, RewrittenContentParsesAgainChecksCleanAndRendersAsTheOriginal)
{
    if (const std::string missing = SaveTesting::MissingForCorpus(); !missing.empty())
        GTEST_SKIP() << missing;
    if (const std::string missing = CorpusTesting::Missing({{"pdftoppm", "-v"}, {"mutool", "-v"}});
        !missing.empty())
        GTEST_SKIP() << missing;
    const std::string corpus = CorpusTesting::Folder();
    const TestFiles::CTemporaryFolder folder("corpus-content");
    const std::filesystem::path& dir = folder.Folder();
    std::vector<CJob> jobs;
    std::vector<std::string> failures;
    // Damaged files that cannot be read or saved at all are outside the comparison.
    std::vector<std::string> unread;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        const std::string path = std::string(corpus) + "/" + entry.name;
        const std::string number = std::to_string(jobs.size());
        CJob job{entry.name, entry.IsClean() ? path : (dir / (number + "-plain.pdf")).string(),
                 (dir / (number + ".pdf")).string(), entry.IsClean()};
        try
        {
            std::string problems;
            if (!job.clean && !rewriteFile(path, job.original, [](IPdfDocument&) {}))
                continue;
            const bool opened = rewriteFile(
                path, job.output, [&](IPdfDocument& document) { problems = rewriteContent(document); });
            if (!opened)
                continue;
            if (!problems.empty())
                failures.push_back(entry.name + ":" + problems);
        }
        catch (Orv::CException* e)
        {
            (job.clean ? failures : unread)
                .push_back(entry.name + ": rewrite failed: " + OrvTesting::Describe(e));
            e->Delete();
            continue;
        }
        jobs.push_back(job);
    }
    std::mutex lock;
    std::vector<std::string> renderings;
    CorpusTesting::InParallel(jobs.size(),
                              [&](size_t i)
                              {
                                  const CFinding found =
                                      checkOutput(jobs[i], (dir / ("render-" + std::to_string(i))).string());
                                  if (found.kind == CFinding::None)
                                      return;
                                  std::lock_guard<std::mutex> guard(lock);
                                  (found.kind == CFinding::Failure     ? failures
                                   : found.kind == CFinding::Rendering ? renderings
                                                                       : unread)
                                      .push_back(jobs[i].name + ": " + found.problem);
                              });
    std::sort(failures.begin(), failures.end());
    std::sort(renderings.begin(), renderings.end());
    std::sort(unread.begin(), unread.end());
    const size_t compared = jobs.size() - unread.size();
    EXPECT_GT(compared, 450u) << "not compared:\n" << CorpusTesting::Lines(unread);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << compared << " files:\n"
                                  << CorpusTesting::Lines(failures);
    EXPECT_LE(double(renderings.size()), DifferentFiles * double(compared))
        << renderings.size() << " of " << compared << " files:\n"
        << CorpusTesting::Lines(renderings);
    std::cout << compared << " files compared; rendered otherwise:\n"
              << CorpusTesting::Lines(renderings) << "not compared:\n"
              << CorpusTesting::Lines(unread);
}
