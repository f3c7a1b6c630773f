// The structure trees of the corpus's tagged files read through the wrappers as qpdf --json shows the
// same objects: every element's type, page, attributes and children in order (elements, marked-content
// ids and references, object references), and the parent tree's pairs with their elements.

#include "StructureWalks.h"

#include "CatalogObjectImpl.h"

#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>

using namespace Pagewright;
using SecurityTest::HasTool;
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

// Both sides are flattened to lines of text, so one comparison covers types, pages, attributes and
// the order of children. The first pass finds the files that have a structure tree, so qpdf runs
// on those alone, and each is opened again for the comparison.
TEST(CorpusStructure, TaggedFilesReadThroughTheWrappersAsQpdfShowsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    // Null stands both for a document that did not open and for a catalog without a structure
    // tree, so neither gets into the tagged list.
    const auto rootOf = [](CPdfDocument* pdf) -> IStructureTreeRootDict*
    { return pdf != nullptr ? pdf->GetTypifiedContainer().GetRoot()->GetStructTreeRoot() : nullptr; };
    std::vector<std::string> tagged;
    for (const std::string& name : CorpusTesting::ComparableFiles(corpus))
    {
        try
        {
            if (rootOf(ReaderTesting::COpenedFile(std::string(corpus) + "/" + name).Get()) != nullptr)
                tagged.push_back(name);
        }
        catch (Orv::CException* e)
        {
            // Exceptions are thrown as pointers, so the handler has to release them. A file that
            // throws here is left out of the list and does not count as a failure.
            e->Delete();
        }
    }
    // The outputs are matched to their files by position: shown[i] belongs to tagged[i], so the
    // list must not change after this call.
    const std::vector<CorpusTesting::CToolOutput> shown =
        CorpusTesting::Qpdf(corpus, tagged, {"--json=2", "--json-key=qpdf"}, 4);

    std::vector<std::string> failures;
    int compared = 0, elements = 0;
    for (size_t i = 0; i < tagged.size(); ++i)
    {
        const nlohmann::json json = shown[i].Json();
        if (json.is_discarded())
        {
            failures.push_back(tagged[i] + ": qpdf --json exit " + std::to_string(shown[i].Status));
            continue;
        }
        // In qpdf's second JSON format the value of "qpdf" is an array whose second entry holds
        // the objects.
        const TTreeLines expected = CQpdfWalk(json["qpdf"][1]).Lines();
        try
        {
            const ReaderTesting::COpenedFile opened(std::string(corpus) + "/" + tagged[i]);
            CWrapperWalk walk;
            // The root is dereferenced without a test because the first pass listed only files
            // where it was found.
            const TTreeLines lines = walk.Lines(*rootOf(opened.Get()));
            ++compared;
            elements += walk.Elements();
            // This finds the first line that differs. The lists are equal only if it reaches the
            // end of both: with 5 lines against 7 and the first 5 alike it stops at 5, which is
            // still below 7 and so counts as a difference.
            size_t at = 0;
            while (at < lines.size() && at < expected.size() && lines[at] == expected[at])
                ++at;
            // A listed file never fails on a mismatch, but its outcome is printed either way, so
            // an entry that has come to agree shows up in the output.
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
    std::cout << compared << " tagged files, " << elements << " elements compared\n";
    // Without a lower bound, a folder with no tagged files would pass with nothing compared.
    EXPECT_GT(compared, 10);
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << CorpusTesting::Lines(failures);
}
