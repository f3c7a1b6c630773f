// Every clean corpus file with every page's content parsed and written back through the content writer:
// parsing what was written gives the same items (the same bytes when written again), qpdf finds the
// saved file clean, poppler shows the original's text, and pages rendered at 72 dpi match the
// original's within a small pixel difference.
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

#include "Orv/Registry.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <unistd.h>

using namespace Pagewright;
using SecurityTest::RunTool;

namespace
{

// Pages compared by rendering, from the first, per file.
constexpr int RenderedPages = 3;
// A pixel differs when a channel differs by more than this; a page differs when more than
// DifferentPixels of its pixels (a thousandth) do: rounding moves edges by a fraction of a pixel, a
// moved, lost or changed operator moves far more.
constexpr int ChannelTolerance = 64;
constexpr double DifferentPixels = 0.001;

// Files whose checks fail for a reason other than a moved, lost or changed operator: the numbers keep
// the digits of the output-precision parameters, and these files show the difference.
const char* const Rounding = "numbers rounded to the output-precision digits (Td 263.0137 as 263.01, a font "
                             "size 8.9664 as 8.966) move glyphs by under 0.01 pt; pdftotext then groups some "
                             "lines otherwise";
const char* const RoundingSmall =
    "a text matrix of 0.00238368 written as 0.00238: text 0.15 % smaller, which "
    "changes pdftotext's lines";
const char* const ImageShift = "an image placed by cm 561.600 0 0 254.991 25.200 501.009, written 561.60 0 0 "
                               "254.99 25.200 501.01, is resampled a hundredth of a point away";
const std::map<std::string, const char*> Exceptions = {
    {"TAMReview.pdf", Rounding}, // in its forms
    {"annotation-text-widget.pdf", Rounding},
    {"bug1937438_af_from_latex.pdf", Rounding},
    {"bug1997343.pdf", Rounding},
    {"canvas.pdf", Rounding},
    {"issue12337.pdf", Rounding},
    {"issue13211.pdf", Rounding}, // in its form: Tc 0.003006 as 0.00301
    {"issue12963.pdf", ImageShift},
    {"issue1350.pdf", ImageShift},
    {"issue14438.pdf", Rounding},
    {"issue15012.pdf", Rounding},
    {"issue18911.pdf", Rounding},
    {"issue19239.pdf", Rounding},
    {"issue19634.pdf",
     "poppler colours the overprinted Type 3 glyphs of this file otherwise in our output, "
     "while qpdf's re-save of that output renders as the original: the file, not the operators"},
    {"issue5747.pdf", RoundingSmall},
    {"issue8844.pdf", Rounding},
    {"prefilled_f1040.pdf", Rounding},
    {"quadpoints.pdf", ImageShift},
    {"tracemonkey.pdf", Rounding},
    {"tracemonkey_a11y.pdf", Rounding},
    {"tracemonkey_with_annotations.pdf", Rounding},
};

struct CJob
{
    std::string name;
    std::string original;
    std::string output;
};

std::string text(const std::string& path)
{
    int status = -1;
    const std::string out = RunTool({"pdftotext", "-q", path, "-"}, status);
    return status == 0 ? out : "pdftotext failed";
}

// The pixels of a binary PPM; empty when it is none.
std::vector<unsigned char> pixels(const std::string& path, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    if (!(in >> magic >> width >> height >> maximum) || magic != "P6")
        return {};
    in.get();
    std::vector<unsigned char> data(size_t(width) * size_t(height) * 3);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    return data;
}

// The pages over the threshold, with their share of different pixels.
std::string compareRenderings(const CJob& job, const std::string& folder)
{
    const std::string last = std::to_string(RenderedPages);
    int status = -1;
    RunTool({"pdftoppm", "-q", "-r", "72", "-l", last, job.original, folder + "/a"}, status);
    RunTool({"pdftoppm", "-q", "-r", "72", "-l", last, job.output, folder + "/b"}, status);
    std::string problems;
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("a-", 0) == 0)
            pages.push_back(entry.path());
    for (const std::filesystem::path& page : pages)
    {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        const std::vector<unsigned char> a = pixels(page.string(), w1, h1);
        const std::string other = folder + "/b" + page.filename().string().substr(1);
        const std::vector<unsigned char> b = pixels(other, w2, h2);
        if (a.empty() || a.size() != b.size() || w1 != w2)
        {
            problems += " " + page.filename().string() + ": no rendering of the same size";
            continue;
        }
        size_t different = 0;
        for (size_t i = 0; i < a.size(); i += 3)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(a[i + c]) - int(b[i + c])) > ChannelTolerance)
                {
                    ++different;
                    break;
                }
        const double share = double(different) / double(a.size() / 3);
        if (share > DifferentPixels)
            problems += " " + page.filename().string() + ": " + std::to_string(share * 100) + "% of pixels";
    }
    return problems;
}

std::string checkOutput(const CJob& job, const std::string& folder)
{
    int status = -1;
    RunTool({"qpdf", "--check", job.output}, status);
    if (status != 0)
        return "qpdf --check exit " + std::to_string(status);
    if (text(job.output) != text(job.original))
        return "text differs";
    std::filesystem::create_directories(folder);
    const std::string rendered = compareRenderings(job, folder);
    std::filesystem::remove_all(folder);
    return rendered.empty() ? "" : "rendering differs:" + rendered;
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

// Rewrites the content of every form the resources reach, each once.
std::string rewriteForms(IPdfDocument& document, IResourcesDict* resources, std::set<IPdfObject*>& done)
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
        auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
        writer->SetContent(content.Get());
        writer->SetDocument(&document);
        writer->Process(*stream);
        problems += rewriteForms(document, form->GetResources(), done);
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
        auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
        content->AddPageContent(*page);
        problems += rewriteOne(*content, "page " + std::to_string(i + 1));
        auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
        writer->SetContent(content.Get());
        writer->SetDocument(&document);
        writer->Process(*page, -1);
        problems += rewriteForms(document, page->GetResources(), forms);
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
    if (!SecurityTest::HasTool("pdftoppm", "-v"))
        GTEST_SKIP() << "pdftoppm is not installed";
    const char* corpus = std::getenv("PAGEWRIGHT_CORPUS");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pw-corpus-content-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<CJob> jobs;
    std::vector<std::string> failures;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (!entry.IsClean() || Exceptions.count(entry.name) != 0)
            continue;
        CJob job{entry.name, std::string(corpus) + "/" + entry.name,
                 (dir / (std::to_string(jobs.size()) + ".pdf")).string()};
        try
        {
            std::string problems;
            const bool opened =
                rewriteFile(job.original, job.output,
                            [&](IPdfDocument& document) { problems = rewriteContent(document); });
            if (!opened)
                continue;
            if (!problems.empty())
                failures.push_back(entry.name + ":" + problems);
        }
        catch (Orv::CException* e)
        {
            failures.push_back(entry.name + ": rewrite failed: " + OrvTesting::Describe(e));
            e->Delete();
            continue;
        }
        jobs.push_back(job);
    }
    std::mutex lock;
    CorpusTesting::InParallel(jobs.size(),
                              [&](size_t i)
                              {
                                  const std::string problem =
                                      checkOutput(jobs[i], (dir / ("render-" + std::to_string(i))).string());
                                  if (problem.empty())
                                      return;
                                  std::lock_guard<std::mutex> guard(lock);
                                  failures.push_back(jobs[i].name + ": " + problem);
                              });
    std::filesystem::remove_all(dir);
    std::sort(failures.begin(), failures.end());
    EXPECT_GT(jobs.size(), 300u);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << jobs.size() << " files:\n"
                                  << CorpusTesting::Lines(failures);
}
