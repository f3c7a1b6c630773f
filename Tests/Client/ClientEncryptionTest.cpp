// Encryption dictionaries that other writers leave incomplete or partial, through the client: a missing
// key length, a file that encrypts only its embedded files, and the owner password that removing or
// leaving an input's encryption needs, in rewrite and merge alike.

#include "ClientFixture.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <string>

namespace
{

using namespace ClientTesting;

const std::string NoLength = Data + "/Security/r3-no-length.pdf";          // "" / owner3
const std::string NoLengthUser = Data + "/Security/r3-no-length-user.pdf"; // user3 / owner3
const std::string EmbeddedOnly = Data + "/Security/eff-only.pdf";          // user / owner
// The same whose embedded file names the crypt filter in its own /Filter, as the corpus's file of the kind.
const std::string OwnFilter = Data + "/Security/eff-crypt-filter.pdf";
const std::string OnOpen = Data + "/Security/eff-only-on-open.pdf";        // the same, /AuthEvent /EFOpen
const std::string Attachment = Data + "/Security/eff-only-attachment.txt"; // their embedded file, decrypted

const char* const KeyLengthWarning = "key length of the encryption dictionary is missing";
const char* const OwnerNeeded = "the owner password is needed to remove the encryption";

struct CMode
{
    const char* name;
    TArgs options;
};
const CMode SaveModes[] = {{"plain", {}},
                           {"object streams", {"--object-streams"}},
                           {"xref stream", {"--xref-stream"}},
                           {"linearized", {"--linearize"}}};

TArgs with(TArgs args, const TArgs& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// What qpdf says of a file's encryption: the methods of streams, strings and embedded files.
std::string qpdfMethods(const std::string& file, const std::string& password)
{
    int status = -1;
    const std::string out =
        SecurityTest::RunTool({"qpdf", "--show-encryption", "--password=" + password, file}, status);
    std::string methods;
    static const std::regex line("(stream|string|file) encryption method: (\\S+)");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        methods += (*it)[1].str() + " " + (*it)[2].str() + "; ";
    return methods;
}

std::string qpdfAttachment(const std::string& file, const std::string& password = "")
{
    int status = -1;
    const std::string out = SecurityTest::RunTool(
        {"qpdf", "--password=" + password, "--show-attachment=secret.txt", file}, status);
    return status == 0 ? out : "";
}

class ClientEncryptionTest : public CClientFixture
{
protected:
    // An output that exists before a refused save, to show that the refusal leaves it as it was.
    std::string oldOutput(const std::string& name) const
    {
        const std::string path = Path(name);
        std::ofstream(path) << "the old output";
        return path;
    }
};

} // namespace

// /V 2 /R 3 without /Length (the key misspelled): the file opens with its empty user password as qpdf
// opens it, with a warning, and a rewrite keeps every page and the 128-bit key that opened it.
TEST_F(ClientEncryptionTest, AMissingKeyLengthIsFoundByTryingTheLengthsOfTheRevision)
{
    CRun info = Client({"info", NoLength, "--json"});
    EXPECT_EQ(info.status, 3) << info.output;
    EXPECT_NE(info.output.find(KeyLengthWarning), std::string::npos) << info.output;
    const nlohmann::json described = nlohmann::json::parse(info.output.substr(info.output.find('{')));
    EXPECT_EQ(described["pages"], QpdfPages(NoLength));
    EXPECT_EQ(described["encryption"]["key_length"], 128);
    EXPECT_EQ(described["encryption"]["revision"], 3);
    for (const CMode& mode : SaveModes)
    {
        SCOPED_TRACE(mode.name);
        const std::string out = Path("no-length.pdf");
        CRun rewrite = Client(with({"rewrite", NoLength, out}, mode.options));
        EXPECT_EQ(rewrite.status, 3) << rewrite.output;
        EXPECT_TRUE(QpdfChecks(out));
        EXPECT_EQ(QpdfPages(out), 1);
        // The output names its length: it opens without a warning.
        EXPECT_EQ(Client({"info", out}).status, 0);
    }
}

// A password is still a password: without it the file needs one, a wrong one is refused, and the right one
// opens it with the length found.
TEST_F(ClientEncryptionTest, AMissingKeyLengthKeepsThePasswordMessages)
{
    CRun none = Client({"info", NoLengthUser});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.output.find("needs a password"), std::string::npos) << none.output;
    CRun wrong = Client({"info", NoLengthUser, "--password=user4"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.output.find("invalid password"), std::string::npos) << wrong.output;
    for (const char* password : {"user3", "owner3"})
    {
        CRun right = Client({"info", NoLengthUser, std::string("--password=") + password});
        EXPECT_EQ(right.status, 3) << right.output;
        EXPECT_NE(right.output.find("128-bit key"), std::string::npos) << right.output;
        EXPECT_EQ(QpdfPages(NoLengthUser, password), 1);
    }
}

// /StmF and /StrF /Identity, /EFF naming AES-256: the file is encrypted and says so as qpdf does, the user
// password opens it, a rewrite in every mode keeps that encryption, and the output's attachment decrypts
// with the output's own key to the bytes of the original, also where the attachment's own /Filter names
// the crypt filter.
TEST_F(ClientEncryptionTest, AFileThatEncryptsOnlyItsEmbeddedFilesKeepsThatEncryption)
{
    const std::string plainAttachment = OrvTesting::ReadFileBytes(Attachment);
    const std::string methods = "stream none; string none; file AESv3; ";
    ASSERT_EQ(qpdfMethods(EmbeddedOnly, "user"), methods);

    CRun locked = Client({"info", EmbeddedOnly});
    EXPECT_EQ(locked.status, 2);
    EXPECT_NE(locked.output.find("needs a password"), std::string::npos) << locked.output;
    CRun info = Client({"info", EmbeddedOnly, "--password=user", "--json"});
    ASSERT_EQ(info.status, 0) << info.output;
    const nlohmann::json described = nlohmann::json::parse(info.output);
    EXPECT_EQ(described["encrypted"], true);
    EXPECT_EQ(described["pages"], QpdfPages(EmbeddedOnly, "user"));
    EXPECT_EQ(described["encryption"]["opened_with"], "user");
    EXPECT_EQ(described["encryption"]["stream_method"], "none");
    EXPECT_EQ(described["encryption"]["string_method"], "none");
    EXPECT_EQ(described["encryption"]["file_method"], "AESv3");
    EXPECT_NE(Client({"info", EmbeddedOnly, "--password=user"})
                  .output.find("Methods:    streams none, strings "
                               "none, embedded files AESv3"),
              std::string::npos);

    for (const std::string& input : {EmbeddedOnly, OwnFilter})
        for (const CMode& mode : SaveModes)
            for (const char* password : {"user", "owner"})
            {
                SCOPED_TRACE(input + ", " + mode.name + " with " + password);
                const std::string out = Path("kept.pdf");
                CRun rewrite = Client(
                    with({"rewrite", input, out, std::string("--password=") + password}, mode.options));
                ASSERT_EQ(rewrite.status, 0) << rewrite.output;
                EXPECT_TRUE(QpdfChecks(out, "user"));
                EXPECT_EQ(QpdfPages(out, "user"), 1);
                EXPECT_EQ(qpdfMethods(out, "user"), methods);
                // The page stays readable without the key; the attachment does not.
                EXPECT_NE(qpdfAttachment(out, "user"), plainAttachment);
                const std::string clear = Path("clear.pdf");
                ASSERT_EQ(Client({"rewrite", out, clear, "--decrypt", "--password=owner"}).status, 0);
                EXPECT_EQ(qpdfAttachment(clear), plainAttachment);
            }
}

// An attachment whose own /Filter names the crypt filter, merged into another document, was left
// enciphered under its source's key: it is deciphered with that key and saved in the clear into a document
// without encryption, or enciphered under the output's key into an encrypted one.
TEST_F(ClientEncryptionTest, AnAttachmentWithItsOwnCryptFilterIsReKeyedWhenMerged)
{
    const std::string plainAttachment = OrvTesting::ReadFileBytes(Attachment);
    const std::string clear = Path("merged-clear.pdf");
    CRun intoPlain = Client({"merge", clear, Plain, OwnFilter, "--password=owner"});
    ASSERT_EQ(intoPlain.status, 0) << intoPlain.output;
    EXPECT_TRUE(QpdfChecks(clear));
    EXPECT_EQ(qpdfAttachment(clear), plainAttachment);

    const std::string locked = Path("merged-locked.pdf");
    CRun intoLocked =
        Client({"merge", locked, EmbeddedOnly, "--password=owner", OwnFilter, "--password=owner"});
    ASSERT_EQ(intoLocked.status, 0) << intoLocked.output;
    EXPECT_TRUE(QpdfChecks(locked, "user"));
    EXPECT_EQ(qpdfMethods(locked, "user"), "stream none; string none; file AESv3; ");
    const std::string decrypted = Path("merged-decrypted.pdf");
    ASSERT_EQ(Client({"rewrite", locked, decrypted, "--decrypt", "--password=owner"}).status, 0);
    int status = -1;
    const std::string listed = SecurityTest::RunTool({"qpdf", "--list-attachments", decrypted}, status);
    ASSERT_NE(listed.find("secret.txt (2)"), std::string::npos) << listed;
    for (const char* name : {"secret.txt", "secret.txt (2)"})
        EXPECT_EQ(
            SecurityTest::RunTool({"qpdf", std::string("--show-attachment=") + name, decrypted}, status),
            plainAttachment)
            << name;
}

// /AuthEvent /EFOpen asks for the password when the embedded file is opened: the document opens without
// it, as poppler opens the corpus's file of this kind, with a warning. Its attachment stays enciphered as the
// file holds it through a rewrite in every mode, and the owner password then decrypts it.
TEST_F(ClientEncryptionTest, EmbeddedFilesEncryptedOnOpeningLeaveTheDocumentOpenWithoutAPassword)
{
    CRun info = Client({"info", OnOpen, "--json"});
    EXPECT_EQ(info.status, 3) << info.output;
    EXPECT_NE(info.output.find("they stay enciphered"), std::string::npos) << info.output;
    const nlohmann::json described = nlohmann::json::parse(info.output.substr(info.output.find('{')));
    EXPECT_EQ(described["encrypted"], true);
    EXPECT_EQ(described["pages"], 1);
    EXPECT_EQ(described["encryption"]["opened_with"], "none");
    EXPECT_EQ(described["encryption"]["file_method"], "AESv3");
    for (const CMode& mode : SaveModes)
    {
        SCOPED_TRACE(mode.name);
        const std::string out = Path("locked.pdf");
        CRun rewrite = Client(with({"rewrite", OnOpen, out}, mode.options));
        ASSERT_EQ(rewrite.status, 3) << rewrite.output;
        // The output asks for the password as late as its source did.
        EXPECT_EQ(Client({"info", out}).status, 3);
        EXPECT_TRUE(QpdfChecks(out, "user"));
        EXPECT_EQ(qpdfMethods(out, "user"), "stream none; string none; file AESv3; ");
        const std::string clear = Path("clear.pdf");
        ASSERT_EQ(Client({"rewrite", out, clear, "--decrypt", "--password=owner"}).status, 0);
        EXPECT_EQ(qpdfAttachment(clear), OrvTesting::ReadFileBytes(Attachment));
    }
    const std::string refused = oldOutput("refused.pdf");
    CRun decrypt = Client({"rewrite", OnOpen, refused, "--decrypt"});
    EXPECT_EQ(decrypt.status, 2);
    EXPECT_NE(decrypt.output.find(OwnerNeeded), std::string::npos) << decrypt.output;
    EXPECT_EQ(OrvTesting::ReadFileBytes(refused), "the old output");
}

// Removing the encryption needs the owner password: with it the attachment comes out in the clear; with
// the user password the save is refused and says why, and the old output stays as it was.
TEST_F(ClientEncryptionTest, OnlyTheOwnerPasswordRemovesTheEncryptionOfEmbeddedFiles)
{
    const std::string refused = oldOutput("refused.pdf");
    CRun user = Client({"rewrite", EmbeddedOnly, refused, "--decrypt", "--password=user"});
    EXPECT_EQ(user.status, 2);
    EXPECT_NE(user.output.find(OwnerNeeded), std::string::npos) << user.output;
    EXPECT_EQ(user.output.find("invalid password"), std::string::npos) << user.output;
    EXPECT_EQ(OrvTesting::ReadFileBytes(refused), "the old output");

    for (const std::string& input : {EmbeddedOnly, OwnFilter})
    {
        SCOPED_TRACE(input);
        const std::string out = Path("decrypted.pdf");
        ASSERT_EQ(Client({"rewrite", input, out, "--decrypt", "--password=owner"}).status, 0);
        EXPECT_TRUE(QpdfChecks(out));
        EXPECT_EQ(qpdfAttachment(out), OrvTesting::ReadFileBytes(Attachment));
        EXPECT_EQ(Client({"info", out, "--json"}).output.find("\"encrypted\": true"), std::string::npos);
    }
}

// An input opened with its user password only would come out of a merge without its encryption: the merge
// is refused as rewrite --decrypt is, with the same words, before anything is written. With the owner
// password the pages are merged.
TEST_F(ClientEncryptionTest, AMergeDoesNotDecryptAnInputOpenedWithItsUserPassword)
{
    const std::string rc4 = Data + "/Security/r3-rc4-128.pdf"; // user3 / owner3, printing restricted
    for (const TArgs& inputs : {TArgs{Plain, rc4, "--password=user3"}, TArgs{rc4, "--password=user3", Plain}})
    {
        const std::string refused = oldOutput("merged.pdf");
        CRun merge = Client(with({"merge", refused}, with(inputs, {"--decrypt"})));
        EXPECT_EQ(merge.status, 2) << merge.output;
        EXPECT_NE(merge.output.find(OwnerNeeded), std::string::npos) << merge.output;
        EXPECT_EQ(OrvTesting::ReadFileBytes(refused), "the old output");
    }
    const std::string refused = oldOutput("kept.pdf");
    CRun merge = Client({"merge", refused, Plain, rc4, "--password=user3"});
    EXPECT_EQ(merge.status, 2) << merge.output;
    EXPECT_NE(merge.output.find(OwnerNeeded), std::string::npos) << merge.output;
    EXPECT_EQ(OrvTesting::ReadFileBytes(refused), "the old output");

    const std::string merged = Path("owner.pdf");
    ASSERT_EQ(Client({"merge", merged, Plain, rc4, "--password=owner3"}).status, 0);
    EXPECT_TRUE(QpdfChecks(merged));
    EXPECT_EQ(QpdfPages(merged), 2);
}

// A target encrypted with another key would hold the input's objects under a key the input's owner never
// gave: refused as a plain target is. A target under the same key takes them.
TEST_F(ClientEncryptionTest, AMergeIntoAnotherKeyRefusesAnInputOpenedWithItsUserPassword)
{
    const std::string rc4 = Data + "/Security/r3-rc4-128.pdf";   // user3 / owner3
    const std::string other = Data + "/Security/r4-rc4-128.pdf"; // user4 / owner4
    const std::string refused = oldOutput("other-key.pdf");
    CRun merge = Client({"merge", refused, other, "--password=owner4", rc4, "--password=user3"});
    EXPECT_EQ(merge.status, 2) << merge.output;
    EXPECT_NE(merge.output.find(OwnerNeeded), std::string::npos) << merge.output;
    EXPECT_EQ(OrvTesting::ReadFileBytes(refused), "the old output");

    const std::string sameKey = Path("same-key.pdf");
    CRun same = Client({"merge", sameKey, rc4, "--password=user3", rc4, "--password=user3"});
    ASSERT_EQ(same.status, 0) << same.output;
    EXPECT_TRUE(QpdfChecks(sameKey, "user3"));
    EXPECT_EQ(QpdfPages(sameKey, "user3"), 2);
}
