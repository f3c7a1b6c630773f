#include "ChunkedReadStream.h"
#include "GeneralObjectsParser.h"
#include "IPdfObjectStream.h"
#include "ObjectHeader.h"
#include "ObjectOffsetCheck.h"
#include "PdfDocument.h"
#include "PdfFileScanner.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"
#include "SparseFile.h"
#include "SyntaxTesting.h"

#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"
#include "PdfErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <string>

using namespace Pagewright;
using SyntaxTesting::Describe;
using SyntaxTesting::ParseAll;

namespace
{

// A document over a file image in memory, with one record per object at the given offsets.
class CFileImage
{
public:
    explicit CFileImage(const std::string& text) : m_text(text), m_document(CPdfDocument::CreateOfObjects())
    {
        m_file.Write(text.data(), static_cast<int>(text.size()));
        m_document->SetFile(&m_file, 0);
    }

    // Where "n g obj" starts in the text.
    long long OffsetOf(const std::string& header) const
    {
        const size_t at = m_text.find(header);
        EXPECT_NE(at, std::string::npos) << header;
        return static_cast<long long>(at);
    }
    void Register(std::vector<COffsetRecord> records, std::unordered_set<int> skipped = {})
    {
        m_document->GetObjectsManager().RegisterUnparsedObjects(records, skipped);
    }
    CPdfDocument& Document() { return *m_document; }
    CPdfObjectsManager& Manager() { return m_document->GetObjectsManager(); }
    std::string Body(int number, int generation = 0)
    {
        CPdfObject* object = Manager().GetObjectW(number, generation);
        return object == nullptr ? "<no object>" : Describe(object->GetObjectBody(), *m_document);
    }

private:
    std::string m_text;
    Orv::CMemoryFile m_file;
    Orv::CPtr<CPdfDocument> m_document;
};

const std::string ThreeObjects = "%PDF-1.4\n"
                                 "1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\n"
                                 "2 0 obj\n42\nendobj\n"
                                 "3 0 obj\nendobj\n"
                                 "4 0 obj\n[1 (two) /Three]\nendobj\n";

std::vector<COffsetRecord> recordsOf(const CFileImage& image, int count)
{
    std::vector<COffsetRecord> records;
    for (int n = 1; n <= count; ++n)
        records.push_back({n, 0, image.OffsetOf(std::to_string(n) + " 0 obj"), false});
    return records;
}

TEST(Objects, NothingIsParsedBeforeFirstAccess)
{
    // Object 3's text is broken: only loading it may fail.
    CFileImage image("%PDF-1.4\n1 0 obj 7 endobj\n2 0 obj 8 endobj\n3 0 objx ( endobj\n");
    image.Register(recordsOf(image, 3));
    EXPECT_EQ(image.Manager().Count(), 0) << "records are not objects yet";

    CPdfObject* second = image.Manager().GetObjectW(2, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(image.Manager().Count(), 1) << "only the object asked for is created";
    EXPECT_FALSE(second->IsBodyLoaded());
    EXPECT_EQ(Describe(second->GetObjectBody(), image.Document()), "8");
    EXPECT_TRUE(second->IsBodyLoaded());

    EXPECT_NE(image.Manager().GetFirstPosition(), -1);
    EXPECT_EQ(image.Manager().Count(), 3) << "iteration creates every remaining object";
    CPdfObject* third = image.Manager().GetObjectW(3, 0);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->IsBodyLoaded());
    EXPECT_FALSE(image.Manager().GetObjectW(1, 0)->IsBodyLoaded());
}

TEST(Objects, BodiesOfAFileImage)
{
    CFileImage image(ThreeObjects);
    image.Register(recordsOf(image, 4));
    OrvTesting::CWarningCapture warnings;
    EXPECT_EQ(image.Body(1), "<</Type /Catalog /Pages 2,0R>>");
    EXPECT_EQ(image.Body(2), "42");
    EXPECT_EQ(warnings.GetCount(), 0);
    EXPECT_EQ(image.Body(3), "<<>>") << "a header followed by endobj is an empty dictionary";
    ASSERT_EQ(warnings.GetCount(), 1) << "and the repair is told";
    EXPECT_NE(
        std::wstring(warnings.GetTexts()[0].c_str()).find(MSG_PAGEWRIGHT_EMPTY_OBJECT.UnicodeStr().c_str()),
        std::wstring::npos);
    EXPECT_EQ(image.Body(4), "[1 (two) /Three]");
    EXPECT_EQ(image.Body(5), "<no object>");
    EXPECT_EQ(warnings.GetCount(), 1);
    const CPdfObjectByteRange range = image.Manager().GetObjectW(2, 0)->GetByteRange();
    EXPECT_EQ(range.Start, image.OffsetOf("2 0 obj"));
    EXPECT_EQ(range.End, image.OffsetOf("2 0 obj") + 9) << "up to the last byte of the body";
}

// A body that reads as no value (digits run into "endobj", a lone keyword, the end of the file) is null,
// with a warning that names the object; a null written as such is no damage.
TEST(Objects, BodiesThatReadAsNothingAreNullAndTold)
{
    const struct
    {
        const char* body; // of object 1, up to its endobj
        int warnings;
    } cases[] = {{"58endobj", 1}, {"R\nendobj", 1}, {">>\nendobj", 1}, {"null\nendobj", 0}, {"", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        CFileImage image(std::string("%PDF-1.4\n1 0 obj\n") + c.body);
        image.Register(recordsOf(image, 1));
        OrvTesting::CWarningCapture warnings;
        EXPECT_EQ(image.Body(1), c.warnings == 0 ? "null" : "<none>");
        ASSERT_EQ(warnings.GetCount(), c.warnings);
        if (c.warnings > 0)
        {
            EXPECT_EQ(warnings.GetErrors().at(0), ERR_PAGEWRIGHT_INVALID_FILE);
            EXPECT_NE(std::wstring(warnings.GetTexts()[0].c_str())
                          .find(MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET.UnicodeStr(L"1", L"0", L"9").c_str()),
                      std::wstring::npos);
        }
    }
}

// The lexeme after a body tells whether a stream follows; only "stream" after a dictionary makes one,
// whether the body was read alone first or the stream was asked for at once.
TEST(Objects, AStreamFollowsOnlyADictionaryAndItsKeyword)
{
    struct Case
    {
        const char* What;
        std::string Object;  // object 1, up to the next header or the end
        long long Stream;    // the stream's size, -1 for none
        const char* BodyEnd; // the last bytes of the body, for a body without a stream
    };
    const Case cases[] = {
        {"dictionary, endobj", "<< /A 1 >>\nendobj\n", -1, ">>"},
        {"dictionary and stream", "<< /Length 3 >>\nstream\nabc\nendstream\nendobj\n", 3, nullptr},
        {"a comment before the keyword", "<< /Length 3 >> % note\nstream\nabc\nendstream\nendobj\n", 3,
         nullptr},
        {"an array before the keyword", "[1 2]\nstream\nabc\nendstream\nendobj\n", -1, "2]"},
        {"an integer before the keyword", "5\nstream\nabc\nendstream\nendobj\n", -1, "5"},
        {"no endobj", "<< /A 1 >>\n", -1, ">>"},
        {"a number after the body", "<< /Length 3 >> 7\nstream\nabc\nendstream\nendobj\n", -1, ">>"},
    };
    for (const Case& c : cases)
        for (bool bodyFirst : {true, false})
        {
            SCOPED_TRACE(std::string(c.What) + (bodyFirst ? ", body first" : ", stream first"));
            const std::string text = "%PDF-1.4\n1 0 obj\n" + c.Object + "2 0 obj\n42\nendobj\n";
            CFileImage image(text);
            image.Register(recordsOf(image, 2));
            CPdfObject* object = image.Manager().GetObjectW(1, 0);
            ASSERT_NE(object, nullptr);
            if (bodyFirst)
            {
                ASSERT_NE(object->GetObjectBody(), nullptr);
            }
            IPdfObjectStream* stream = object->GetStream();
            EXPECT_EQ(stream != nullptr ? stream->GetSize() : -1, c.Stream);
            const CPdfObjectByteRange range = object->GetByteRange();
            EXPECT_EQ(range.Start, image.OffsetOf("1 0 obj"));
            if (c.BodyEnd != nullptr)
                EXPECT_EQ(range.End, image.OffsetOf(c.BodyEnd) + long(std::strlen(c.BodyEnd)) - 1);
            else
                EXPECT_EQ(range.End, image.OffsetOf("abc") + 2) << "up to the last byte of the data";
            EXPECT_EQ(image.Body(2), "42");
        }
}

// A header checked where its row points is not lexed again when the bytes after it are sure to begin
// the body; the bodies and ranges are those of a header lexed, whatever follows "obj".
TEST(Objects, BodiesAfterEveryFormOfHeader)
{
    struct Case
    {
        std::string Header;
        const char* Body;    // null: the load fails as a damaged file
        const char* BodyEnd; // null: no range to check
    };
    const Case cases[] = {
        {"1 0 obj\n", "<</A 1>>", ">>"},
        {"1 0 obj", "<</A 1>>", ">>"},
        {"1\t0\r\nobj ", "<</A 1>>", ">>"},
        {"1 0 obj%c\n", "<</A 1>>", ">>"},
        {"1 0 obj\f", "<</A 1>>", ">>"},
        {"0000000000000000000001 0 obj ", "<</A 1>>", ">>"},
        {"1 0" + std::string(25, ' ') + "obj ", "<</A 1>>", ">>"}, // "obj" ends the bytes checked
        {"1 0" + std::string(24, ' ') + "obj ", "<</A 1>>", ">>"},
        {"1 0 OBJ ", "<none>", nullptr}, // no header of the object anywhere
        {"1 0obj ", nullptr, nullptr},
        {"1 0 objx ", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Header);
        const long long start = 9; // after "%PDF-1.4\n"
        CFileImage image("%PDF-1.4\n" + c.Header + "<</A 1>>\nendobj\n");
        image.Register({{1, 0, start, false}});
        CPdfObject* object = image.Manager().GetObjectW(1, 0);
        ASSERT_NE(object, nullptr);
        if (c.Body == nullptr)
        {
            ORV_EXPECT_CHECK(object->GetObjectBody(), ERR_PAGEWRIGHT_INVALID_FILE);
            continue;
        }
        EXPECT_EQ(Describe(object->GetObjectBody(), image.Document()), c.Body);
        if (c.BodyEnd == nullptr)
            continue;
        const CPdfObjectByteRange range = object->GetByteRange();
        EXPECT_EQ(range.Start, start);
        EXPECT_EQ(range.End, image.OffsetOf(c.BodyEnd) + 1);
    }
}

TEST(Objects, MalformedHeaderIsACheckFailureEveryTime)
{
    CFileImage image("%PDF-1.4\n7 0 objx 1 endobj\n");
    image.Register(recordsOf(image, 0));
    image.Register({{7, 0, image.OffsetOf("7 0 objx"), false}});
    CPdfObject* object = image.Manager().GetObjectW(7, 0);
    ASSERT_NE(object, nullptr);
    ORV_EXPECT_CHECK(object->GetObjectBody(), ERR_PAGEWRIGHT_INVALID_FILE);
    EXPECT_FALSE(object->IsBodyLoaded());
    ORV_EXPECT_CHECK(object->GetObjectBody(), ERR_PAGEWRIGHT_INVALID_FILE);
}

// Near the recorded place first; beyond the window the object is looked for in the whole file.
TEST(Objects, PositionRepairWithinItsWindowThenInTheWholeFile)
{
    const std::string text =
        "%PDF-1.4\n" + std::string(600, ' ') + "5 0 obj (five) endobj\n" + std::string(300, ' ') + "%%EOF\n";
    struct
    {
        long long shift;
        const char* expected;
    } cases[] = {
        {0, "(five)"},  {-20, "(five)"},  {20, "(five)"},  {-240, "(five)"},
        {12, "(five)"}, {-300, "(five)"}, {290, "(five)"},
    };
    for (const auto& c : cases)
    {
        CFileImage image(text);
        image.Register({{5, 0, image.OffsetOf("5 0 obj") + c.shift, false}});
        EXPECT_EQ(image.Body(5), c.expected) << "shift " << c.shift;
    }
    CFileImage image(text);
    image.Register({{6, 0, image.OffsetOf("5 0 obj"), false}});
    EXPECT_EQ(image.Body(6), "<none>") << "no header of the number anywhere";
}

TEST(Objects, HeaderRecognisedBackwardsFromItsKeyword)
{
    struct Case
    {
        const char* Bytes;
        bool Found;
        int Number, Generation, Start;
    };
    const Case cases[] = {
        {"x12 0 obj", true, 12, 0, 1},
        {"12 3obj", true, 12, 3, 0}, // the number may go on before the bytes
        {" 4 \t\r\n 65535 obj", true, 4, 65535, 1},
        {"0 obj", false, 0, 0, 0},  // a generation without a number
        {" 12obj", false, 0, 0, 0}, // no white space between the numbers
        {" 12 x obj", false, 0, 0, 0},
        {" 2147483648 0 obj", false, 0, 0, 0}, // beyond 32 bits
        {" 2147483647 0 obj", true, 2147483647, 0, 1},
        {" 00000000000000000001 0 obj", true, 1, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Bytes);
        const std::string bytes = c.Bytes;
        CObjectHeader header;
        ASSERT_EQ(CObjectHeader::EndingAt(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.rfind("obj")), header),
                  c.Found);
        if (!c.Found)
            continue;
        EXPECT_EQ(header.Number, c.Number);
        EXPECT_EQ(header.Generation, c.Generation);
        EXPECT_EQ(header.Start, c.Start);
    }
}

// Form feed and NUL are white space of PDF syntax: a header after them or with them between its parts is
// recognised by the offset check, the position repair and the scan alike.
TEST(Objects, HeaderWithFormFeedOrNulIsRecognisedEverywhere)
{
    using namespace std::string_literals;
    const std::string cases[] = {
        "endobj\f7 0 obj (seven) endobj\n"s,
        "endobj\n7\f0 obj (seven) endobj\n"s,
        "endobj\n7 0\0obj (seven) endobj\n"s,
        "endobj\0007\f0\f\fobj\f(seven) endobj\n"s,
    };
    for (const std::string& tail : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(tail));
        const std::string text = "%PDF-1.4\n" + tail;
        Orv::CMemoryFile file;
        file.Write(text.data(), static_cast<int>(text.size()));
        const long long header = static_cast<long long>(text.find('7'));

        int number = 0;
        int generation = -1;
        EXPECT_TRUE(IsCorrectObjectOffset(file, header, number, generation));
        EXPECT_EQ(number, 7);
        EXPECT_EQ(generation, 0);

        EXPECT_EQ(CPdfObject::FixupObjectParsePosition(file, header + 6, 7, 0), header);
        EXPECT_EQ(CPdfObject::FixupObjectParsePosition(file, header - 4, 7, 0), header);

        const CPdfFileScan scan(file, 0);
        ASSERT_EQ(scan.Headers().size(), 1u);
        EXPECT_EQ(scan.Headers()[0].Number, 7);
        EXPECT_EQ(scan.Headers()[0].Position, header);

        CFileImage image(text);
        image.Register({{7, 0, header, false}});
        EXPECT_EQ(image.Body(7), "(seven)");
    }
}

TEST(Objects, PositionRepairMatchesTheWholeNumber)
{
    // Object 2's record points one byte into "12 0 obj": its digits end in 2, but it is not object 2.
    CFileImage image("%PDF-1.4\n12 0 obj (twelve) endobj\n");
    image.Register(
        {{2, 0, image.OffsetOf("12 0 obj") + 1, false}, {12, 0, image.OffsetOf("12 0 obj"), false}});
    EXPECT_EQ(image.Body(2), "<none>");
    EXPECT_EQ(image.Body(12), "(twelve)");

    // With object 2 nearby, the repair finds it and not its neighbour.
    CFileImage both("%PDF-1.4\n12 0 obj (twelve) endobj\n2 0 obj (two) endobj\n");
    both.Register({{2, 0, both.OffsetOf("12 0 obj") + 1, false}});
    EXPECT_EQ(both.Body(2), "(two)");

    // A header with another generation is not object 2 either.
    CFileImage generation("%PDF-1.4\n2 1 obj (other) endobj\n");
    generation.Register({{2, 0, generation.OffsetOf("2 1 obj") + 3, false}});
    EXPECT_EQ(generation.Body(2), "<none>");
}

TEST(Objects, EntryNamingAnotherObjectGivesANullBody)
{
    CFileImage image("%PDF-1.4\n6 0 obj (six) endobj\n");
    OrvTesting::CWarningCapture warnings;
    // Both 5 and 6 point at the header of 6.
    image.Register({{5, 0, image.OffsetOf("6 0 obj"), false}, {6, 0, image.OffsetOf("6 0 obj"), false}});
    CPdfObject* five = image.Manager().GetObjectW(5, 0);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->GetRefNumber(), 5);
    EXPECT_EQ(five->GetObjectBody(), nullptr);
    EXPECT_EQ(warnings.GetCount(), 1);
    EXPECT_EQ(image.Body(6), "(six)");
    EXPECT_NE(image.Manager().GetObjectW(6, 0), five) << "no second object under the other number";
    image.Manager().GetFirstPosition();
    EXPECT_EQ(image.Manager().Count(), 2);
}

TEST(Objects, EarlierRecordWinsAndSkippedNumbersGiveNothing)
{
    CFileImage image("%PDF-1.4\n3 0 obj (new) endobj\n3 0 obj (old) endobj\n4 0 obj 4 endobj\n");
    const long long newer = image.OffsetOf("3 0 obj (new)");
    const long long older = image.OffsetOf("3 0 obj (old)");
    image.Register({{3, 0, newer, false},
                    {3, 0, older, false},
                    {4, 0, image.OffsetOf("4 0 obj"), false},
                    {8, 0, 0, false}},
                   {4});
    EXPECT_EQ(image.Body(3), "(new)");
    EXPECT_EQ(image.Body(4), "<no object>");
    EXPECT_EQ(image.Body(8), "<no object>") << "position 0: the object does not exist";
    EXPECT_EQ(image.Manager().GetMaxObjectNumber(), 8);
}

// Record arrays come from chains of sections: newer ones first, each in number order, free entries
// after their section. Whatever the order, the first record of a number in the array wins.
TEST(Objects, FirstRecordOfANumberWinsInAnyOrder)
{
    std::string text = "%PDF-1.4\n";
    for (int version = 0; version < 3; ++version)
        for (int n = 1; n <= 6; ++n)
            text += std::to_string(n) + " 0 obj (v" + std::to_string(version) + ") endobj\n";
    const auto at = [&](int n, int version)
    {
        size_t from = 0;
        for (int v = 0; v <= version; ++v)
            from = text.find(std::to_string(n) + " 0 obj (v", from + 1);
        return static_cast<long long>(from);
    };
    const auto record = [&](int n, int version) { return COffsetRecord{n, 0, at(n, version), false}; };
    const COffsetRecord free0{0, 65535, 0, false};
    const std::vector<std::vector<COffsetRecord>> cases = {
        // An update of 3 and 5 before the original table, whose free entry comes last.
        {record(3, 2), record(5, 1), record(1, 0), record(2, 0), record(3, 0), record(4, 0), record(5, 0),
         record(6, 0), free0},
        // A free entry of the update hides the original's 4.
        {record(2, 1),
         {4, 1, 0, false},
         record(1, 0),
         record(2, 0),
         record(3, 0),
         record(4, 0),
         record(6, 0)},
        // Descending, with every number twice.
        {record(6, 2), record(5, 1), record(4, 2), record(3, 1), record(2, 2), record(1, 1), record(6, 0),
         record(5, 0), record(4, 0), record(3, 0), record(2, 0), record(1, 0)},
        // Duplicates inside the sorted start and after it.
        {record(1, 2), record(1, 1), record(2, 1), record(6, 1), record(3, 0), record(6, 0), record(2, 0)},
    };
    for (size_t c = 0; c < cases.size(); ++c)
    {
        CFileImage image(text);
        image.Register(cases[c]);
        for (int n = 1; n <= 6; ++n)
        {
            const auto first = std::find_if(cases[c].begin(), cases[c].end(),
                                            [&](const COffsetRecord& r) { return r.Number == n; });
            std::string expected = "<no object>";
            if (first != cases[c].end() && first->Offset != 0)
                for (int version = 0; version < 3; ++version)
                    if (at(n, version) == first->Offset)
                        expected = "(v" + std::to_string(version) + ")";
            EXPECT_EQ(image.Body(n), expected) << "case " << c << ", object " << n;
        }
    }
}

TEST(Objects, GenerationOfARecordIsNotComparedUntilTheObjectExists)
{
    CFileImage image("%PDF-1.4\n5 0 obj 5 endobj\n");
    image.Register(recordsOf(image, 0));
    image.Register({{5, 0, image.OffsetOf("5 0 obj"), false}});
    EXPECT_NE(image.Manager().GetObjectW(5, 3), nullptr);
    EXPECT_EQ(image.Manager().GetObjectW(5, 3), nullptr);
    EXPECT_NE(image.Manager().GetObjectW(5, 0), nullptr);
}

TEST(Objects, HasObjectAnswersForRegisteredObjectsEvenWhenReferenced)
{
    CFileImage image("%PDF-1.4\n5 0 obj 5 endobj\n");
    image.Register({{5, 0, image.OffsetOf("5 0 obj"), false}});
    ParseAll(image.Document(), "5 0 R 6 0 R"); // creates both targets, attached to nothing yet
    EXPECT_TRUE(image.Manager().HasObject(5, 0));
    EXPECT_FALSE(image.Manager().HasObject(6, 0));
    ORV_EXPECT_INTERNAL_ERROR(image.Manager().HasObject(0, 0));
    ORV_EXPECT_INTERNAL_ERROR(image.Manager().HasObject(1, -1));
}

TEST(Objects, NumberingOfNewObjects)
{
    Orv::CPtr<CPdfDocument> fresh(CPdfDocument::CreateOfObjects());
    IPdfObject* first = fresh->AddObject();
    EXPECT_EQ(first->GetRefNumber(), 2) << "a new document starts at 2";
    EXPECT_EQ(first->GetGeneration(), 0);
    EXPECT_EQ(fresh->AddObject()->GetRefNumber(), 3);
    EXPECT_EQ(fresh->Count(), 2);

    CFileImage image(ThreeObjects);
    image.Register(recordsOf(image, 4));
    EXPECT_EQ(image.Document().AddObject()->GetRefNumber(), 5) << "above the highest number of the file";

    Orv::CPtr<CPdfDocument> raised(CPdfDocument::CreateOfObjects());
    raised->SetMinObjectNumber(40);
    raised->SetMinObjectNumber(100);
    EXPECT_EQ(raised->AddObject()->GetRefNumber(), 101);
    raised->SetMinObjectNumber(50);
    EXPECT_EQ(raised->AddObject()->GetRefNumber(), 102) << "the highest number never goes down";
}

TEST(Objects, IterationSkipsDeletedMarks)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    IPdfObject* a = document->AddObject();
    IPdfObject* b = document->AddObject();
    IPdfObject* c = document->AddObject();
    b->MarkAsDeleted(true);
    std::vector<int> seen;
    for (int p = document->GetFirstPosition(); p != -1; p = document->GetNextPosition(p))
        seen.push_back(document->GetObjectW(p)->GetRefNumber());
    EXPECT_EQ(seen, (std::vector<int>{a->GetRefNumber(), c->GetRefNumber()}));
    EXPECT_EQ(document->Count(), 3);
    EXPECT_EQ(document->GetObjectsManager().GetObjectById(b->GetUniqueId()), b);
    Orv::CArray<IPdfObject*> all;
    document->GetAllObjects(all);
    EXPECT_EQ(all.GetSize(), 2);
    ORV_EXPECT_INTERNAL_ERROR(document->GetAllObjects(all));
}

// A reference parsed in the document, and what it leads to now.
std::string follow(CPdfDocument& document, CPdfValue* ref)
{
    CPdfObject* object = ref->AsRef()->GetObjectW(&document);
    return object == nullptr ? "<nothing>"
                             : std::to_string(ref->AsRef()->GetObjRefNumber(&document)) + ":" +
                                   Describe(object->GetObjectBody(), document);
}

CPdfValue* parseOne(CPdfDocument& document, const char* text)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(new SyntaxTesting::CChunkedReadStream(text, 64), 64));
    CPdfLexemesBufferedSupplier supplier(lexer);
    return CGeneralObjectsParser(&document, supplier).ParseValue();
}

TEST(Objects, ReferencesFollowReplacement)
{
    CFileImage image("%PDF-1.4\n3 0 obj (old) endobj\n");
    image.Register({{3, 0, image.OffsetOf("3 0 obj"), false}});
    CPdfValue* ref = parseOne(image.Document(), "3 0 R");
    EXPECT_EQ(follow(image.Document(), ref), "3:(old)");
    EXPECT_EQ(follow(image.Document(), ref), "3:(old)") << "followed again, to the object made";
    IPdfObject* other = image.Document().AddObject();
    static_cast<CPdfObject*>(other)->SetObjectBody(image.Document().GetValueCreator().CreateInt(9));
    image.Document().ReplaceObject(image.Manager().GetObjectW(3, 0), other);
    EXPECT_EQ(follow(image.Document(), ref), "3:9");
    ORV_EXPECT_INTERNAL_ERROR(image.Document().ReplaceObject(nullptr, other));
}

TEST(Objects, ReferencesFollowExchange)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    CPdfObject* a = static_cast<CPdfObject*>(document->AddObject());
    CPdfObject* b = static_cast<CPdfObject*>(document->AddObject());
    a->SetObjectBody(document->GetValueCreator().CreateInt(1));
    b->SetObjectBody(document->GetValueCreator().CreateInt(2));
    CPdfValue* toA = parseOne(*document, "2 0 R");
    document->ExchangeObjects(a, b);
    EXPECT_EQ(follow(*document, toA), "2:2");
    document->ExchangeObjects(a, a);
    EXPECT_EQ(follow(*document, toA), "2:2");
}

TEST(Objects, ReferencesFollowRenumberingIntoAnotherDocument)
{
    CFileImage image("%PDF-1.4\n3 0 obj [4 0 R] endobj\n4 0 obj (four) endobj\n");
    image.Register(recordsOf(image, 0));
    image.Register({{3, 0, image.OffsetOf("3 0 obj"), false}, {4, 0, image.OffsetOf("4 0 obj"), false}});
    CPdfObject* four = image.Manager().GetObjectW(4, 0);
    CPdfValue* ref = parseOne(image.Document(), "4 0 R");

    Orv::CPtr<CPdfDocument> target(CPdfDocument::CreateOfObjects());
    target->SetMinObjectNumber(20);
    Orv::CPtr<CPdfObject> copy(new CPdfObject(*four, target, 21));
    EXPECT_EQ(copy->GetUniqueId(), four->GetUniqueId());
    // The reference copied along keeps its target id and now leads to number 21.
    CPdfValue* copiedRef = target->GetValueCreator().Clone(ref);
    EXPECT_EQ(follow(*target, copiedRef), "21:(four)");
    EXPECT_EQ(follow(image.Document(), ref), "4:(four)");
    // The copy's number and generation are taken.
    ORV_EXPECT_INTERNAL_ERROR(new CPdfObject(*four, target, 21));
}

TEST(Objects, DeletionRemovesTheObjectAndItsTargets)
{
    CFileImage image(ThreeObjects);
    image.Register(recordsOf(image, 4));
    CPdfValue* ref = parseOne(image.Document(), "2 0 R");
    CPdfObject* two = image.Manager().GetObjectW(2, 0);
    const long long id = two->GetUniqueId();
    Orv::CPtr<CPdfObject> keep(two);
    image.Manager().GetFirstPosition();
    EXPECT_EQ(image.Manager().Count(), 4);

    image.Document().DeleteObject(two);
    EXPECT_EQ(image.Manager().Count(), 3);
    EXPECT_EQ(image.Manager().GetObjectById(id), nullptr);
    EXPECT_EQ(follow(image.Document(), ref), "<nothing>");
    EXPECT_EQ(ref->AsRef()->GetObjRefNumber(&image.Document()), -1);
    EXPECT_FALSE(image.Manager().HasObject(2, 0));
    image.Document().DeleteObject(two); // no longer registered: nothing happens
    EXPECT_EQ(image.Manager().Count(), 3);

    // The remaining objects are still reachable by position and by number.
    for (int p = image.Manager().GetFirstPosition(); p != -1; p = image.Manager().GetNextPosition(p))
        EXPECT_NE(image.Manager().GetObjectW(p)->GetRefNumber(), 2);
    EXPECT_EQ(image.Body(4), "[1 (two) /Three]");
}

TEST(Objects, ReferencesToRecordsNeedNoObjectUntilFollowed)
{
    CFileImage image(ThreeObjects);
    image.Register(recordsOf(image, 4));
    CPdfObjRef* four = parseOne(image.Document(), "4 0 R")->AsRef();
    CPdfObjRef* again = parseOne(image.Document(), "4 0 R")->AsRef();
    CPdfObjRef* later = parseOne(image.Document(), "4 1 R")->AsRef();
    CPdfObjRef* beyond = parseOne(image.Document(), "9 0 R")->AsRef();
    EXPECT_EQ(image.Manager().Count(), 0) << "parsing a reference reads nothing";
    EXPECT_EQ(four->GetTargetId(), again->GetTargetId());
    EXPECT_NE(four->GetTargetId(), later->GetTargetId());
    EXPECT_TRUE(image.Manager().HasRefTargetById(four->GetTargetId()));
    EXPECT_EQ(image.Manager().GetRefTargetById(four->GetTargetId())->GetStoredNumber(), 4);
    EXPECT_EQ(four->GetObjRefNumber(&image.Document()), 4);
    EXPECT_EQ(follow(image.Document(), later), "4:[1 (two) /Three]") << "generation not compared yet";
    EXPECT_EQ(follow(image.Document(), four), "4:[1 (two) /Three]");
    // A lower number, within the slots the made object grew, is made from its record when followed.
    const int made = image.Manager().Count();
    EXPECT_EQ(follow(image.Document(), parseOne(image.Document(), "2 0 R")), "2:42");
    EXPECT_EQ(image.Manager().Count(), made + 1);
    EXPECT_EQ(image.Manager().GetRefTarget(4, 0)->GetUniqueId(), four->GetTargetId());
    EXPECT_EQ(follow(image.Document(), later), "<nothing>") << "the object exists: generations differ";
    EXPECT_EQ(follow(image.Document(), beyond), "<nothing>");
    EXPECT_EQ(beyond->GetObjRefNumber(&image.Document()), 9);
}

TEST(Objects, ReferencesToADeletedRecordLeadNowhere)
{
    CFileImage image(ThreeObjects);
    image.Register(recordsOf(image, 4));
    CPdfObjRef* old = parseOne(image.Document(), "2 0 R")->AsRef();
    EXPECT_EQ(follow(image.Document(), old), "2:42");
    image.Document().DeleteObject(image.Manager().GetObjectW(2, 0));
    EXPECT_FALSE(image.Manager().HasRefTargetById(old->GetTargetId()));
    // A new object under the freed number is not what the old reference named.
    new CPdfObject(2, 0, image.Document().GetValueCreator().CreateInt(5), &image.Document());
    EXPECT_EQ(follow(image.Document(), old), "<nothing>");
    EXPECT_EQ(follow(image.Document(), parseOne(image.Document(), "2 0 R")), "2:5");
}

TEST(Objects, CopyOverAReferencedRecordNumberKeepsTheOldReferences)
{
    // Number 5 has no record that yields an object, so a copy may take it; a reference parsed before
    // still names number 5 and now finds the copy by that number, as a reference to a record does.
    CFileImage image("%PDF-1.4\n3 0 obj 3 endobj\n");
    image.Register({{3, 0, image.OffsetOf("3 0 obj"), false}, {5, 0, 0, false}});
    CPdfObjRef* five = parseOne(image.Document(), "5 0 R")->AsRef();
    Orv::CPtr<CPdfDocument> source(CPdfDocument::CreateOfObjects());
    CPdfObject* original = static_cast<CPdfObject*>(source->AddObject());
    original->SetObjectBody(source->GetValueCreator().CreateInt(7));
    Orv::CPtr<CPdfObject> copy(new CPdfObject(*original, &image.Document(), 5));
    EXPECT_TRUE(image.Manager().HasRefTargetById(five->GetTargetId()));
    EXPECT_EQ(follow(image.Document(), five), "5:7");
}

TEST(Objects, CreateCopyTakesTheNextNumber)
{
    CFileImage image(ThreeObjects);
    image.Register(recordsOf(image, 4));
    Orv::CPtr<IPdfObject> copy = image.Manager().GetObjectW(4, 0)->CreateCopy();
    EXPECT_EQ(copy->GetRefNumber(), 5);
    EXPECT_EQ(Describe(static_cast<CPdfObject*>(copy.Get())->GetObjectBody(), image.Document()),
              "[1 (two) /Three]");
    EXPECT_NE(copy->GetUniqueId(), image.Manager().GetObjectW(4, 0)->GetUniqueId());
}

TEST(Objects, CompressedRecordBeyondThirtyTwoBitsIsAnInvalidFile)
{
    CFileImage image(ThreeObjects);
    image.Register({{9, 0, 1LL << 33, true}});
    ORV_EXPECT_CHECK(image.Manager().GetObjectW(9, 0), ERR_PAGEWRIGHT_INVALID_FILE);
}

TEST(Objects, ConstructorChecks)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    ORV_EXPECT_INTERNAL_ERROR(new CPdfObject(0, 0, nullptr, document));
    ORV_EXPECT_INTERNAL_ERROR(new CPdfObject(3, -1, nullptr, document));
    ORV_EXPECT_INTERNAL_ERROR(new CPdfObject(document, 3, 0, -2, nullptr, -1));
    CPdfObject* object = static_cast<CPdfObject*>(document->AddObject());
    ORV_EXPECT_INTERNAL_ERROR(object->SetPackageId(-3));
    object->SetPackageId(-1);
    EXPECT_EQ(object->GetPackageId(), -1);
}

// A damaged table's row numbered two billion among three objects: the numbers near the records' count
// keep their block of ids, the far one gets its target as an unlisted number does, and both resolve.
TEST(Objects, AFarNumberTakesNoBlockOfItsSize)
{
    const std::string text =
        "%PDF-1.4\n1 0 obj << /Far 2147483000 0 R /Near 2 0 R >> endobj\n2 0 obj (near) endobj\n"
        "2147483000 0 obj (far) endobj\n";
    CFileImage image(text);
    const long long before = CObjectUniqueId::ReserveIds(0);
    image.Register({{1, 0, image.OffsetOf("1 0 obj"), false},
                    {2, 0, image.OffsetOf("2 0 obj"), false},
                    {2147483000, 0, image.OffsetOf("2147483000 0 obj"), false}});
    EXPECT_LT(CObjectUniqueId::ReserveIds(0) - before, 1LL << 20)
        << "ids reserved for every number up to the far one";
    CPdfDictionary* body = image.Manager().GetObjectW(1, 0)->GetObjectBody()->AsDict();
    const CPdfObject* far = body->GetValue(Orv::CString("Far"))->AsRef()->GetObjectW(&image.Document());
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->GetRefNumber(), 2147483000);
    EXPECT_EQ(body->GetValue(Orv::CString("Near"))->AsRef()->GetObjRefNumber(&image.Document()), 2);
    EXPECT_EQ(image.Body(2), "(near)");
    EXPECT_EQ(image.Body(2147483000), "(far)");
}

// An object of a far number made first (a listing's page numbered a million) takes its slot in the id
// table; once the objects made reach its number, the slot moves into the array by number and the object
// stays found, by number and by id, until it is deleted.
TEST(Objects, AFarObjectMadeFirstStaysFoundAsTheOthersAreMade)
{
    constexpr int Count = 12000;
    std::string text = "%PDF-1.4\n";
    std::vector<COffsetRecord> records;
    for (int n = 1; n <= Count; ++n)
    {
        records.push_back({n, 0, static_cast<long long>(text.size()), false});
        text += std::to_string(n) + " 0 obj " + std::to_string(n) + " endobj\n";
    }
    CFileImage image(text);
    image.Register(records);
    for (const int far : {Count, Count - 1})
    {
        CPdfObject* object = image.Manager().GetObjectW(far, 0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(image.Manager().GetObjectById(object->GetUniqueId()), object);
    }
    CPdfObject* far = image.Manager().GetObjectW(Count, 0);
    image.Document().DeleteObject(image.Manager().GetObjectW(Count - 1, 0));
    for (int n = 1; n < Count - 1; ++n)
        ASSERT_EQ(image.Body(n), std::to_string(n)) << n;
    EXPECT_EQ(image.Manager().GetObjectW(Count, 0), far);
    EXPECT_EQ(image.Manager().GetObjectById(far->GetUniqueId()), far);
    EXPECT_EQ(image.Body(Count), std::to_string(Count));
    EXPECT_EQ(image.Manager().GetObjectW(Count - 1, 0), nullptr);
    const long long id = far->GetUniqueId();
    image.Document().DeleteObject(far);
    EXPECT_EQ(image.Manager().GetObjectById(id), nullptr);
}

TEST(Objects, LoadBeyondFourGibibytes)
{
    const long long at = (9LL << 29) + 3; // 4.5 GiB
    const long long length = 5LL << 30;
    SyntaxTesting::CSparseFile file(length, at, "7 0 obj << /Length 4294967301 /Far (away) >> endobj");
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    document->SetFile(&file, 0);
    // Object 8's record is 30 bytes before object 7: the repair looks there and finds no object 8.
    document->GetObjectsManager().RegisterUnparsedObjects({{7, 0, at, false}, {8, 0, at - 30, false}}, {});
    CPdfObject* object = document->GetObjectsManager().GetObjectW(7, 0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Describe(object->GetObjectBody(), *document), "<</Length 4294967301 /Far (away)>>");
    EXPECT_EQ(object->GetByteRange().Start, at);
    EXPECT_EQ(object->GetByteRange().End, at + 43); // the last byte of ">>"
    EXPECT_EQ(document->GetObjectsManager().GetObjectW(8, 0)->GetObjectBody(), nullptr);
}

} // namespace
