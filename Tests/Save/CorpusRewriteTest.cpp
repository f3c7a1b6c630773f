// A sample of the clean, unencrypted files of the corpus, read and saved with the default parameters
// (object streams, cross-reference stream, Flate): qpdf checks each output clean and poppler finds the
// original's pages and text in it.

#include "IPdfServices.h"
#include "PdfDocument.h"
#include "PdfFileEncryptionParams.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "SaveTesting.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Pagewright;
using SecurityTest::RunTool;

namespace
{

// Every how many clean files one is rewritten.
constexpr int SampleStep = 8;

// Lets parsing run unattended: warnings and exceptions are passed over, and a password request is
// answered without touching the string.
class CSilentCallback : public IPdfProcessingCallback
{
public:
    // The object lives on the stack, so it holds a reference of its own; references taken and
    // released while parsing must not give up the last one.
    CSilentCallback() { AddRef(); }
    int OnWarning(int, const Orv::CMessage&) override { return 0; }
    void OnException(int, Orv::CException*) override {}
    int QueryPassword(Orv::CUnicodeString&) override { return 1; }
};

Orv::CUnicodeString widePath(const std::string& path)
{
    // 65001 is the UTF-8 code page, so the path's bytes are read as UTF-8.
    return Orv::MultiByteToUnicode(path.c_str(), static_cast<int>(path.size()), 65001);
}

// Names of the files qpdf checks clean and that are not encrypted, from the manifest.
std::vector<std::string> cleanFiles(const std::string& corpus)
{
    std::vector<std::string> names;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
        if (entry.IsClean())
            names.push_back(entry.name);
    return names;
}

std::string pages(const std::string& path)
{
    int status = -1;
    const std::string info = RunTool({"pdfinfo", path}, status);
    // The whole line is kept, label and spacing included. Both sides of the comparison come from
    // the same tool, so no number has to be parsed.
    const size_t at = info.find("Pages:");
    return status != 0 || at == std::string::npos ? "pdfinfo failed"
                                                  : info.substr(at, info.find('\n', at) - at);
}

std::string text(const std::string& path)
{
    int status = -1;
    const std::string out = RunTool({"pdftotext", "-q", path, "-"}, status);
    return status == 0 ? out : "pdftotext failed";
}

} // namespace

TEST(CorpusRewrite, SavedFilesCheckCleanWithTheOriginalsPagesAndText)
{
    if (const std::string missing = SaveTesting::MissingForCorpus(); !missing.empty())
        GTEST_SKIP() << missing;
    // The variable must be set by this point: a null pointer cannot become the std::string that
    // cleanFiles takes.
    const char* corpus = std::getenv("PAGEWRIGHT_CORPUS");
    // The process id keeps runs going on at the same time out of each other's output.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pw-corpus-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // One path serves all samples in turn, so each output has to be checked before the next save.
    const std::string output = (dir / "out.pdf").string();
    // The registrations of the parameter classes come with their units.
    Orv::CPtr<IPdfFileEncryptionParams> linkEncryption(new CPdfFileEncryptionParams);
    Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
    Orv::CPtr<IPdfSavingParams> saving(new CPdfSavingParamsImpl);
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    const std::vector<std::string> names = cleanFiles(corpus);
    std::vector<std::string> failures;
    int tried = 0;
    // Takes indices 0, 8, 16 and so on: of 20 clean files, 3 are tried.
    for (size_t i = 0; i < names.size(); i += SampleStep)
    {
        const std::string path = std::string(corpus) + "/" + names[i];
        ++tried;
        try
        {
            // Input and callback are declared before the document, so they are destroyed after it.
            Orv::CFile input(widePath(path), Orv::CFile::modeRead);
            CSilentCallback callback;
            Orv::CPtr<IPdfDocument> document =
                services->ParsePdfFile(input, parsing.Get(), &callback, nullptr, nullptr, nullptr);
            if (!document)
            {
                failures.push_back(names[i] + ": not read");
                continue;
            }
            // This file leaves scope at the end of the try block, before qpdf opens the same path.
            // Checks moved inside the block would read a file that is still open for writing.
            Orv::CFile out(widePath(output), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
            services->WriteToFile(document.Get(), saving.Get(), out, nullptr);
        }
        catch (Orv::CException* e)
        {
            // Exceptions are thrown as pointers, so the handler has to dispose of them. It is
            // reached from any step of the block, opening and parsing included.
            e->Delete();
            failures.push_back(names[i] + ": save failed");
            // Without this the tools would look at whatever the path holds, perhaps the previous
            // sample's output.
            continue;
        }
        int status = -1;
        RunTool({"qpdf", "--check", output}, status);
        // qpdf also exits with a nonzero status for mere warnings, so these count as failures. The
        // chain stops at the first difference, which gives at most one entry per file.
        if (status != 0)
            failures.push_back(names[i] + ": qpdf --check exit " + std::to_string(status));
        else if (pages(output) != pages(path))
            failures.push_back(names[i] + ": " + pages(output) + ", original " + pages(path));
        else if (text(output) != text(path))
            failures.push_back(names[i] + ": text differs");
    }
    std::filesystem::remove_all(dir);
    std::string list;
    for (const std::string& failure : failures)
        list += failure + "\n";
    // A single expectation after the loop lets one bad file neither stop the others nor hide them.
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << tried << " files:\n" << list;
}
