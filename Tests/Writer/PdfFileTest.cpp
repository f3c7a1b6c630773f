/*
 * Checks the bytes the PDF emitter writes, mostly by comparing whole outputs with texts spelled
 * out in the tests. A fixture ties an emitter to two in-memory documents, saving parameters and a
 * string stream. A test makes values with the document's creator, writes the file header, then
 * frames each value as an object by a start, a value and a finish call. Reading the text flushes
 * the emitter first, and the header is cut off by the length measured when it was written, so the
 * header has to come before the objects. Calls that must be refused are wrapped in
 * ORV_EXPECT_INTERNAL_ERROR.
 */
#include "PdfFile.h"
#include "CommonStreams.h"
#include "IContent.h"
#include "IPdfObjectStream.h"
#include "PdfDocumentWrappers.h"
#include "PdfOutputPrecisionParams.h"
#include "PdfSavingParamsImpl.h"
#include "PdfSyntaxFormatting.h"
#include "WriterTesting.h"

#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace Pagewright;
using WriterTesting::AddObject;
using WriterTesting::CMapRenumbering;
using WriterTesting::CStringWriteStream;

namespace
{

// Lets one expected text serve both line end settings. Line ends inside PDF strings are
// unaffected, because there they are spelled as a backslash and a letter, not as a raw "\n".
std::string withLineEnd(std::string text, const std::string& lineEnd)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? lineEnd : std::string(1, c);
    return out;
}

// An emitter over a string, with both documents and its own saving parameters.
class CEmitterFixture
{
public:
    // The parameters are filled before the emitter is built from them, so it sees the final values
    // whether it reads them at construction or later. An end of line of 0 stands for "\r\n" and 1
    // for "\n". The encryptor is a plain pointer that the fixture does not own, so the caller must
    // keep it alive longer than the fixture.
    CEmitterFixture(int style, int endOfLine, int maxLineLength = 120, IStringEncryptor* encryptor = nullptr)
        : m_document(CPdfDocumentWrappers::CreateDocument(nullptr)),
          m_working(CPdfDocumentWrappers::CreateDocument(nullptr)), m_params(new CPdfSavingParamsImpl)
    {
        m_params->SetWritingStyle(static_cast<TWritingStyle>(style));
        m_params->SetEndOfLineSymbols(endOfLine);
        m_params->SetMaxLineLength(maxLineLength);
        m_file = std::make_unique<CPdfFile>(m_document.Get(), *m_params, m_renumbering, m_output, encryptor,
                                            false, m_working.Get());
    }

    CPdfFile& File() { return *m_file; }
    CPdfDocument& Document() { return *m_document; }
    CPdfDocument& Working() { return *m_working; }
    CPdfValueCreator& Values() { return m_document->GetValueCreator(); }
    CMapRenumbering& Renumbering() { return m_renumbering; }
    // All written so far: the emitter's pending bytes flushed first.
    const std::string& Text()
    {
        m_file->Flush();
        return m_output.Text();
    }
    // What came after the file header.
    std::string Body() { return Text().substr(m_headerLength); }

    // The length is measured from the flushed text, not taken as a constant, since the line ends
    // in the header depend on the parameters. Until this has run the length is 0 and Body()
    // returns the whole text.
    void Header()
    {
        m_file->WriteFileHeader(1, 7);
        m_headerLength = Text().size();
    }
    // Frames a value as an object of generation 0. The number is written as given and needs no
    // object of that number in the document. Header() must have run, because the emitter refuses
    // to start an object before it.
    void Object(int number, const CPdfValue& value)
    {
        m_file->StartObject(number, 0);
        m_file->WriteObjectValue(value);
        m_file->FinishObject();
    }
    // Passes the length along with the bytes, so zero bytes inside the string are kept and do not
    // end it.
    CPdfString* String(const std::string& bytes)
    {
        return Values().CreateString(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()));
    }

private:
    // Members are destroyed in reverse order, so the emitter, declared after the documents,
    // parameters, renumbering and stream it was given, goes before all of them. Keep it below
    // them.
    Orv::CPtr<CPdfDocument> m_document;
    Orv::CPtr<CPdfDocument> m_working;
    Orv::CPtr<CPdfSavingParamsImpl> m_params;
    CMapRenumbering m_renumbering;
    CStringWriteStream m_output;
    std::unique_ptr<CPdfFile> m_file;
    // Stays 0 until Header() runs; offsets the emitter returns count from the start of the file,
    // so they index Text() and not Body().
    size_t m_headerLength = 0;
};

// Keys inserted out of order, a key and a name needing escapes, a binary string, a hexadecimal string,
// reals and a nested dictionary with an array.
CPdfDictionary* sampleDictionary(CEmitterFixture& f)
{
    CPdfValueCreator& v = f.Values();
    CPdfDictionary* dict = v.CreateDictionary();
    dict->SetValue(Orv::CString("Type"), v.CreateName(Orv::CString("Font")));
    dict->SetValue(Orv::CString("A b"), v.CreateName(Orv::CString("X#Y")));
    // The count of 7 takes in the literal's own terminating zero, so with the one added after it
    // the string holds two zero bytes: nine bytes in all, ending in 0xFF.
    dict->SetValue(Orv::CString("Data"), f.String(std::string("a()\\\r\n", 7) + '\0' + "\xFF"));
    // A string made from Unicode text is written in hexadecimal with its byte order mark: U+4E2D
    // becomes <FEFF4E2D>.
    dict->SetValue(Orv::CString("Hex"), v.CreateString(Orv::CUnicodeString(L"\u4E2D")));
    CPdfDictionary* sub = v.CreateDictionary();
    CPdfArray* kids = v.CreateArray();
    kids->Add(v.CreateInt(1));
    kids->Add(v.CreateInt(2));
    // K goes in before Length on purpose: the compact styles keep that order, while the sorting
    // styles 2 to 4 put Length first. R after Sub in the outer dictionary does the same.
    sub->SetValue(Orv::CString("K"), kids);
    sub->SetValue(Orv::CString("Length"), v.CreateInt(5));
    dict->SetValue(Orv::CString("Sub"), sub);
    CPdfArray* reals = v.CreateArray();
    reals->Add(v.CreateFloat(612.3f));
    reals->Add(v.CreateFloat(0.7f));
    dict->SetValue(Orv::CString("R"), reals);
    return dict;
}

// The written form of the nine byte sample string, 16 bytes long. Parentheses, backslash, carriage
// return and line feed are escaped, while the two zero bytes and 0xFF stand as they are; the count
// of 13 again includes the literal's terminating zero. It must stay above StyleCases, which joins
// it into its texts during static initialisation, and that runs in order of definition within a
// file.
const std::string Data = std::string("(a\\(\\)\\\\\\r\\n", 13) + '\0' + "\xFF)";

struct StyleCase
{
    int Style;
    std::string Expected; // with "\n" line ends
};

// Styles 0 and 1 keep the order of insertion and write entries without spare spaces; 1 adds line
// ends around the object's parts. Style 2 sorts the keys and gives each entry a line, 3 adds tabs
// by depth, and 4 also gives each array item its own line. From style 2 on a nested dictionary
// starts on the line after its key, with the key's separating space left before the line end.
const StyleCase StyleCases[] = {
    {0, "7 0 obj <</Type/Font/A#20b/X#23Y/Data" + Data +
            "/Hex<FEFF4E2D>/Sub<</K[1 2]/Length 5>>/R[612.3 0.7]>>endobj 8 0 obj 12 endobj"},
    {1, "7 0 obj\n<</Type/Font/A#20b/X#23Y/Data" + Data +
            "/Hex<FEFF4E2D>/Sub<</K[1 2]/Length 5>>/R[612.3 0.7]>>\nendobj\n8 0 obj\n12\nendobj"},
    {2, "7 0 obj\n<<\n/Type /Font\n/A#20b /X#23Y\n/Data " + Data +
            "\n/Hex <FEFF4E2D>\n/R [612.3 0.7]\n/Sub \n<<\n/Length 5\n/K [1 2]\n>>\n>>\nendobj\n8 0 "
            "obj\n12\nendobj"},
    {3,
     "7 0 obj\n<<\n\t/Type /Font\n\t/A#20b /X#23Y\n\t/Data " + Data +
         "\n\t/Hex <FEFF4E2D>\n\t/R [612.3 0.7]\n\t/Sub \n\t<<\n\t\t/Length 5\n\t\t/K [1 2]\n\t>>\n>>\nendobj"
         "\n8 0 obj\n12\nendobj"},
    {4, "7 0 obj\n<<\n\t/Type /Font\n\t/A#20b /X#23Y\n\t/Data " + Data +
            "\n\t/Hex <FEFF4E2D>\n\t/R \n\t[\n\t\t612.3\n\t\t0.7\n\t]\n\t/Sub \n\t<<\n\t\t/Length 5\n\t\t/K "
            "\n\t\t[\n\t\t\t1\n\t\t\t2\n\t\t]\n\t>>\n>>\nendobj\n8 0 obj\n12\nendobj"},
};

TEST(PdfFile, EveryStyleAndLineEndWritesTheSampleByteForByte)
{
    for (const StyleCase& c : StyleCases)
        for (int endOfLine : {0, 1})
        {
            const std::string lineEnd = endOfLine == 0 ? "\r\n" : "\n";
            // Style 0 puts both objects on one line of 130 bytes. The fixture's default limit of
            // 120 would break it, so the limit is raised to keep wrapping out of this test.
            CEmitterFixture f(c.Style, endOfLine, 200);
            f.Header();
            // The order of the two objects matters as well: the second one shows what the emitter
            // puts between the end of one object and the start of the next.
            f.Object(7, *sampleDictionary(f));
            f.Object(8, *f.Values().CreateInt(12));
            EXPECT_EQ(f.Body(), withLineEnd(c.Expected, lineEnd))
                << "style " << c.Style << " end of line " << endOfLine;
        }
}

// Indents deeper than the tabs the emitter stores at once continue with more of them.
TEST(PdfFile, DeepDictionariesIndentByTheirDepth)
{
    constexpr int Depth = 20;
    // Builds the expected text by recursion. A dictionary at a given level indents its entry by
    // one tab more than its closing brackets, so the innermost one, at level 20, has its entry
    // behind 21 tabs. It is a std::function because the lambda has to call itself by name through
    // the captured reference.
    const std::function<std::string(int)> expected = [&](int level)
    {
        const std::string inner(static_cast<size_t>(level + 1), '\t');
        return "<<\n" + inner + "/A " +
               (level < Depth ? "\n" + inner + expected(level + 1) : std::string("1")) + "\n" +
               std::string(static_cast<size_t>(level), '\t') + ">>";
    };
    CEmitterFixture f(3, 1, 300);
    f.Header();
    CPdfDictionary* innermost = f.Values().CreateDictionary();
    innermost->SetValue(Orv::CString("A"), f.Values().CreateInt(1));
    // Wraps from the inside out: each round makes the dictionary so far the value of a new one,
    // which gives 21 dictionaries in all.
    CPdfDictionary* outer = innermost;
    for (int level = 0; level < Depth; ++level)
    {
        CPdfDictionary* dict = f.Values().CreateDictionary();
        dict->SetValue(Orv::CString("A"), outer);
        outer = dict;
    }
    f.Object(1, *outer);
    EXPECT_EQ(f.Body(), "1 0 obj\n" + expected(0) + "\nendobj");
}

// Nested dictionaries of shared key lists, written twice (the second time in the order kept from the
// first), come out as the same dictionaries made entry by entry, in every style, with either line end and
// beyond the depth the line start's tabs cover.
TEST(PdfFile, SharedKeyListsAreWrittenAsDictionariesMadeEntryByEntry)
{
    constexpr int Depth = 20;
    // Makes 21 nested dictionaries, either entry by entry or by handing over keys and values at
    // once. The key changes between "Kid" and "K" with the level, so a dictionary's list of keys
    // turns up again inside that dictionary, while the outer one is still being written.
    const auto nested = [](CPdfValueCreator& v, bool shared)
    {
        const auto make = [&](const char* key, CPdfValue* value)
        {
            CPdfDictionary* dict = v.CreateDictionary();
            if (!shared)
            {
                dict->SetValue(Orv::CString("Type"), v.CreateName(Orv::CString("Level")));
                dict->SetValue(Orv::CString(key), value);
                return dict;
            }
            // Keys and slots are parallel arrays: the value at an index belongs to the key at the
            // same index, and the count passed to Assign covers both.
            const CPdfKey* keys[] = {&v.GetKey(Orv::CString("Type")), &v.GetKey(Orv::CString(key))};
            const CPdfSlot slots[] = {CPdfSlot(v.CreateName(Orv::CString("Level"))), CPdfSlot(value)};
            dict->Assign(keys, slots, 2);
            return dict;
        };
        CPdfDictionary* outer = make("A", v.CreateInt(1));
        for (int level = 0; level < Depth; ++level)
            outer = make(level % 2 == 0 ? "Kid" : "K", outer);
        return outer;
    };
    for (int style = 0; style < 5; ++style)
        for (int endOfLine : {0, 1})
        {
            // Indexed by the bool of the inner loop: 0 holds the text of the entry by entry form,
            // 1 that of the shared lists.
            std::string bodies[2];
            for (bool shared : {false, true})
            {
                // At a length of 80 the compact style has to break this tree over several lines,
                // so the comparison also covers where the breaks fall.
                CEmitterFixture f(style, endOfLine, 80);
                f.Header();
                CPdfDictionary* first = nested(f.Values(), shared);
                CPdfDictionary* second = nested(f.Values(), shared);
                if (shared)
                {
                    // Without this check the test could pass while comparing two ordinary
                    // dictionaries. ASSERT_NE leaves the test at once when it fails.
                    ASSERT_NE(second->GetSharedKeys(), nullptr);
                }
                f.Object(1, *first);
                f.Object(2, *second);
                bodies[shared] = f.Body();
            }
            EXPECT_EQ(bodies[1], bodies[0]) << "style " << style << ", line end " << endOfLine;
        }
}

TEST(PdfFile, HeaderIsFifteenBytesWithTheBinaryComment)
{
    CEmitterFixture f(3, 1);
    f.Header();
    // "%PDF-1.7" with its line end takes 9 bytes, and the percent sign, the four high bytes and
    // the line end take 6, which makes 15.
    EXPECT_EQ(f.Text(), "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    // A second header on the same emitter is refused. The version checks below use a new emitter,
    // so that their refusal comes from the version and not from the repetition.
    ORV_EXPECT_INTERNAL_ERROR(f.File().WriteFileHeader(1, 7));
    CEmitterFixture g(3, 0);
    ORV_EXPECT_INTERNAL_ERROR(g.File().WriteFileHeader(1, 8));
    ORV_EXPECT_INTERNAL_ERROR(g.File().WriteFileHeader(2, 0));
}

// The numbers from first to last with one space between them and none at either end, so that each
// test can put its own separator or line break around a run.
std::string numbers(int from, int to)
{
    std::string out;
    for (int n = from; n <= to; ++n)
        out += (n == from ? "" : " ") + std::to_string(n);
    return out;
}

TEST(PdfFile, LongArraysWrapAtTheLineLengthWithoutSplittingTokens)
{
    // Traced for the limit of 80: in style 0 the text up to the bracket is 16 bytes, so after 115
    // the column is 79 and " 116" still follows; that makes 83, and a line break replaces the next
    // space. In style 3 the line starts with 8 bytes, 117 ends at 79, the space makes it 80, and
    // the break comes after that space.
    struct WrapCase
    {
        int Style;
        std::string Expected;
    };
    // The break comes before the first token that would start at column 80 or later; in style 3 the
    // item's separating space has already been written then.
    const WrapCase cases[] = {
        {0, "1 0 obj <</Nums[" + numbers(100, 116) + "\n" + numbers(117, 137) + "\n" + numbers(138, 139) +
                "]>>endobj"},
        {3, "1 0 obj\n<<\n\t/Nums [" + numbers(100, 117) + " \n" + numbers(118, 137) + " \n" +
                numbers(138, 139) + "]\n>>\nendobj"},
    };
    for (const WrapCase& c : cases)
    {
        CEmitterFixture f(c.Style, 1, 80);
        f.Header();
        CPdfArray* array = f.Values().CreateArray();
        for (int n = 100; n <= 139; ++n)
            array->Add(f.Values().CreateInt(n));
        CPdfDictionary* dict = f.Values().CreateDictionary();
        dict->SetValue(Orv::CString("Nums"), array);
        f.Object(1, *dict);
        EXPECT_EQ(f.Body(), c.Expected) << "style " << c.Style;
        // A line may pass the limit by what was begun just below it. Here that is at most a space
        // and three digits, hence the allowance of 4.
        std::istringstream lines(f.Body());
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u + 4u) << line;
    }
}

TEST(PdfFile, LineLengthIsCappedAt300AndAtLeast80)
{
    // The 200 items need about 1000 bytes, so the first line would run to some 500 if the length
    // given were taken as it is.
    CEmitterFixture f(0, 1, 500);
    f.Header();
    CPdfArray* array = f.Values().CreateArray();
    for (int n = 0; n < 200; ++n)
        array->Add(f.Values().CreateInt(1000 + n));
    f.Object(1, *array);
    std::istringstream lines(f.Body());
    std::string first;
    std::getline(lines, first);
    // In style 0 the text up to the bracket is 9 bytes and each item adds 5, less one space for
    // the first. After 58 items the column is 298, so one more is written and the line ends at
    // 303.
    EXPECT_GE(first.size(), 300u);
    EXPECT_LT(first.size(), 305u);

    CPdfSavingParamsImpl params;
    ORV_EXPECT_INTERNAL_ERROR(params.SetMaxLineLength(79));
    // The refused value leaves the parameter at its default.
    EXPECT_EQ(params.GetMaxLineLength(), 120);
}

TEST(PdfFile, NumbersUseTheLibraryRounding)
{
    // Numbers come out in plain decimal notation, without an exponent or trailing zeros. Infinity
    // and NaN, which PDF cannot express, are written as 0, so the object still holds a valid
    // number.
    const std::pair<float, const char*> cases[] = {
        {0.7f, "0.7"},
        {612.3f, "612.3"},
        {595.3f, "595.3"},
        {1.5f, "1.5"},
        {612.0f, "612"},
        {0.25f, "0.25"},
        {1e-6f, "0.000001"},
        {-1e-6f, "-0.000001"},
        {0.00001f, "0.00001"},
        {-3.25f, "-3.25"},
        {123456.7f, "123456.7"},
        {0.001234f, "0.001234"},
        // A rewrite moves no coordinate: every digit a float holds is kept.
        {147.171f, "147.171"},
        {591.465f, "591.465"},
        {444.696f, "444.696"},
        {-0.0001234f, "-0.0001234"},
        {std::numeric_limits<float>::infinity(), "0"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const auto& [value, text] : cases)
    {
        // A new emitter for each value keeps one number's text from depending on those written
        // before it.
        CEmitterFixture f(0, 1);
        f.Header();
        f.Object(1, *f.Values().CreateFloat(value));
        EXPECT_EQ(f.Body(), std::string("1 0 obj ") + text + " endobj") << value;
    }
}

// The emitter and the content writer write their numbers through the one routine: the emitter every
// digit a float holds, the content writer the digits its precision parameters give. Integers, whose
// fraction neither writes, come out the same from both.
TEST(PdfFile, TheEmitterAndTheContentWriterFormatNumbersThroughOneRoutine)
{
    // The two texts differ where there is a fraction. The content writer keeps fewer decimals the
    // larger the value is: 147.171 gets one, 2.675 three, 0.5 four and -0.0001234 five. It also
    // pads with zeros, giving 0.5000, but a value that rounds to nothing, such as 1e-6, is a bare
    // 0.
    const struct
    {
        float value;
        const char* emitted;
        const char* content; // as a line width
    } cases[] = {
        {612, "612", "612"},
        {-3, "-3", "-3"},
        {-0.0f, "0", "0"},
        {16777216, "16777216", "16777216"},
        {0.5f, "0.5", "0.5000"},
        {0.7f, "0.7", "0.7000"},
        {1e-6f, "0.000001", "0"},
        {-0.0001234f, "-0.0001234", "-0.00012"},
        {147.171f, "147.171", "147.2"},
        {2.675f, "2.675", "2.675"},
        {2.6755f, "2.6755", "2.676"},
        {3e38f, "300000000549775575777803994281145270272", "300000000549775575777803994281145270272"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        CEmitterFixture f(0, 1);
        f.Header();
        f.Object(1, *f.Values().CreateFloat(c.value));
        EXPECT_EQ(f.Body(), std::string("1 0 obj ") + c.emitted + " endobj");
        // DoubleToString fills the buffer and returns the length. Both arguments are evaluated
        // before the string's constructor reads the buffer, so the digits are there by then.
        char text[NumberCapacity];
        EXPECT_EQ(std::string(text, DoubleToString(c.value, MaxNumberPrecision, numberExact, text)),
                  c.emitted);

        // The content and its writer are created by class name through the registry, and the
        // writer is then run over a content that holds nothing but the line width. The result is
        // therefore a single operator with its number.
        auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
        content->SetLineWidth(c.value);
        auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
        writer->SetContent(content.Get());
        Orv::CArray<unsigned char> bytes;
        writer->Process(bytes);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(c.content) + " w ");
        // The precision is asked for per value, not only per kind of number, which is why it is
        // computed inside the loop. With it the shared routine must give the same text as the
        // content writer did above.
        const int precision = CPdfOutputPrecisionParams::GetPrecision(OutputLineWidth, c.value);
        EXPECT_EQ(std::string(text, DoubleToString(c.value, precision, numberPadded, text)), c.content);
    }
}

// Style 0 breaks a full line before a token, where it writes a space or nothing.
std::string withoutWhiteSpace(std::string text)
{
    // Both sides of a comparison go through this, so it checks the tokens and their order but not
    // the separators between them.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
               text.end());
    return text;
}

// Reals written again, and reals that meet in the emitter's table of recent texts, keep the text the
// standard library gives each.
TEST(PdfFile, RealsWrittenAgainKeepTheirShortestText)
{
    std::vector<float> values;
    // The 700 different values recur in the same order, four full rounds and 200 more, so a value
    // comes back only after 699 others have been written.
    for (int i = 0; i < 3000; ++i)
        values.push_back(static_cast<float>(i % 700) * 0.37f - 40.0f);
    // 0.5 and 3e38 return after a few others. The two zeros differ in their sign bit but must give
    // the same text, so a lookup by bits and one by value both have to end at "0".
    for (float value : {0.5f, -0.0f, 0.0f, 1e-6f, 3e38f, 1e20f, 0.5f, 3e38f})
        values.push_back(value);
    CEmitterFixture f(0, 1);
    f.Header();
    std::string expected;
    for (size_t i = 0; i < values.size(); ++i)
    {
        const int number = static_cast<int>(i) + 1;
        f.Object(number, *f.Values().CreateFloat(values[i]));
        // 64 bytes are enough: the longest text here is that of 3e38, with 39 digits. to_chars
        // writes no terminating zero, so the string is taken up to the pointer it returns.
        char text[64];
        const auto written = std::to_chars(text, text + sizeof text, values[i], std::chars_format::fixed);
        // Zero has no sign in PDF.
        const std::string shortest(text, written.ptr);
        expected += (i == 0 ? "" : " ") + std::to_string(number) + " 0 obj " +
                    (shortest == "-0" ? "0" : shortest) + " endobj";
    }
    EXPECT_EQ(withoutWhiteSpace(f.Body()), withoutWhiteSpace(expected));
}

// Strings are made in the emitter's room for pending bytes when they fit it, else on their own: both
// escape alike, at every length around the room's size.
TEST(PdfFile, StringsOfAnyLengthEscapeAlike)
{
    // Works out the expected literal byte by byte, apart from the emitter. Five bytes are escaped:
    // both parentheses, the backslash, line feed and carriage return.
    const auto literal = [](const std::string& bytes)
    {
        std::string out = "(";
        for (char c : bytes)
            out += c == '(' || c == ')' || c == '\\' ? std::string("\\") + c
                   : c == '\n'                       ? std::string("\\n")
                   : c == '\r'                       ? std::string("\\r")
                                                     : std::string(1, c);
        return out + ")";
    };
    CEmitterFixture f(0, 1, 300);
    f.Header();
    std::string expected;
    int number = 0;
    // The three patterns grow differently when escaped: "a" keeps its length, "(" doubles, and the
    // five bytes of the last one become nine. So the written length crosses a given size at
    // different raw lengths. One emitter writes all 27 strings, each after whatever the ones
    // before it left pending.
    for (int length : {0, 1, 1000, 1022, 1023, 1024, 1025, 4096, 5000})
        for (const char* pattern : {"a", "(", "\r\n\\x)"})
        {
            std::string bytes;
            while (static_cast<int>(bytes.size()) < length)
                bytes += pattern;
            // Whole patterns are appended until the length is reached, then the excess is cut; a
            // string may therefore end in the middle of a pattern. For length 0 nothing is
            // appended and "()" is expected.
            bytes.resize(static_cast<size_t>(length));
            f.Object(++number, *f.String(bytes));
            expected +=
                (number == 1 ? "" : " ") + std::to_string(number) + " 0 obj " + literal(bytes) + "endobj";
        }
    EXPECT_EQ(withoutWhiteSpace(f.Body()), withoutWhiteSpace(expected));
}

TEST(PdfFile, IntegersAndNamesAtTheirLimits)
{
    // Names beyond 128 bytes take another path than short ones; both must escape alike.
    std::string longName(200, 'n');
    // The special characters sit at the first index, just past 128 and at the very last. The space
    // and the number sign become #20 and #23, and the zero byte is left out, so 128 plain letters
    // come before the second escape and 69 after it.
    longName[0] = ' ';
    longName[129] = '#';
    longName[199] = '\0';
    const std::string longWritten = "/#20" + std::string(128, 'n') + "#23" + std::string(69, 'n');
    struct Case
    {
        // A function and not a finished value, because each case has its own fixture and the value
        // has to come from the creator of that fixture's document.
        std::function<CPdfValue*(CPdfValueCreator&)> Make;
        std::string Expected;
    };
    const Case cases[] = {
        {[](CPdfValueCreator& v) { return v.CreateInt(0); }, "0"},
        {[](CPdfValueCreator& v) { return v.CreateInt(-1); }, "-1"},
        {[](CPdfValueCreator& v) { return v.CreateInt(std::numeric_limits<long long>::max()); },
         "9223372036854775807"},
        {[](CPdfValueCreator& v) { return v.CreateInt(std::numeric_limits<long long>::min()); },
         "-9223372036854775808"},
        {[](CPdfValueCreator& v) { return v.CreateBool(true); }, "true"},
        {[](CPdfValueCreator& v) { return v.CreateBool(false); }, "false"},
        {[](CPdfValueCreator& v) { return v.CreateName(Orv::CString(std::string(128, 'a').c_str())); },
         "/" + std::string(128, 'a')},
        {[&](CPdfValueCreator& v)
         { return v.CreateName(Orv::CString(longName.data(), static_cast<int>(longName.size()))); },
         longWritten},
    };
    for (const Case& c : cases)
    {
        CEmitterFixture f(0, 1, 300);
        f.Header();
        // The object number is the largest a 32-bit int can hold, so the frame is tested at its
        // limit along with the value.
        f.Object(2147483647, *c.Make(f.Values()));
        EXPECT_EQ(f.Body(), "2147483647 0 obj " + c.Expected + " endobj");
    }
}

TEST(PdfFile, ReferencesAreRenumberedOrWrittenAsNull)
{
    // Five kinds of reference go into one array: to a renumbered object, to a deleted one, to a
    // number no object was added under, to an object of the working document, and one without a
    // target. The first is written with its mapped number 40 and the fourth with the object's own
    // number. The other three become null, which keeps the positions of the array's items.
    CEmitterFixture f(0, 1);
    CPdfValueCreator& v = f.Values();
    CPdfObject& live = AddObject(f.Document(), v.CreateInt(1));
    CPdfObject& deleted = AddObject(f.Document(), v.CreateInt(2));
    deleted.MarkAsDeleted(true);
    f.Working().SetMinObjectNumber(10);
    CPdfObject& working = AddObject(f.Working(), f.Working().GetValueCreator().CreateInt(3));
    f.Renumbering().Map[live.GetRefNumber()] = 40;

    CPdfArray* refs = v.CreateArray();
    refs->Add(v.CreateRef(live.GetRefNumber(), 0, f.Document()));
    refs->Add(v.CreateRef(deleted.GetRefNumber(), 0, f.Document()));
    refs->Add(v.CreateRef(99, 0, f.Document()));
    refs->Add(f.Working().GetValueCreator().CreateRef(working.GetRefNumber(), 0, f.Working()));
    refs->Add(v.CreateRef());
    f.Header();
    f.Object(5, *refs);
    EXPECT_EQ(f.Body(),
              "5 0 obj [40 0 R null null " + std::to_string(working.GetRefNumber()) + " 0 R null]endobj");
}

class CReversingEncryptor : public IStringEncryptor
{
public:
    void Encrypt(const Orv::CArray<unsigned char, Orv::CurrentMemoryManager>& plain,
                 Orv::CArray<unsigned char, Orv::CurrentMemoryManager>& encrypted) override
    {
        // The output array is emptied first, so that bytes left from an earlier string cannot end
        // up in front of this one.
        encrypted.RemoveAll();
        for (int i = plain.GetSize() - 1; i >= 0; --i)
            encrypted.Add(plain[i]);
        encrypted.Add(')');
    }
};

TEST(PdfFile, EncryptedStringsAreLiteralWhateverTheirFlag)
{
    // Declared before the fixture so that it is destroyed after it; the emitter holds only a
    // pointer to it.
    CReversingEncryptor encryptor;
    CEmitterFixture f(0, 1, 120, &encryptor);
    CPdfArray* strings = f.Values().CreateArray();
    strings->Add(f.String("ab\r"));
    strings->Add(f.Values().CreateString(Orv::CUnicodeString(L"\u4E2D")));
    f.Header();
    f.Object(1, *strings);
    // "ab\r" turns into "\rba)" and is then escaped. The Unicode string's bytes FE FF 4E 2D turn
    // into 2D 4E FF FE and a parenthesis, and come out between parentheses although the same
    // string is hexadecimal without encryption.
    EXPECT_EQ(f.Body(), "1 0 obj [(\\rba\\))(-N\xFF\xFE\\))]endobj");
}

TEST(PdfFile, ObjectFramesKeepTheirOrder)
{
    CEmitterFixture f(3, 1);
    const CPdfValue& value = *f.Values().CreateNull();
    // The calls have to come as header, start, value, finish, with a positive number and a
    // generation of at least 0. The refused calls leave the emitter usable and add no bytes, as
    // the final body shows.
    ORV_EXPECT_INTERNAL_ERROR(f.File().StartObject(1, 0));
    f.Header();
    ORV_EXPECT_INTERNAL_ERROR(f.File().WriteObjectValue(value));
    ORV_EXPECT_INTERNAL_ERROR(f.File().FinishObject());
    ORV_EXPECT_INTERNAL_ERROR(f.File().StartObject(0, 0));
    ORV_EXPECT_INTERNAL_ERROR(f.File().StartObject(1, -1));
    // The returned offset is that of the object's number, after any separator before it, which is
    // what a cross-reference row has to hold. The value and finish calls return the position after
    // what they wrote.
    const long long start = f.File().StartObject(3, 2);
    EXPECT_EQ(f.Text().substr(size_t(start), 7), "3 2 obj");
    ORV_EXPECT_INTERNAL_ERROR(f.File().StartObject(4, 0));
    const long long end = f.File().WriteObjectValue(value);
    EXPECT_EQ(end, static_cast<long long>(f.Text().size()));
    const long long finished = f.File().FinishObject();
    EXPECT_EQ(finished, static_cast<long long>(f.Text().size()));
    // No line end follows "endobj"; whatever is written next brings its own separator.
    EXPECT_EQ(f.Body(), "3 2 obj\nnull\nendobj");
}

TEST(PdfFile, CrossReferenceRowsAreTwentyBytes)
{
    // A row is ten digits of offset, a space, five of generation, a space, the letter and two
    // bytes of line end. When the line end is "\n" alone, a space before it makes up the second
    // byte. The offset 4294967297 is 2^32 + 1 and would show as 1 if it were cut to 32 bits.
    struct RowCase
    {
        int EndOfLine;
        long long Offset;
        int Generation;
        bool InUse;
        const char* Expected;
    };
    const RowCase cases[] = {
        {1, 17, 0, true, "0000000017 00000 n \n"},
        {0, 17, 0, true, "0000000017 00000 n\r\n"},
        {1, 0, 65535, false, "0000000000 65535 f \n"},
        {0, 9999999999LL, 3, true, "9999999999 00003 n\r\n"},
        {1, 4294967297LL, 99999, true, "4294967297 99999 n \n"},
        {1, 100000, 10, true, "0000100000 00010 n \n"},
        {1, 1234599999LL, 1000, false, "1234599999 01000 f \n"},
    };
    for (const RowCase& c : cases)
    {
        CEmitterFixture f(3, c.EndOfLine);
        f.Header();
        f.File().WriteXrefRecord(c.Offset, c.Generation, c.InUse);
        EXPECT_EQ(f.Body(), c.Expected);
    }
    CEmitterFixture f(3, 1);
    // 10000000000 is the first offset with eleven digits and no longer fits its column. Negative
    // offsets and generations are refused too.
    ORV_EXPECT_INTERNAL_ERROR(f.File().WriteXrefRecord(10000000000LL, 0, true));
    ORV_EXPECT_INTERNAL_ERROR(f.File().WriteXrefRecord(-1, 0, true));
    ORV_EXPECT_INTERNAL_ERROR(f.File().WriteXrefRecord(0, -1, true));
    EXPECT_EQ(f.Text(), "") << "a refused row writes nothing";
}

TEST(PdfFile, XrefTableTrailerAndEndOfFile)
{
    CEmitterFixture f(3, 1);
    f.Header();
    f.Object(1, *f.Values().CreateInt(5));
    // The arguments are the first object number and the number of rows. The result is the position
    // of the "xref" keyword, which the end of file record needs.
    const long long xref = f.File().StartXrefTable(0, 2);
    EXPECT_EQ(f.Text().substr(size_t(xref), 4), "xref");
    f.File().WriteXrefRecord(0, 65535, false);
    // Object 1 starts right after the 15 byte header, hence its offset.
    f.File().WriteXrefRecord(15, 0, true);
    CPdfObject& catalog = AddObject(f.Document(), f.Values().CreateDictionary());
    CPdfObjRef* root = f.Values().CreateRef(catalog.GetRefNumber(), 0, f.Document());
    // A null reference or array leaves its entry out, and -1 means there is no previous section,
    // so just Size and Root remain. The root's number has no entry in the renumbering and is
    // written as it is.
    f.File().WriteTrailer(2, root, nullptr, nullptr, nullptr, -1, false);
    f.File().WriteEofRecord(xref);
    // The 32 after startxref is 15 bytes of header, 16 of object and one line end.
    EXPECT_EQ(f.Body(),
              "1 0 obj\n5\nendobj\nxref\n0 2\n0000000000 65535 f \n0000000015 00000 n \ntrailer\n<<\n"
              "\t/Size 2\n\t/Root " +
                  std::to_string(catalog.GetRefNumber()) + " 0 R\n>>\nstartxref\n32\n%%EOF");
    // The end of file record may not be written twice in a row.
    ORV_EXPECT_INTERNAL_ERROR(f.File().WriteEofRecord(xref));
    // After the end of file, a further section starts on a line of its own.
    f.File().StartXrefTable(3, 1);
    EXPECT_EQ(f.Body().substr(f.Body().size() - 15), "%%EOF\nxref\n3 1\n");
}

// R1, R2 and R3 in the expected texts hold the places of the references, whose numbers are known
// only once the objects have been added to the document. The compact styles write the entries in
// the order of WriteTrailer's parameters; style 3 has an order of its own with Prev second.
TEST(PdfFile, TrailerKeyOrderFollowsTheStyle)
{
    struct TrailerCase
    {
        int Style;
        const char* Expected;
    };
    const TrailerCase cases[] = {
        {0, "trailer<</Size 9/Root R1/Info R2/ID[<FEFF4E2D><FEFF4E2D>]/Encrypt R3/Prev 500>>"},
        {1, "trailer<</Size 9/Root R1/Info R2/ID[<FEFF4E2D><FEFF4E2D>]/Encrypt R3/Prev 500>>"},
        {3, "trailer\n<<\n\t/Size 9\n\t/Prev 500\n\t/ID [<FEFF4E2D><FEFF4E2D>]\n\t/Root R1\n\t/Encrypt "
            "R3\n\t/Info "
            "R2\n>>"},
    };
    for (const TrailerCase& c : cases)
    {
        CEmitterFixture f(c.Style, 1);
        CPdfValueCreator& v = f.Values();
        CPdfObjRef* refs[3];
        // Null objects are enough as targets: they are there because a reference without an
        // existing object would be written as null.
        for (CPdfObjRef*& ref : refs)
            ref = v.CreateRef(AddObject(f.Document(), v.CreateNull()).GetRefNumber(), 0, f.Document());
        CPdfArray* id = v.CreateArray();
        for (int i = 0; i < 2; ++i)
            id->Add(v.CreateString(Orv::CUnicodeString(L"\u4E2D")));
        f.Header();
        f.File().WriteTrailer(9, refs[0], refs[1], id, refs[2], 500, false);
        std::string expected = c.Expected;
        // Each mark is two characters and is replaced at its first occurrence. The inserted text
        // ends in an R that no digit follows, so it cannot be taken for a later mark.
        for (int i = 0; i < 3; ++i)
            expected.replace(expected.find("R" + std::to_string(i + 1)), 2,
                             std::to_string(refs[i]->GetObjRefNumber(&f.Document())) + " 0 R");
        EXPECT_EQ(f.Body(), expected) << "style " << c.Style;
    }
}

TEST(PdfFile, PendingPreviousPositionIsOverwrittenInPlace)
{
    CEmitterFixture f(0, 1);
    f.Header();
    // With the last argument true the position given, here 7, is not written. Ten digits hold its
    // place instead, and their offset is returned so that the real position can be filled in
    // later.
    const long long placeholder = f.File().WriteTrailer(3, nullptr, nullptr, nullptr, nullptr, 7, true);
    EXPECT_EQ(f.Body(), "trailer<</Size 3/Prev 1111111111>>");
    EXPECT_EQ(f.Text().substr(size_t(placeholder), 10), "1111111111");
    // The end is remembered because the emitter has to return there after the overwrite; otherwise
    // further output would land on top of the trailer.
    const long long end = f.File().GetPosition();
    f.File().SeekAbsolute(static_cast<int>(placeholder), false);
    // The position is aligned to the right in the ten bytes: 4711 is written behind six spaces, so
    // nothing after it moves. A number of eleven digits does not fit and is refused below.
    f.File().WritePendingPosition(4711);
    f.File().SeekAbsolute(static_cast<int>(end), false);
    EXPECT_EQ(f.Body(), "trailer<</Size 3/Prev       4711>>");
    ORV_EXPECT_INTERNAL_ERROR(f.File().WritePendingPosition(12345678901LL));
    // A trailer needs a size of at least 1, and a previous position of 0 is refused, since -1 is
    // the value for none.
    ORV_EXPECT_INTERNAL_ERROR(f.File().WriteTrailer(0, nullptr, nullptr, nullptr, nullptr, -1, false));
    ORV_EXPECT_INTERNAL_ERROR(f.File().WriteTrailer(1, nullptr, nullptr, nullptr, nullptr, 0, false));
}

TEST(PdfFile, SignatureDictionaryLeavesTheOffsetsToPatch)
{
    CEmitterFixture f(3, 1);
    CPdfValueCreator& v = f.Values();
    CPdfDictionary* signature = v.CreateDictionary();
    // Inserted first and empty, yet written last: the emitter leaves a gap of 40 spaces in the
    // file for the range and stores positions in this array while writing.
    signature->SetValue(Orv::CString("ByteRange"), v.CreateArray());
    signature->SetValue(Orv::CString("Type"), v.CreateName(Orv::CString("Sig")));
    // Eight zero bytes reserve 16 hexadecimal digits. An ordinary string of these bytes would be
    // written as a literal; in an active signature it is hexadecimal, so its width in the file is
    // fixed.
    signature->SetValue(Orv::CString("Contents"), f.String(std::string(8, '\0')));
    signature->SetValue(Orv::CString("Filter"), v.CreateName(Orv::CString("Adobe.PPKLite")));
    signature->SetActiveSignature(true);
    f.Header();
    f.Object(9, *signature);
    const CPdfArray* range = signature->GetValue(Orv::CString("ByteRange"))->AsArray();
    // Stops the test before items are read that the emitter did not store.
    ASSERT_EQ(range->GetSize(), 4);
    const std::string& text = f.Text();
    // The four items are the start and end of the hexadecimal digits, without their angle
    // brackets, then the start and end of the gap inside the square brackets. Ends are exclusive,
    // and all four count from the start of the file, so they are used on the whole text.
    const size_t contents = size_t(range->GetItemInt(0)), contentsEnd = size_t(range->GetItemInt(1));
    const size_t gap = size_t(range->GetItemInt(2)), gapEnd = size_t(range->GetItemInt(3));
    EXPECT_EQ(text[contents - 1], '<');
    EXPECT_EQ(text.substr(contents, contentsEnd - contents), "0000000000000000");
    EXPECT_EQ(text[contentsEnd], '>');
    EXPECT_EQ(text.substr(gap, gapEnd - gap), std::string(40, ' '));
    EXPECT_EQ(text[gapEnd], ']');
    EXPECT_EQ(f.Body(), "9 0 obj\n<<\n\t/Type /Sig\n\t/Filter /Adobe.PPKLite\n\t/Contents "
                        "<0000000000000000>\n\t/ByteRange [" +
                            std::string(40, ' ') + "]\n>>\nendobj");
}

} // namespace

namespace
{

TEST(PdfFile, StreamFramesHoldTheBytesAsStored)
{
    struct StreamCase
    {
        int Style;
        std::string Data;
        std::string Expected;
    };
    // Far longer than the line length in use; stream data must come through without line breaks
    // put into it.
    const std::string big(5000, 'x');
    const StreamCase cases[] = {
        {3, "abc", "1 0 obj\n<<\n\t/Length 3\n>>\nstream\nabc\nendstream\nendobj"},
        {3, "", "1 0 obj\n<<\n\t/Length 0\n>>\nstream\nendstream\nendobj"},
        // The data's own bytes are not looked at: the line end before "endstream" is always added.
        {0, "ab\n", "1 0 obj <</Length 3>>stream\nab\n\nendstream endobj"},
        {1, big, "1 0 obj\n<</Length 5000>>\nstream\n" + big + "\nendstream\nendobj"},
    };
    for (const StreamCase& c : cases)
    {
        CEmitterFixture f(c.Style, 1);
        CPdfDictionary* dict = f.Values().CreateDictionary();
        // The test supplies the Length entry itself, from the size of the data. The line end added
        // before "endstream" is not part of that count.
        dict->SetValue(Orv::CString("Length"), f.Values().CreateInt(static_cast<long long>(c.Data.size())));
        CPdfObject& object = AddObject(f.Document(), dict);
        IPdfObjectStream* stream = object.CreateStream();
        stream->Write(reinterpret_cast<const unsigned char*>(c.Data.data()), static_cast<int>(c.Data.size()));
        f.Header();
        f.File().StartObject(1, 0);
        const long long end = f.File().WriteObjectWithStream(*dict, *stream);
        // The returned position is just behind "endstream", nine characters from its start. With
        // empty data, "endstream" follows the line end after "stream" directly and no second one
        // is added.
        EXPECT_EQ(size_t(end), f.Text().rfind("endstream") + 9);
        f.File().FinishObject();
        EXPECT_EQ(f.Body(), c.Expected) << "style " << c.Style << " size " << c.Data.size();
    }
}

} // namespace

namespace
{

// Data read as it passes (enciphered on the way) gets the same frame; data of another length than the
// dictionary says would make a file that cannot be read, so it fails the write.
TEST(PdfFile, StreamDataReadAsItPassesMustHaveTheLengthGiven)
{
    // The stream holds four bytes, so the three cases are a match, data longer than declared and
    // data shorter than declared. The dictionary states the declared length each time, so the
    // difference is between it and the data alone.
    for (long long declared : {4LL, 3LL, 5LL})
    {
        CEmitterFixture f(3, 1);
        CPdfDictionary* dict = f.Values().CreateDictionary();
        dict->SetValue(Orv::CString("Length"), f.Values().CreateInt(declared));
        CPdfObject& object = AddObject(f.Document(), dict);
        IPdfObjectStream* stream = object.CreateStream();
        stream->Write(reinterpret_cast<const unsigned char*>("abcd"), 4);
        f.Header();
        f.File().StartObject(1, 0);
        Orv::CPtr<CPdfStreamReadStream> data(new CPdfStreamReadStream(*stream));
        if (declared != 4)
        {
            // The object is left unfinished after the failure, and the next case starts with a new
            // emitter and document.
            ORV_EXPECT_INTERNAL_ERROR(f.File().WriteObjectWithStream(*dict, *data, declared));
            continue;
        }
        const long long end = f.File().WriteObjectWithStream(*dict, *data, declared);
        EXPECT_EQ(size_t(end), f.Text().rfind("endstream") + 9);
        f.File().FinishObject();
        EXPECT_EQ(f.Body(), "1 0 obj\n<<\n\t/Length 4\n>>\nstream\nabcd\nendstream\nendobj");
    }
}

TEST(PdfFile, SortedStylesWriteTheSameBytesWhateverTheInsertionOrder)
{
    const char* keys[] = {"Zebra", "Type", "Length",  "Ab", "Filter",
                          "A",     "Info", "Subtype", "B0", "Resources"};
    // Writes the ten keys in the given or the reverse order through a new emitter. Each value is a
    // name equal to its key, so a value that ended up beside another key would show.
    auto write = [&](int style, bool reversed)
    {
        CEmitterFixture f(style, 1, 300);
        CPdfDictionary* dict = f.Values().CreateDictionary();
        const int count = static_cast<int>(std::size(keys));
        for (int i = 0; i < count; ++i)
        {
            const char* key = keys[reversed ? count - 1 - i : i];
            dict->SetValue(Orv::CString(key), f.Values().CreateName(Orv::CString(key)));
        }
        f.Header();
        f.Object(1, *dict);
        return f.Body();
    };
    for (int style = 2; style < 5; ++style)
    {
        EXPECT_EQ(write(style, false), write(style, true)) << "style " << style;
        EXPECT_EQ(write(style, false), write(style, false));
    }
    // The order is not purely alphabetical: Type, Subtype, Length, Filter and Info lead, and the
    // remaining keys follow by their bytes, so A comes after Info and Ab before B0.
    EXPECT_EQ(write(3, false),
              "1 0 obj\n<<\n\t/Type /Type\n\t/Subtype /Subtype\n\t/Length /Length\n\t/Filter "
              "/Filter\n\t/Info /Info\n\t/A /A\n\t/Ab /Ab\n\t/B0 /B0\n\t/Resources "
              "/Resources\n\t/Zebra /Zebra\n>>\nendobj");
    // The compact styles keep the dictionary's own order, which is the order of insertion.
    EXPECT_EQ(write(0, false),
              "1 0 obj <</Zebra/Zebra/Type/Type/Length/Length/Ab/Ab/Filter/Filter/A/A/Info/Info/"
              "Subtype/Subtype/B0/B0/Resources/Resources>>endobj");
    EXPECT_EQ(write(0, false), write(0, false));
}

// Parsed dictionaries of the same keys share one list of them, whose written order is kept after the
// first: each dictionary still comes out with its own values in its keys' sorted order, whatever list it
// shares, and a list with a key written as another stays correct each time.
TEST(PdfFile, DictionariesSharingAKeyListAreWrittenAsTheirKeysSort)
{
    struct Case
    {
        std::vector<std::string> Keys;
        std::string Expected; // entries after the indent, the values from 1 in the order of Keys
    };
    const Case cases[] = {
        {{"Zebra", "Type", "A"}, "/Type 2|/A 3|/Zebra 1"},
        {{"Zebra", "Type", "A"}, "/Type 2|/A 3|/Zebra 1"},
        {{"A", "Type", "Zebra"}, "/Type 2|/A 1|/Zebra 3"},
        {{"P", "S", "K", "Pg", "Lang", "Type"}, "/Type 6|/S 2|/P 1|/Pg 4|/K 3|/Lang 5"},
        {{std::string("A\0", 2), "A", "C"}, "/A 2|/C 3"},
        {{std::string("A\0", 2), "A", "C"}, "/A 2|/C 3"},
        {{"A", "Type", "Zebra"}, "/Type 2|/A 1|/Zebra 3"},
        // Keys that need escapes keep them when their list's order is known.
        {{"N#1", "Type", "A b"}, "/Type 2|/A#20b 3|/N#231 1"},
        {{"N#1", "Type", "A b"}, "/Type 2|/A#20b 3|/N#231 1"},
    };
    // One emitter serves all the cases, so whatever it keeps about a list from one dictionary is
    // in force for the next. That is why some cases are repeated, both directly and after others.
    CEmitterFixture f(3, 1, 300);
    f.Header();
    const CPdfKey* const* first = nullptr;
    std::string expected;
    int number = 0;
    for (const Case& c : cases)
    {
        std::vector<const CPdfKey*> keys;
        std::vector<CPdfSlot> slots;
        for (const std::string& key : c.Keys)
        {
            // The key is looked up by bytes and length, because one of the keys ends in a zero
            // byte that would be lost in a plain C string.
            keys.push_back(&f.Values().GetKey(reinterpret_cast<const unsigned char*>(key.data()),
                                              static_cast<int>(key.size())));
            // Values count from 1 in the order of the keys: for Zebra, Type, A they are 1, 2, 3,
            // which sorted gives Type 2, A 3, Zebra 1. Where "A\0" and "A" meet, both would be
            // written as A; the one with the zero byte is dropped, leaving A 2.
            slots.push_back(CPdfSlot(f.Values().CreateInt(static_cast<long long>(slots.size()) + 1)));
        }
        CPdfDictionary* dict = f.Values().CreateDictionary();
        dict->Assign(keys.data(), slots.data(), static_cast<int>(keys.size()));
        ASSERT_NE(dict->GetSharedKeys(), nullptr);
        if (first == nullptr)
            first = dict->GetSharedKeys();
        f.Object(++number, *dict);
        std::string entries = c.Expected;
        // The bar in the expected entries marks a break between two entries and becomes the line
        // end and tab of style 3. No key may contain a bar.
        for (size_t at = entries.find('|'); at != std::string::npos; at = entries.find('|'))
            entries.replace(at, 1, "\n\t");
        expected +=
            (number > 1 ? "\n" : "") + std::to_string(number) + " 0 obj\n<<\n\t" + entries + "\n>>\nendobj";
    }
    EXPECT_EQ(f.Body(), expected);
    // A further dictionary of the first case's keys, in the same order, must get the very same
    // list, compared by address. This also shows that writing the earlier dictionaries did not put
    // another list in its place.
    CPdfDictionary* again = f.Values().CreateDictionary();
    const CPdfKey* keys[] = {&f.Values().GetKey(Orv::CString("Zebra")),
                             &f.Values().GetKey(Orv::CString("Type")), &f.Values().GetKey(Orv::CString("A"))};
    const CPdfSlot slots[] = {CPdfSlot(f.Values().CreateInt(1)), CPdfSlot(f.Values().CreateInt(2)),
                              CPdfSlot(f.Values().CreateInt(3))};
    again->Assign(keys, slots, 3);
    EXPECT_EQ(again->GetSharedKeys(), first) << "the first two cases share one list";
}

TEST(PdfFile, KeysThatDifferOnlyByZeroBytesAreWrittenOnce)
{
    // Names are written without zero bytes; such keys would come out as duplicates of another key.
    const std::string keys[] = {std::string("A\0", 2), "A", std::string("\0B", 2), std::string("B\0", 2),
                                "C"};
    for (int style : {0, 3})
    {
        CEmitterFixture f(style, 1, 300);
        CPdfDictionary* dict = f.Values().CreateDictionary();
        // The value is the key's index, so the text tells which of the competing keys was written:
        // A 1 is the plain key, and B 2 is "\0B", met before "B\0".
        for (size_t i = 0; i < std::size(keys); ++i)
            dict->SetValue(Orv::CString(keys[i].data(), int(keys[i].size())), f.Values().CreateInt(int(i)));
        f.Header();
        // In style 3 B comes before A, since its key begins with a zero byte and is sorted by that
        // byte although it is not written. Style 0 keeps the order of insertion.
        f.Object(1, *dict);
        // The key without zeros wins; of two others the first met. Sorting goes by the keys' own bytes.
        EXPECT_EQ(f.Body(), style == 0 ? "1 0 obj <</A 1/B 2/C 4>>endobj"
                                       : "1 0 obj\n<<\n\t/B 2\n\t/A 1\n\t/C 4\n>>\nendobj")
            << style;
    }
}

} // namespace
