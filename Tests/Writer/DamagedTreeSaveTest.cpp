// Page trees that other readers repair, through a plain and a linearized save: a page listed twice is two
// pages (the second a copy with its own parent), a leaf without /Type /Page is written as a page, a node
// among its own kids is left out of them. qpdf checks the saved files without a warning and counts
// poppler's pages of the original; a save that would lose the catalog fails; a kept encryption of a file
// without /ID is keyed anew for the /ID the save gives it.

#include "PdfDocument.h"
#include "PdfEncryptionInfo.h"
#include "PdfEncryptor.h"
#include "PdfObject.h"
#include "PdfSavingParamsImpl.h"
#include "SaveTesting.h"
#include "TypifiedObjectsContainer.h"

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

    TestFiles::CTemporaryFolder m_dir{"tree"};
};

int popplerPages(const std::string& path)
{
    int status = -1;
    const std::string info = RunTool({"pdfinfo", path}, status);
    const size_t at = info.find("Pages:");
    return status == 0 && at != std::string::npos ? std::stoi(info.substr(at + 6)) : -1;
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
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string input = Path("input.pdf");
        std::ofstream(input, std::ios::binary)
            << SaveTesting::ClassicPdf("%PDF-1.4\n", c.objects, "/Root 1 0 R");
        const int pages = popplerPages(input);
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
            if (linearize)
            {
                const std::string lin = RunTool({"qpdf", "--check-linearization", output}, status);
                EXPECT_EQ(status, 0) << lin;
            }
        }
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
    Orv::CPtr<CPdfDocument> document(new CPdfDocument);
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
