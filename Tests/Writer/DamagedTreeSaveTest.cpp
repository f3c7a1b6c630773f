// Page trees that other readers repair, through a plain and a linearized save: a page listed twice is two
// pages (the second a copy with its own parent), a leaf without /Type /Page is written as a page, a node
// among its own kids is left out of them. qpdf checks the saved files without a warning and counts
// poppler's pages of the original; a save that would lose the catalog fails; a kept encryption of a file
// without /ID is keyed anew for the /ID the save gives it; a catalog without a page tree gets an empty
// one; kids that lead nowhere are left out.

#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfEncryptionInfo.h"
#include "PdfEncryptor.h"
#include "PdfObject.h"
#include "PdfSavingParamsImpl.h"
#include "SaveTesting.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Messages.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

class DamagedTreeSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasTool("qpdf") || !HasTool("pdfinfo", "-v"))
            GTEST_SKIP() << "qpdf or poppler-utils are not installed";
    }
    std::string Path(const std::string& name) const { return m_dir.Path(name); }

    // Plain and linearized saves check clean with the pages given, in qpdf and poppler (which opens no
    // file without pages).
    void ExpectSavesClean(const std::string& input, int pages) const;

    TestFiles::CTemporaryFolder m_dir{"tree"};
};

int popplerPages(const std::string& path)
{
    int status = -1;
    const std::string info = RunTool({"pdfinfo", path}, status);
    const size_t at = info.find("Pages:");
    return status == 0 && at != std::string::npos ? std::stoi(info.substr(at + 6)) : -1;
}

void DamagedTreeSave::ExpectSavesClean(const std::string& input, int pages) const
{
    for (const bool linearize : {false, true})
    {
        SCOPED_TRACE(linearize ? "linearized" : "plain");
        Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
        params->SetLinearizationEnabled(linearize);
        const std::string output = Path("output.pdf");
        ASSERT_TRUE(SaveTesting::Rewrite(input, *params, output));
        int status = -1;
        const std::string check = RunTool({"qpdf", "--check", output}, status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
        EXPECT_EQ(RunTool({"qpdf", "--show-npages", output}, status), std::to_string(pages) + "\n");
        EXPECT_EQ(popplerPages(output), pages == 0 ? -1 : pages);
        if (linearize && pages > 0)
        {
            const std::string lin = RunTool({"qpdf", "--check-linearization", output}, status);
            EXPECT_EQ(status, 0) << lin;
        }
    }
}

} // namespace

TEST_F(DamagedTreeSave, RepairedTreesCheckCleanWithPopplersPages)
{
    const struct
    {
        const char* name;
        std::vector<std::string> objects;
    } cases[] = {
        {"a page listed twice",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 3 0 R 4 0 R] /Count 3 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"}},
        {"a page listed in two nodes",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R] /Count 1 >>"}},
        {"leaves without /Type or of another type",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
          "<< /Parent 2 0 R /MediaBox [0 0 100 100] >>",
          "<< /Type /Template /Parent 2 0 R /MediaBox [0 0 100 100] >>"}},
        {"a node among its own kids",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 2 0 R 4 0 R] /Count 2 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 5 0 R] /Count 1 >>",
          "<< /Type /Page /Parent 4 0 R /MediaBox [0 0 100 100] >>"}},
        // What is left of the cycle is a chain of nodes without pages: none keeps its attributes in a
        // linearized file either.
        {"a cycle of nodes that hold attributes and no page",
         {"<< /Type /Catalog /Pages 2 0 R >>",
          "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 1 /MediaBox [0 0 200 200] >>",
          "<< /Type /Page /Parent 2 0 R >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 0 /MediaBox [0 0 100 100] >>",
          "<< /Type /Pages /Parent 4 0 R /Kids [4 0 R] /Count 0 /Rotate 90 /CropBox [0 0 50 50] >>"}},
        // Below a node that gives its kids attributes: a page given directly, a kid that leads nowhere, the
        // node itself among its kids, and a page listed twice.
        {"a node of attributes over kids given directly, missing, looping and listed twice",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 3 >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [<< /Type /Page /Parent 3 0 R >> 9 0 R 3 0 R 4 0 R 4 0 R] "
          "/Count 3 /MediaBox [0 0 300 100] /Rotate 90 /Resources << >> >>",
          "<< /Type /Page /Parent 3 0 R /CropBox [0 0 200 100] >>"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string input = Path("input.pdf");
        std::ofstream(input, std::ios::binary)
            << SaveTesting::ClassicPdf("%PDF-1.4\n", c.objects, "/Root 1 0 R");
        ExpectSavesClean(input, popplerPages(input));
    }
}

// A document whose catalog is gone is not saved as an empty file that passes for it.
TEST_F(DamagedTreeSave, ASaveWithoutTheCatalogFails)
{
    const std::string input = Path("input.pdf");
    std::ofstream(input, std::ios::binary) << SaveTesting::ClassicPdf(
        "%PDF-1.4\n",
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"},
        "/Root 1 0 R");
    Orv::CFile file(SaveTesting::WidePath(input), Orv::CFile::modeRead);
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    Orv::CPtr<IPdfDocument> read =
        services->ParsePdfFile(file, parsing.Get(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(read, nullptr);
    auto& opened = static_cast<CPdfDocument&>(*read);
    EXPECT_EQ(opened.GetPagesCount(), 1);
    opened.GetTypifiedContainer().GetRootRef()->GetObjectW(&opened)->SetObjectBody(nullptr);
    Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
    const std::string output = Path("output.pdf");
    Orv::CFile out(SaveTesting::WidePath(output), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
    bool failed = false;
    try
    {
        services->WriteToFile(read.Get(), params.Get(), out, nullptr);
    }
    catch (Orv::CException* e)
    {
        failed = true;
        e->Delete();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(out.GetLength(), 0);
}

// Kids that lead to no dictionary (a missing object, one an update freed, a number, a string) are no
// pages: the saved tree leaves them out, where a null among the /Kids would be an error to qpdf.
TEST_F(DamagedTreeSave, KidsThatLeadNowhereAreLeftOutOfTheSavedTree)
{
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>";
    const std::string base = SaveTesting::ClassicPdf(
        "%PDF-1.4\n",
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", page, page},
        "/Root 1 0 R");
    const size_t at = base.rfind("startxref\n") + 10;
    // An update that frees the second page for good (generation 65535), as an editor deleting it might.
    const std::string freed = base +
                              "xref\n4 1\n0000000000 65535 f \ntrailer\n<< /Size 5 /Root 1 0 R /Prev " +
                              base.substr(at, base.find('\n', at) - at) + " >>\nstartxref\n" +
                              std::to_string(base.size()) + "\n%%EOF\n";
    const struct
    {
        const char* name;
        std::string file;
        int pages;
    } cases[] = {
        {"a missing object",
         SaveTesting::ClassicPdf(
             "%PDF-1.4\n",
             {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [9 0 R 3 0 R] /Count 2 >>", page},
             "/Root 1 0 R"),
         1},
        {"an object an update freed", freed, 1},
        {"a number and a string",
         SaveTesting::ClassicPdf("%PDF-1.4\n",
                                 {"<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R 7 (x) 4 0 R] /Count 4 >>", page, page},
                                 "/Root 1 0 R"),
         2},
        {"a single kid that is missing",
         SaveTesting::ClassicPdf(
             "%PDF-1.4\n", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids 9 0 R /Count 1 >>"},
             "/Root 1 0 R"),
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string input = Path("input.pdf");
        std::ofstream(input, std::ios::binary) << c.file;
        ExpectSavesClean(input, c.pages);
    }
}

// A catalog that names no page tree is a document without pages, as qpdf and poppler read it, with a
// warning; its save gives the catalog an empty tree, so that the saved file checks clean.
TEST_F(DamagedTreeSave, ACatalogWithoutAPageTreeSavesAnEmptyOne)
{
    const struct
    {
        const char* name;
        std::vector<std::string> objects;
    } cases[] = {
        {"no /Pages", {"<< /Type /Catalog >>"}},
        {"/Pages naming a missing object", {"<< /Type /Catalog /Pages 5 0 R >>"}},
        {"/Pages naming a number", {"<< /Type /Catalog /Pages 2 0 R >>", "42"}},
        {"a page but no node", {"<< /Type /Catalog >>", "<< /Type /Page /MediaBox [0 0 100 100] >>"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string input = Path("input.pdf");
        std::ofstream(input, std::ios::binary)
            << SaveTesting::ClassicPdf("%PDF-1.4\n", c.objects, "/Root 1 0 R");
        for (const SaveTesting::CSaveMode& mode : SaveTesting::ThreeModes)
        {
            SCOPED_TRACE(mode.name);
            const auto params = SaveTesting::ParamsFor(mode);
            std::vector<std::string> warnings;
            const std::string output = Path("output.pdf");
            ASSERT_TRUE(SaveTesting::Rewrite(input, *params, output, L"", &warnings));
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("page tree"), std::string::npos) << warnings[0];
            int status = -1;
            const std::string check = RunTool({"qpdf", "--check", output}, status);
            EXPECT_EQ(status, 0) << check;
            EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
            EXPECT_EQ(RunTool({"qpdf", "--show-npages", output}, status), "0\n");
            EXPECT_EQ(RunTool({"mutool", "info", output}, status).find("error"), std::string::npos);
        }
    }
}

namespace
{

std::string hex(const TCryptBytes& bytes)
{
    std::string text = "<";
    for (int i = 0; i < bytes.GetSize(); ++i)
    {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text + ">";
}

} // namespace

// Keys of revisions 2 to 4 follow from the /ID: a kept encryption of a file without one gets an /ID and
// the key and /U that follow from it, so that qpdf opens the saved file with the user password.
TEST_F(DamagedTreeSave, KeptEncryptionOfAFileWithoutIdGetsOne)
{
    for (const int keyLength : {5, 16})
    {
        SCOPED_TRACE(keyLength);
        CPdfEncryptionInfo request;
        request.Algorithm = CPdfEncryptionInfo::Rc4;
        request.KeyLength = keyLength;
        request.UserPassword = L"user";
        request.OwnerPassword = L"owner";
        request.EncryptMetadata = true;
        // The keys of a file without /ID: made with an empty first identifier.
        CPDFEncryptor encryptor(request, TCryptBytes());
        CPdfCryptionInfo info;
        encryptor.GetCryptionInfo(info);
        const std::string input = Path("input.pdf");
        std::ofstream(input, std::ios::binary) << SaveTesting::ClassicPdf(
            "%PDF-1.4\n",
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
             "<< /Filter /Standard /V " + std::to_string(info.V) + " /R " + std::to_string(info.R) +
                 " /Length " + std::to_string(info.KeyLength * 8) + " /P " + std::to_string(info.P) + " /O " +
                 hex(info.O) + " /U " + hex(info.U) + " >>"},
            "/Root 1 0 R /Encrypt 4 0 R");
        Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
        CPdfEncryptionInfo keep;
        keep.Algorithm = CPdfEncryptionInfo::KeepDocumentEncryption;
        params->SetUserEncryptionParams(keep);
        const std::string output = Path("output.pdf");
        ASSERT_TRUE(SaveTesting::Rewrite(input, *params, output, L"user"));
        int status = -1;
        const std::string check = RunTool({"qpdf", "--password=user", "--check", output}, status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
        EXPECT_EQ(RunTool({"qpdf", "--password=owner", "--show-npages", output}, status), "1\n");
    }
}
