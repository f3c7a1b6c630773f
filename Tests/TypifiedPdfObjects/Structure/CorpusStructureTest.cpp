// The structure trees of the corpus's tagged files read through the wrappers as qpdf --json shows the
// same objects: every element's type, page, attributes and children in order (elements, marked-content
// ids and references, object references), and the parent tree's pairs with their elements.

#include "StructureWalks.h"

#include "CatalogObjectImpl.h"
#include "IPdfServices.h"
#include "PdfParsingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;
using namespace StructureTesting;

namespace
{

// Files the two read differently, and why.
const std::map<std::string, std::string> knownDifferences = {
    {"issue17147.pdf", "the last section is an empty table with both /Prev and /XRefStm: our reader follows "
                       "/Prev to the revision whose catalog has /StructTreeRoot, qpdf finds no table at "
                       "startxref and rebuilds one from the objects, whose catalog has none"},
};

} // namespace

TEST(CorpusStructure, TaggedFilesReadThroughTheWrappersAsQpdfShowsThem)
{
    const char* corpus = std::getenv("PAGEWRIGHT_CORPUS");
    if (corpus == nullptr)
        GTEST_SKIP() << "PAGEWRIGHT_CORPUS is not set";
    if (!HasTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    const auto open = [&](const std::string& path, Orv::CFile& input) -> Orv::CPtr<IPdfDocument>
    {
        input.Open(Orv::MultiByteToUnicode(path.c_str(), int(path.size()), 65001), Orv::CFile::modeRead);
        return services->ParsePdfFile(input, parsing.Get(), nullptr, nullptr, nullptr, nullptr);
    };
    const auto rootOf = [](IPdfDocument* document) -> IStructureTreeRootDict*
    {
        auto* pdf = dynamic_cast<CPdfDocument*>(document);
        return pdf != nullptr ? pdf->GetTypifiedContainer().GetRoot()->GetStructTreeRoot() : nullptr;
    };
    // Damaged files are recovered each in its own way, and encrypted ones qpdf shows decrypted.
    std::vector<std::string> tagged;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (entry.encrypted || entry.qpdfCheck == 2)
            continue;
        const std::string path = std::string(corpus) + "/" + entry.name;
        try
        {
            Orv::CFile input;
            Orv::CPtr<IPdfDocument> document = open(path, input);
            if (rootOf(document.Get()) != nullptr)
                tagged.push_back(entry.name);
        }
        catch (Orv::CException* e)
        {
            e->Delete();
        }
    }
    std::vector<std::string> shown(tagged.size());
    std::vector<int> status(tagged.size(), -1);
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency() / 4); ++t)
        workers.emplace_back(
            [&]
            {
                for (size_t i; (i = next++) < tagged.size();)
                    shown[i] = RunTool(
                        {"qpdf", "--json=2", "--json-key=qpdf", std::string(corpus) + "/" + tagged[i]},
                        status[i]);
            });
    for (std::thread& worker : workers)
        worker.join();

    std::vector<std::string> failures;
    int compared = 0, elements = 0;
    for (size_t i = 0; i < tagged.size(); ++i)
    {
        const nlohmann::json json = nlohmann::json::parse(shown[i], nullptr, false);
        if ((status[i] != 0 && status[i] != 3) || json.is_discarded())
        {
            failures.push_back(tagged[i] + ": qpdf --json exit " + std::to_string(status[i]));
            continue;
        }
        const TTreeLines expected = CQpdfWalk(json["qpdf"][1]).Lines();
        try
        {
            Orv::CFile input;
            Orv::CPtr<IPdfDocument> document = open(std::string(corpus) + "/" + tagged[i], input);
            CWrapperWalk walk;
            const TTreeLines lines = walk.Lines(*rootOf(document.Get()));
            ++compared;
            elements += walk.Elements();
            size_t at = 0;
            while (at < lines.size() && at < expected.size() && lines[at] == expected[at])
                ++at;
            if (knownDifferences.count(tagged[i]) != 0)
                std::cout << tagged[i]
                          << (at < lines.size() || at < expected.size() ? " differs: " : " agrees: ")
                          << knownDifferences.at(tagged[i]) << "\n";
            else if (at < lines.size() || at < expected.size())
                failures.push_back(tagged[i] + ": line " + std::to_string(at) + " of " +
                                   std::to_string(lines.size()) + "/" + std::to_string(expected.size()) +
                                   ": '" + (at < lines.size() ? lines[at] : "") + "', qpdf '" +
                                   (at < expected.size() ? expected[at] : "") + "'");
        }
        catch (Orv::CException* e)
        {
            e->Delete();
            failures.push_back(tagged[i] + ": exception");
        }
    }
    std::string list;
    for (const std::string& failure : failures)
        list += failure + "\n";
    std::cout << compared << " tagged files, " << elements << " elements compared\n";
    EXPECT_GT(compared, 10);
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << list;
}
