#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "IPdfObjectStream.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfValues.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

using namespace Pagewright;
using namespace ReaderTesting;

namespace
{

// The decoded bytes of the object's stream, or empty with ok false when our chain cannot decode it.
std::string decoded(IPdfObjectStream& stream, bool& ok)
{
    Orv::CMemoryFile data;
    ok = true;
    try
    {
        stream.WriteToFile(StreamStateDecoded, data);
    }
    catch (Orv::CException* e)
    {
        e->Delete();
        ok = false;
    }
    return std::string(reinterpret_cast<const char*>(data.GetBuffer()),
                       static_cast<size_t>(data.GetLength()));
}

// Streams that both sides decode: no filter, or only Flate.
bool decodableByBoth(const CPdfDictionary& dictionary)
{
    const CPdfValue* filter = dictionary.GetValue(PdfNames::Filter);
    if (filter == nullptr)
        return true;
    return filter->GetValueType() == pdfName && filter->AsName()->GetName() == PdfNames::FlateDecode &&
           dictionary.GetValue(PdfNames::DecodeParms) == nullptr;
}

// Compares the decoded data of up to `limit` streams of the document with qpdf's.
int compareStreams(CPdfDocument& document, const std::string& path, const std::string& password, int limit,
                   std::vector<std::string>& mismatches)
{
    int compared = 0;
    const int maxNumber = document.GetMaxObjectNumber();
    for (int number = 1; number <= maxNumber && compared < limit; ++number)
    {
        CPdfObject* object = nullptr;
        try
        {
            object = document.GetObjectsManager().GetObjectW(number, 0);
            if (object == nullptr || object->GetObjectBody() == nullptr ||
                object->GetObjectBody()->GetValueType() != pdfDict || object->GetStream() == nullptr ||
                !decodableByBoth(*object->GetObjectBody()->AsDict()))
                continue;
        }
        catch (Orv::CException* e)
        {
            e->Delete(); // a damaged object: qpdf's view of it is not compared
            continue;
        }
        int status = -1;
        const std::string theirs =
            SecurityTest::RunTool({"qpdf", "--password=" + password,
                                   "--show-object=" + std::to_string(number), "--filtered-stream-data", path},
                                  status);
        if (status != 0)
            continue;
        bool ok = false;
        const std::string ours = decoded(*object->GetStream(), ok);
        ++compared;
        if (!ok || ours != theirs)
            mismatches.push_back("object " + std::to_string(number) + " stream differs (" +
                                 std::to_string(ours.size()) + " vs " + std::to_string(theirs.size()) +
                                 " bytes)");
    }
    return compared;
}

// The pages the document's page tree counts; -1 without a document or when the tree cannot be read.
int pageCount(CPdfDocument* document)
{
    if (document == nullptr)
        return -1;
    try
    {
        return document->GetPagesCount();
    }
    catch (Orv::CException* e)
    {
        e->Delete();
        return -1;
    }
}

} // namespace

// Every file qpdf reads opens with qpdf's page count (encrypted ones with the manifest's password), and
// a sample of streams decodes to qpdf's bytes; files qpdf rejects fail with a report or open, never crash.
TEST(CorpusReader, FilesOpenAsQpdfOpensThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    int expected = 0;
    int passed = 0;
    int streams = 0;
    std::vector<std::string> failures;
    for (const OrvTesting::CCorpusEntry& row : OrvTesting::ReadCorpusManifest(corpus))
    {
        SCOPED_TRACE(row.name);
        const std::string path = std::string(corpus) + "/" + row.name;
        CRecordingCallback callback;
        callback.Passwords = {WideText(row.password)};
        const COpenedFile opened(path, &callback);
        CPdfDocument* document = opened.Get();
        const bool qpdfReadsIt = row.qpdfCheck != 2 && row.pages >= 0;
        if (document == nullptr)
        {
            EXPECT_EQ(callback.Exceptions.size(), 1u);
            if (qpdfReadsIt)
            {
                ++expected;
                failures.push_back(
                    row.name + ": not opened (" +
                    (callback.Exceptions.empty() ? std::string("no report") : callback.Exceptions[0]) + ")");
            }
            continue;
        }
        const int pages = pageCount(document);
        if (!qpdfReadsIt)
            continue;
        ++expected;
        std::vector<std::string> mismatches;
        streams += compareStreams(*document, path, row.password, 3, mismatches);
        if (pages != row.pages)
            mismatches.push_back(std::to_string(pages) + " pages, qpdf " + std::to_string(row.pages));
        if (mismatches.empty())
            ++passed;
        else
            failures.push_back(row.name + ": " + mismatches[0]);
    }
    std::cout << "corpus: " << passed << " of " << expected << " files that qpdf reads pass ("
              << (expected > 0 ? 100.0 * passed / expected : 0.0) << "%), " << streams
              << " streams compared with qpdf\n";
    for (const std::string& failure : failures)
        std::cout << "  failed: " << failure << "\n";
    EXPECT_GT(expected, 0);
    EXPECT_GE(passed * 100, expected * 95) << "fewer than 95% of the files qpdf reads pass";
}

namespace
{

// Poppler's page count of the file (pdfinfo, with the password as user then owner password), -1 when
// poppler does not open it.
int popplerPages(const std::string& path, const std::string& password)
{
    for (const char* flag : {"-upw", "-opw"})
    {
        std::vector<std::string> arguments = {"pdfinfo"};
        if (!password.empty())
            arguments.insert(arguments.end(), {flag, password});
        arguments.push_back(path);
        int status = -1;
        const std::string info = SecurityTest::RunTool(arguments, status);
        const size_t at = info.find("\nPages:");
        if (status == 0 && at != std::string::npos)
            return std::stoi(info.substr(at + 7));
        if (password.empty())
            break;
    }
    return -1;
}

} // namespace

// Files where qpdf and poppler agree on a count the page tree does not hold.
const std::map<std::string, std::string> CountedOtherwise = {
    {"Pages-tree-refs.pdf", "both take the root's /Count of 2; the tree holds one page and a cycle"},
};

// Every file that qpdf or poppler opens, the reader opens, and where the two agree on the pages it counts
// the same; where they disagree, what each says is listed.
TEST(CorpusReader, FilesQpdfOrPopplerOpenOpenWithTheirPages)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"pdfinfo", "-v"}}); !missing.empty())
        GTEST_SKIP() << missing;
    std::vector<std::string> failures, disagreements;
    int checked = 0;
    for (const OrvTesting::CCorpusEntry& row : OrvTesting::ReadCorpusManifest(corpus))
    {
        const std::string path = std::string(corpus) + "/" + row.name;
        const int qpdf = row.pages;
        const int poppler = popplerPages(path, row.password);
        if (qpdf < 0 && poppler < 0)
            continue;
        ++checked;
        CRecordingCallback callback;
        callback.Passwords = {WideText(row.password)};
        const COpenedFile opened(path, &callback);
        CPdfDocument* document = opened.Get();
        const int ours = pageCount(document);
        const std::string said = row.name + ": qpdf " + std::to_string(qpdf) + ", poppler " +
                                 std::to_string(poppler) + ", ours " + std::to_string(ours);
        if (document == nullptr)
            failures.push_back(said + " (not opened)");
        else if (qpdf == poppler && ours != poppler && CountedOtherwise.count(row.name) == 0)
            failures.push_back(said);
        else if (qpdf != poppler)
            disagreements.push_back(said);
    }
    std::cout << "corpus: " << checked << " files that qpdf or poppler opens\n";
    for (const std::string& line : disagreements)
        std::cout << "  qpdf and poppler disagree: " << line << "\n";
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(failures.empty()) << CorpusTesting::Lines(failures);
}
