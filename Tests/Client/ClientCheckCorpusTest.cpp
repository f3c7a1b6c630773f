// pagewright check against qpdf --check over the corpus: a file qpdf checks clean (qpdf_check 0 in the
// manifest) is checked without a warning, and of the files qpdf warns about and reads by their own tables,
// the objects whose entries are in use at offset 0 are those qpdf reports so.

#include "CorpusTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int Shards = 8;

// What the command wrote to its output and error output, joined.
std::string joined(std::vector<std::string> args, const std::string& password, int& status)
{
    if (!password.empty())
        args.push_back("--password=" + password);
    args.insert(args.begin(), {"sh", "-c", "\"$0\" \"$@\" 2>&1"});
    return SecurityTest::RunTool(args, status);
}

// The objects ("12 0") that the lines matching the pattern name in its first group.
std::set<std::string> named(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> objects;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        objects.insert((*it)[1]);
    return objects;
}

class ClientCheckCorpus : public testing::TestWithParam<int>
{
};

} // namespace

TEST_P(ClientCheckCorpus, CleanFilesGiveNoWarningAndEntriesAtOffsetZeroAreThoseQpdfReports)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    const std::regex ours("warning: a cross-reference entry of an object in use gives offset 0: .* in object "
                          "(\\d+ \\d+)\n");
    const std::regex qpdfs("\\(object (\\d+ \\d+)\\): object has offset 0\n");
    std::vector<std::string> failures;
    int checked = 0;
    const std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    for (size_t i = static_cast<size_t>(GetParam()); i < entries.size(); i += Shards)
    {
        const OrvTesting::CCorpusEntry& entry = entries[i];
        const std::string input = corpus + "/" + entry.name;
        int status = -1;
        const std::string said = joined({PAGEWRIGHT_CLIENT, "check", input}, entry.password, status);
        ++checked;
        if (entry.qpdfCheck == 0)
        {
            if (status != 0 || said.find("warning:") != std::string::npos)
                failures.push_back(entry.name + ": qpdf checks it clean, check exits " +
                                   std::to_string(status) + ":\n" + said);
            continue;
        }
        int qpdfStatus = -1;
        const std::string qpdf = joined({"qpdf", "--check", input}, entry.password, qpdfStatus);
        // A table qpdf rebuilds from the objects it finds has no entry at offset 0, where ours, which
        // mends single objects without rebuilding, keeps the file's.
        if (qpdf.find("Attempting to reconstruct cross-reference table") != std::string::npos)
            continue;
        const std::set<std::string> theirs = named(qpdf, qpdfs);
        if (named(said, ours) != theirs)
            failures.push_back(entry.name + ": entries at offset 0 reported otherwise than by qpdf:\n" +
                               said + "qpdf:\n" + qpdf);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " files:\n"
                                  << CorpusTesting::Lines(failures);
}

INSTANTIATE_TEST_SUITE_P(Shards, ClientCheckCorpus, ::testing::Range(0, Shards));
