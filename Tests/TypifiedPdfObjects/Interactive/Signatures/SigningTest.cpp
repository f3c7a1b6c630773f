// Signing as a client does it: the library lays the marked signature dictionary out, the test signs the
// byte ranges with OpenSSL, and poppler's pdfsig checks the signature.

#include "../Annotations/AnnotationTesting.h"

#include "CatalogObjectImpl.h"
#include "IAcroForm.h"
#include "IDigitalSignature.h"
#include "PdfSavingParamsImpl.h"
#include "WidgetAnnotationImpl.h"

#include "../../../Writer/SaveTesting.h"

#include "OrvTesting/OrvTesting.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// Bytes reserved for the DER signature. /Contents is written in hex, two digits a byte, so the
// room in the file is 16384 characters between the angle brackets.
constexpr int SignatureRoom = 8192;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(Signing, ADetachedSignatureOverTheByteRangesIsValidUntilAByteChanges)
{
    if (!HasTool("pdfsig", "-v") || !HasTool("openssl", "version"))
        GTEST_SKIP() << "poppler-utils or openssl are not installed";
    const TestFiles::CTemporaryFolder folder("signing");
    const std::filesystem::path& dir = folder.Folder();
    const auto path = [&](const std::string& name) { return (dir / name).string(); };
    int status = -1;
    // The self-signed certificate comes with an unencrypted key (-nodes), so the signing command
    // below runs without asking for a passphrase.
    RunTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path("key.pem"), "-out",
             path("cert.pem"), "-subj", "/CN=Pagewright Test", "-days", "2"},
            status);
    ASSERT_EQ(status, 0);

    writeFile(path("in.pdf"),
              OrvTesting::ClassicPdf("%PDF-1.7\n",
                                     {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                      "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>"},
                                     "/Root 1 0 R"));
    // Declared outside the block because it must outlive the document; the end of the block also
    // closes the output file before it is read back.
    Orv::CArray<long long> positions;
    {
        Orv::CFile input(SaveTesting::WidePath(path("in.pdf")), Orv::CFile::modeRead);
        Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
        Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
        Orv::CPtr<IPdfDocument> document =
            services->ParsePdfFile(input, parsing.Get(), nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(document);
        auto& pdf = dynamic_cast<CPdfDocument&>(*document);
        auto& catalog = dynamic_cast<CCatalogObjectImpl&>(*pdf.GetTypifiedContainer().GetRoot());
        IAcroForm& form = catalog.GetOrCreateAcroForm();
        form.SetSigFlags(SigFlagSignaturesExist | SigFlagAppendOnly);
        IPageObject& page = *document->GetPage(0);
        auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(page.AddAnnotsItem(AnnotationWidget));
        widget.SetFT(FieldTypeSignature);
        widget.SetT(L"Signature1");
        widget.SetFlags(132); // printed, locked
        form.AddWidgetFields(widget);
        EXPECT_EQ(widget.GetType(), AnnotationSignatureWidget);
        // The widget counts as a signature widget only once its field type is set, which is why
        // SetFT comes before the type check above.
        IDigitalSignature& signature = widget.GetOrCreateV();
        signature.SetFilter("Adobe.PPKLite");
        signature.SetSubFilter(SubFilterPkcs7Detached);
        // The size of this zero-filled array fixes how much room the writer leaves; the real
        // signature is put over it later without moving any byte.
        Orv::CArray<unsigned char> room;
        room.SetSize(SignatureRoom);
        std::fill(room.GetData(), room.GetData() + SignatureRoom, 0);
        signature.SetContents(room);
        // Four zeros stand in for the byte range, whose numbers are unknown until the file has
        // been laid out.
        Orv::CArray<long long> none;
        for (int i = 0; i < 4; ++i)
            none.Add(0);
        signature.SetByteRange(none);
        signature.SetM(L"D:20260101000000Z");
        signature.SetReason(L"test");
        signature.MarkAsActive(true);
        Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
        Orv::CFile output(SaveTesting::WidePath(path("out.pdf")),
                          Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
        services->WriteToFile(document.Get(), params.Get(), output, nullptr);
        // The writer left where it put /Contents and the room of /ByteRange.
        signature.GetByteRange(positions);
    }
    ASSERT_EQ(positions.GetSize(), 4);
    std::string file = readFile(path("out.pdf"));
    // The first pair encloses the hex digits of /Contents, from the first digit to the closing
    // bracket; the second pair encloses the room for the text of /ByteRange.
    const long long first = positions[0], after = positions[1], gap = positions[2], gapEnd = positions[3];
    ASSERT_EQ(file[size_t(first - 1)], '<');
    ASSERT_EQ(file[size_t(after)], '>');
    ASSERT_EQ(after - first, 2 * SignatureRoom);
    // The signed ranges leave out the hex string with both its brackets. With first = 1000, after
    // is 17384 and the text becomes "0 999 17385 n", where n is the file size less 17385.
    const long long secondStart = after + 1;
    const std::string range = "0 " + std::to_string(first - 1) + " " + std::to_string(secondStart) + " " +
                              std::to_string(static_cast<long long>(file.size()) - secondStart);
    ASSERT_LE(static_cast<long long>(range.size()), gapEnd - gap);
    // As many characters are replaced as are put in, so all offsets stay valid. This has to happen
    // before the data is signed, because /ByteRange itself lies inside the signed ranges.
    file.replace(size_t(gap), range.size(), range);
    writeFile(path("signed-data"), file.substr(0, size_t(first - 1)) + file.substr(size_t(secondStart)));
    // Without -nodetach the CMS structure does not contain the data, as the detached subfilter
    // requires; -binary keeps openssl from translating line ends, which would change the digest.
    RunTool({"openssl", "cms", "-sign", "-binary", "-in", path("signed-data"), "-signer", path("cert.pem"),
             "-inkey", path("key.pem"), "-outform", "DER", "-out", path("signature.der"), "-md", "sha256"},
            status);
    ASSERT_EQ(status, 0);
    const std::string der = readFile(path("signature.der"));
    ASSERT_LE(der.size(), size_t(SignatureRoom));
    static const char digits[] = "0123456789abcdef";
    // Each byte becomes two hex digits, high half first: 0x3a at i = 0 puts '3' at first and 'a'
    // at first + 1. Digits beyond the signature keep what the writer put there as padding.
    for (size_t i = 0; i < der.size(); ++i)
    {
        file[size_t(first) + 2 * i] = digits[(unsigned char)der[i] >> 4];
        file[size_t(first) + 2 * i + 1] = digits[(unsigned char)der[i] & 15];
    }
    writeFile(path("signed.pdf"), file);

    const std::string report = RunTool({"pdfsig", path("signed.pdf")}, status);
    EXPECT_NE(report.find("Signature is Valid"), std::string::npos) << report;
    EXPECT_NE(report.find("Signed Ranges: [0 - " + std::to_string(first - 1) + "]"), std::string::npos)
        << report;
    int qpdfStatus = -1;
    RunTool({"qpdf", "--check", path("signed.pdf")}, qpdfStatus);
    EXPECT_EQ(qpdfStatus, 0);

    // One byte inside the signed ranges: the binary comment after the header.
    const size_t comment = file.find("\n%");
    // The changed byte must lie before /Contents, so that the damage hits the signed data and not
    // the signature.
    ASSERT_LT(comment, size_t(first));
    // Two characters past the newline is the first byte after the percent sign. Flipping its
    // lowest bit keeps the length, so the ranges still fit and only the digest differs.
    file[comment + 2] ^= 1;
    writeFile(path("tampered.pdf"), file);
    const std::string tampered = RunTool({"pdfsig", path("tampered.pdf")}, status);
    EXPECT_EQ(tampered.find("Signature is Valid"), std::string::npos) << tampered;
    EXPECT_NE(tampered.find("Digest Mismatch"), std::string::npos) << tampered;
}
