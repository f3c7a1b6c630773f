#include "StreamsTesting.h"

#include "PdfErrors.h"
#include "PdfObject.h"
#include "PdfValues.h"

#include "Orv/Format.h"

#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Pagewright;
using namespace StreamsTesting;

namespace
{

std::string graphOf(CFixtureDocument& fixture)
{
    return DescribeGraph(fixture.Document(), fixture.Object(fixture.Report().Root).GetObjectBody());
}

// A file image with one unfiltered object stream, object 10, whose dictionary and data are given.
std::string withObjectStream(const std::string& dictionary, const std::string& data)
{
    return "%PDF-1.5\n10 0 obj\n<<" + dictionary + " /Length " + std::to_string(data.size()) +
           ">>\nstream\n" + data + "\nendstream\nendobj\n";
}

class CCompressedImage : public CImageDocument
{
public:
    CCompressedImage(const std::string& dictionary, const std::string& data, int slots = 3)
        : CImageDocument(withObjectStream(dictionary, data))
    {
        std::vector<COffsetRecord> records;
        for (int i = 0; i < slots; ++i)
            records.push_back({20 + i, i, 10, true});
        Document().GetObjectsManager().RegisterUnparsedObjects(records, {});
    }
    std::string Body(int number)
    {
        CPdfObject* object = Document().GetObjectsManager().GetObjectW(number, 0);
        return object == nullptr ? "<no object>" : DescribeGraph(Document(), object->GetObjectBody());
    }
};

} // namespace

TEST(ObjectStreams, ObjectsReadTheSameWithAndWithoutObjectStreams)
{
    CFixtureDocument packed("objstm");
    CFixtureDocument plain("plain");
    const std::string expected = graphOf(plain);
    EXPECT_NE(std::string::npos, expected.find("/BaseFont /Helvetica")) << expected;
    EXPECT_NE(std::string::npos, expected.find("(F\\0501\\051)")) << expected;
    EXPECT_EQ(expected, graphOf(packed));
    // The objects inside report their object stream's byte range, and have no stream.
    CPdfObject& page = packed.Object(4);
    EXPECT_EQ(nullptr, page.GetStream());
    EXPECT_EQ(packed.Object(1).GetByteRange().Start, page.GetByteRange().Start);
    EXPECT_EQ(packed.OriginalBytes(), packed.CurrentBytes());
}

TEST(ObjectStreams, EncryptedObjectStreamsReadTheSameAndTheirCrossReferenceStreamStaysInTheClear)
{
    CFixtureDocument packed("encrypted-objstm");
    CFixtureDocument plain("plain");
    EXPECT_EQ(graphOf(plain), graphOf(packed));
    // qpdf leaves the cross-reference stream unencrypted, as the format asks.
    constexpr int xrefStream = 11;
    EXPECT_EQ(Hex(packed.Report().Data.at(xrefStream)),
              Hex(BytesIn(packed.Stream(xrefStream), StreamStateDecoded)));
    EXPECT_EQ(packed.OriginalBytes(), packed.CurrentBytes());
}

TEST(ObjectStreams, ObjectsOfEncryptedObjectStreamsAreNotDecryptedAgain)
{
    CCompressedImage image("/Type /ObjStm /N 2 /First 9", Flipped("20 0 21 9 (plain)    <</T (text)>>"), 2);
    image.Document().SetObjectEncryptor(new CFlippingEncryptor);
    EXPECT_EQ("(plain)", image.Body(20));
    EXPECT_EQ("<</T (text) >>", image.Body(21));
}

TEST(ObjectStreams, DamagedHeadersAreReportedAsDamagedFiles)
{
    struct Case
    {
        const char* name;
        std::string dictionary;
        std::string data;
    };
    const Case cases[] = {
        {"no /First", "/Type /ObjStm /N 1", "20 0 42"},
        {"/First by reference", "/Type /ObjStm /N 1 /First 11 0 R", "20 0 42"},
        {"no /N", "/Type /ObjStm /First 5", "20 0 42"},
        {"/N not an integer", "/Type /ObjStm /N /Two /First 5", "20 0 42"},
        {"negative offset", "/Type /ObjStm /N 1 /First 6", "20 -1 42"},
        {"object number beyond 32 bits", "/Type /ObjStm /N 1 /First 14", "9999999999 0 42"},
        {"/N 0", "/Type /ObjStm /N 0 /First 0", "42"},
        {"no data", "/Type /ObjStm /N 1 /First 0", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCompressedImage image(c.dictionary, c.data);
        ORV_EXPECT_CHECK(image.Body(20), ERR_PAGEWRIGHT_INVALID_FILE);
    }
}

TEST(ObjectStreams, ShortHeaderKeepsTheObjectsItLists)
{
    // /N says 3, the header holds 2 pairs: the third slot does not exist.
    CCompressedImage image("/Type /ObjStm /N 3 /First 10", "20 0 21 3 /A /B 7");
    EXPECT_EQ("/B", image.Body(21));
    EXPECT_EQ("/A", image.Body(20));
    ORV_EXPECT_CHECK(image.Body(22), ERR_PAGEWRIGHT_INVALID_FILE);
}

// The records put objects 20, 21 and 22 at indexes 0, 1 and 2; each is read where the header lists it,
// and a header that lists them otherwise is reported once.
TEST(ObjectStreams, ObjectsAreReadWhereTheHeaderListsTheirNumbers)
{
    struct Case
    {
        const char* name;
        std::string header;
        std::vector<std::string> bodies; // of objects 20, 21, 22; "!" where the header does not list it
        int warnings;
    };
    const std::string objects = "/A /B /C";
    const Case cases[] = {
        {"the indexes", "20 0 21 3 22 6 ", {"/A", "/B", "/C"}, 0},
        {"another order", "22 0 20 3 21 6 ", {"/B", "/C", "/A"}, 1},
        {"the stream itself first", "10 0 20 0 21 3 ", {"/A", "/B", "!"}, 1},
        {"one slot, listed at index 0", "22 6 ", {"!", "!", "/C"}, 1},
        {"a number listed twice: the last", "21 0 20 3 21 6 ", {"/B", "/C", "!"}, 1},
        {"a number not listed", "20 0 23 3 22 6 ", {"/A", "!", "/C"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int count = int(std::count(c.header.begin(), c.header.end(), ' ') / 2);
        CCompressedImage image("/Type /ObjStm /N " + std::to_string(count) + " /First " +
                                   std::to_string(c.header.size()),
                               c.header + objects);
        OrvTesting::CWarningCapture warnings;
        for (int i = 2; i >= 0; --i)
        {
            SCOPED_TRACE(i);
            if (c.bodies[size_t(i)] == "!")
                ORV_EXPECT_CHECK(image.Body(20 + i), ERR_PAGEWRIGHT_INVALID_FILE);
            else
                EXPECT_EQ(c.bodies[size_t(i)], image.Body(20 + i));
        }
        EXPECT_EQ(c.warnings, warnings.GetCount());
    }
}

TEST(StreamLength, WrongLengthsAreFoundByScanningForEndstream)
{
    CFixtureDocument source("source");
    const CXrefReport plain = ReadReport("plain");
    // qpdf keeps the end of line before "endstream" in the data it recovers; it is not data.
    auto withoutEndOfLine = [](std::string data)
    {
        while (!data.empty() && (data.back() == '\n' || data.back() == '\r'))
            data.pop_back();
        return data;
    };
    // The unfiltered content declares 5 bytes too many.
    CPdfObjectStream& content = source.Stream(4);
    EXPECT_EQ(withoutEndOfLine(source.Report().Data.at(4)), StoredBytes(content));
    EXPECT_EQ(StreamStateDecoded, content.GetState());
    // The Flate stream declares 7 bytes too few; the data found decodes as qpdf decodes it.
    CPdfObjectStream& packed = source.Stream(6);
    EXPECT_EQ(withoutEndOfLine(source.Report().Data.at(6)), StoredBytes(packed));
    EXPECT_EQ(StreamStateEncoded, packed.GetState());
    EXPECT_EQ(plain.Data.at(6), BytesIn(packed, StreamStateDecoded));
    // An empty Flate stream stays a stream.
    CPdfObjectStream& empty = source.Stream(7);
    EXPECT_EQ(0, empty.GetSize());
    EXPECT_EQ("", BytesIn(empty, StreamStateDecoded));
    // An exact /Length is kept; the byte range ends with the data.
    CPdfObjectStream& metadata = source.Stream(8);
    EXPECT_EQ(source.Report().Data.at(8), StoredBytes(metadata));
    const long long end = metadata.GetPosition() + metadata.GetSize() - 1;
    EXPECT_EQ(end, source.Object(8).GetByteRange().End);
}

// Where the data start after the keyword and end before "endstream", and the damage worked around to
// find them, each reported once with the object and the offset where it lies.
TEST(StreamLength, Table)
{
    struct Case
    {
        const char* name;
        std::string stream; // dictionary entries, then the text from "stream" on
        std::string data;   // expected; "<none>" when the object has no stream
        const Orv::CMessage* warning = nullptr;
        const char* warnedAt = nullptr; // the text the warning's offset points at
    };
    const std::string filler(300, 'x');
    const Orv::CMessage* const wrong = &MSG_PAGEWRIGHT_STREAM_LENGTH_WRONG;
    const Orv::CMessage* const lineEnd = &MSG_PAGEWRIGHT_STREAM_LINE_END;
    const Case cases[] = {
        {"exact, CR LF before endstream", "/Length 3>>\nstream\r\nabc\r\nendstream", "abc"},
        {"exact, no end of line", "/Length 3>>\nstream\nabcendstream", "abc"},
        {"too long", "/Length 9>>\nstream\nabc\nendstream", "abc", wrong, "abc"},
        {"too short by one data byte", "/Length 2>>\nstream\nabc\nendstream", "abc", wrong, "abc"},
        {"zero", "/Length 0>>\nstream\nabc\nendstream", "abc", wrong, "abc"},
        {"zero and empty", "/Length 0>>\nstream\nendstream", ""},
        {"missing", ">>\nstream\nab)c\nendstream", "ab)c", &MSG_PAGEWRIGHT_STREAM_LENGTH_MISSING, "ab)c"},
        {"not an integer", "/Length /Three>>\nstream\nabc\nendstream", "abc", wrong, "abc"},
        {"by reference", "/Length 2 0 R>>\nstream\nabc\nendstream", "abc"},
        {"keyword across two reads", "/Length 1 /Filter /X>>\nstream\n" + filler + "\r\nendstream", filler,
         wrong, "xxx"},
        {"binary that is no syntax", "/Length 1>>\nstream\n(\n<<endstream", "(\n<<", wrong, "(\n<<"},
        {"no endstream", "/Length 50>>\nstream\nabc", "<none>", wrong, "abc"},
        {"blanks, then CR LF", "/Length 3>>\nstream   \r\nabc\nendstream", "abc", lineEnd, "   \r\n"},
        {"blanks and a tab, then LF", "/Length 3>>\nstream \t\nabc\nendstream", "abc", lineEnd, " \t\n"},
        {"a carriage return alone", "/Length 3>>\rstream\rabc\rendstream", "abc", lineEnd, "\rabc"},
        {"blanks and no end of line", "/Length 3>>\nstream  abc\nendstream", "abc", lineEnd, "  abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = "%PDF-1.4\n2 0 obj 3 endobj\n1 0 obj\n<<" + c.stream + "\nendobj\n";
        OrvTesting::CWarningCapture warnings;
        CImageDocument image(text);
        IPdfObjectStream* stream = image.Object(1).GetStream();
        if (c.data == "<none>")
            EXPECT_EQ(nullptr, stream);
        else if (stream == nullptr)
            ADD_FAILURE() << "no stream";
        else
            EXPECT_EQ(c.data, StoredBytes(*stream));
        if (c.warning == nullptr)
        {
            EXPECT_EQ(0, warnings.GetCount());
            continue;
        }
        ASSERT_EQ(1, warnings.GetCount());
        const size_t keyword = text.find("stream");
        const std::wstring place =
            MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET
                .UnicodeStr(L"1", L"0", Orv::UnicodeStr(text.find(c.warnedAt, keyword)))
                .c_str();
        const std::wstring warning = warnings.GetTexts()[0].c_str();
        EXPECT_NE(std::wstring::npos, warning.find(c.warning->UnicodeStr().c_str())) << warning;
        EXPECT_NE(std::wstring::npos, warning.find(place)) << warning;
        EXPECT_EQ(ERR_PAGEWRIGHT_INVALID_FILE, warnings.GetErrors().at(0));
    }
}

// The data is decoded in steps as far as the reads reach: objects far into a large stream, and a last
// object that runs far past its start, read whole in any order.
TEST(ObjectStreams, ObjectsFarIntoALargeStreamReadWhole)
{
    const std::string far(100000, ' ');
    const std::string last = "(" + std::string(80000, 'x') + ")";
    const std::string objects = "/A" + far + "/B" + far + last;
    const std::string header =
        "20 0 21 " + std::to_string(2 + far.size()) + " 22 " + std::to_string(4 + 2 * far.size()) + " ";
    for (const int first : {22, 20})
    {
        SCOPED_TRACE(first);
        CCompressedImage image("/Type /ObjStm /N 3 /First " + std::to_string(header.size()),
                               header + objects);
        if (first == 22)
        {
            EXPECT_EQ(last, image.Body(22));
        }
        EXPECT_EQ("/A", image.Body(20));
        EXPECT_EQ("/B", image.Body(21));
        EXPECT_EQ(last, image.Body(22));
    }
}

// Plain pairs of digits are read straight from the data; anything else in the header, and what follows a
// pair that might begin a reference, is read by the lexer as before.
TEST(ObjectStreams, HeadersReadAlikeWhateverLiesBetweenTheirNumbers)
{
    struct Case
    {
        const char* name;
        std::string header;
        std::vector<std::string> bodies; // of objects 20, 21, 22; "!" where the slot is damage
    };
    const std::string objects = "/A /B /C";
    const std::vector<std::string> all = {"/A", "/B", "/C"};
    const Case cases[] = {
        {"blanks", "20 0 21 3 22 6 ", all},
        {"line ends, tabs and zero bytes", std::string("20\t0\r\n21 3\n\n22\0 6\f", 18), all},
        {"a comment", "20 0 %21 99\n21 3 22 6 ", all},
        {"a sign", "20 0 +21 3 22 6 ", all},
        {"more than 18 digits", "20 0 0000000000000000000021 3 22 6 ", all},
        {"a reference ends the header", "20 0 21 3 R 22 6 ", {"/A", "!", "!"}},
        {"a reference at the end", "20 0 21 3 22 0 R ", {"/A", "/B", "!"}},
        {"a number glued to a letter", "20 0 21 3x 22 6 ", {"/A", "!", "!"}},
        {"a real", "20 0 21 3 22 6.0 ", {"/A", "/B", "!"}},
        {"no blank before the objects", "20 0 21 3 22 6", all},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCompressedImage image("/Type /ObjStm /N 3 /First " + std::to_string(c.header.size()),
                               c.header + objects);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            if (c.bodies[size_t(i)] == "!")
                ORV_EXPECT_CHECK(image.Body(20 + i), ERR_PAGEWRIGHT_INVALID_FILE);
            else
                EXPECT_EQ(c.bodies[size_t(i)], image.Body(20 + i));
        }
    }
}

TEST(ObjectStreams, AHeaderLongerThanTheFirstDecodeReadsWhole)
{
    // 9000 pairs, about 100 KB of header: the first 64 KiB decoded are read straight, the lexer the rest.
    constexpr int count = 9000;
    std::string header, objects;
    for (int i = 0; i < count; ++i)
    {
        header += std::to_string(20 + i) + " " + std::to_string(objects.size()) + "\n";
        objects += "/N" + std::to_string(i) + " ";
    }
    CCompressedImage image("/Type /ObjStm /N " + std::to_string(count) + " /First " +
                               std::to_string(header.size()),
                           header + objects, count);
    for (const int i : {0, 5000, 5957, count - 1})
        EXPECT_EQ("/N" + std::to_string(i), image.Body(20 + i)) << i;
}
