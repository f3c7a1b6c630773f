#include "ReaderTesting.h"

#include "IDocumentInfoObject.h"
#include "IPageObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfValues.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace Pagewright;
using namespace ReaderTesting;

namespace
{

const std::vector<std::string> TwoPages = {
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Rotate 90 >>",
    "<< /Title (First title) >>",
};

std::string twoPagePdf(const std::string& header = "%PDF-1.7\n")
{
    return BuildPdf(TwoPages, "/Root 1 0 R /Info 5 0 R /ID [<0102> <0304>]", header);
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.rfind(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

long long startxrefOf(const std::string& pdf)
{
    const size_t at = pdf.rfind("startxref");
    return std::stoll(pdf.substr(at + 10));
}

std::string withStartxref(const std::string& pdf, long long value)
{
    const size_t at = pdf.rfind("startxref");
    const size_t end = pdf.find('\n', at + 10);
    return pdf.substr(0, at + 10) + std::to_string(value) + pdf.substr(end);
}

// The cross-reference row of the object.
std::string rowOf(const std::string& pdf, int number)
{
    char row[32];
    std::snprintf(row, sizeof row, "%010zu 00000 n \n",
                  pdf.find("\n" + std::to_string(number) + " 0 obj") + 1);
    return row;
}

std::string text(const CPdfValue* value)
{
    Orv::CArray<unsigned char> bytes;
    if (value == nullptr || value->GetValueType() != pdfString)
        return "<none>";
    value->AsString()->GetText(bytes);
    return std::string(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

// The text of a report's place, as the reader gives it.
std::wstring at(long long offset)
{
    return MSG_PAGEWRIGHT_PLACE_OFFSET.UnicodeStr(Orv::UnicodeStr(offset)).c_str();
}

std::wstring inObject(const wchar_t* number, const wchar_t* generation)
{
    return MSG_PAGEWRIGHT_PLACE_OBJECT.UnicodeStr(number, generation).c_str();
}

// The text of a warning with its parameters.
std::wstring told(const Orv::CMessage& message, const std::wstring& p0, const std::wstring& p1 = {},
                  const std::wstring& p2 = {})
{
    return message.UnicodeStr(p0.c_str(), p1.c_str(), p2.c_str()).c_str();
}

std::string infoTitle(CPdfDocument& document)
{
    const CPdfObjRef* info = document.GetTypifiedContainer().GetInfoRef();
    CPdfObject* object = info != nullptr ? info->GetObjectW(&document) : nullptr;
    if (object == nullptr || object->GetObjectBody() == nullptr)
        return "<no info>";
    return text(object->GetObjectBody()->AsDict()->GetValue(PdfNames::Title));
}

} // namespace

TEST(FileReader, ReadsTheStructureAndHandsOverRootInfoIdAndVersion)
{
    auto file = MemoryFile(twoPagePdf("%PDF-1.4\n"));
    CRecordingCallback callback;
    bool encrypted = true;
    bool compressed = true;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback, &encrypted, &compressed);
    ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
    EXPECT_TRUE(callback.Warnings.empty());
    EXPECT_FALSE(encrypted);
    EXPECT_FALSE(compressed);
    EXPECT_EQ(document->GetBaseOffset(), 0);
    EXPECT_EQ(PageCount(*document), 2);
    EXPECT_EQ(document->GetTypifiedContainer().GetVersion(), PdfVersion14);
    EXPECT_EQ(document->GetPdfSavingParams()->GetVersion(), PdfVersion14);
    EXPECT_FALSE(document->GetPdfSavingParams()->GetWriteXrefAsStream());
    EXPECT_EQ(infoTitle(*document), "First title");
    ASSERT_NE(document->GetTypifiedContainer().GetId(), nullptr);
    EXPECT_EQ(text(document->GetTypifiedContainer().GetId()->GetItem(1)), "\x03\x04");
    EXPECT_EQ(document->GetDocumentAccessMode(), 2);
}

TEST(FileReader, HeaderVersionsAndPlaces)
{
    struct Case
    {
        const char* header;
        int version;       // -2: the file is refused
        const char* shown; // read as PDF 1.2 with a warning that shows the header so
    };
    const Case cases[] = {
        {"%PDF-1.0\n", 0, nullptr},
        {"%PDF-1.7\n", 7, nullptr},
        {"%PDF-2.0\n", 8, nullptr},
        {"%PDF-1.9\n", 8, nullptr},
        {"%!PS-Adobe-3.0 PDF-1.3\n", 3, nullptr},
        {"junk before the header of three hundred bytes at most\n%PDF-1.5\n", 5, nullptr},
        // A header whose version does not read is still a header, as to other readers.
        {"%PDF-1.x\n", 2, "%PDF-1.x"},
        {"%PDF-0.9\n", 2, "%PDF-0.9"},
        {"%PDF-a.4\n", 2, "%PDF-a.4"},
        {"%PDF-1.\n", 2, "%PDF-1."},
        {"%PDF\n", 2, "%PDF"},
        {"%!PS-Adobe-3.0\n", 2, "%!PS-Adobe-3.0"},
        {"junk\n%PDF-x\r\n", 2, "%PDF-x"},
        // Shown printable, and no further than the version is looked for.
        {"%PDF-\x01\xE9.4\n", 2, "%PDF-\\x01\\xE9.4"},
        {"%PDF-one point four, as its writer put it\n", 2, "%PDF-one point four, as i..."},
        {"%PFD-1.4\n", -2, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        auto file = MemoryFile(twoPagePdf(c.header));
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        if (c.version == -2)
        {
            EXPECT_EQ(document, nullptr);
            EXPECT_EQ(callback.Exceptions, std::vector<std::string>{"1:ERR_PAGEWRIGHT_INVALID_FILE"});
            continue;
        }
        ASSERT_NE(document, nullptr);
        const long long offset = static_cast<long long>(std::string(c.header).find('%'));
        EXPECT_EQ(callback.Warnings, c.shown != nullptr
                                         ? std::vector<std::string>{"2:MSG_PAGEWRIGHT_HEADER_VERSION"}
                                         : std::vector<std::string>{});
        std::vector<std::wstring> texts;
        if (c.shown != nullptr)
            texts.push_back(told(MSG_PAGEWRIGHT_HEADER_VERSION,
                                 Orv::UnicodeStr(Orv::CString(c.shown)).c_str(), at(offset)));
        EXPECT_EQ(callback.WarningTexts, texts);
        EXPECT_EQ(document->GetTypifiedContainer().GetVersion(), c.version);
        EXPECT_EQ(PageCount(*document), 2);
        EXPECT_EQ(document->GetBaseOffset(), offset);
    }
}

// Each damaged form opens with the pages of the intact file and the listed warnings, or fails.
// Damage the repair windows cannot mend is rebuilt by scanning the file, with a warning.
TEST(FileReader, DamagedFilesGiveWarningsOrAReportedFailure)
{
    const std::string Rebuilt = "2:MSG_PAGEWRIGHT_XREF_RECONSTRUCTED";
    const std::string Misplaced = "2:MSG_PAGEWRIGHT_XREF_MISPLACED";
    const std::string pdf = twoPagePdf();
    const long long xref = startxrefOf(pdf);
    std::vector<std::string> padded = TwoPages;
    padded.push_back("(" + std::string(900, 'x') + ")");
    const std::string paddedPdf = BuildPdf(padded, "/Root 1 0 R");
    const long long size = static_cast<long long>(pdf.size());
    // Each warning names its place: the section found where startxref does not put it, where the damage
    // that has the file rebuilt was met (the section it was in, the startxref clause, the end of the file
    // where none was found), the tail without an end-of-file marker, the object of the entry at offset 0.
    const auto misplaced = [&](long long stated)
    { return told(MSG_PAGEWRIGHT_XREF_MISPLACED, L"startxref", std::to_wstring(stated), at(xref)); };
    const auto rebuilt = [](const std::wstring& place)
    { return told(MSG_PAGEWRIGHT_XREF_RECONSTRUCTED, place); };
    const auto noEof = [](long long tail, long long from)
    { return told(MSG_PAGEWRIGHT_EOF_NOT_FOUND, std::to_wstring(tail), std::to_wstring(from)); };
    const long long trailer = static_cast<long long>(pdf.rfind("trailer"));
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> warnings;
        bool opens;
        std::wstring first = {}; // the text of the first warning, where given
    };
    const Case cases[] = {
        {"startxref 3 bytes early", withStartxref(pdf, xref - 3), {Misplaced}, true, misplaced(xref - 3)},
        {"startxref 5 bytes late", withStartxref(pdf, xref + 5), {Misplaced}, true, misplaced(xref + 5)},
        {"startxref 8 bytes early, inside endobj",
         withStartxref(pdf, xref - 8),
         {Misplaced},
         true,
         misplaced(xref - 8)},
        {"startxref at the line end before xref",
         withStartxref(pdf, xref - 1),
         {Misplaced},
         true,
         misplaced(xref - 1)},
        {"startxref past the end", withStartxref(pdf, 1 << 20), {Misplaced}, true, misplaced(1 << 20)},
        {"startxref far off", withStartxref(paddedPdf, 10), {Rebuilt}, true, rebuilt(at(10))},
        {"startxref not a number",
         replaced(pdf, "startxref\n", "startxref\n/Name "),
         {Rebuilt},
         true,
         rebuilt(at(static_cast<long long>(pdf.rfind("startxref"))))},
        {"no %%EOF",
         replaced(pdf, "%%EOF", "%%EOX"),
         {"2:MSG_PAGEWRIGHT_EOF_NOT_FOUND"},
         true,
         noEof(size, 0)},
        {"no startxref", replaced(pdf, "startxref", "startxrex"), {Rebuilt}, true, rebuilt(at(size))},
        {"trailer not a dictionary",
         replaced(pdf, "trailer\n<<", "trailer\n12 <<"),
         {"2:MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER", Rebuilt},
         true,
         told(MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER, at(xref), at(trailer))},
        {"row with a wrong keyword", replaced(pdf, "00000 n \ntrailer", "00000 q \ntrailer"), {}, true},
        {"table cut short",
         pdf.substr(0, pdf.find("trailer")),
         {"2:MSG_PAGEWRIGHT_EOF_NOT_FOUND", Rebuilt},
         true,
         noEof(trailer, 0)},
        {"rows cut", replaced(pdf, "xref\n0 6\n", "xref\n0 9\n"), {Rebuilt}, true, rebuilt(at(xref))},
        {"end padded with zero bytes",
         pdf + std::string(40000, '\0'),
         {"2:MSG_PAGEWRIGHT_EOF_NOT_FOUND", Rebuilt},
         true,
         noEof(16384, size + 40000 - 16384)},
        {"catalog row past the end", replaced(pdf, rowOf(pdf, 1), "0000900000 00000 n \n"), {}, true},
        // Told as the reading looks for the information dictionary.
        {"information row in use at offset 0",
         replaced(pdf, rowOf(pdf, 5), "0000000000 00000 n \n"),
         {"2:MSG_PAGEWRIGHT_XREF_OFFSET_ZERO"},
         true,
         told(MSG_PAGEWRIGHT_XREF_OFFSET_ZERO, inObject(L"5", L"0"))},
        // Found as the catalog loads while the file is read: the damaged object's warning of that call.
        {"catalog row at another object",
         replaced(pdf, rowOf(pdf, 1), rowOf(pdf, 5)),
         {"2:MSG_PAGEWRIGHT_REPORTED_WARNING"},
         true},
        {"no objects at all", "%PDF-1.4\n%%EOF\n", {}, false},
        {"empty file", "", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto file = MemoryFile(c.bytes);
        // The probe a client makes first says yes to every file that opens.
        EXPECT_EQ(IsPdf(*file), c.opens);
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        EXPECT_EQ(document != nullptr, c.opens)
            << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
        if (document != nullptr)
        {
            EXPECT_EQ(PageCount(*document), 2);
            EXPECT_EQ(callback.Warnings, c.warnings);
            if (!c.first.empty())
            {
                ASSERT_FALSE(callback.WarningTexts.empty());
                EXPECT_EQ(callback.WarningTexts[0], c.first);
            }
        }
        else
        {
            EXPECT_EQ(callback.Exceptions.size(), 1u);
        }
    }
}

// A subsection "1 n" whose first row is the free entry of object 0: every row gives the offset of the
// object before its number. The rows are read as the headers at their offsets number them.
TEST(FileReader, SubsectionNumberedOneOffIsReadAsItsHeadersNumberIt)
{
    const std::string pdf = twoPagePdf();
    const std::string rows = pdf.substr(pdf.find("xref\n0 6\n") + 9, 6 * 20);
    std::string shifted = replaced(pdf, "xref\n0 6\n", "xref\n1 6\n");
    CRecordingCallback callback;
    auto file = MemoryFile(shifted);
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(callback.Warnings, std::vector<std::string>{"2:MSG_PAGEWRIGHT_XREF_RENUMBERED"});
    // The subsection as the file gives it, its section, and the number its entries are read from.
    EXPECT_EQ(callback.WarningTexts, std::vector<std::wstring>{told(MSG_PAGEWRIGHT_XREF_RENUMBERED, L"1 6",
                                                                    at(startxrefOf(shifted)), L"0")});
    EXPECT_EQ(PageCount(*document), 2);
    EXPECT_EQ(infoTitle(*document), "First title");

    // One row astray is no renumbering: the object is looked for where its header is.
    const std::string astray = replaced(pdf, rowOf(pdf, 4), rowOf(pdf, 3));
    CRecordingCallback astrayCallback;
    auto astrayFile = MemoryFile(astray);
    document = Read(*astrayFile, &astrayCallback);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(PageCount(*document), 2);
    for (const std::string& warning : astrayCallback.Warnings)
        EXPECT_NE(warning, "2:MSG_PAGEWRIGHT_XREF_RENUMBERED");

    // Nor is the only row of an update's subsection that gives the header of the object numbered next:
    // one header proves no shift. The update's object 5 is found just after it, as qpdf and mutool find it.
    std::string update = pdf;
    const long long firstXref = startxrefOf(update);
    update += "7 0 obj\n(" + std::string(300, 'x') + ")\nendobj\n";
    const size_t next = update.size();
    update += "6 0 obj\n(next)\nendobj\n5 0 obj\n<< /Title (Second title) >>\nendobj\n";
    const size_t updateXref = update.size();
    char table[96];
    std::snprintf(table, sizeof table, "xref\n0 1\n0000000000 65535 f \n5 1\n%010zu 00000 n \n", next);
    update += table;
    update += "trailer\n<< /Size 8 /Root 1 0 R /Info 5 0 R /Prev " + std::to_string(firstXref) +
              " >>\nstartxref\n" + std::to_string(updateXref) + "\n%%EOF\n";
    CRecordingCallback updateCallback;
    auto updateFile = MemoryFile(update);
    document = Read(*updateFile, &updateCallback);
    ASSERT_NE(document, nullptr);
    for (const std::string& warning : updateCallback.Warnings)
        EXPECT_NE(warning, "2:MSG_PAGEWRIGHT_XREF_RENUMBERED");
    EXPECT_EQ(infoTitle(*document), "Second title");
}

// An entry in use that gives offset 0 names no object. As qpdf does, it is reported when its object is
// looked for, once, and not as the file is read: a walk over every object looks for it too.
TEST(FileReader, AnEntryInUseAtOffsetZeroIsReportedWhenItsObjectIsLookedFor)
{
    std::vector<std::string> bodies = TwoPages;
    bodies.push_back("(asked for by no other object)");
    const std::string intact = BuildPdf(bodies, "/Root 1 0 R");
    const std::string pdf = replaced(intact, rowOf(intact, 6), "0000000000 00000 n \n");
    const std::wstring missing = told(MSG_PAGEWRIGHT_XREF_OFFSET_ZERO, inObject(L"6", L"0"));
    for (const bool walk : {false, true})
    {
        SCOPED_TRACE(walk ? "a walk over every object" : "the object asked for");
        auto file = MemoryFile(pdf);
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(callback.Warnings.empty());
        EXPECT_EQ(PageCount(*document), 2);
        OrvTesting::CWarningCapture warnings;
        int objects = 0;
        if (walk)
            for (int p = document->GetFirstPosition(); p != -1; p = document->GetNextPosition(p))
                ++objects;
        else
            for (int again = 0; again < 2; ++again)
                EXPECT_EQ(document->GetObjectsManager().GetObjectW(6, 0), nullptr);
        ASSERT_EQ(warnings.GetCount(), 1);
        EXPECT_EQ(std::wstring(warnings.GetTexts()[0].c_str()), missing);
        EXPECT_EQ(objects, walk ? 5 : 0);
    }
}

// Each repair the reader reports stops the reading when the callback answers nonzero.
TEST(FileReader, ACallbackAnsweringNonzeroStopsAtEachReportedRepair)
{
    const std::string pdf = twoPagePdf();
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"header version", twoPagePdf("%PDF-a.4\n")},
        {"startxref off", withStartxref(pdf, startxrefOf(pdf) - 8)},
        {"row in use at offset 0", replaced(pdf, rowOf(pdf, 5), "0000000000 00000 n \n")},
        {"subsection one off", replaced(pdf, "xref\n0 6\n", "xref\n1 6\n")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto file = MemoryFile(c.bytes);
        CRecordingCallback callback;
        callback.WarningAnswer = 1;
        EXPECT_EQ(Read(*file, &callback), nullptr);
        EXPECT_EQ(callback.Warnings.size(), 1u);
        EXPECT_EQ(callback.Exceptions, std::vector<std::string>{"1:ERR_PAGEWRIGHT_INVALID_FILE"});
    }
}

TEST(FileReader, TruncatedFilesNeverCrashAndFailOrOpenReported)
{
    const std::string pdf = twoPagePdf();
    for (size_t length = 0; length < pdf.size(); length += 7)
    {
        SCOPED_TRACE(length);
        auto file = MemoryFile(pdf.substr(0, length));
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        EXPECT_EQ(IsPdf(*file), document != nullptr);
        if (document == nullptr)
        {
            EXPECT_EQ(callback.Exceptions.size(), 1u);
        }
        else
        {
            document->GetPagesCount();
            EXPECT_FALSE(callback.Warnings.empty());
        }
    }
}

TEST(FileReader, AWarningTheCallbackRefusesEndsReading)
{
    auto file = MemoryFile(replaced(twoPagePdf(), "%%EOF", "%%EOX"));
    CRecordingCallback callback;
    callback.WarningAnswer = 1;
    EXPECT_EQ(Read(*file, &callback), nullptr);
    EXPECT_EQ(callback.Exceptions, std::vector<std::string>{"1:ERR_PAGEWRIGHT_INVALID_FILE"});
}

// An update that deletes object 4, adds a page and new information: the free entry hides the old page,
// the newest /Info is shown.
TEST(FileReader, IncrementalUpdateDeletesAndReplaces)
{
    std::string pdf = twoPagePdf();
    const long long firstXref = startxrefOf(pdf);
    const size_t page6 = pdf.size();
    pdf += "6 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>\nendobj\n";
    const size_t info7 = pdf.size();
    pdf += "7 0 obj\n<< /Title (Second title) >>\nendobj\n";
    const size_t pages2 = pdf.size();
    pdf += "2 0 obj\n<< /Type /Pages /Kids [3 0 R 4 0 R 6 0 R] /Count 3 >>\nendobj\n";
    const size_t xref = pdf.size();
    char rows[256];
    std::snprintf(
        rows, sizeof rows,
        "xref\n2 1\n%010zu 00000 n \n4 1\n0000000000 00001 f \n6 2\n%010zu 00000 n \n%010zu 00000 n \n",
        pages2, page6, info7);
    pdf += rows;
    pdf += "trailer\n<< /Size 8 /Root 1 0 R /Info 7 0 R /Prev " + std::to_string(firstXref) +
           " /ID [<0102> <0506>] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";

    auto file = MemoryFile(pdf);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(callback.Warnings.empty());
    EXPECT_EQ(infoTitle(*document), "Second title");
    EXPECT_EQ(text(document->GetTypifiedContainer().GetId()->GetItem(1)), "\x05\x06");
    // Page 4 is deleted: the tree's reference to it leads nowhere.
    EXPECT_EQ(PageCount(*document), 2);
    EXPECT_FALSE(document->GetObjectsManager().HasObject(4, 0));
}

TEST(FileReader, RowsOfEveryEndOfLineAndOfTheLooseFormsAreRead)
{
    // Rows of the fixed form are read apart from the lexer; a row of another form in between, and the
    // subsection header after them, go back to it.
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (int n = 1; n <= 7; ++n)
    {
        offsets.push_back(pdf.size());
        pdf += std::to_string(n) + " 0 obj\n" +
               (n == 1   ? std::string("<< /Type /Catalog /Pages 2 0 R >>")
                : n == 2 ? std::string("<< /Type /Pages /Kids [] /Count 0 >>")
                         : "(object " + std::to_string(n) + ")") +
               "\nendobj\n";
    }
    const size_t xref = pdf.size();
    const auto row = [&](int n, const char* end)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%010zu 00000 n%s", offsets[size_t(n - 1)], end);
        return std::string(text);
    };
    pdf += "xref\n0 5\n0000000000 65535 f\r\n" + row(1, "\r\n") + row(2, " \n") + row(3, "\n") +
           row(4, " \r") + "5 3\n" + row(5, " \n") + row(6, "\r\n") + "  " + row(7, " \n");
    pdf += "trailer\n<< /Size 8 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";

    auto file = MemoryFile(pdf);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(callback.Warnings.empty());
    for (int n = 3; n <= 7; ++n)
    {
        CPdfObject* object = document->GetObjectsManager().GetObjectW(n, 0);
        ASSERT_NE(object, nullptr) << n;
        EXPECT_EQ(text(object->GetObjectBody()), "object " + std::to_string(n));
    }
}

TEST(FileReader, DifferentRootsInTwoTrailersWarnAndTheNewestWins)
{
    std::string pdf = twoPagePdf();
    const long long firstXref = startxrefOf(pdf);
    const size_t catalog = pdf.size();
    pdf += "6 0 obj\n<< /Type /Catalog /Pages 2 0 R /PageMode /UseNone >>\nendobj\n";
    const size_t xref = pdf.size();
    char rows[128];
    std::snprintf(rows, sizeof rows, "xref\n6 1\n%010zu 00000 n \n", catalog);
    pdf += rows;
    pdf += "trailer\n<< /Size 7 /Root 6 0 R /Prev " + std::to_string(firstXref) + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    auto file = MemoryFile(pdf);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(callback.Warnings, std::vector<std::string>{"2:MSG_PAGEWRIGHT_DUPLICATE_ROOT"});
    EXPECT_EQ(callback.WarningTexts,
              std::vector<std::wstring>{told(MSG_PAGEWRIGHT_DUPLICATE_ROOT, L"6 0", L"1 0")});
    EXPECT_EQ(document->GetTypifiedContainer().GetRootRef()->GetObjRefNumber(document.Get()), 6);
}

TEST(FileReader, APrevLoopEndsTheChainSilently)
{
    const std::string pdf = twoPagePdf();
    const std::string looped =
        replaced(pdf, "/Size 6 ", "/Size 6 /Prev " + std::to_string(startxrefOf(pdf)) + " ");
    auto file = MemoryFile(looped);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(callback.Warnings.empty());
    EXPECT_EQ(PageCount(*document), 2);
}

// Thirty pages and three updates whose /Prev chain loops (Tests/Data/Reader/make_prev_loops.py). A loop
// that closes once every section was read ends the chain; one that skips the section holding the page
// tree leaves the catalog without its tree, and the file is read again from a scan of its objects. An
// encrypted file is decrypted as the first reading found it, without asking for its password again.
TEST(FileReader, APrevLoopPastThePageTreeIsReadFromAScan)
{
    const std::string rebuilt = "2:MSG_PAGEWRIGHT_XREF_RECONSTRUCTED";
    const struct
    {
        const char* name;
        std::vector<std::wstring> passwords;
        std::vector<std::string> warnings;
    } cases[] = {
        {"prev-loop-after-first", {}, {}},
        {"prev-loop-skips-first", {}, {rebuilt}},
        {"prev-loop-encrypted", {L"u"}, {rebuilt}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto file =
            MemoryFile(ReadFileBytes(std::string(PAGEWRIGHT_TEST_DATA) + "/Reader/" + c.name + ".pdf"));
        CRecordingCallback callback;
        callback.Passwords = c.passwords;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(callback.Warnings, c.warnings);
        EXPECT_EQ(callback.PasswordRequests, int(c.passwords.size()));
        ASSERT_EQ(PageCount(*document), 30);
        IPdfObjectStream* content = document->GetPage(29)->GetContentsItem(0)->GetStream();
        ASSERT_NE(content, nullptr);
        Orv::CMemoryFile data;
        content->WriteToFile(StreamStateDecoded, data);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.GetBuffer()), size_t(data.GetLength())),
                  "0 0 50 50 re f\n");
    }
}

// The same loop in a file whose page tree holds no page: the scan finds none either, so the file is what
// its sections give (the tree they do not reach stays out), though the second reading was made and told.
TEST(FileReader, ASecondReadingThatFindsNoPagesIsNotKept)
{
    auto file =
        MemoryFile(ReadFileBytes(std::string(PAGEWRIGHT_TEST_DATA) + "/Reader/prev-loop-no-pages.pdf"));
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(callback.Warnings, std::vector<std::string>{"2:MSG_PAGEWRIGHT_XREF_RECONSTRUCTED"});
    // The newest update and the one it loops with: the catalog and object 34.
    EXPECT_TRUE(document->GetObjectsManager().HasObject(34, 0));
    EXPECT_FALSE(document->GetObjectsManager().HasObject(2, 0));
    EXPECT_EQ(document->GetPagesCount(), 0);
}

// A catalog written into the trailer itself, as qpdf reads it: in a file whose table is sound, and in one
// that is rebuilt by scanning (its table is gone).
TEST(FileReader, ACatalogGivenDirectlyInTheTrailerIsRead)
{
    const std::vector<std::string> objects = {"<< /Type /Pages /Kids [2 0 R] /Count 1 >>",
                                              "<< /Type /Page /Parent 1 0 R /MediaBox [0 0 200 200] >>"};
    const std::string sound = BuildPdf(objects, "/Root << /Type /Catalog /Pages 1 0 R >>");
    const size_t table = sound.find("xref\n");
    const std::string cut = sound.substr(0, table) + sound.substr(sound.find("trailer"));
    for (const auto& [bytes, warnings] :
         {std::pair{sound, std::vector<std::string>{}},
          std::pair{cut, std::vector<std::string>{"2:MSG_PAGEWRIGHT_XREF_RECONSTRUCTED"}}})
    {
        auto file = MemoryFile(bytes);
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(callback.Warnings, warnings);
        EXPECT_EQ(PageCount(*document), 1);
        EXPECT_EQ(document->GetPage(0)->GetObjectW()->GetRefNumber(), 2);
    }
}

// A trailer without a usable /Root: the catalog is found among the objects, and without one the file is
// reported invalid.
TEST(FileReader, MissingRootIsFoundFromTheCatalogOrReported)
{
    for (const char* entries : {"/Info 5 0 R", "/Root 1", "/Root 9 0 R"})
    {
        SCOPED_TRACE(entries);
        auto file = MemoryFile(BuildPdf(TwoPages, entries));
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(callback.Warnings, std::vector<std::string>{"2:MSG_PAGEWRIGHT_XREF_RECONSTRUCTED"});
        EXPECT_EQ(PageCount(*document), 2);
    }
    std::vector<std::string> noCatalog = TwoPages;
    noCatalog[0] = "<< /Type /Outlines >>";
    auto file = MemoryFile(BuildPdf(noCatalog, "/Info 5 0 R"));
    CRecordingCallback callback;
    EXPECT_EQ(Read(*file, &callback), nullptr);
    EXPECT_EQ(callback.Exceptions, std::vector<std::string>{"1:ERR_PAGEWRIGHT_INVALID_FILE"});
}

TEST(FileReader, TrailerAndPagesThroughTheInterfaces)
{
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 400] >>",
        "<< /Type /Page /Parent 2 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [10 20 595 842] /Rotate 270 >>",
        "<< /Title (A title) /Custom (custom text) /Author <FEFF00C9> >>",
    };
    auto file = MemoryFile(BuildPdf(objects, "/Root 1 0 R /Info 5 0 R /ID [<0A0B> <0C0D>]"));
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    IPdfDocument& client = *document;
    struct Expected
    {
        float box[4];
        int rotate;
    };
    const Expected pages[] = {{{0, 0, 300, 400}, 0}, {{10, 20, 595, 842}, 270}};
    ASSERT_EQ(client.GetPagesCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        IPageObject* page = client.GetPage(i);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page, client.GetPage(i)); // cached
        CFloatRect box;
        ASSERT_TRUE(page->GetMediaBox(box));
        EXPECT_EQ(box.left, pages[i].box[0]);
        EXPECT_EQ(box.bottom, pages[i].box[1]);
        EXPECT_EQ(box.right, pages[i].box[2]);
        EXPECT_EQ(box.top, pages[i].box[3]);
        EXPECT_EQ(page->GetRotate(), pages[i].rotate);
    }
    EXPECT_EQ(client.GetPage(2), nullptr);
    IPdfTypifiedTrailer* trailer = client.GetTypifiedTrailer();
    EXPECT_EQ(trailer->GetVersion(), PdfVersion17);
    TCryptBytes first;
    TCryptBytes second;
    trailer->GetId(first, second);
    ASSERT_EQ(first.GetSize(), 2);
    EXPECT_EQ(first[0], 0x0A);
    EXPECT_EQ(second[1], 0x0D);
    IDocumentInfoObject* info = trailer->GetInfoDict();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::wstring(info->GetTitle().c_str()), L"A title");
    EXPECT_EQ(std::wstring(info->GetAuthor().c_str()), L"\u00C9");
    EXPECT_TRUE(info->GetSubject().IsEmpty());
    Orv::CArray<Orv::CString> custom;
    info->GetAllCustomKeys(custom);
    ASSERT_EQ(custom.GetSize(), 1);
    EXPECT_EQ(std::string(custom[0].c_str()), "Custom");
}

TEST(FileReader, InformationThatIsNotADictionaryIsLeftOut)
{
    for (const char* body : {"null", "(a string)", "[1 2]"})
    {
        std::vector<std::string> objects = TwoPages;
        objects[4] = body;
        auto file = MemoryFile(BuildPdf(objects, "/Root 1 0 R /Info 5 0 R"));
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr) << body << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
        EXPECT_EQ(PageCount(*document), 2);
        EXPECT_EQ(document->GetTypifiedContainer().GetInfoDict(), nullptr);
        EXPECT_EQ(document->GetTypifiedContainer().GetInfoRef(), nullptr);
    }
}

TEST(FileReader, DamagedEncryptionDictionariesMakeTheFileInvalid)
{
    const std::string o32 = "<" + std::string(64, 'a') + ">";
    const std::string o48 = "<" + std::string(96, 'a') + ">";
    const char* const dictionaries[] = {
        "<< /Filter /Standard /V 1 /R 2 /P -4 /O <00> /U <00> >>",
        "<< /Filter /Standard /V 1 /R 9 /P -4 /O %O /U %O >>",
        "<< /Filter /Standard /V 1 /R 2 /P /Name /O %O /U %O >>",
        "<< /Filter /Standard /V 4 /R 4 /P -4 /StmF /StdCF /CF << /StdCF << /CFM /None >> >> /O %O /U %O >>",
        "<< /Filter /Standard /V 2 /R 6 /P -4 /O %O48 /U %O48 /OE %O /UE %O >>",
        "<< /Filter /Standard /V 4 /R 5 /P -4 /StmF /StdCF /CF << /StdCF << /CFM /V2 >> >> /O %O48 /U %O48 "
        "/OE %O /UE %O >>",
    };
    for (const char* dictionary : dictionaries)
    {
        SCOPED_TRACE(dictionary);
        std::string encrypt = dictionary;
        for (size_t at = encrypt.find("%O48"); at != std::string::npos; at = encrypt.find("%O48"))
            encrypt.replace(at, 4, o48);
        for (size_t at = encrypt.find("%O"); at != std::string::npos; at = encrypt.find("%O"))
            encrypt.replace(at, 2, o32);
        std::vector<std::string> objects = TwoPages;
        objects.push_back(encrypt);
        auto file = MemoryFile(BuildPdf(objects, "/Root 1 0 R /Encrypt 6 0 R /ID [<01> <01>]"));
        CRecordingCallback callback;
        EXPECT_EQ(Read(*file, &callback), nullptr);
        ASSERT_EQ(callback.Exceptions.size(), 1u);
        EXPECT_TRUE(callback.Exceptions[0] == "1:ERR_PAGEWRIGHT_INVALID_FILE" ||
                    callback.Exceptions[0] == "1:ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR")
            << callback.Exceptions[0];
    }
}

TEST(FileReader, AnIdentifierOfAnotherFormIsNoIdentifier)
{
    for (const char* id : {"/ID [<01>]", "/ID [1 2]", "/ID (text)", "/ID [<01> 5 0 R]"})
    {
        SCOPED_TRACE(id);
        auto file = MemoryFile(BuildPdf(TwoPages, std::string("/Root 1 0 R ") + id));
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr);
        TCryptBytes first;
        TCryptBytes second;
        document->GetTypifiedTrailer()->GetId(first, second);
        EXPECT_EQ(first.GetSize(), 0);
    }
}

// Inputs the fuzzer found: each opens or fails as a damaged file, and loading its objects raises nothing
// worse than a check failure (an object stream that lies inside itself through a cycle; a cross-reference
// stream probed under a negative generation; an object stream entry whose offset overflows when added to
// /First; revision 6 encryption dictionaries whose stream method is not AES; an object stream read for
// nothing; an encryption dictionary read twice before the table is rebuilt).
TEST(FileReader, FuzzerFindingsAreDamagedFilesNotFaults)
{
    const struct
    {
        const char* name;
        bool loadingFails;
    } cases[] = {
        {"object-stream-inside-itself.pdf", true},      {"xref-stream-negative-generation.pdf", false},
        {"object-stream-offset-overflow.pdf", true},    {"revision-6-without-aes-21c5adcf.pdf", false},
        {"revision-6-without-aes-34197b9b.pdf", false}, {"revision-6-without-aes-6f381b5d.pdf", false},
        {"revision-6-without-aes-74a2b46c.pdf", false}, {"revision-6-without-aes-a5dd5f08.pdf", false},
        {"revision-6-without-aes-e619b55a.pdf", false}, {"revision-6-without-aes-e9d58122.pdf", false},
        {"object-stream-read-of-nothing.pdf", false},   {"encrypt-object-read-twice.pdf", false},
        {"object-read-before-the-rebuild.pdf", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = ReadFileBytes(std::string(PAGEWRIGHT_TEST_DATA "/Fuzz/Reader/") + c.name);
        ASSERT_FALSE(bytes.empty());
        auto file = MemoryFile(bytes);
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        for (const std::string& reported : callback.Exceptions)
            EXPECT_EQ(reported.find(":other"), std::string::npos) << reported;
        if (document == nullptr)
            continue;
        int checkFailures = 0;
        for (int position = document->GetFirstPosition(); position != -1;
             position = document->GetNextPosition(position))
        {
            try
            {
                static_cast<CPdfObject*>(document->GetObjectW(position))->GetObjectBody();
                if (IPdfObjectStream* stream = document->GetObjectW(position)->GetStream())
                {
                    Orv::CMemoryFile data;
                    stream->WriteToFile(StreamStateDecoded, data);
                }
            }
            catch (Orv::CCheckException* e)
            {
                // A mutated filter name may name a filter that is not built.
                EXPECT_TRUE(e->GetError() == ERR_PAGEWRIGHT_INVALID_FILE ||
                            e->GetError() == ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED)
                    << e->GetError().GetName();
                e->Delete();
                ++checkFailures;
            }
        }
        if (c.loadingFails)
        {
            EXPECT_GT(checkFailures, 0);
        }
    }
}

// Without its cross-reference stream a file of object streams is rebuilt through them: the catalog and
// pages inside come back, the stream's dictionary gives /Root, /Info and /ID. A file without any
// cross-reference data opens through its trailer.
TEST(FileReader, RebuiltFilesFindObjectsInsideObjectStreams)
{
    for (const auto& [name, pages] : {std::pair{"rebuilt-objstm.pdf", 2}, {"rebuilt-no-xref.pdf", 1}})
    {
        SCOPED_TRACE(name);
        auto file = MemoryFile(ReadFileBytes(std::string(PAGEWRIGHT_TEST_DATA "/Fuzz/Reader/") + name));
        CRecordingCallback callback;
        Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
        ASSERT_NE(document, nullptr) << (callback.Exceptions.empty() ? "" : callback.Exceptions[0]);
        EXPECT_EQ(callback.Warnings.back(), "2:MSG_PAGEWRIGHT_XREF_RECONSTRUCTED");
        EXPECT_EQ(PageCount(*document), pages);
    }
}

// The newest definition of a number wins, whether it is an object of its own or one inside an object
// stream written after it; an object stream does not hold itself.
TEST(FileReader, RebuiltFilesTakeTheNewestDefinition)
{
    std::string pdf = twoPagePdf();
    pdf += "4 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>\nendobj\n";
    pdf += "5 0 obj\n<< /Title (Second title) >>\nendobj\n";
    pdf = replaced(pdf, "startxref", "startxrex");
    auto file = MemoryFile(pdf);
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(infoTitle(*document), "Second title");
    EXPECT_EQ(PageCount(*document), 2);
    CPdfObject* page = document->GetObjectsManager().GetObjectW(4, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetObjectBody()->AsDict()->GetValue(PdfNames::Rotate), nullptr);
}

// A new object never takes the number of a reference to nothing, which would then lead to it: a merge
// made a page's annotation of the merged file's information dictionary that way.
TEST(FileReader, NewObjectsLeaveTheNumbersOfReferencesToNothing)
{
    auto file =
        MemoryFile(BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /Annots [5 0 R 7 0 R] >>"},
                            "/Root 1 0 R"));
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    const CPdfArray* annots = document->GetObjectsManager()
                                  .GetObjectW(3, 0)
                                  ->GetObjectBody()
                                  ->AsDict()
                                  ->GetValue(PdfNames::Annots)
                                  ->AsArray();
    for (int i = 0; i < annots->GetSize(); ++i)
        EXPECT_EQ(annots->GetItem(i)->AsRef()->GetObjectW(document.Get()), nullptr);
    std::vector<int> numbers;
    for (int i = 0; i < 3; ++i)
        numbers.push_back(document->AddObject()->GetRefNumber());
    EXPECT_EQ(numbers, (std::vector<int>{4, 6, 8}));
    for (int i = 0; i < annots->GetSize(); ++i)
        EXPECT_EQ(annots->GetItem(i)->AsRef()->GetObjectW(document.Get()), nullptr);
}

TEST(FileReader, ObjectsOfTheFileLeadTheirReferencesWithoutTargetsUntilOneIsAskedFor)
{
    auto file = MemoryFile(twoPagePdf());
    CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> document = Read(*file, &callback);
    ASSERT_NE(document, nullptr);
    CPdfObjectsManager& manager = document->GetObjectsManager();
    CPdfArray* kids =
        manager.GetObjectW(2, 0)->GetObjectBody()->AsDict()->GetValue(PdfNames::Kids)->AsArray();
    ASSERT_NE(kids, nullptr);
    const CPdfObjRef* third = kids->GetItem(0)->AsRef();
    const CPdfObjRef* fourth = kids->GetItem(1)->AsRef();

    CPdfObject* page = third->GetObjectW(document.Get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRefNumber(), 3);
    EXPECT_EQ(third->GetObjRefNumber(document.Get()), 3);
    EXPECT_EQ(third->GetObjRefGeneration(document.Get()), 0);
    EXPECT_EQ(third->GetWriteableString(document.Get(), -1), "3 0 R");
    EXPECT_EQ(page->GetRefTargetId(), third->GetTargetId());
    EXPECT_TRUE(manager.HasObject(3, 0));
    EXPECT_EQ(manager.GetObjectById(page->GetUniqueId()), page);
    EXPECT_EQ(manager.GetObjectW(3, 0), page);

    // A target asked for later is attached to the object read before.
    const CPdfRefTarget* target = document->GetRefTargetById(third->GetTargetId());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsAttached());
    EXPECT_EQ(target->GetAttachedObjectId(), page->GetUniqueId());
    EXPECT_EQ(target->GetObjectW(document.Get()), page);
    EXPECT_EQ(third->GetObjectW(document.Get()), page);

    // Deleting an object ends what its references lead to, whether its target was made or not, and the
    // objects that move into freed slots stay found by id.
    CPdfObject* other = fourth->GetObjectW(document.Get());
    ASSERT_NE(other, nullptr);
    CPdfObject* info = manager.GetObjectW(5, 0);
    ASSERT_NE(info, nullptr);
    const long long infoId = info->GetUniqueId();
    document->DeleteObject(other);
    EXPECT_EQ(fourth->GetObjectW(document.Get()), nullptr);
    EXPECT_EQ(fourth->GetObjRefNumber(document.Get()), -1);
    EXPECT_EQ(fourth->GetWriteableString(document.Get(), -1), "null");
    EXPECT_EQ(document->GetRefTargetById(fourth->GetTargetId()), nullptr);
    EXPECT_FALSE(manager.HasObject(4, 0));
    document->DeleteObject(page);
    EXPECT_EQ(third->GetObjectW(document.Get()), nullptr);
    EXPECT_EQ(document->GetRefTargetById(third->GetTargetId()), nullptr);
    EXPECT_EQ(manager.GetObjectById(infoId), info);
    EXPECT_EQ(manager.GetObjectW(5, 0), info);
}
