// A document saved onto the file it is read from, as a client that names one file for input and output
// does: the save reads what it needs first and keeps every page and content stream, or, where opening
// the output emptied the file, refuses.

#include "SaveTesting.h"

#include "PdfErrors.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace Pagewright;
using namespace SaveTesting;

namespace
{

namespace fs = std::filesystem;

// Pages of text, each with its content stream, a font shared by all and the information dictionary:
// everything a lazy document reads only when the save asks for it. A large stream that nothing uses
// makes the file longer than any save of it.
std::string ThreePages()
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [4 0 R 6 0 R 8 0 R] /Count 3 >>",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    for (int page = 1; page <= 3; ++page)
    {
        const int number = int(objects.size()) + 1;
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                          std::to_string(number + 1) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
        objects.push_back(Stream("", "BT /F1 24 Tf 72 " + std::to_string(700 - 40 * page) + " Td (Page " +
                                         std::to_string(page) + " of the source) Tj ET"));
    }
    objects.push_back("<< /Title (Saved over itself) >>");
    objects.push_back(Stream("", std::string(100000, 'x')));
    return ClassicPdf("%PDF-1.7\n", objects, "/Root 1 0 R /Info 10 0 R");
}

class SaveOverSource : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!SecurityTest::HasTool("qpdf") || !SecurityTest::HasTool("pdftotext", "-v"))
            GTEST_SKIP() << "qpdf or pdftotext is not installed";
        m_dir = fs::temp_directory_path() / ("pagewright-over-source-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        m_path = (m_dir / "document.pdf").string();
        std::ofstream(m_path, std::ios::binary) << ThreePages();
        m_text = text(m_path);
        ASSERT_NE(m_text.find("Page 3 of the source"), std::string::npos);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string text(const std::string& path)
    {
        int status = -1;
        const std::string out = SecurityTest::RunTool({"pdftotext", "-layout", path, "-"}, status);
        return status == 0 ? out : "";
    }
    // The document as a client reads it: lazily, from the file that stays open.
    Orv::CPtr<IPdfDocument> read(Orv::CBaseFile& file)
    {
        Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
        Orv::CPtr<IPdfDocument> document =
            m_services->ParsePdfFile(file, parsing.Get(), &m_callback, nullptr, nullptr, nullptr);
        EXPECT_TRUE(document);
        return document;
    }
    static bool qpdfChecks(const std::string& path)
    {
        int status = -1;
        SecurityTest::RunTool({"qpdf", "--check", path}, status);
        return status == 0;
    }

    Orv::CPtr<IPdfServices> m_services{new CPdfServicesImpl};
    CQuietCallback m_callback;
    fs::path m_dir;
    std::string m_path;
    std::string m_text;
};

} // namespace

// The shape of the README's client with IN = OUT, the output opened without emptying it, and one file
// object that the document reads and the save writes: in every save mode the file comes out whole, its
// pages and content streams kept, and ends where the new file ends.
TEST_F(SaveOverSource, ASaveOntoItsOwnSourceKeepsEveryPageAndContentStream)
{
    for (const bool oneHandle : {false, true})
        for (const CSaveMode& mode : ThreeModes)
        {
            SCOPED_TRACE(std::string(mode.name) + (oneHandle ? ", one handle" : ", two handles"));
            std::ofstream(m_path, std::ios::binary) << ThreePages();
            {
                Orv::CFile input(WidePath(m_path),
                                 oneHandle ? Orv::CFile::modeReadWrite : Orv::CFile::modeRead);
                Orv::CPtr<IPdfDocument> document = read(input);
                ASSERT_TRUE(document);
                ASSERT_EQ(document->GetPagesCount(), 3);
                std::unique_ptr<Orv::CFile> other;
                if (!oneHandle)
                    other = std::make_unique<Orv::CFile>(WidePath(m_path), Orv::CFile::modeCreate |
                                                                               Orv::CFile::modeNoTruncate |
                                                                               Orv::CFile::modeWrite);
                Orv::CFile& output = oneHandle ? input : *other;
                m_services->WriteToFile(document.Get(), ParamsFor(mode).Get(), output, &m_callback);
                output.Close();
                EXPECT_EQ(m_callback.Exceptions, 0);
                // The document reads nothing from its changed file any more.
                EXPECT_EQ(document->GetPagesCount(), 3);
            }
            EXPECT_LT(fs::file_size(m_path), 100000u);
            EXPECT_TRUE(qpdfChecks(m_path));
            EXPECT_EQ(text(m_path), m_text);
        }
}

// The README's client as it was: opening the output emptied the source before the save. Nothing of the
// document is left to read, and the save says so instead of writing empty pages.
TEST_F(SaveOverSource, ASourceEmptiedByOpeningTheOutputIsRefused)
{
    Orv::CFile input(WidePath(m_path), Orv::CFile::modeRead);
    Orv::CPtr<IPdfDocument> document = read(input);
    ASSERT_TRUE(document);
    Orv::CFile output(WidePath(m_path), Orv::CFile::modeCreate | Orv::CFile::modeWrite);
    ORV_EXPECT_CHECK(
        m_services->WriteToFile(document.Get(), ParamsFor(ThreeModes[0]).Get(), output, &m_callback),
        ERR_PAGEWRIGHT_OUTPUT_IS_SOURCE);
}
