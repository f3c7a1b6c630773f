// Every corpus file the reader opens, saved linearized (unencrypted files plain and with a new AES-128
// encryption, encrypted ones keeping their own, as only the owner may change it):
// qpdf finds the linearization and the file clean, and poppler shows the original's pages and text.
// Saving runs one file at a time, as the library is used; the checks, which take most of the time, run
// on several threads.

#include "PdfSavingParamsImpl.h"
#include "SaveTesting.h"

#include "CorpusTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Pagewright;
using SecurityTest::RunTool;

namespace
{

// Files that cannot pass for reasons outside the linearized save: their plain saves fail the same way.
const std::map<std::string, std::string> Exceptions = {
    {"Pages-tree-refs.pdf", "poppler takes the root's /Count of 2; the tree holds one page and a cycle"},
    {"issue18042.pdf", "a DCTDecode stream whose data is no JPEG, copied as it is"},
    {"poppler-395-0-fuzzed.pdf", "no page (so no linearization) and a Flate stream that does not inflate"},
    {"poppler-90-0-fuzzed.pdf", "an ASCIIHex stream of bad characters, copied as it is"},
    {"issue19484_1.pdf", "the reader cannot decode a damaged stream of the encrypted file"},
    {"issue19484_2.pdf", "the reader cannot decode a damaged stream of the encrypted file"},
    {"poppler-91414-0-53.pdf", "poppler cannot read the original to compare with"},
    {"poppler-91414-0-54.pdf", "poppler cannot read the original to compare with"},
    {"annotation-text-widget.pdf", "poppler shows form-field text in another order after a plain save too"},
    {"issue15096.pdf", "poppler shows form-field text in another order after a plain save too"},
};

// One saved file waiting to be checked. It carries all that a checking thread needs, so the
// threads share no other input; an empty password means that none is passed to the tools.
struct CJob
{
    std::string name;
    std::string original;
    std::string originalPassword;
    std::string output;
    std::string outputPassword;
};

// Puts the flag and password right after the program name, ahead of the path: {pdfinfo, a.pdf}
// with the password user becomes pdfinfo -upw user a.pdf. An empty password leaves the command as
// it is.
std::vector<std::string> withArguments(std::vector<std::string> arguments, const std::string& password,
                                       const std::string& flag)
{
    if (!password.empty())
        arguments.insert(arguments.begin() + 1, {flag, password});
    return arguments;
}

// Gives the "Pages:" line alone, since other lines of pdfinfo, such as the file size, may rightly
// differ after a save. A failure comes back as text, so failing on one side only shows up as a
// difference.
std::string pages(const std::string& path, const std::string& password)
{
    int status = -1;
    const std::string info = RunTool(withArguments({"pdfinfo", path}, password, "-upw"), status);
    const size_t at = info.find("Pages:");
    // Without a newline after it, find gives npos and the length becomes huge, which substr cuts
    // to the end of the text.
    return status != 0 || at == std::string::npos ? "pdfinfo failed"
                                                  : info.substr(at, info.find('\n', at) - at);
}

std::string text(const std::string& path, const std::string& password)
{
    int status = -1;
    // The final "-" sends the text to standard output, where RunTool collects it, and -q keeps
    // messages out of it.
    const std::string out = RunTool(withArguments({"pdftotext", "-q", path, "-"}, password, "-upw"), status);
    return status == 0 ? out : "pdftotext failed";
}

// Empty when the output is good, else what is wrong.
std::string checkOutput(const CJob& job)
{
    // qpdf takes the password as one argument joined to its option, so the helper that inserts a
    // separate flag and value does not fit here.
    auto qpdf = [&](const char* what)
    {
        std::vector<std::string> arguments = {"qpdf", what, job.output};
        if (!job.outputPassword.empty())
            arguments.insert(arguments.begin() + 1, "--password=" + job.outputPassword);
        int status = -1;
        RunTool(arguments, status);
        return status;
    };
    // Any exit status but 0 counts, so a file that qpdf accepts with warnings, status 3, fails as
    // well.
    if (int status = qpdf("--check-linearization"); status != 0)
        return "qpdf --check-linearization exit " + std::to_string(status);
    if (int status = qpdf("--check"); status != 0)
        return "qpdf --check exit " + std::to_string(status);
    // Comes after the structural checks, so a broken file is reported as such and not as a
    // difference in pages. Only the first problem found is returned.
    if (pages(job.output, job.outputPassword) != pages(job.original, job.originalPassword))
        return pages(job.output, job.outputPassword) + ", original " +
               pages(job.original, job.originalPassword);
    if (text(job.output, job.outputPassword) != text(job.original, job.originalPassword))
        return "text differs";
    return {};
}

// The passwords are filled in for every algorithm. The job expects "user" to open the output only
// for the new AES-128 encryption; otherwise it uses the original's password.
Orv::CPtr<CPdfSavingParamsImpl> linearizedParams(int algorithm)
{
    Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
    params->SetLinearizationEnabled(true);
    CPdfEncryptionInfo request;
    request.Algorithm = algorithm;
    request.UserPassword = L"user";
    request.OwnerPassword = L"owner";
    params->SetUserEncryptionParams(request);
    return params;
}

} // namespace

TEST(CorpusLinearized, SavedFilesCheckCleanWithTheOriginalsPagesAndText)
{
    if (const std::string missing = SaveTesting::MissingForCorpus(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string corpus = CorpusTesting::Folder();
    const TestFiles::CTemporaryFolder folder("corpus-linearized");
    const std::filesystem::path& dir = folder.Folder();
    std::vector<CJob> jobs;
    std::vector<std::string> failures;
    // Files qpdf cannot open, which the reader rebuilds: their saves are listed, not counted, as their
    // plain saves are.
    std::set<std::string> rejectedByQpdf;
    int opened = 0;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        // Skips the file altogether, so neither its plain nor its encrypted save is made.
        if (Exceptions.count(entry.name) != 0)
            continue;
        if (entry.qpdfCheck == 2)
            rejectedByQpdf.insert(entry.name);
        const std::string original = std::string(corpus) + "/" + entry.name;
        const std::wstring password(entry.password.begin(), entry.password.end());
        const std::vector<int> algorithms =
            entry.encrypted ? std::vector<int>{CPdfEncryptionInfo::KeepDocumentEncryption}
                            : std::vector<int>{CPdfEncryptionInfo::NoEncryption, CPdfEncryptionInfo::Aes128};
        for (int algorithm : algorithms)
        {
            const bool encrypted = algorithm != CPdfEncryptionInfo::NoEncryption;
            // The number of jobs so far names the output: 0.pdf, 1.pdf and so on. It grows only
            // when a job is stored, so after a failed save the next one writes to the same name.
            CJob job{entry.name, original, entry.password,
                     (dir / (std::to_string(jobs.size()) + ".pdf")).string(),
                     algorithm == CPdfEncryptionInfo::Aes128 ? "user" : entry.password};
            try
            {
                // Leaves the loop over algorithms, not just this round: a file that does not open
                // for one would not open for the next.
                if (!SaveTesting::Rewrite(original, *linearizedParams(algorithm), job.output, password))
                    break; // the reader does not open it: nothing to save
            }
            catch (Orv::CException* e)
            {
                // These exceptions are thrown as pointers, so the handler has to release them
                // itself.
                e->Delete();
                failures.push_back(entry.name + (encrypted ? " (encrypted)" : "") + ": save failed");
                continue;
            }
            // Counts files, not saves: only the first algorithm of a file adds 1, though an
            // unencrypted file gives two jobs.
            opened += algorithm == algorithms[0] ? 1 : 0;
            jobs.push_back(job);
        }
    }
    std::mutex lock;
    CorpusTesting::InParallel(
        jobs.size(),
        [&](size_t i)
        {
            const std::string problem = checkOutput(jobs[i]);
            if (problem.empty())
                return;
            // The list of failures is the only thing the threads write in common. The lock is
            // taken after the tools have run, so it does not hold up the other checks.
            std::lock_guard<std::mutex> guard(lock);
            failures.push_back(jobs[i].name + (jobs[i].outputPassword.empty() ? "" : " (encrypted)") + ": " +
                               problem);
        },
        1);
    // The threads finish in no fixed order; sorting gives the same report for the same failures.
    std::sort(failures.begin(), failures.end());
    std::string list, listed;
    int counted = 0;
    // The file name is cut out of the message at the first space or colon: "a.pdf (encrypted):
    // text differs" gives a.pdf. This relies on corpus names containing neither character, and on
    // each message starting with the name.
    for (const std::string& failure : failures)
        if (rejectedByQpdf.count(failure.substr(0, failure.find_first_of(" :"))) != 0)
            listed += failure + "\n";
        else
        {
            list += failure + "\n";
            ++counted;
        }
    if (!listed.empty())
        std::cout << "Saves of files qpdf cannot open (listed, not counted):\n" << listed;
    // Without this, a reader that opened next to nothing would leave no jobs and no failures, and
    // the test would pass.
    EXPECT_GT(opened, 400);
    EXPECT_EQ(counted, 0) << counted << " of " << jobs.size() << " saves:\n" << list;
}
