// Every corpus file that qpdf reads with warnings (a damaged file), saved plainly by the client and
// repaired by qpdf (qpdf IN OUT, which repairs as it reads): the first pages of both, drawn by poppler, are
// alike within the content tests' threshold. Where qpdf's repair is plainly wrong and ours keeps more, a
// file is listed with the reason, and ours must then draw as the pages qpdf finds in the original.

#include "CorpusTesting.h"
#include "PageRenderings.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int Shards = 8;
// Pages compared, from the first, per file.
constexpr int DrawnPages = 3;

// Files whose repair by qpdf loses what ours keeps, with the reason: ours draws as the pages qpdf finds in
// the original draw when qpdf copies them into a new file (qpdf --empty --pages). Poppler finds no page in
// these originals, so its drawing of them would pass ours with its page lost.
const std::map<std::string, std::string> OursKeepsMore = {
    {"poppler-91414-0-53.pdf",
     "/Count is a reference to a stream: qpdf's repair keeps it, so that viewers find "
     "no page, while qpdf's tree walk finds the page that ours keeps"},
    {"poppler-91414-0-54.pdf", "the same /Count"},
};

class ClientRepairs : public ::testing::TestWithParam<int>
{
};

// qpdf with the arguments and the password, if any; whether it succeeded (3: with warnings).
bool qpdf(std::vector<std::string> arguments, const std::string& password)
{
    arguments.insert(arguments.begin(), "qpdf");
    if (!password.empty())
        arguments.push_back("--password=" + password);
    int status = -1;
    SecurityTest::RunTool(arguments, status);
    return status == 0 || status == 3;
}

// The file to draw for a file: itself, or, when it needs a password, qpdf's decrypted copy at clear, so that
// what is drawn does not hang on the security handlers poppler supports.
std::string drawable(const std::string& path, const std::string& password, const std::string& clear)
{
    if (password.empty())
        return path;
    return qpdf({"--decrypt", path, clear}, password) ? clear : path;
}

} // namespace

TEST_P(ClientRepairs, PlainRewritesOfDamagedFilesDrawAsQpdfsRepairs)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}, {"pdftoppm", "-v"}, {"mutool", "-v"}});
        !missing.empty())
        GTEST_SKIP() << missing;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pagewright-repairs-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
    const auto path = [&](const char* name) { return (dir / name).string(); };
    const std::string folder = path("drawn");
    std::vector<std::string> failures;
    std::vector<std::string> compared;
    const std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    for (size_t i = static_cast<size_t>(GetParam()); i < entries.size(); i += Shards)
    {
        const OrvTesting::CCorpusEntry& entry = entries[i];
        if (entry.qpdfCheck != 3)
            continue;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string input = corpus + "/" + entry.name;
        std::vector<std::string> rewrite = {PAGEWRIGHT_CLIENT, "rewrite", input, path("ours.pdf")};
        if (!entry.password.empty())
            rewrite.push_back("--password=" + entry.password);
        int status = -1;
        SecurityTest::RunTool(rewrite, status);
        if (status != 0 && status != 3)
        {
            failures.push_back(entry.name + ": rewrite exit " + std::to_string(status));
            continue;
        }
        if (!qpdf({input, path("qpdf.pdf")}, entry.password))
        {
            failures.push_back(entry.name + ": qpdf does not repair it");
            continue;
        }
        compared.push_back(entry.name);
        const std::string ours = drawable(path("ours.pdf"), entry.password, path("ours-clear.pdf"));
        const std::string theirs = drawable(path("qpdf.pdf"), entry.password, path("qpdf-clear.pdf"));
        const std::string differences = PageRenderings::SteadyDifferences(theirs, ours, folder, DrawnPages);
        if (OursKeepsMore.count(entry.name) == 0)
        {
            if (!differences.empty())
                failures.push_back(entry.name + ": ours draws otherwise than qpdf's repair:" + differences);
            continue;
        }
        if (differences.empty())
        {
            failures.push_back(entry.name + ": listed as keeping more than qpdf's repair, but draws as it");
            continue;
        }
        qpdf({"--empty", "--pages", input, "--", path("pages.pdf")}, entry.password);
        const std::string pages = drawable(path("pages.pdf"), entry.password, path("pages-clear.pdf"));
        if (const std::string fromPages = PageRenderings::SteadyDifferences(pages, ours, folder, DrawnPages);
            !fromPages.empty())
            failures.push_back(entry.name + ": ours draws otherwise than qpdf's repair:" + differences +
                               "; and than the pages qpdf finds:" + fromPages);
    }
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << compared.size() << " files:\n"
                                  << CorpusTesting::Lines(failures);
    std::cout << compared.size() << " files compared:\n" << CorpusTesting::Lines(compared);
}

INSTANTIATE_TEST_SUITE_P(Shards, ClientRepairs, ::testing::Range(0, Shards));
