/*
 * Lets qpdf and poppler judge the encryption, so that an error made alike in enciphering and
 * deciphering cannot hide. For each entry of requests, forEachRequest has CPDFEncryptor fill a
 * cryption record, encryptedPdf builds a small PDF around that record, and CTemporaryPdf puts it
 * on disk for the length of one check. The tests then run the command line tools on that path with
 * the user, owner and a wrong password, and compare the output with the record and the two plain
 * texts. A test is skipped when its tool is not installed.
 */
#include "Encryptor.h"
#include "OrvTesting/ToolRunner.h"
#include "PdfEncryptor.h"
#include "SecurityTestData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace Pagewright;
using SecurityTest::BytesFromHex;
using SecurityTest::BytesOf;
using SecurityTest::ToHex;

namespace
{

const std::string title = "Pagewright secret title";
const std::string content = "BT /F1 12 Tf 72 720 Td (Hello, encrypted world) Tj ET\n";

// Hex form spares the binary values any escaping; an empty array gives <>.
std::string hexString(const TCryptBytes& bytes)
{
    return "<" + ToHex(bytes) + ">";
}

// A one-page file with our encryption dictionary, its /Title string enciphered by the string encryptor
// and its content stream by the object encryptor, as the writer will do.
std::string encryptedPdf(const CPdfCryptionInfo& info)
{
    // One encryptor serves both objects. The numbers selected here, 5 for the title and 4 for the
    // stream, must match the object numbers written below, since revisions 2 to 4 mix them into
    // the key.
    CEncryptor strings(info.FileKey, info.IsAES, info.R);
    strings.SetObjectEncryptionParams(5, 0);
    Orv::CArray<unsigned char> plainTitle;
    plainTitle.Append(reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    Orv::CArray<unsigned char> encryptedTitle;
    strings.Encrypt(plainTitle, encryptedTitle);
    TCryptBytes titleBytes;
    titleBytes.Append(encryptedTitle.GetData(), encryptedTitle.GetSize());

    TCryptBytes stream = BytesOf(content);
    strings.SetObjectEncryptionParams(4, 0);
    // The stream goes straight to the object encryptor, which has to be keyed for its object
    // before it enciphers.
    strings.GetObjectEncryptor()->InitForPDFObj(strings.GetObjectNumber(), strings.GetGeneration());
    strings.GetObjectEncryptor()->Encrypt(stream);

    // This /Length counts bits: a KeyLength of 5 is written as 40, one of 32 as 256. The strings
    // in this dictionary stay in clear, because a reader needs them to derive the key.
    std::string encrypt = "<< /Filter /Standard /V " + std::to_string(info.V) + " /R " +
                          std::to_string(info.R) + " /Length " + std::to_string(8 * info.KeyLength) + " /P " +
                          std::to_string(info.P) + " /O " + hexString(info.O) + " /U " + hexString(info.U);
    if (info.R == 6)
    {
        encrypt +=
            " /OE " + hexString(info.OE) + " /UE " + hexString(info.UE) + " /Perms " + hexString(info.Perms);
    }
    if (info.V >= 4)
    {
        const char* method = !info.IsAES ? "/V2" : (info.R == 6 ? "/AESV3" : "/AESV2");
        // Unlike the /Length above, the crypt filter's is written in bytes, such as 16 for a
        // 128-bit key.
        encrypt += std::string(" /CF << /StdCF << /CFM ") + method + " /AuthEvent /DocOpen /Length " +
                   std::to_string(info.KeyLength) + " >> >> /StmF /StdCF /StrF /StdCF";
        if (!info.EncryptMetadata)
        {
            encrypt += " /EncryptMetadata false";
        }
    }
    encrypt += " >>";

    // The order fixes the numbering: entry i becomes object i + 1, and the references rely on it.
    // The stream's /Length is taken after encryption: the 54 bytes of content stay 54 under RC4
    // but become 80 under AES, a 16-byte vector plus the text padded to 64.
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(stream.GetSize()) + " >>\nstream\n" +
            std::string(reinterpret_cast<const char*>(stream.GetData()), size_t(stream.GetSize())) +
            "\nendstream",
        "<< /Title " + hexString(titleBytes) + " >>",
        encrypt,
    };
    std::string pdf = "%PDF-1.7\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < std::size(objects); ++i)
    {
        // Taken before the object is appended, so the offset points at the first digit of its
        // number.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 7\n0000000000 65535 f \n";
    for (size_t offset : offsets)
    {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes, hence the space before the newline.
        std::snprintf(line, sizeof(line), "%010zu 00000 n \n", offset);
        pdf += line;
    }
    // The first ID string enters the key derivation of revisions 2 to 4, so the trailer has to
    // carry the ID the record was made with.
    const std::string id = hexString(info.FileId);
    pdf += "trailer\n<< /Size 7 /Root 1 0 R /Info 5 0 R /Encrypt 6 0 R /ID [" + id + " " + id +
           "] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Owns a file in /tmp from construction to destruction. A copy would remove the same path again,
// so it is handed on by reference.
class CTemporaryPdf
{
public:
    explicit CTemporaryPdf(const std::string& bytes)
    {
        char name[] = "/tmp/pagewright-security-XXXXXX.pdf";
        // The 4 is the length of the ".pdf" suffix, which has to stay behind the replaced X
        // characters; the chosen name is written back into the array.
        const int fd = mkstemps(name, 4);
        EXPECT_GE(fd, 0);
        close(fd);
        m_path = name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a tool opens it.
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    ~CTemporaryPdf() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

CPdfEncryptionInfo request(int algorithm, int keyLength, bool encryptMetadata, int permissions)
{
    return SecurityTest::EncryptionRequest(algorithm, keyLength, encryptMetadata, permissions, L"us\u00e9r",
                                           L"\u00f8wner");
}

// The first two rows differ in one permission bit only: clearing 0x800 turns -4 into -2052, and
// that alone moves the record from revision 2 to 3.
const CPdfEncryptionInfo requests[] = {
    request(CPdfEncryptionInfo::Rc4, 5, true, -4),          // R2
    request(CPdfEncryptionInfo::Rc4, 5, true, -4 & ~0x800), // R3 with a 40-bit key
    request(CPdfEncryptionInfo::Rc4, 16, true, -3904),      // R3
    request(CPdfEncryptionInfo::Rc4, 16, false, -4),        // R4 RC4
    request(CPdfEncryptionInfo::Aes128, 16, true, -1852),   // R4 AES-128
    request(CPdfEncryptionInfo::Aes256, 32, true, -1324),   // R6
    request(CPdfEncryptionInfo::Aes256, 32, false, -4),     // R6 without metadata encryption
};

// Writes one file per request and hands it to check with the record it was written with.
template <class Check>
void forEachRequest(const Check& check)
{
    for (const CPdfEncryptionInfo& wanted : requests)
    {
        CPDFEncryptor encryptor(wanted, BytesFromHex("00112233445566778899aabbccddeeff"));
        CPdfCryptionInfo info;
        encryptor.GetCryptionInfo(info);
        SCOPED_TRACE("R " + std::to_string(info.R) + ", key length " + std::to_string(info.KeyLength));
        const CTemporaryPdf pdf(encryptedPdf(info));
        check(info, pdf);
    }
}

} // namespace

// qpdf takes both passwords of what we write, reports our file key and deciphers our strings and streams.
TEST(IndependentTools, QpdfOpensOurEncryption)
{
    if (!SecurityTest::HasTool("qpdf"))
    {
        GTEST_SKIP() << "qpdf is not installed";
    }
    forEachRequest(
        [](const CPdfCryptionInfo& info, const CTemporaryPdf& pdf)
        {
            // These are the UTF-8 bytes of the two passwords in request(); qpdf must also tell
            // which of the two it was given.
            for (const auto& [password, kind] :
                 {std::pair{"us\xc3\xa9r", "user"}, std::pair{"\xc3\xb8wner", "owner"}})
            {
                int status = -1;
                const std::string shown =
                    SecurityTest::RunTool({"qpdf", "--show-encryption", "--show-encryption-key",
                                           std::string("--password=") + password, pdf.Path()},
                                          status);
                EXPECT_NE(shown.find(std::string("Supplied password is ") + kind + " password"),
                          std::string::npos)
                    << kind << '\n'
                    << shown;
                EXPECT_NE(shown.find("Encryption key = " + ToHex(info.FileKey)), std::string::npos) << shown;
                EXPECT_NE(shown.find("P = " + std::to_string(info.P)), std::string::npos) << shown;

                const std::string object = SecurityTest::RunTool(
                    {"qpdf", std::string("--password=") + password, "--show-object=5", pdf.Path()}, status);
                EXPECT_NE(object.find("(" + title + ")"), std::string::npos) << object;
                const std::string data =
                    SecurityTest::RunTool({"qpdf", std::string("--password=") + password, "--show-object=4",
                                           "--filtered-stream-data", pdf.Path()},
                                          status);
                EXPECT_EQ(data, content);
            }
            int status = -1;
            SecurityTest::RunTool({"qpdf", "--password=us\xc3\xa9r", "--check", pdf.Path()}, status);
            EXPECT_EQ(status, 0) << "qpdf --check warns or fails";
            // The counter-check: without it, a file that opens under any password would pass.
            SecurityTest::RunTool({"qpdf", "--password=wrong", "--check", pdf.Path()}, status);
            EXPECT_NE(status, 0);
        });
}

// poppler takes both passwords too, and reads the /Title.
TEST(IndependentTools, PopplerOpensOurEncryption)
{
    if (!SecurityTest::HasTool("pdfinfo", "-v"))
    {
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    forEachRequest(
        [](const CPdfCryptionInfo& info, const CTemporaryPdf& pdf)
        {
            for (const char* flag : {"-upw", "-opw"})
            {
                // poppler passes revision 2 to 4 passwords on as bytes: give it their PDFDocEncoding.
                const bool rev6 = info.R == 6;
                const std::string password = std::string(flag) == "-upw"
                                                 ? (rev6 ? "us\xc3\xa9r" : "us\xe9r")
                                                 : (rev6 ? "\xc3\xb8wner" : "\xf8wner");
                int status = -1;
                const std::string out =
                    SecurityTest::RunTool({"pdfinfo", flag, password, pdf.Path()}, status);
                EXPECT_EQ(status, 0) << flag;
                EXPECT_NE(out.find(title), std::string::npos) << flag << '\n' << out;
            }
            // As with qpdf, a wrong password has to be refused, or the successes above would prove
            // little.
            int status = -1;
            SecurityTest::RunTool({"pdfinfo", "-upw", "wrong", pdf.Path()}, status);
            EXPECT_NE(status, 0);
        });
}
