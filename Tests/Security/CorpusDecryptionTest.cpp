/*
 * Compares the decryptor with qpdf on real encrypted files. For an encrypted manifest entry, one
 * qpdf run prints the file key and further runs dump the trailer, the encryption dictionary and,
 * where needed, the crypt filters as JSON. The test copies these values into a CPdfCryptionInfo
 * and has CPdfDecryptor derive the key from it. The helpers take path and password because a
 * lookup of an object is a qpdf run of its own. A file for which qpdf prints no key is passed
 * over, but at least one has to open.
 */
#include "CorpusTesting.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"
#include "PdfDecryptor.h"
#include "PdfEncryption.Utils.h"
#include "SecurityTestData.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

using namespace Pagewright;
using SecurityTest::BytesFromHex;
using SecurityTest::ToHex;

namespace
{

struct CCorpusFile
{
    std::string name;
    std::string password;
};

// The encrypted files of the corpus manifest, with the password it gives.
std::vector<CCorpusFile> encryptedFiles(const std::string& corpus)
{
    std::vector<CCorpusFile> files;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
        if (entry.encrypted)
            files.push_back({entry.name, entry.password});
    return files;
}

// Gives JSON null both when qpdf's output is unusable and when it does not list the object, so
// callers check the type of what they get.
nlohmann::json qpdfObject(const std::string& path, const std::string& password, const std::string& object)
{
    int status = -1;
    const std::string out = SecurityTest::RunTool(
        {"qpdf", "--json", "--json-key=qpdf", "--json-object=" + object, "--password=" + password, path},
        status);
    // With exceptions turned off, output that is not JSON, such as an error message, comes back as
    // a discarded value.
    const nlohmann::json json = nlohmann::json::parse(out, nullptr, false);
    if (json.is_discarded() || !json.contains("qpdf"))
    {
        return nullptr;
    }
    // The "qpdf" array holds a header at index 0 and the objects at index 1. Object "12" is stored
    // there under "obj:12 0 R", the trailer under its bare name.
    const nlohmann::json& objects = json["qpdf"][1];
    const std::string key = object == "trailer" ? "trailer" : "obj:" + object + " 0 R";
    return objects.contains(key) ? objects[key]["value"] : nlohmann::json();
}

// A reference "N G R" is followed; anything else is returned as it is.
nlohmann::json resolved(const std::string& path, const std::string& password, const nlohmann::json& value)
{
    static const std::regex reference("(\\d+) 0 R");
    std::smatch match;
    if (value.is_string())
    {
        // The match keeps iterators into this string, so match[1] has to be read while the string
        // is alive. "12 0 R" gives "12".
        const std::string text = value.get<std::string>();
        if (std::regex_match(text, match, reference))
        {
            return qpdfObject(path, password, match[1]);
        }
    }
    return value;
}

// qpdf gives strings as "b:" and hex, or, when they read as text, as "u:" and UTF-8; ASCII text is taken
// as it stands.
TCryptBytes bytesOf(const nlohmann::json& value)
{
    const std::string text = value.get<std::string>();
    if (text.substr(0, 2) == "b:")
    {
        return BytesFromHex(text.substr(2));
    }
    EXPECT_EQ(text.substr(0, 2), "u:");
    // In UTF-8 a character above 0x7F takes several bytes, which would not be the bytes of the PDF
    // string; only for ASCII are the two the same.
    for (const char c : text)
    {
        EXPECT_EQ(c & 0x80, 0) << "non-ASCII text string " << text;
    }
    return SecurityTest::BytesOf(text.substr(2));
}

} // namespace

// The encrypted files of the corpus: the /Encrypt values and the /ID that qpdf reads from them, filled in
// as the reader fills them, give the file key that qpdf reports, with the password of the manifest.
TEST(CorpusDecryption, OpensLikeQpdf)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    int opened = 0;
    for (const CCorpusFile& file : encryptedFiles(corpus))
    {
        SCOPED_TRACE(file.name);
        const std::string path = std::string(corpus) + "/" + file.name;
        int status = -1;
        const std::string shown = SecurityTest::RunTool(
            {"qpdf", "--show-encryption", "--show-encryption-key", "--password=" + file.password, path},
            status);
        std::smatch match;
        static const std::regex keyLine("Encryption key = ([0-9a-f]+)");
        if (!std::regex_search(shown, match, keyLine))
        {
            continue; // qpdf does not open it either (for instance embedded-file-only encryption)
        }
        const std::string expectedKey = match[1];
        // The manifest does not say which kind of password it gives, so qpdf's answer decides
        // which CreateKey method is called below.
        const bool isOwner = shown.find("Supplied password is owner password") != std::string::npos;

        const nlohmann::json trailer = qpdfObject(path, file.password, "trailer");
        ASSERT_TRUE(trailer.is_object());
        const nlohmann::json encrypt = resolved(path, file.password, trailer["/Encrypt"]);
        ASSERT_TRUE(encrypt.is_object());

        CPdfCryptionInfo info;
        info.V = encrypt["/V"].get<int>();
        info.R = encrypt["/R"].get<int>();
        // Read as 64 bits because a file may hold the 32-bit value unsigned: -4 can stand as
        // 4294967292, which does not fit an int.
        const std::optional<int> p = PermissionsFromValue(encrypt["/P"].get<long long>());
        ASSERT_TRUE(p);
        info.P = *p;
        std::optional<long long> filterLength;
        if (encrypt.contains("/CF") && encrypt.contains("/StmF"))
        {
            const nlohmann::json filters = resolved(path, file.password, encrypt["/CF"]);
            // A name that /CF does not list, such as /Identity, leaves IsAES at its default and
            // the filter length unset.
            const std::string stmF = encrypt["/StmF"].get<std::string>();
            if (filters.contains(stmF))
            {
                const nlohmann::json filter = resolved(path, file.password, filters[stmF]);
                info.IsAES = filter.value("/CFM", "") == "/AESV2" || filter.value("/CFM", "") == "/AESV3";
                if (filter.contains("/Length"))
                {
                    filterLength = filter["/Length"].get<long long>();
                }
            }
        }
        // Both lengths are optional so that CryptionKeyLength can tell a missing entry from a
        // zero.
        std::optional<long long> length;
        if (encrypt.contains("/Length"))
        {
            length = encrypt["/Length"].get<long long>();
        }
        info.KeyLength = CryptionKeyLength(info.V, info.IsAES, length, filterLength);
        if (encrypt.contains("/EncryptMetadata"))
        {
            info.EncryptMetadata = encrypt["/EncryptMetadata"].get<bool>();
        }
        // Entries that are absent leave their field empty; /OE, /UE and /Perms belong to revisions
        // 5 and 6 only.
        for (const auto& [key, field] :
             {std::pair{"/O", &info.O}, std::pair{"/U", &info.U}, std::pair{"/OE", &info.OE},
              std::pair{"/UE", &info.UE}, std::pair{"/Perms", &info.Perms}})
        {
            if (encrypt.contains(key))
            {
                *field = bytesOf(encrypt[key]);
            }
        }
        // Only the first of the two /ID strings enters the key. It stays the same when a file is
        // updated, while the second changes.
        const TCryptBytes fileId = trailer.contains("/ID") ? bytesOf(trailer["/ID"][0]) : TCryptBytes();

        const Orv::CUnicodeString password = OrvTesting::FromUtf8(file.password);
        CPdfDecryptor decryptor(info, fileId);
        ASSERT_TRUE(isOwner ? decryptor.CreateKeyByOwnerPassword(password)
                            : decryptor.CreateKeyByUserPassword(password));
        CPdfCryptionInfo result;
        decryptor.GetCryptionInfo(result);
        EXPECT_EQ(ToHex(result.FileKey), expectedKey);
        EXPECT_TRUE(decryptor.PermsMatch());
        // A new decryptor, so that the key derived above cannot influence the refusal.
        CPdfDecryptor wrong(info, fileId);
        EXPECT_FALSE(wrong.CreateKeyByUserPassword(L"not the password"));
        ++opened;
    }
    // Without this the test would pass emptily if the manifest listed no encrypted file or the key
    // pattern no longer matched qpdf's output.
    EXPECT_GT(opened, 0);
    std::cout << "opened " << opened << " encrypted corpus files\n";
}
