// The warnings of each call reach the callback given to it, with their own texts, and an answer other than
// 0 refuses the repair: the call that met the warning fails as it reports failures.
#include "ReaderTesting.h"

#include "IFontObject.h"
#include "IFontsDict.h"
#include "IPageObject.h"
#include "IResourcesDict.h"
#include "IUnicodeCMapObject.h"
#include "PdfErrors.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "Orv/Files.h"
#include "Orv/Messages.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>

using namespace Pagewright;
using namespace ReaderTesting;

namespace
{

// Name of the message that carries the text of a raised warning. The test itself uses it when it
// routes warnings of its own work, so at that stage only the text tells one warning from another.
const std::string Reported = "MSG_PAGEWRIGHT_REPORTED_WARNING";

// Answers every warning alike and keeps what it was told.
class CAnsweringCallback : public IPdfProcessingCallback
{
public:
    // The reference taken here is never given back, so balanced AddRef and Release calls by the
    // library can't bring the count to zero and delete a callback that lives on the stack.
    explicit CAnsweringCallback(int answer = 0) : m_answer(answer) { AddRef(); }

    // Names and Texts grow together, so the same index in both belongs to one warning. Returning 0
    // lets the repair go on; any other answer refuses it.
    int OnWarning(int code, const Orv::CMessage& message) override
    {
        EXPECT_EQ(code, NonFatal);
        Names.push_back(message.GetName());
        Texts.push_back(OrvTesting::Utf8(message.UnicodeStr()));
        // The text is still this warning's a moment later, whatever other threads report meanwhile.
        std::this_thread::yield();
        // Reads the message a second time and marks the stored text if it differs. The test with
        // two threads searches for that mark.
        Texts.back() += OrvTesting::Utf8(message.UnicodeStr()) == Texts.back() ? "" : " (changed)";
        return m_answer;
    }
    // Stores the code and the error's name, as in "1:ERR_PAGEWRIGHT_INVALID_FILE". The suffix is
    // left out only for a check exception whose first parameter is empty, so comparing with the
    // bare form also proves that no detail was given.
    void OnException(int code, Orv::CException* exception) override
    {
        const auto* check = dynamic_cast<Orv::CCheckException*>(exception);
        Exceptions.push_back(std::to_string(code) + ":" +
                             (check != nullptr ? check->GetError().GetName() : "other") +
                             (check != nullptr && check->GetParam(0).IsEmpty() ? "" : " with detail"));
    }
    int QueryPassword(Orv::CUnicodeString&) override { return 1; }

    std::vector<std::string> Names;
    std::vector<std::string> Texts;
    std::vector<std::string> Exceptions;

private:
    int m_answer;
};

// The static locals are made at the first call. C++ guards that initialization, which matters
// because two reading threads may both arrive here first.
IPdfServices& services()
{
    static Orv::CPtr<IPdfSavingParams> linkSaving(new CPdfSavingParamsImpl);
    static Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    return *services;
}

// Gives null when the reading failed; the failure itself is told through the callback. Each call
// has its own parameters, so concurrent readings share only the services object.
Orv::CPtr<IPdfDocument> read(Orv::CBaseFile& file, IPdfProcessingCallback* callback)
{
    Orv::CPtr<IPdfParsingParams> params(new CPdfParsingParamsImpl);
    return services().ParsePdfFile(file, params.Get(), callback, nullptr, nullptr, nullptr);
}

// Changes the first match only, and a missing pattern fails the test instead of passing an
// undamaged file on. Callers replace text by text of the same length, since a shift would make the
// offsets in the cross-reference table wrong too.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Builds the 20-byte table entry of an object from where its header stands: a header at byte 345
// gives "0000000345 00000 n " and a line feed. Searching with the line feed in front keeps "3 0
// obj" from matching inside "13 0 obj"; the 1 added steps over it.
std::string rowOf(const std::string& pdf, int number)
{
    char row[32];
    std::snprintf(row, sizeof row, "%010zu 00000 n \n",
                  pdf.find("\n" + std::to_string(number) + " 0 obj") + 1);
    return row;
}

// Also used by the cases that rebuild object 4, so that only the fault they are about differs from
// the sound page.
const std::string Content = "BT /F1 12 Tf 10 10 Td (A) Tj ET";

// The length counts the data alone, without the line feed before endstream: Content gives /Length
// 31.
std::string streamObject(const std::string& data)
{
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A classic file of one page whose text is shown in font F1, which has a ToUnicode CMap; the object of the
// number given (from 1) has the body given instead.
std::string onePage(int number = 0, const std::string& body = "")
{
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R"
        " /Resources << /Font << /F1 5 0 R >> >> >>",
        streamObject(Content),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 6 0 R >>",
        streamObject("beginbfchar <41> <0041> endbfchar")};
    // Objects are numbered from 1 and the vector from 0. The body is exchanged before the file is
    // built, so it may have any length; 0 leaves the page sound.
    if (number > 0)
        objects[size_t(number - 1)] = body;
    return BuildPdf(objects, "/Root 1 0 R");
}

// Puts the highest byte first: 258 in 4 bytes is 00 00 01 02. Bytes above the width are dropped,
// and the width must not exceed 4, since shifting a 32-bit value by 32 or more is undefined.
std::string bigEndian(std::uint32_t value, int width)
{
    std::string out;
    for (int i = width - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// Zlib data of one stored (not compressed) block, with its Adler-32 check value.
std::string storedZlib(const std::string& data)
{
    // A stored block keeps its length in 16 bits, so the data must be shorter than 65536 bytes.
    const auto length = std::uint16_t(data.size());
    std::string out = "\x78\x01\x01";
    // The length goes low byte first, followed by its complement in the same order: 5 bytes give
    // 05 00 FA FF. The check value at the end is big-endian instead.
    out += char(length & 0xFF);
    out += char(length >> 8);
    out += char(~length & 0xFF);
    out += char((~length >> 8) & 0xFF);
    out += data;
    // The sum a starts at 1 and b adds up the values of a. For the single byte 97 both end as 98,
    // giving the check value 00 62 00 62.
    std::uint32_t a = 1, b = 0;
    for (const unsigned char c : data)
    {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return out + bigEndian(b << 16 | a, 4);
}

// Catalog, page tree and page in object stream 4 (its data made by encode from the header and the objects,
// its dictionary given the entries), with an unencoded cross-reference stream, object 5.
std::string packed(const std::function<std::string(const std::string&)>& encode, const std::string& entries,
                   int listed = 3)
{
    const std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                             "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};
    std::string header, objects;
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        // Each pair is an object number and its offset counted from the first object, not from the
        // start of the stream. The first body takes 33 bytes and a line feed, the second 41 and
        // one, so the header reads "1 0 2 34 3 76 ".
        header += std::to_string(i + 1) + " " + std::to_string(objects.size()) + " ";
        objects += bodies[i] + "\n";
    }
    // /First is the header's size before encoding, here 14, while /Length below counts the encoded
    // bytes. Both are needed because a filter may change the size.
    const std::string data = encode(header + objects);
    std::string pdf = "%PDF-1.5\n";
    const size_t stream = pdf.size();
    // A listed count of 4 promises one pair more than the header holds, which is how a caller gets
    // a header that looks cut short.
    pdf += "4 0 obj\n<< /Type /ObjStm /N " + std::to_string(listed) + " /First " +
           std::to_string(header.size()) + " " + entries + " /Length " + std::to_string(data.size()) +
           " >>\nstream\n" + data + "\nendstream\nendobj\n";
    const size_t xref = pdf.size();
    // Each row is 7 bytes, in the widths 1, 4 and 2 that /W names. Object 0 comes first as the
    // free entry.
    std::string rows = bigEndian(0, 1) + bigEndian(0, 4) + bigEndian(65535, 2);
    // Type 2 rows: objects 1 to 3 lie in object stream 4, at index 0 to 2.
    for (int i = 0; i < 3; ++i)
        rows += bigEndian(2, 1) + bigEndian(4, 4) + bigEndian(i, 2);
    // Type 1 rows give byte offsets, for object 4 and then for the cross-reference stream itself.
    // Its offset was taken before its text is appended and serves startxref as well.
    rows += bigEndian(1, 1) + bigEndian(std::uint32_t(stream), 4) + bigEndian(0, 2);
    rows += bigEndian(1, 1) + bigEndian(std::uint32_t(xref), 4) + bigEndian(0, 2);
    return pdf + "5 0 obj\n<< /Type /XRef /Size 6 /W [1 4 2] /Root 1 0 R /Length " +
           std::to_string(rows.size()) + " >>\nstream\n" + rows + "\nendstream\nendobj\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

// Rows of 8 bytes behind the PNG tag "None"; the last row's tag is none of PNG's.
std::string predictedRows(std::string data)
{
    // Rounds up to whole rows and adds one row of blanks: 20 bytes become 24, then 32. The bad tag
    // thus falls on padding, and the real data can still be read once the repair is accepted.
    data.resize((data.size() + 7) / 8 * 8 + 8, ' ');
    std::string rows;
    // Only the last row fails the comparison and gets the tag 9. With its tag a row is 9 bytes,
    // fitting the /Columns 8 that the caller declares.
    for (size_t at = 0; at < data.size(); at += 8)
        rows += (at + 8 < data.size() ? '\0' : '\x09') + data.substr(at, 8);
    return storedZlib(rows);
}

std::string fixture(const std::string& name)
{
    return ReadFileBytes(std::string(PAGEWRIGHT_TEST_DATA) + "/" + name);
}

// Where the warning is met: reading the file; saving it, appending it to a new document or the caller's
// own work on it, once it was read without a word.
enum TStage
{
    Reading,
    Saving,
    Appending,
    OwnWork,
};

struct CRepair
{
    const char* what;
    std::string bytes;
    TStage stage;
    std::string warning; // the first warning's message identifier
    std::string text;    // a part of its text
    // Must be given for OwnWork, as calling an empty std::function throws; the other stages never
    // call it.
    std::function<void(IPdfDocument&)> work = {};
};

// Tells whether the call raised a check exception. One with another error is recorded as a test
// failure but still counts as failed; exceptions of other types pass through. They are thrown as
// pointers, so the handler has to delete what it caught.
bool failsAsInvalidFile(const std::function<void()>& call)
{
    try
    {
        call();
        return false;
    }
    catch (Orv::CCheckException* e)
    {
        EXPECT_TRUE(e->GetError() == ERR_PAGEWRIGHT_INVALID_FILE) << OrvTesting::Utf8(e->GetMessageText());
        e->Delete();
        return true;
    }
}

void parseToUnicode(IPdfDocument& document)
{
    IUnicodeCMapObject* cmap =
        document.GetPage(0)->GetResources()->GetFonts()->GetFont("F1")->AsSimpleFontObject()->GetToUnicode();
    ASSERT_NE(cmap, nullptr);
    // The damage is met here. If the repair is refused this call raises and the next line is not
    // reached; if accepted, the mapping of 0x41 must have survived.
    cmap->ParseFromFile();
    EXPECT_EQ(cmap->GetTranslation(0x41, false), L'A');
}

} // namespace

// Each kind of repair, met where a client meets it: with a callback answering 0 the call works around it,
// answering 1 the call fails, reading with the invalid-file error (no detail) reported and no document,
// the other calls by raising that error, and nothing more is asked once the answer was given.
TEST(CallbackWarnings, ARefusedRepairFailsTheCallThatMetIt)
{
    const std::string page = onePage();
    // Damage is made in two ways: an edit of the same length in the finished file, which leaves
    // all other offsets right, or a new body given before the file is built. Giving object 1 the
    // row of object 3, for example, sends the reader to a header with the wrong number.
    const CRepair repairs[] = {
        // The tail it was looked for in: the whole of a small file.
        {"no end-of-file marker", replaced(page, "%%EOF", "%%EOX"), Reading, "MSG_PAGEWRIGHT_EOF_NOT_FOUND",
         "end-of-file marker in its last " + std::to_string(page.size()) + " bytes, from offset 0"},
        {"the catalog's row at another object", replaced(page, rowOf(page, 1), rowOf(page, 3)), Reading,
         Reported, "damaged or unreadable data in object 1 0"},
        {"arrays nested too deeply in the catalog",
         onePage(1, "<< /Type /Catalog /Pages 2 0 R /Deep " + std::string(501, '[') + std::string(501, ']') +
                        " >>"),
         Reading, Reported, "in object 1 0"},
        {"the catalog names a page as the tree's root", onePage(1, "<< /Type /Catalog /Pages 3 0 R >>"),
         Reading, Reported, "does not point to the root of the page tree"},
        {"a page given directly in /Kids",
         onePage(2, "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>"), Saving,
         Reported, "gives a page directly"},
        {"a page tree node among its own kids", onePage(2, "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 1 >>"),
         OwnWork, Reported, "loop detected", [](IPdfDocument& document) { document.GetPagesCount(); }},
        {"a used object that is not in the file", replaced(page, "5 0 obj", "5 0 xyz"), Saving, Reported,
         "damaged or unreadable data"},
        {"an object of no value", onePage(5, ""), Saving, Reported, "holds no value"},
        {"blanks and CR LF after the stream keyword",
         onePage(4, "<< /Length " + std::to_string(Content.size()) + " >>\nstream  \r\n" + Content +
                        "\nendstream"),
         Saving, Reported, "not followed by CR LF or LF"},
        {"a stream without /Length", onePage(4, "<< >>\nstream\n" + Content + "\nendstream"), Saving,
         Reported, "has no /Length"},
        {"the content stream's row at another object", replaced(page, rowOf(page, 4), rowOf(page, 1)),
         Appending, Reported, "in object 4 0"},
        {"startxref 8 bytes early", fixture("Reader/startxref-8-early.pdf"), Reading,
         "MSG_PAGEWRIGHT_XREF_MISPLACED",
         "does not start where startxref 1775 puts it: the one at offset 1783 was read"},
        // Met as the save looks for the annotation the page lists, whose entry names no object.
        {"an entry of offset 0 for an object in use", fixture("Reader/xref-row-offset-zero.pdf"), Saving,
         "MSG_PAGEWRIGHT_XREF_OFFSET_ZERO", "gives offset 0: the object is read as missing in object 6 0"},
        {"a subsection whose entries are one object off", fixture("Reader/xref-shifted-subsection.pdf"),
         Reading, "MSG_PAGEWRIGHT_XREF_RENUMBERED",
         "subsection 1 10 of the cross-reference section at offset 2292 point at the headers of the objects "
         "numbered next"},
        {"a header version of a letter", fixture("Reader/header-version-letter.pdf"), Reading,
         "MSG_PAGEWRIGHT_HEADER_VERSION", "the header %PDF-a.4 at offset 0 gives no version that reads"},
        {"a header version cut short", fixture("Reader/header-version-cut.pdf"), Reading,
         "MSG_PAGEWRIGHT_HEADER_VERSION", "the header %PDF-1. at offset 0 gives no version that reads"},
        {"object stream indexes one off", fixture("Reader/objstm-self-listed.pdf"), Reading, Reported,
         "other indexes than the cross-reference entries"},
        {"an object stream's header cut short", packed([](const std::string& data) { return data; }, "", 4),
         Reading, Reported, "in object 4 0"},
        {"Flate data with a wrong check value",
         packed(
             [](const std::string& data)
             {
                 std::string zlib = storedZlib(data);
                 // Flips one bit of the check value only, so the data still unpack in full and the
                 // mismatch is the sole damage.
                 zlib.back() ^= 1;
                 return zlib;
             },
             "/Filter /FlateDecode"),
         Reading, Reported, "damaged compressed data"},
        {"a predictor row of no PNG type",
         packed(predictedRows, "/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 8 >>"), Reading,
         Reported, "damaged stream data"},
        {"a ToUnicode CMap naming another",
         onePage(6, streamObject("/Other usecmap beginbfchar <41> <0041> endbfchar")), OwnWork, Reported,
         "damaged or unreadable data", parseToUnicode},
    };
    for (const CRepair& repair : repairs)
        for (const int answer : {0, 1})
        {
            SCOPED_TRACE(std::string(repair.what) + (answer != 0 ? ", refused" : ", worked around"));
            // Declared before the document and so destroyed after it: later stages still meet
            // damage in the file's objects.
            auto file = MemoryFile(repair.bytes);
            CAnsweringCallback callback(answer);
            // Takes the warnings of the reading when a later stage is under test, so that callback
            // hears that stage alone.
            CAnsweringCallback quiet;
            bool failed = false;
            Orv::CPtr<IPdfDocument> document = read(*file, repair.stage == Reading ? &callback : &quiet);
            if (repair.stage == Reading)
            {
                // Reading reports failure by a null document and one exception told to the
                // callback, whereas the other stages raise the error to the caller.
                failed = document == nullptr;
                EXPECT_EQ(callback.Exceptions, failed
                                                   ? std::vector<std::string>{"1:ERR_PAGEWRIGHT_INVALID_FILE"}
                                                   : std::vector<std::string>{});
            }
            else if (document == nullptr)
            {
                ADD_FAILURE() << "not read";
                continue;
            }
            else
            {
                // Proves that the case names the right stage: damage noticed during reading would
                // show up here.
                EXPECT_EQ(quiet.Names, std::vector<std::string>{}) << "met while reading";
            }
            if (repair.stage == Saving)
            {
                Orv::CMemoryFile output;
                Orv::CPtr<IPdfSavingParams> params(new CPdfSavingParamsImpl);
                failed = failsAsInvalidFile(
                    [&] { services().WriteToFile(document.Get(), params.Get(), output, &callback); });
                // Checks both directions: nothing is written after a refusal, and something is
                // written when the repair was accepted.
                EXPECT_EQ(output.GetLength() == 0, failed) << "a refused save leaves no file";
            }
            else if (repair.stage == Appending)
            {
                Orv::CPtr<IPdfDocument> target = services().CreateDocument();
                failed = failsAsInvalidFile(
                    [&] { EXPECT_TRUE(services().Append(target.Get(), document.Get(), &callback)); });
            }
            else if (repair.stage == OwnWork)
            {
                // A client that routes the warnings of its own work to its callback.
                const Orv::CWarningRoute own(
                    [&](Orv::CException* e)
                    {
                        // Here the warning arrives as an exception, so its text is taken out and
                        // wrapped in a message the callback can store. Any answer but 0 becomes
                        // true, which refuses the repair.
                        const Orv::CUnicodeString text = e->GetMessageText();
                        return callback.OnWarning(IPdfProcessingCallback::NonFatal,
                                                  Orv::CMessage(Reported.c_str(), text)) != 0;
                    });
                // Has to run while the route is in scope, since the route ends with this block.
                failed = failsAsInvalidFile([&] { repair.work(*document); });
            }
            EXPECT_EQ(failed, answer != 0);
            // Without this check the look at element 0 below would read past the end of an empty
            // vector.
            if (callback.Names.empty())
            {
                ADD_FAILURE() << "no warning reached the callback";
                continue;
            }
            // Only the first warning is compared, because a damaged file that is worked around may
            // give more of them.
            EXPECT_EQ(callback.Names[0], repair.warning);
            EXPECT_NE(callback.Texts[0].find(repair.text), std::string::npos) << callback.Texts[0];
            if (answer != 0)
            {
                EXPECT_EQ(callback.Names.size(), 1u) << "asked again after the refusal";
            }
        }
}

// Two threads read different damaged files at once, over and over: every warning reaches the callback of
// its own reading with its own text.
TEST(CallbackWarnings, EachThreadsWarningsReachItsOwnCallbackWithTheirOwnText)
{
    const std::string page = onePage();
    // The files differ in the object asked for and in the place its row points to: object 1 at the
    // header of object 3, and object 2 at that of object 5. A text delivered to the wrong thread
    // can therefore be recognized.
    const std::string files[] = {replaced(page, rowOf(page, 1), rowOf(page, 3)),
                                 replaced(page, rowOf(page, 2), rowOf(page, 5))};
    // The offset in the warning is where the damaged row leads, not where the object really
    // stands. Adding 1 skips the line feed that was part of the search.
    const std::string names[] = {"in object 1 0 at offset " + std::to_string(page.find("\n3 0 obj") + 1),
                                 "in object 2 0 at offset " + std::to_string(page.find("\n5 0 obj") + 1)};
    // Each callback is meant to be filled by one thread only, so its vectors need no lock.
    CAnsweringCallback callbacks[2];
    std::vector<std::thread> readers;
    for (int t = 0; t < 2; ++t)
        readers.emplace_back(
            [&, t]
            {
                // Every reading gives exactly one warning, so 200 rounds must leave 200 texts; a
                // lost or misrouted one changes the count.
                for (int i = 0; i < 200; ++i)
                {
                    auto file = MemoryFile(files[t]);
                    EXPECT_NE(read(*file, &callbacks[t]), nullptr);
                }
            });
    // The texts may be looked at only after both threads have ended, and the locals they hold by
    // reference must live until then.
    for (std::thread& reader : readers)
        reader.join();
    for (int t = 0; t < 2; ++t)
    {
        ASSERT_EQ(callbacks[t].Texts.size(), 200u);
        for (const std::string& text : callbacks[t].Texts)
            ASSERT_TRUE(text.find(names[t]) != std::string::npos &&
                        text.find("(changed)") == std::string::npos)
                << "thread " << t << " heard: " << text;
    }
}
