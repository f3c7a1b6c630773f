/*
 * Opens and saves PDF documents through the library under test, then reads the saved files back
 * with outside programs, so that a result is not judged by the code that wrote it. A test opens
 * its inputs, combines them through the shared services, saves to get a path, and hands that path
 * to the checkers. Each checker runs a command line tool and turns its text output into values to
 * compare. All saved files share one temporary folder. A failed run shows up as an odd value, such
 * as -1 or a "failed" text, not as an exception raised here.
 */
#include "CombineTesting.h"

#include "PdfFileEncryptionParams.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "ReaderTesting.h"
#include "TemporaryFolder.h"

#include "Orv/CodePage.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace CombineTesting
{

namespace
{

const std::filesystem::path& folder()
{
    // Made on first use and kept until exit, so paths that Save returned stay usable for the whole
    // run.
    static const TestFiles::CTemporaryFolder made("combine");
    return made.Folder();
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n\f");
    const size_t last = text.find_last_not_of(" \t\r\n\f");
    // For " 90\n" first is 1 and last is 2, which gives "90". Text of white space only has no
    // first position and gives an empty string.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The value after "Page    N <label>" in pdfinfo's per-page lines.
std::vector<std::string> pageField(const std::string& path, int pages, const std::string& label)
{
    int status = -1;
    const std::string out =
        RunTool({"pdfinfo", "-box", "-f", "1", "-l", std::to_string(pages), path}, status);
    std::vector<std::string> values;
    for (const std::string& line : lines(out))
    {
        // A page without the label adds no value, so the result can be shorter than the page
        // count. "Page    1 rot:   90" with the label "rot:" gives "90".
        const size_t at = line.find(label);
        if (line.rfind("Page ", 0) == 0 && at != std::string::npos)
            values.push_back(trimmed(line.substr(at + label.size())));
    }
    return values;
}

} // namespace

IPdfServices& Services()
{
    // The parameter classes register with their units.
    static Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
    static Orv::CPtr<IPdfSavingParams> saving(new CPdfSavingParamsImpl);
    static Orv::CPtr<IPdfFileEncryptionParams> encryption(new CPdfFileEncryptionParams);
    // Declared last, so it is destroyed before the parameter objects above.
    static Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    return *services;
}

COpened Open(const std::string& path)
{
    COpened opened;
    // Held by pointer so that the file keeps its address when COpened is moved, for example into a
    // vector, while the document still reads from it.
    opened.file = std::make_unique<Orv::CFile>(ReaderTesting::WidePath(path), Orv::CFile::modeRead);
    Orv::CPtr<IPdfParsingParams> params(new CPdfParsingParamsImpl);
    ReaderTesting::CQuietCallback callback;
    opened.document =
        Services().ParsePdfFile(*opened.file, params.Get(), &callback, nullptr, nullptr, nullptr);
    return opened;
}

std::string FixturePath(const std::string& name)
{
    return std::string(PAGEWRIGHT_TEST_DATA) + "/Combine/" + name;
}

COpened OpenFixture(const std::string& name)
{
    return Open(FixturePath(name));
}

std::string Save(IPdfDocument& document, const std::string& name)
{
    // The same name gives the same path, so a result has to be read before its name is used again.
    const std::string path = (folder() / name).string();
    Orv::CPtr<IPdfSavingParams> params(new CPdfSavingParamsImpl);
    Orv::CFile out(ReaderTesting::WidePath(path), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
    Services().WriteToFile(&document, params.Get(), out, nullptr);
    // Closed before the path is handed out, because other processes read the file next.
    out.Close();
    return path;
}

int QpdfCheck(const std::string& path)
{
    int status = -1;
    RunTool({"qpdf", "--check", path}, status);
    return status;
}

std::vector<std::string> Structure(const std::string& path)
{
    int status = -1;
    const std::string out = RunTool({"python3", FixturePath("check_structure.py"), path}, status);
    return status == 0 ? lines(out) : std::vector<std::string>{"check_structure failed"};
}

std::vector<std::string> PageTexts(const std::string& path, int pages)
{
    std::vector<std::string> texts;
    for (int page = 1; page <= pages; ++page)
    {
        int status = -1;
        const std::string number = std::to_string(page);
        // One run for each page keeps the texts apart: page N lands at index N - 1, and a failed
        // page still fills its place.
        const std::string out = RunTool({"pdftotext", "-q", "-f", number, "-l", number, path, "-"}, status);
        texts.push_back(status == 0 ? trimmed(out) : "pdftotext failed");
    }
    return texts;
}

int PageCount(const std::string& path)
{
    int status = -1;
    const std::string out = RunTool({"qpdf", "--show-npages", path}, status);
    return status == 0 ? std::atoi(out.c_str()) : -1;
}

std::vector<int> Rotations(const std::string& path, int pages)
{
    std::vector<int> rotations;
    for (const std::string& value : pageField(path, pages, "rot:"))
        rotations.push_back(std::atoi(value.c_str()));
    return rotations;
}

std::vector<std::string> CropBoxes(const std::string& path, int pages)
{
    return pageField(path, pages, "CropBox:");
}

std::vector<std::string> Attachments(const std::string& path)
{
    int status = -1;
    std::vector<std::string> names;
    for (const std::string& line : lines(RunTool({"pdfdetach", "-list", path}, status)))
    {
        const size_t colon = line.find(": ");
        // Only digits may stand before the first ": ", which passes over the heading with the file
        // count. In "1: a.txt" both searches give 1, and the name starts at 3.
        if (colon != std::string::npos && line.find_first_not_of("0123456789") == colon)
            names.push_back(line.substr(colon + 2));
    }
    return names;
}

std::vector<std::string> AttachmentData(const std::string& path)
{
    std::vector<std::string> data;
    const std::string saved = (folder() / "attachment").string();
    for (size_t i = 1; i <= Attachments(path).size(); ++i)
    {
        int status = -1;
        RunTool({"pdfdetach", "-save", std::to_string(i), "-o", saved, path}, status);
        // Every attachment is saved to the same path, so its bytes are read before the next run
        // replaces them.
        data.push_back(status == 0 ? OrvTesting::ReadFileBytes(saved) : "pdfdetach failed");
    }
    return data;
}

bool HaveTools()
{
    // pdfdetach answers no version flag with status 0; it comes with pdfinfo.
    return HasTool("qpdf") && HasTool("pdftotext", "-v") && HasTool("pdfinfo", "-v") && HasTool("python3");
}

} // namespace CombineTesting
