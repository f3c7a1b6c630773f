#include "ChunkedReadStream.h"
#include "GeneralObjectsParser.h"
#include "PdfLexemeStack.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"
#include "SyntaxTesting.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using SyntaxTesting::CChunkedReadStream;
using SyntaxTesting::ParseAll;

namespace
{

struct ParseCase
{
    const char* name;
    std::string input;
    std::string expected; // every value parsed, separated by spaces
};

// Keys past the count a dictionary still searches one by one, with repeats: the later value wins in
// the place of the first.
ParseCase manyKeys()
{
    std::string input = "<<", expected = "<<";
    for (int i = 0; i < 20; ++i)
    {
        input += " /K" + std::to_string(i) + " " + std::to_string(i);
        expected += "/K" + std::to_string(i) + " " + std::to_string(i == 3 ? 33 : i == 17 ? 71 : i) + " ";
    }
    input += " /K3 33 /K17 71 >>";
    expected.back() = '>';
    return {"many_keys_with_repeats", input, expected + ">"};
}

std::vector<ParseCase> parseCases()
{
    return {
        manyKeys(),
        {"decoded_zero_ends_a_name", "<< /A#00B /C#00D /F [/E#00] >>", "<</A /C /F [/E]>>"},
        {"keys_and_names_of_one_text", "<< /Type /Type /T [/Type] >>", "<</Type /Type /T [/Type]>>"},
        {"scalars", "1 -2.5 /N (s) <41> true null", "1 -2.5 /N (s) (A) true null"},
        {"stray_keyword_in_array", "[1 obj 3]", "[1 3]"},
        {"reference_in_array", "[1 2 R 3]", "[1,2R 3]"},
        {"unterminated_arrays", "[1 [2 3", "[1 [2 3]]"},
        {"key_without_value", "<< /A 1 /B >>", "<</A 1>>"},
        {"key_that_is_not_a_name", "<< /A 1 2 /B 3 >>", "<</A 1 /B 3>>"},
        {"later_key_wins", "<< /A 1 /A 2 >>", "<</A 2>>"},
        {"dictionary_at_end", "<<", "<<>>"},
        {"null_value_is_kept", "<< /A null >>", "<</A null>>"},
        {"negative_reference_is_null", "-1 0 R", "null"},
        {"array_as_key_is_dropped", "<< [1 2] /B 3 >>", "<</B 3>>"},
        {"unterminated_dictionary", "<< /A [1 /B (x", "<</A [1 /B (x)]>>"},
        {"stray_closers", "] >> } 7", "7"},
        {"unterminated_string_in_dictionary", "<< /T (abc", "<</T (abc)>>"},
        {"bad_escape_in_dictionary", "<< /T (a\\qb) >>", "<</T (aqb)>>"},
        {"nested_containers", "<</K [<</A [1]>>]>>", "<</K [<</A [1]>>]>>"},
        {"binary_garbage", std::string("\x00\x01\xff<<\x80/K\x00(v\x00)>>", 15),
         std::string("<</K (v\x00)>>", 11)},
        {"unterminated_hex_in_array", "[<41 42", "[(AB)]"},
        {"garbage_inside_array", std::string("[1 \xfe\xfd 2]", 8), "[1 2]"},
        // Scalars wait in their slots; an integer beyond 61 bits takes a value as before.
        {"scalars_in_containers", "[1 -2.5 /N 1152921504606846975 -1152921504606846976 7 0 R true null (s)]",
         "[1 -2.5 /N 1152921504606846975 -1152921504606846976 7,0R true null (s)]"},
        {"large_integers_in_containers", "<< /A 1152921504606846976 /B [-1152921504606846977 0] >>",
         "<</A 1152921504606846976 /B [-1152921504606846977 0]>>"},
        {"scalars_as_entries", "<< /T /N /I -3 /R .5 /P 4 2 R /S (x) >>",
         "<</T /N /I -3 /R 0.5 /P 4,2R /S (x)>>"},
        {"keys_glued_and_escaped", "<</A/B/C#20D 1/E%c\n/F/G[/H]/I<</J 2>>>>",
         "<</A /B /C D 1 /E /F /G [/H] /I <</J 2>>>>"},
        {"values_read_as_keys", "<< 5 /A /B 1 (s) /C 2 [/D] /E 3 >>", "<</A /B /C 2 /E 3>>"},
        {"empty_key", "<< / 1 /A 2 >>", "<</ 1 /A 2>>"},
    };
}

class ObjectParserTable : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ObjectParserTable, BuildsTheValues)
{
    // Keys are read where they lie in the window or, cut by its end, from their lexemes.
    for (int bufferSize : {16, 17, 512})
    {
        Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
        EXPECT_EQ(ParseAll(*document, GetParam().input, bufferSize), GetParam().expected)
            << "buffer " << bufferSize;
    }
}

INSTANTIATE_TEST_SUITE_P(ObjectParser, ObjectParserTable, testing::ValuesIn(parseCases()),
                         [](const testing::TestParamInfo<ParseCase>& info)
                         { return std::string(info.param.name); });

std::string nested(const char* open, const char* close, int depth, const char* inner)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(ObjectParser, NestingIsReadUpToTheBound)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    OrvTesting::CWarningCapture warnings;
    const int depth = CGeneralObjectsParser::MaxNesting;
    EXPECT_EQ(ParseAll(*document, nested("[", "]", depth, "1") + " 2"), nested("[", "]", depth, "1") + " 2");
    EXPECT_EQ(warnings.GetCount(), 0);
}

TEST(ObjectParser, DeeperNestingIsNullWithAWarning)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    OrvTesting::CWarningCapture warnings;
    const int depth = CGeneralObjectsParser::MaxNesting;
    // The level beyond the bound reads as null and is dropped from its array; what follows is read.
    EXPECT_EQ(ParseAll(*document, nested("[", "]", depth + 1, "1") + " 2"),
              nested("[", "]", depth, "") + " 2");
    EXPECT_EQ(warnings.GetCount(), 1);
}

TEST(ObjectParser, HugeNestingNeverExhaustsTheStack)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    OrvTesting::CWarningCapture warnings;
    const std::string deep = nested("<</A ", ">>", 100000, "1") + nested("[", "", 100000, "");
    const std::string parsed = ParseAll(*document, deep + " 5");
    EXPECT_EQ(parsed.substr(0, 5), "<</A ");
    EXPECT_GE(warnings.GetCount(), 1);
}

TEST(ObjectParser, ReferencesShareTheDocumentTarget)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    EXPECT_EQ(document->GetRefTargetById(0), nullptr);
    ParseAll(*document, "5 0 R");
    const CPdfRefTarget* target = document->GetObjectsManager().GetRefTarget(5, 0);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetStoredNumber(), 5);
    EXPECT_FALSE(target->IsAttached());
    ParseAll(*document, "[5 0 R]");
    EXPECT_EQ(document->GetObjectsManager().GetRefTarget(5, 0), target);
}

// A parsed container takes exactly the room of what it holds, names and keys share their text, and no
// key leaves a name value behind: a few hundred bytes for a small font dictionary with an array.
TEST(ObjectParser, ParsedValuesTakeFewBytes)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    std::string text;
    const int count = 4000;
    for (int i = 0; i < count; ++i)
        text += "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar " + std::to_string(i) +
                " /Widths [278 556 556 722] >>\n";
    const std::string parsed = ParseAll(*document, text, 4096);
    ASSERT_EQ(parsed.substr(0, 25), "<</Type /Font /Subtype /T");
    const size_t bytes = size_t(document->GetValueCreator().GetBlockCount()) * CPdfValueCreator::BlockSize;
    // The values of one: a dictionary of five entries, three names, an array of four, five integers.
    EXPECT_LT(bytes / count, 400u);
}

TEST(ObjectParser, NullDocumentIsAnInternalError)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream("1", 1), 16));
    CPdfLexemesBufferedSupplier supplier(lexer);
    ORV_EXPECT_INTERNAL_ERROR(CGeneralObjectsParser(nullptr, supplier));
}

TEST(LexemeSupplier, LooksAheadWithoutReadingTwice)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream("1 2 3", 1), 16));
    CPdfLexemesBufferedSupplier supplier(lexer);
    EXPECT_EQ(supplier.GetFutureLexeme(0), nullptr);
    CPdfLexeme* second = supplier.GetFutureLexeme(2);
    CPdfLexeme* first = supplier.GetFutureLexeme(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetIntegerNumber(), 1);
    EXPECT_EQ(second->GetIntegerNumber(), 2);
    EXPECT_EQ(supplier.NextLexeme(), first);
    EXPECT_EQ(supplier.NextLexeme(), second);
    EXPECT_EQ(supplier.GetFutureLexeme(0), second);
    EXPECT_EQ(supplier.NextLexeme()->GetIntegerNumber(), 3);
    EXPECT_EQ(supplier.NextLexeme(), nullptr);
    EXPECT_EQ(supplier.GetFutureLexeme(3), nullptr);
}

TEST(LexemeStack, IsReadBackBottomFirstByTheParser)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream("[ 1 2 ] /A", 64), 64));
    Orv::CPtr<CPdfLexemeStack> stack(new CPdfLexemeStack);
    std::vector<CPdfLexeme*> lexemes;
    while (CPdfLexeme* lexeme = lexer->NextLexeme())
        lexemes.push_back(lexeme);
    for (int i = 0; i < 4; ++i)
        stack->Push(lexemes[i]);
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    CPdfLexemesBufferedSupplier supplier(stack);
    EXPECT_EQ(SyntaxTesting::Describe(CGeneralObjectsParser(document, supplier).ParseValue(), *document),
              "[1 2]");
    EXPECT_TRUE(stack->IsEmpty());

    stack->Push(lexemes[1]);
    stack->Push(lexemes[4]);
    EXPECT_EQ(std::string(stack->GetStackAsString().c_str()), "1 /A ");
    EXPECT_EQ(stack->Pop(), lexemes[4]);
    EXPECT_EQ(stack->Pop(), lexemes[1]);
    ORV_EXPECT_INTERNAL_ERROR(stack->Pop());
    EXPECT_EQ(std::string(stack->GetStackAsString().c_str()), "");
}

} // namespace

// A parsed array holds its references as target ids until an item is read: the slot alone until then,
// then one reference value that stays the item, in the array and in its clones.
TEST(ObjectParser, ReferencesInArraysTakeTheirSlotUntilRead)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    std::string text = "[";
    const int count = 20000;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + " 0 R ";
    text += "/N 7]";
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream(text, 4096), 4096));
    CPdfLexemesBufferedSupplier supplier(lexer);
    CGeneralObjectsParser parser(document.Get(), supplier);
    CPdfArray* array = parser.ParseValue()->AsArray();
    ASSERT_EQ(array->GetSize(), count + 2);
    const size_t bytes = size_t(document->GetValueCreator().GetBlockCount()) * CPdfValueCreator::BlockSize;
    // The slots and the targets of the numbers, no value per reference yet.
    EXPECT_LT(bytes, size_t(count) * 48);

    CPdfValue* first = array->GetItem(0);
    ASSERT_EQ(first->GetValueType(), pdfRef);
    EXPECT_EQ(first, array->GetItem(0));
    EXPECT_EQ(first->AsRef()->GetTargetId(), document->GetRefTargetId(1, 0));
    EXPECT_EQ(first->AsRef()->GetObjRefNumber(document.Get()), 1);
    EXPECT_EQ(array->GetItem(count - 1)->AsRef()->GetObjRefNumber(document.Get()), count);
    EXPECT_EQ(array->GetItemName(count), "N");
    EXPECT_EQ(array->GetItemInt(count + 1), 7);

    // A reference changed in place stays changed; a clone leads where the original does.
    first->AsRef()->SetTargetId(document->GetRefTargetId(9, 0));
    EXPECT_EQ(array->GetItem(0)->AsRef()->GetObjRefNumber(document.Get()), 9);
    CPdfArray* copy = array->Clone(&document->GetValueCreator())->AsArray();
    ASSERT_EQ(copy->GetSize(), count + 2);
    EXPECT_EQ(copy->GetItem(0)->AsRef()->GetObjRefNumber(document.Get()), 9);
    EXPECT_NE(copy->GetItem(0), array->GetItem(0));
    EXPECT_EQ(copy->GetItem(5)->AsRef()->GetObjRefNumber(document.Get()), 6);
    EXPECT_EQ(SyntaxTesting::Describe(copy, *document), SyntaxTesting::Describe(array, *document));
    // Removing and inserting move the waiting slots with the others.
    array->RemoveItem(1);
    array->InsertItem(0, document->GetValueCreator().CreateInt(3));
    EXPECT_EQ(array->GetItemInt(0), 3);
    EXPECT_EQ(array->GetItem(2)->AsRef()->GetObjRefNumber(document.Get()), 3);
}

// A parsed container keeps its names, numbers and references in their slots: the walks and the writer
// take them from there, and reading an entry makes its value once, in place.
TEST(ObjectParser, ScalarsWaitInTheirSlotsUntilRead)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    std::string text = "[";
    const int count = 4000;
    for (int i = 1; i <= count; ++i)
        text += "<< /Type /Annot /P " + std::to_string(i) + " 0 R /N " + std::to_string(i) + " /V 0.25 >> ";
    text += "]";
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream(text, 4096), 4096));
    CPdfLexemesBufferedSupplier supplier(lexer);
    CGeneralObjectsParser parser(document.Get(), supplier);
    CPdfArray* array = parser.ParseValue()->AsArray();
    ASSERT_EQ(array->GetSize(), count);
    CPdfValueCreator& creator = document->GetValueCreator();
    const size_t bytes = size_t(creator.GetBlockCount()) * CPdfValueCreator::BlockSize;
    // A dictionary with its four entries and the targets of the numbers (about 150 bytes), no value per
    // scalar (64 more).
    EXPECT_LT(bytes, size_t(count) * 190);

    CPdfDictionary* last = array->GetItem(count - 1)->AsDict();
    const struct
    {
        const char* key;
        TPdfValueType type;
    } kinds[] = {{"Type", pdfName}, {"P", pdfRef}, {"N", pdfInt}, {"V", pdfFloat}};
    for (const auto& kind : kinds)
    {
        const CPdfSlot slot = last->GetSlot(Orv::CString(kind.key));
        ASSERT_TRUE(slot.IsWaiting()) << kind.key;
        EXPECT_EQ(slot.GetType(), kind.type) << kind.key;
    }
    EXPECT_EQ(last->GetSlot(Orv::CString("Type")).GetKey().Text, "Annot");
    EXPECT_EQ(last->GetSlot(Orv::CString("P")).GetTargetId(), document->GetRefTargetId(count, 0));
    EXPECT_EQ(last->GetSlot(Orv::CString("N")).GetInt(), count);
    EXPECT_EQ(last->GetSlot(Orv::CString("V")).GetFloat(), 0.25f);
    EXPECT_TRUE(last->GetSlot(Orv::CString("Missing")).IsEmpty());
    EXPECT_EQ(last->GetClearEntry(), nullptr);
    EXPECT_EQ(creator.GetBlockCount() * CPdfValueCreator::BlockSize, bytes) << "looking made no value";

    // Read, an entry becomes a value that stays the entry; its slot holds the value from then on.
    CPdfValue* number = last->GetValue(Orv::CString("N"));
    ASSERT_EQ(number->GetValueType(), pdfInt);
    EXPECT_EQ(number->AsInt()->GetValue(), count);
    EXPECT_EQ(number, last->GetValue(Orv::CString("N")));
    EXPECT_EQ(last->GetSlot(Orv::CString("N")).GetValue(), number);
    EXPECT_EQ(last->GetValue(Orv::CString("P"))->AsRef()->GetObjRefNumber(document.Get()), count);

    // A clone into another document's creator takes the names' keys of that creator.
    Orv::CPtr<CPdfDocument> other(CPdfDocument::CreateOfObjects());
    CPdfDictionary* copy = last->Clone(&other->GetValueCreator())->AsDict();
    const CPdfSlot type = copy->GetSlot(Orv::CString("Type"));
    ASSERT_TRUE(type.IsWaiting());
    EXPECT_EQ(type.GetKey().Creator, &other->GetValueCreator());
    EXPECT_EQ(copy->GetValue(Orv::CString("Type"))->AsName()->GetName(), "Annot");
    EXPECT_EQ(SyntaxTesting::Describe(copy, *document), SyntaxTesting::Describe(last, *document));
    EXPECT_EQ(SyntaxTesting::Describe(array->GetItem(0), *document), "<</Type /Annot /P 1,0R /N 1 /V 0.25>>");
}

// Parsed dictionaries of the same few keys share one key list: changing the keys of one copies the list
// first, so the others keep theirs; values are each dictionary's own.
TEST(ObjectParser, DictionariesOfTheSameKeysShareOneKeyList)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    std::string text = "[";
    const int count = 8000;
    for (int i = 0; i < count; ++i)
        text += "<< /Type /StructElem /S /Span /P 7 0 R /K " + std::to_string(i) + " >> ";
    text += "<< /A 1 /B 2 /A 3 >> ]";
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream(text, 4096), 4096));
    CPdfLexemesBufferedSupplier supplier(lexer);
    CGeneralObjectsParser parser(document.Get(), supplier);
    CPdfArray* array = parser.ParseValue()->AsArray();
    ASSERT_EQ(array->GetSize(), count + 1);
    // A dictionary and its four values (80 bytes) and its slot, where keys of its own took 32 more.
    const size_t bytes = size_t(document->GetValueCreator().GetBlockCount()) * CPdfValueCreator::BlockSize;
    EXPECT_LT(bytes, size_t(count) * 100);

    CPdfDictionary* first = array->GetItem(0)->AsDict();
    CPdfDictionary* second = array->GetItem(1)->AsDict();
    CPdfValueCreator& creator = document->GetValueCreator();
    first->SetValue(Orv::CString("Alt"), creator.CreateString());
    second->DeleteValue(Orv::CString("Type"));
    array->GetItem(2)->AsDict()->SetValue(Orv::CString("K"), creator.CreateInt(-1));
    array->GetItem(3)->AsDict()->Empty();
    array->GetItem(3)->AsDict()->SetValue(Orv::CString("Z"), creator.CreateInt(9));
    EXPECT_EQ(SyntaxTesting::Describe(first, *document),
              "<</Type /StructElem /S /Span /P 7,0R /K 0 /Alt ()>>");
    EXPECT_EQ(SyntaxTesting::Describe(second, *document), "<</K 1 /S /Span /P 7,0R>>");
    EXPECT_EQ(SyntaxTesting::Describe(array->GetItem(2), *document),
              "<</Type /StructElem /S /Span /P 7,0R /K -1>>");
    EXPECT_EQ(SyntaxTesting::Describe(array->GetItem(3), *document), "<</Z 9>>");
    EXPECT_EQ(SyntaxTesting::Describe(array->GetItem(4), *document),
              "<</Type /StructElem /S /Span /P 7,0R /K 4>>");
    // Of a key given twice, the later value stands in the first's place.
    EXPECT_EQ(SyntaxTesting::Describe(array->GetItem(count), *document), "<</A 3 /B 2>>");
    CPdfDictionary* copy = array->GetItem(5)->Clone(&creator)->AsDict();
    copy->SetValue(Orv::CString("S"), creator.CreateName(Orv::CString("P")));
    EXPECT_EQ(SyntaxTesting::Describe(copy, *document), "<</Type /StructElem /S /P /P 7,0R /K 5>>");
    EXPECT_EQ(SyntaxTesting::Describe(array->GetItem(5), *document),
              "<</Type /StructElem /S /Span /P 7,0R /K 5>>");
}
