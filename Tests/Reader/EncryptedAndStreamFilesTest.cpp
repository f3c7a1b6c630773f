#include "ReaderTesting.h"

#include "IPdfFileEncryptionParams.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfValues.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>

using namespace Pagewright;
using namespace ReaderTesting;

namespace
{

const std::string Data = PAGEWRIGHT_TEST_DATA;

// The key=value lines of a fixture description.
std::map<std::string, std::string> description(const std::string& path)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos && line[0] != '#')
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string title(CPdfDocument& document)
{
    const CPdfObjRef* info = document.GetTypifiedContainer().GetInfoRef();
    CPdfObject* object = info != nullptr ? info->GetObjectW(&document) : nullptr;
    if (object == nullptr || object->GetObjectBody() == nullptr)
        return "<no info>";
    const CPdfValue* value = object->GetObjectBody()->AsDict()->GetValue(PdfNames::Title);
    Orv::CArray<unsigned char> bytes;
    value->AsString()->GetText(bytes);
    return std::string(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

const char* const EncryptedFixtures[] = {"r2-rc4-40",  "r3-rc4-128", "r4-rc4-128",   "r4-aes-128",
                                         "r5-aes-256", "r6-aes-256", "r6-empty-user"};

} // namespace

TEST(EncryptedFiles, OpenWithUserOrOwnerPasswordAndDecryptStrings)
{
    for (const char* name : EncryptedFixtures)
    {
        SCOPED_TRACE(name);
        const auto values = description(Data + "/Security/" + name + ".txt");
        const std::string bytes = ReadFileBytes(Data + "/Security/" + name + ".pdf");
        struct Attempt
        {
            std::vector<std::wstring> passwords;
            int mode;
        };
        const std::wstring user = WideText(fromHex(values.at("UserPassword")));
        const std::wstring owner = WideText(fromHex(values.at("OwnerPassword")));
        const bool emptyUser = user.empty();
        const Attempt attempts[] = {{{L"wrong", user}, 1}, {{owner}, 2}};
        for (const Attempt& attempt : attempts)
        {
            auto file = MemoryFile(bytes);
            CRecordingCallback callback;
            callback.Passwords = attempt.passwords;
            bool encrypted = false;
            Orv::CPtr<CPdfDocument> document = Read(*file, &callback, &encrypted);
            ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
            EXPECT_TRUE(encrypted);
            EXPECT_TRUE(callback.Warnings.empty());
            // The empty password is tried first, without asking.
            // An empty user password opens the file at once; nothing is asked then.
            EXPECT_EQ(callback.PasswordRequests, emptyUser ? 0 : static_cast<int>(attempt.passwords.size()));
            EXPECT_EQ(document->GetDocumentAccessMode(), emptyUser ? 1 : attempt.mode);
            EXPECT_EQ(title(*document), fromHex(values.at("TitlePlain")));
            EXPECT_EQ(PageCount(*document), 1);
            // The encryption dictionary is no object of the document; its values are kept for saving.
            ASSERT_NE(document->GetPdfSavingParams()->GetFileEncryptionParams(), nullptr);
            EXPECT_EQ(document->GetPdfSavingParams()->GetFileEncryptionParams()->GetPdfCryptionInfo().R,
                      std::stoi(values.at("R")));
            EXPECT_EQ(document->GetCryptionInfo()->FileId.GetSize(), fromHex(values.at("ID0")).size());
        }
    }
}

// The probe says yes to an encrypted file, also to one that opening must rebuild, without a password
// and without telling the flags.
TEST(EncryptedFiles, TheProbeSaysYesWithoutAPasswordIntactOrRebuilt)
{
    for (const char* name : EncryptedFixtures)
    {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFileBytes(Data + "/Security/" + name + ".pdf");
        std::string rebuilt = bytes;
        const size_t at = rebuilt.rfind("startxref");
        ASSERT_NE(at, std::string::npos);
        rebuilt[at + 8] = 'x';
        for (const std::string& variant : {bytes, rebuilt})
        {
            auto file = MemoryFile(variant);
            bool encrypted = true;
            bool compressed = true;
            EXPECT_TRUE(IsPdf(*file, &encrypted, &compressed));
            EXPECT_FALSE(encrypted);
            EXPECT_FALSE(compressed);
        }
    }
}

namespace
{

// The place of the object whose text holds the byte at, as a report names it: its number, generation and
// the offset of its header.
Orv::CUnicodeString objectAround(const std::string& bytes, size_t at)
{
    const size_t keyword = bytes.rfind(" obj", at);
    size_t start = bytes.rfind('\n', keyword) + 1;
    int number = 0;
    int generation = 0;
    std::istringstream(bytes.substr(start, keyword - start)) >> number >> generation;
    return MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET.UnicodeStr(
        Orv::UnicodeStr(number), Orv::UnicodeStr(generation), Orv::UnicodeStr(static_cast<long long>(start)));
}

} // namespace

// A /Length that does not fit the revision opens as qpdf opens it (as 128 bits), with a warning, instead
// of asking for a password that cannot work. The warning names the encryption dictionary.
TEST(EncryptedFiles, ALengthThatDoesNotFitTheRevisionIsCorrected)
{
    const auto values = description(Data + "/Security/r3-rc4-128.txt");
    const std::string bytes = ReadFileBytes(Data + "/Security/r3-rc4-128.pdf");
    for (const char* length : {"/Length 999 ", "/Length 127 "})
    {
        SCOPED_TRACE(length);
        std::string damaged = bytes;
        const size_t at = damaged.find("/Length 128 /O");
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, 12, length);
        auto file = MemoryFile(damaged);
        CRecordingCallback callback;
        callback.Passwords = {WideText(fromHex(values.at("UserPassword")))};
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
        EXPECT_EQ(callback.Warnings,
                  std::vector<std::string>{"2:MSG_PAGEWRIGHT_ENCRYPTION_LENGTH_CORRECTED"});
        EXPECT_EQ(
            callback.WarningTexts,
            std::vector<std::wstring>{
                MSG_PAGEWRIGHT_ENCRYPTION_LENGTH_CORRECTED.UnicodeStr(objectAround(damaged, at)).c_str()});
        EXPECT_EQ(document->GetCryptionInfo()->KeyLength, 16);
        EXPECT_EQ(title(*document), fromHex(values.at("TitlePlain")));
    }
}

TEST(EncryptedFiles, AWrongPasswordIsReportedAsPasswordNotFound)
{
    auto file = MemoryFile(ReadFileBytes(Data + "/Security/r4-aes-128.pdf"));
    CRecordingCallback callback;
    callback.Passwords = {L"nope", L"still wrong"};
    EXPECT_EQ(Read(*file, &callback), nullptr);
    EXPECT_EQ(callback.PasswordRequests, 3);
    EXPECT_EQ(callback.Exceptions, std::vector<std::string>{"2:ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND"});
}

// A trailer may hold the encryption dictionary itself instead of a reference to it.
TEST(EncryptedFiles, ADirectEncryptionDictionaryDecryptsTheFile)
{
    for (const char* name : {"r2-rc4-40", "r4-aes-128", "r6-aes-256"})
    {
        SCOPED_TRACE(name);
        const auto values = description(Data + "/Security/" + name + ".txt");
        std::string bytes = ReadFileBytes(Data + "/Security/" + name + ".pdf");
        const size_t reference = bytes.find("/Encrypt ", bytes.rfind("trailer"));
        ASSERT_NE(reference, std::string::npos);
        const size_t referenceEnd = bytes.find(" R", reference) + 2;
        const std::string header = bytes.substr(reference + 9, referenceEnd - 2 - reference - 9) + " obj";
        const size_t body = bytes.find("<<", bytes.find("\n" + header) + 1);
        const std::string dictionary = bytes.substr(body, bytes.find("endobj", body) - body);
        // The trailer follows the table, so no offset moves.
        bytes.replace(reference + 9, referenceEnd - reference - 9, dictionary);
        auto file = MemoryFile(bytes);
        CRecordingCallback callback;
        callback.Passwords = {WideText(fromHex(values.at("UserPassword")))};
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
        ASSERT_NE(document->GetCryptionInfo(), nullptr);
        EXPECT_EQ(document->GetCryptionInfo()->R, std::stoi(values.at("R")));
        EXPECT_EQ(title(*document), fromHex(values.at("TitlePlain")));
    }
}

TEST(EncryptedFiles, AlteredPermissionsOfRevision6AreAWarning)
{
    std::string bytes = ReadFileBytes(Data + "/Security/r6-aes-256.pdf");
    const size_t at = bytes.find("/P -1324");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 8, "/P -1320");
    auto file = MemoryFile(bytes);
    CRecordingCallback callback;
    callback.Passwords = {
        WideText(fromHex(description(Data + "/Security/r6-aes-256.txt").at("UserPassword")))};
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(callback.Warnings, std::vector<std::string>{"2:MSG_PAGEWRIGHT_PERMISSIONS_ALTERED"});
    EXPECT_EQ(callback.WarningTexts,
              std::vector<std::wstring>{
                  MSG_PAGEWRIGHT_PERMISSIONS_ALTERED.UnicodeStr(objectAround(bytes, at)).c_str()});
}

// qpdf's object-stream file: every object of its listing is found where qpdf says.
TEST(StreamFiles, CrossReferenceStreamFileOpensAsQpdfListsIt)
{
    const std::string bytes = ReadFileBytes(Data + "/Streams/objstm.pdf");
    const long long startxref = std::stoll(bytes.substr(bytes.rfind("startxref") + 10));
    auto file = MemoryFile(bytes);
    CRecordingCallback callback;
    bool compressed = true;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback, nullptr, &compressed);
    ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
    EXPECT_TRUE(callback.Warnings.empty());
    EXPECT_FALSE(compressed);
    EXPECT_TRUE(document->GetPdfSavingParams()->GetWriteXrefAsStream());
    std::ifstream listing(Data + "/Streams/objstm.xref");
    int listed = 0;
    for (std::string line; std::getline(listing, line);)
    {
        std::istringstream row(line);
        int number = 0;
        std::string kind;
        long long offset = 0;
        if (!(row >> number >> kind >> offset) || (kind != "offset" && kind != "compressed"))
            continue;
        SCOPED_TRACE(line);
        ++listed;
        // The cross-reference stream itself is no object of the document.
        const bool isXrefStream = kind == "offset" && offset == startxref;
        EXPECT_EQ(document->GetObjectsManager().GetObjectW(number, 0) != nullptr, !isXrefStream);
    }
    EXPECT_GT(listed, 5);
}

namespace
{

// A cross-reference stream with /W [1 2 1] over the given rows (type, field 2, field 3), uncompressed.
std::string xrefStream(int number, const std::vector<std::array<int, 3>>& rows, const std::string& entries)
{
    std::string data;
    for (const auto& row : rows)
    {
        data += static_cast<char>(row[0]);
        data += static_cast<char>(row[1] >> 8);
        data += static_cast<char>(row[1] & 0xFF);
        data += static_cast<char>(row[2]);
    }
    return std::to_string(number) + " 0 obj\n<< /Type /XRef " + entries + " /Length " +
           std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\n";
}

struct CBuilt
{
    std::string bytes;
    std::vector<size_t> offsets; // by object number
};

// Objects 1 to n as text, offsets recorded.
CBuilt objects(const std::vector<std::string>& bodies)
{
    CBuilt built{"%PDF-1.5\n", {0}};
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        built.offsets.push_back(built.bytes.size());
        built.bytes += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    return built;
}

const std::vector<std::string> Bodies = {
    "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
    "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>"};

} // namespace

// A hybrid file: the table lists object 4 as free for old readers, the stream named by /XRefStm has it.
TEST(StreamFiles, HybridFileReadsTheStreamBesideThePrevChain)
{
    CBuilt built = objects(Bodies);
    std::string& pdf = built.bytes;
    // An older section, reached by /Prev, that knows objects 1 to 3 only.
    const size_t oldXref = pdf.size();
    char rows[512];
    std::snprintf(rows, sizeof rows,
                  "xref\n0 4\n0000000000 65535 f \n%010zu 00000 n \n%010zu 00000 n \n%010zu 00000 n \n",
                  built.offsets[1], built.offsets[2], built.offsets[3]);
    pdf += rows;
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\n";
    const size_t stream = pdf.size();
    pdf += xrefStream(5, {{1, static_cast<int>(built.offsets[4]), 0}}, "/Size 6 /Index [4 1] /W [1 2 1]");
    const size_t xref = pdf.size();
    std::snprintf(rows, sizeof rows, "xref\n0 1\n0000000000 65535 f \n4 1\n0000000000 00000 f \n");
    pdf += rows;
    pdf += "trailer\n<< /Size 6 /Root 1 0 R /Prev " + std::to_string(oldXref) + " /XRefStm " +
           std::to_string(stream) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    auto file = MemoryFile(pdf);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
    EXPECT_EQ(PageCount(*document), 2);
    // The cross-reference stream is no object of the document.
    EXPECT_FALSE(document->GetObjectsManager().HasObject(5, 0));
}

// An update whose cross-reference stream frees object 4 hides the older stream's entry for it.
TEST(StreamFiles, AnObjectFreedByANewerStreamStaysFreed)
{
    CBuilt built = objects(Bodies);
    std::string& pdf = built.bytes;
    const size_t oldXref = pdf.size();
    pdf += xrefStream(5,
                      {{0, 0, 255},
                       {1, static_cast<int>(built.offsets[1]), 0},
                       {1, static_cast<int>(built.offsets[2]), 0},
                       {1, static_cast<int>(built.offsets[3]), 0},
                       {1, static_cast<int>(built.offsets[4]), 0},
                       {1, static_cast<int>(oldXref), 0}},
                      "/Size 6 /Root 1 0 R /W [1 2 1]");
    pdf += "startxref\n" + std::to_string(oldXref) + "\n%%EOF\n";
    // The update drops the second page and frees its object, with the next generation.
    const size_t pages = pdf.size();
    pdf += "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n";
    const size_t newXref = pdf.size();
    pdf += xrefStream(6, {{1, static_cast<int>(pages), 0}, {0, 0, 1}, {1, static_cast<int>(newXref), 0}},
                      "/Size 7 /Root 1 0 R /Index [2 1 4 1 6 1] /W [1 2 1] /Prev " + std::to_string(oldXref));
    pdf += "startxref\n" + std::to_string(newXref) + "\n%%EOF\n";
    auto file = MemoryFile(pdf);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
    EXPECT_EQ(PageCount(*document), 1);
    EXPECT_FALSE(document->GetObjectsManager().HasObject(4, 0));
    EXPECT_EQ(document->GetObjectsManager().GetObjectW(4, 0), nullptr);
    EXPECT_TRUE(document->GetObjectsManager().HasObject(3, 0));
}

// A cross-reference stream's entry for itself in use at offset 0, as some writers give it, names no other
// object: it is never reported, as qpdf does not report it. Another object's entry at offset 0 is, when a
// walk over every object looks for it.
TEST(StreamFiles, AStreamsOwnEntryAtOffsetZeroNamesNoMissingObject)
{
    CBuilt built = objects(Bodies);
    std::string& pdf = built.bytes;
    const size_t xref = pdf.size();
    pdf += xrefStream(5,
                      {{0, 0, 255},
                       {1, static_cast<int>(built.offsets[1]), 0},
                       {1, static_cast<int>(built.offsets[2]), 0},
                       {1, static_cast<int>(built.offsets[3]), 0},
                       {1, static_cast<int>(built.offsets[4]), 0},
                       {1, 0, 0},
                       {1, 0, 0}},
                      "/Size 7 /Root 1 0 R /W [1 2 1]");
    pdf += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
    auto file = MemoryFile(pdf);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
    EXPECT_TRUE(callback.Warnings.empty());
    OrvTesting::CWarningCapture warnings;
    int objects = 0;
    for (int p = document->GetFirstPosition(); p != -1; p = document->GetNextPosition(p))
        ++objects;
    EXPECT_EQ(objects, 4);
    EXPECT_EQ(document->GetObjectsManager().GetObjectW(5, 0), nullptr);
    ASSERT_EQ(warnings.GetCount(), 1);
    EXPECT_EQ(warnings.GetTexts()[0],
              MSG_PAGEWRIGHT_XREF_OFFSET_ZERO.UnicodeStr(MSG_PAGEWRIGHT_PLACE_OBJECT.UnicodeStr(L"6", L"0")));
}

// Damaged cross-reference streams are rebuilt from the objects, as viewers do.
TEST(StreamFiles, MalformedCrossReferenceStreamsAreRebuiltByScanning)
{
    struct Case
    {
        const char* what;
        std::string entries;
        int rows;
    };
    const Case cases[] = {
        {"negative width", "/Size 5 /W [1 -2 1]", 5},
        {"oversized width", "/Size 5 /W [1 2000000000 1]", 5},
        {"two widths", "/Size 5 /W [1 2]", 5},
        {"index past the data", "/Size 5 /Index [0 5 10 1000] /W [1 2 1]", 5},
        {"size past the data", "/Size 50 /W [1 2 1]", 5},
        {"zero widths", "/Size 5 /W [0 0 0]", 5},
        {"odd index", "/Size 5 /Index [0] /W [1 2 1]", 5},
        {"no size or index", "/W [1 2 1]", 5},
        {"index not numbers", "/Index [/A /B] /W [1 2 1]", 5},
        {"type 7 entry", "/Size 5 /W [1 2 1]", -5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBuilt built = objects(Bodies);
        std::vector<std::array<int, 3>> rows = {{0, 0, 255}};
        for (int i = 1; i < std::abs(c.rows); ++i)
            rows.push_back({c.rows < 0 && i == 2 ? 7 : 1, static_cast<int>(built.offsets[i]), 0});
        const size_t at = built.bytes.size();
        built.bytes += xrefStream(5, rows, c.entries + " /Root 1 0 R");
        built.bytes += "startxref\n" + std::to_string(at) + "\n%%EOF\n";
        auto file = MemoryFile(built.bytes);
        CRecordingCallback callback;
        // The stream describes nothing readable: the file is rebuilt from its objects.
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(callback.Warnings, std::vector<std::string>{"2:MSG_PAGEWRIGHT_XREF_RECONSTRUCTED"});
        EXPECT_EQ(PageCount(*document), 2);
    }
}

TEST(StreamFiles, AnObjectProbedAtASectionPositionIsNotLeftRegistered)
{
    // startxref points at object 3, which is no cross-reference stream; the repair finds the table.
    CBuilt built = objects(Bodies);
    const size_t xref = built.bytes.size();
    std::string pdf = built.bytes;
    char rows[512];
    std::snprintf(rows, sizeof rows,
                  "xref\n0 5\n0000000000 65535 f \n%010zu 00000 n \n%010zu 00000 n \n%010zu 00000 n \n%010zu "
                  "00000 n \n",
                  built.offsets[1], built.offsets[2], built.offsets[3], built.offsets[4]);
    pdf += rows;
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(built.offsets[4]) + "\n%%EOF\n";
    (void)xref;
    auto file = MemoryFile(pdf);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
    EXPECT_EQ(PageCount(*document), 2);
    EXPECT_EQ(document->Count(), 4);
}

// A cross-reference stream or an object stream of 2 KB whose data inflates to a gigabyte is decoded only
// as far as its /Size rows or its objects: the file opens at once, without holding the rest.
TEST(StreamFiles, StreamsOfTheStructureAreDecodedOnlyAsFarAsTheyList)
{
    for (const char* name : {"xref-stream-inflates.pdf", "objstm-inflates.pdf"})
    {
        SCOPED_TRACE(name);
        auto file = MemoryFile(ReadFileBytes(Data + "/Reader/" + name));
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(callback.Warnings.empty());
        EXPECT_EQ(PageCount(*document), 2);
    }
}

// An entry that puts an object stream inside itself is damage: the stream is found by its header, and
// the page inside it stays.
TEST(StreamFiles, AnObjectStreamListedInsideItselfIsFoundByItsHeader)
{
    const std::string pages = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>";
    const std::string header = "2 0 3 " + std::to_string(pages.size() + 1) + " ";
    const std::string data = header + pages + " " + page;
    CBuilt built = objects({"<< /Type /Catalog /Pages 2 0 R >>", "null", "null",
                            "<< /Type /ObjStm /N 2 /First " + std::to_string(header.size()) + " /Length " +
                                std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream"});
    const size_t at = built.bytes.size();
    built.bytes +=
        xrefStream(5, {{0, 0, 255}, {1, int(built.offsets[1]), 0}, {2, 4, 0}, {2, 4, 1}, {2, 4, 2}},
                   "/Size 5 /W [1 2 1] /Root 1 0 R");
    built.bytes += "startxref\n" + std::to_string(at) + "\n%%EOF\n";
    auto file = MemoryFile(built.bytes);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(PageCount(*document), 1);
}
