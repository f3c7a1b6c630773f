#include "ChunkedReadStream.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfSyntaxParser.h"

#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include <string>
#include <vector>

using namespace Pagewright;
using SyntaxTesting::CChunkedReadStream;

namespace
{

std::string bytesText(CLexemeBytes bytes)
{
    std::string text;
    for (int i = 0; i < bytes.Size; ++i)
    {
        const unsigned char c = bytes.Data[i];
        if (c >= 32 && c < 127 && c != '\\')
            text += static_cast<char>(c);
        else
            text += Orv::Format("\\x%02X", c).c_str();
    }
    return text;
}

// One lexeme in a compact text form: kind letter, colon, value.
std::string describe(const CPdfLexeme& lexeme)
{
    switch (lexeme.GetType())
    {
    case PdfLexemeUndefined:
        return "U:" + std::string(lexeme.GetLexemeString().c_str());
    case PdfLexemeName:
        return "N:" + bytesText(static_cast<const CPdfNameLexeme&>(lexeme).GetBytes());
    case PdfLexemeCommand:
        return "C:" + std::string(lexeme.GetLexemeString().c_str());
    case PdfLexemeBool:
        return lexeme.GetAsBool() ? "B:true" : "B:false";
    case PdfLexemeInteger:
        return "I:" + std::to_string(lexeme.GetIntegerNumber());
    case PdfLexemeFloat:
        return Orv::Format("F:%g", lexeme.GetFloatNumber()).c_str();
    case PdfLexemeString:
        return "S:" + bytesText(static_cast<const CPdfStringLexeme&>(lexeme).GetBytes());
    case PdfLexemeByteStream:
        return "D:" + bytesText(static_cast<const CPdfByteStreamLexeme&>(lexeme).GetBytes());
    case PdfLexemeRef:
        return "R:" + std::to_string(lexeme.GetAsRef()->GetNumber()) + "," +
               std::to_string(lexeme.GetAsRef()->GetGeneration());
    default:
        return lexeme.GetLexemeString().c_str();
    }
}

// A lexer over the input. Buffer size 0 lexes the bytes where they lie, in a block of exactly their
// size (so that the sanitizer sees any read past it; the block is kept in bytes). A view size of 0 or
// more lexes that many first bytes where they lie (in a block of exactly their size) and the rest from
// a source read in chunks.
Orv::CPtr<CPdfSyntaxParser> makeLexer(const std::string& input, int bufferSize, int chunk, int viewSize,
                                      std::unique_ptr<unsigned char[]>& bytes)
{
    bytes.reset(new unsigned char[input.size()]);
    std::memcpy(bytes.get(), input.data(), input.size());
    if (viewSize >= 0)
    {
        const size_t viewed = std::min(input.size(), static_cast<size_t>(viewSize));
        std::shared_ptr<unsigned char[]> view(new unsigned char[std::max<size_t>(viewed, 1)]);
        std::memcpy(view.get(), input.data(), viewed);
        return new CPdfSyntaxParser(std::shared_ptr<const unsigned char>(view, view.get()), int(viewed),
                                    new CChunkedReadStream(input.substr(viewed), chunk), bufferSize);
    }
    if (bufferSize == 0)
        return new CPdfSyntaxParser(bytes.get(), static_cast<int>(input.size()));
    return new CPdfSyntaxParser(new CChunkedReadStream(input, chunk), bufferSize);
}

// Every lexeme up to the first null, in the compact form, separated by spaces (see makeLexer).
std::string lex(const std::string& input, int bufferSize, int chunk, int viewSize = -1)
{
    std::unique_ptr<unsigned char[]> bytes;
    Orv::CPtr<CPdfSyntaxParser> lexer = makeLexer(input, bufferSize, chunk, viewSize, bytes);
    std::string result;
    for (int guard = 0; guard < 10000; ++guard)
    {
        const CPdfLexeme* lexeme = lexer->NextLexeme();
        if (lexeme == nullptr)
            return result;
        result += (result.empty() ? "" : " ") + describe(*lexeme);
    }
    ADD_FAILURE() << "lexer does not end";
    return result;
}

struct LexCase
{
    const char* name;
    std::string input;
    std::string expected;
};

std::vector<LexCase> lexCases()
{
    return {
        // references and their look-alikes
        {"reference", "12 0 R ", "R:12,0"},
        {"reference_before_delimiter", "[12 0 R]", "[ R:12,0 ]"},
        {"reference_at_end_of_data", "12 0 R", "R:12,0"},
        {"r_followed_by_regular_byte", "12 0 Rx", "I:12 I:0 U:Rx"},
        {"obj_header", "12 0 obj", "I:12 I:0 C:obj"},
        {"r_glued_to_generation", "12 0R", "I:12 U:0R"},
        {"two_references", "1 0 R 2 5 R ", "R:1,0 R:2,5"},
        {"reference_beyond_object_numbers", "99999999999 0 R ", "R:-1,0"},
        {"null_keyword", "null", "R:-1,-1"},
        // numbers
        {"integer_exponent", "1E2", "I:100"},
        {"real_negative_exponent", "1E-2", "F:0.01"},
        {"real", "1.5", "F:1.5"},
        {"negative_integer", "-5", "I:-5"},
        {"sign_alone", "+", "I:0"},
        {"real_leading_point", "-.5", "F:-0.5"},
        {"real_trailing_point", "5.", "F:5"},
        {"real_exponent", "1.5E-3", "F:0.0015"},
        {"beyond_32_bits", "2147483653", "I:2147483653"},
        {"offset_beyond_4_gib", "4294967296", "I:4294967296"},
        {"huge_integer_saturates", "99999999999999999999999", "I:9223372036854775807"},
        {"huge_exponent_saturates", "1E999999999", "I:9223372036854775807"},
        {"huge_real_is_bounded", "1.0E-99999999999", "F:0"},
        {"keywords", "true false obj endobj xref", "B:true B:false C:obj C:endobj C:xref"},
        {"unknown_keyword", "foo", "U:foo"},
        // names
        {"name_escape", "/A#20B", "N:A B"},
        {"name_bad_escape", "/A#2", "N:A#2"},
        {"empty_name", "/ 1", "N: I:1"},
        {"name_zero_byte", "/A#00B", "N:A\\x00B"},
        {"names_back_to_back", "/A/B", "N:A N:B"},
        // literal strings
        {"unknown_escape_keeps_byte", "(a\\qb)", "S:aqb"},
        {"nested_parentheses", "(a(b)c)", "S:a(b)c"},
        {"crlf_becomes_lf", "(line1\r\nline2)", "S:line1\\x0Aline2"},
        {"lone_cr_becomes_lf", "(a\rb)", "S:a\\x0Ab"},
        {"octal_escape", "(\\101)", "S:A"},
        {"octal_modulo_256", "(\\777\\400\\0053)", "S:\\xFF\\x00\\x053"},
        {"line_continuation", "(a\\\r\nb\\\nc)", "S:abc"},
        {"named_escapes", "(\\n\\r\\t\\b\\f\\(\\)\\\\)", "S:\\x0A\\x0D\\x09\\x08\\x0C()\\x5C"},
        {"unterminated_string", "(abc", "S:abc"},
        {"unterminated_after_backslash", "(abc\\", "S:abc"},
        // hexadecimal strings
        {"hex_string", "<41 42 4>", "S:AB@"},
        {"hex_bad_digit", "<4G> 1", ""},
        {"hex_empty", "<>", "S:"},
        {"hex_comment_inside", "<41%x\n42>", "S:AB"},
        {"hex_unterminated", "<4142", "S:AB"},
        // delimiters
        {"dictionary", "<</A 1>>", "<< N:A I:1 >>"},
        {"blocks", "{ }", "{ }"},
        {"stray_closers_skipped", ") 5 > 6", "I:5 I:6"},
        {"opener_last_byte", "1 (", "I:1"},
        // comments
        {"comment", "% comment\ntrue", "B:true"},
        {"comments_in_a_row", "%a\r%b\n 7", "I:7"},
        {"comment_to_end", "1 %x", "I:1"},
        // inline images
        {"inline_image", "ID abc\nEI ", "C:ID D:abc C:EI"},
        {"inline_image_false_terminator", "ID xEIy\nEI ", "C:ID D:xEIy C:EI"},
        {"inline_image_at_end", "ID abc\nEI", "C:ID D:abc C:EI"},
        {"inline_image_unterminated", "ID abc", "C:ID D:abc"},
        // binary garbage is no lexeme or an unknown keyword, never a crash
        {"binary", std::string("\x80\x81\xff\x01", 4), "U:\x80\x81\xff\x01"},
    };
}

class LexerTable : public testing::TestWithParam<LexCase>
{
};

TEST_P(LexerTable, GivesTheLexemes)
{
    const LexCase& c = GetParam();
    // The smallest look-ahead, an odd size, the object size; whole and one-byte source reads.
    for (int bufferSize : {16, 17, SyntaxParserObjectBufferSize})
        for (int chunk : {1, 3, 1 << 20})
            EXPECT_EQ(lex(c.input, bufferSize, chunk), c.expected)
                << "buffer " << bufferSize << " chunk " << chunk;
    EXPECT_EQ(lex(c.input, 0, 0), c.expected) << "in memory";
    // Over a view of the first bytes, then read on; the view shorter, longer than the look-ahead or whole.
    for (int viewSize : {0, 1, 5, 20, 1 << 20})
        for (int bufferSize : {16, SyntaxParserObjectBufferSize})
            EXPECT_EQ(lex(c.input, bufferSize, 3, viewSize), c.expected)
                << "view " << viewSize << " buffer " << bufferSize;
}

INSTANTIATE_TEST_SUITE_P(Lexer, LexerTable, testing::ValuesIn(lexCases()),
                         [](const testing::TestParamInfo<LexCase>& info)
                         { return std::string(info.param.name); });

TEST(Lexer, ReadsLongTokensWhole)
{
    const std::string keyword(300, 'k');
    EXPECT_EQ(lex(keyword + " 1", 16, 7), "U:" + keyword + " I:1");
    const std::string name(5000, 'N');
    EXPECT_EQ(lex("/" + name + " 1", 16, 7), "N:" + name + " I:1");
    std::string hex = "<";
    for (int i = 0; i < 4000; ++i)
        hex += "41";
    EXPECT_EQ(lex(hex + ">", 16, 5), "S:" + std::string(4000, 'A'));
    const std::string digits = "0000000000000000000000000000000000000000000000000000000000000000042";
    EXPECT_EQ(lex(digits, 16, 1), "I:42");
}

TEST(Lexer, ReferenceAcrossBufferSeams)
{
    // The look-ahead of "12 0 R" has to refill the buffer at every offset of the pattern, and to leave a
    // view at every offset of it.
    for (int pad = 0; pad < 40; ++pad)
    {
        EXPECT_EQ(lex(std::string(pad, ' ') + "12 0 R /X", 16, 1), "R:12,0 N:X") << pad;
        EXPECT_EQ(lex("12 0 R /X", 16, 1, pad % 10), "R:12,0 N:X") << pad;
        EXPECT_EQ(lex(std::string(pad, ' ') + "12 0 R /X", 16, 2, 24), "R:12,0 N:X") << pad;
    }
}

TEST(Lexer, LooksAheadOverAViewAsFarAsOverAReadWindow)
{
    // The R of a reference lies at most 15 bytes past its number in a window of 16: one more byte of
    // white space and it is no reference, over a read or over a view, however long the view.
    for (int gap : {13, 14})
    {
        const std::string input = "12" + std::string(size_t(gap), ' ') + "0 R";
        const std::string expected = gap == 13 ? "R:12,0" : "I:12 I:0 C:R";
        EXPECT_EQ(lex(input, 16, 1 << 20), expected) << gap;
        for (int viewSize : {3, 10, 1 << 20})
            EXPECT_EQ(lex(input, 16, 1, viewSize), expected) << gap << " view " << viewSize;
    }
}

// One end of line belongs to the stream keyword, and the blanks before it: the cursor then stands on the
// first data byte, wherever the chunks and the window end. Only CR LF or LF alone is a proper end.
TEST(Lexer, PositionAfterStreamKeywordIsTheFirstDataByte)
{
    const struct
    {
        const char* afterKeyword;
        size_t lineEnd; // bytes of it consumed with the keyword
        bool proper;
    } cases[] = {
        {"\r\n", 2, true},    {"\n", 1, true},     {"\r", 1, false}, {"   \r\n", 5, false},
        {" \t\n", 3, false},  {"  \r", 3, false},  {"  ", 2, false}, {"\t", 1, false},
        {"\r\r\n", 1, false}, {"\n\r\n", 1, true}, {"\n ", 1, true}, {"<", 0, false},
    };
    for (const auto& c : cases)
        for (int chunk : {1, 2, 64})
        {
            const std::string input = std::string("<</Length 4>>stream") + c.afterKeyword + "DAT\n";
            SCOPED_TRACE(testing::PrintToString(input) + " chunk " + std::to_string(chunk));
            Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream(input, chunk), 16));
            const CPdfLexeme* lexeme;
            while ((lexeme = lexer->NextLexeme()) != nullptr && lexeme->GetType() != PdfLexemeCommand)
            {
            }
            ASSERT_NE(lexeme, nullptr);
            EXPECT_EQ(lexer->GetPosition(), static_cast<long long>(19 + c.lineEnd));
            EXPECT_EQ(lexer->StreamLineEndIsProper(), c.proper);
        }
}

// The answer whether a command comes next is that of the lexeme NextLexeme reads, wherever the window
// ends, and a command found leaves the lexer where the lexeme would (after one end of line for stream).
TEST(Lexer, NextIsCommandAnswersAsTheNextLexeme)
{
    const std::string inputs[] = {
        "stream\r\nabc",
        " \n stream\nabc",
        "%c\r\nstream abc",
        "stream",
        " stream",
        "streamx ",
        "stream/x",
        "strea m",
        "endobj\n",
        "(stream)",
        "/stream",
        "12 0 R",
        "null ",
        "ID x EI ",
        "",
        "%only",
        "  ",
        "ste",
    };
    const PdfNames::TPdfCommandToken tokens[] = {PdfNames::PdfCommand_stream, PdfNames::PdfCommand_endobj,
                                                 PdfNames::PdfCommand_null, PdfNames::PdfCommand_ID};
    for (const std::string& body : inputs)
        for (int pad : {0, 1, 7, 11, 14, 15, 16})
        {
            const std::string input = "1 " + std::string(size_t(pad), ' ') + body;
            for (PdfNames::TPdfCommandToken token : tokens)
                for (int bufferSize : {0, 16, 17, SyntaxParserObjectBufferSize})
                    for (int viewSize : {-1, 3, 9, 1 << 20})
                    {
                        if (bufferSize == 0 && viewSize != -1)
                            continue;
                        SCOPED_TRACE("input '" + input + "' token " + std::to_string(token) + " buffer " +
                                     std::to_string(bufferSize) + " view " + std::to_string(viewSize));
                        std::unique_ptr<unsigned char[]> bytes;
                        Orv::CPtr<CPdfSyntaxParser> read = makeLexer(input, bufferSize, 1, viewSize, bytes);
                        ASSERT_NE(read->NextLexeme(), nullptr);
                        const CPdfLexeme* next = read->NextLexeme();
                        const bool expected = next != nullptr && next->GetType() == PdfLexemeCommand &&
                                              next->GetCommand() == token;
                        std::unique_ptr<unsigned char[]> askedBytes;
                        Orv::CPtr<CPdfSyntaxParser> asked =
                            makeLexer(input, bufferSize, 1, viewSize, askedBytes);
                        ASSERT_NE(asked->NextLexeme(), nullptr);
                        EXPECT_EQ(asked->NextIsCommand(token), expected);
                        if (expected)
                        {
                            EXPECT_EQ(asked->GetPosition(), read->GetPosition());
                        }
                    }
        }
}

// A plain name is given where it lies exactly when the next lexeme is a name of the same bytes whose
// text needs no decoding, wherever the window ends; the lexer then stands where NextLexeme leaves it.
TEST(Lexer, NextPlainNameIsTheNextNameLexeme)
{
    const std::string inputs[] = {
        "/Type /X",  " \r\n/Type>>", "%c\n/Ty", "/",        "/ 1",      "/A#20B ",    "/A#2", "/Type",
        "/Type/Sub", "(x) /A",       "12 0 R",  "ID /A EI", "<</A 1>>", "/\x80\xff ", "",
    };
    for (const std::string& body : inputs)
        for (int pad : {0, 1, 6, 11, 13, 14, 15, 16})
        {
            const std::string input = "1 " + std::string(size_t(pad), ' ') + body;
            for (int bufferSize : {0, 16, 17, SyntaxParserObjectBufferSize})
                for (int viewSize : {-1, 3, 9, 1 << 20})
                {
                    if (bufferSize == 0 && viewSize != -1)
                        continue;
                    SCOPED_TRACE("input '" + input + "' buffer " + std::to_string(bufferSize) + " view " +
                                 std::to_string(viewSize));
                    std::unique_ptr<unsigned char[]> bytes;
                    Orv::CPtr<CPdfSyntaxParser> read = makeLexer(input, bufferSize, 1, viewSize, bytes);
                    ASSERT_NE(read->NextLexeme(), nullptr);
                    const CPdfLexeme* next = read->NextLexeme();
                    std::unique_ptr<unsigned char[]> askedBytes;
                    Orv::CPtr<CPdfSyntaxParser> asked = makeLexer(input, bufferSize, 1, viewSize, askedBytes);
                    ASSERT_NE(asked->NextLexeme(), nullptr);
                    CLexemeBytes name;
                    if (!asked->NextPlainName(name))
                    {
                        // Not given: the same lexeme follows, unless it is a plain name the window cut.
                        const CPdfLexeme* same = asked->NextLexeme();
                        EXPECT_EQ(same != nullptr ? describe(*same) : "",
                                  next != nullptr ? describe(*next) : "");
                        continue;
                    }
                    ASSERT_NE(next, nullptr);
                    ASSERT_EQ(next->GetType(), PdfLexemeName);
                    const auto& lexeme = static_cast<const CPdfNameLexeme&>(*next);
                    EXPECT_EQ(bytesText(name), bytesText(lexeme.GetBytes()));
                    EXPECT_EQ(name.Size, lexeme.GetTextSize());
                    EXPECT_EQ(std::string(input).find('#'), std::string::npos) << "no escape is given raw";
                    EXPECT_EQ(asked->GetPosition(), read->GetPosition());
                }
        }
}

TEST(Lexer, PositionCountsWhiteSpaceAndComments)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream("  %c\n 42  ", 1), 16));
    EXPECT_EQ(lexer->GetPosition(), 0);
    ASSERT_NE(lexer->NextLexeme(), nullptr);
    EXPECT_EQ(lexer->GetPosition(), 8);
    EXPECT_EQ(lexer->NextLexeme(), nullptr);
    EXPECT_EQ(lexer->NextLexeme(), nullptr);
}

TEST(Lexer, EmptySourceGivesNothing)
{
    EXPECT_EQ(lex("", 512, 1), "");
    EXPECT_EQ(lex(" \r\n\t\f", 512, 1), "");
}

TEST(Lexer, LexemeTexts)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(
        new CChunkedReadStream("/Name#20x 12 0 R (a\tb) 2.5 false obj zz [ >>", 64), 64));
    std::vector<std::string> texts;
    while (const CPdfLexeme* lexeme = lexer->NextLexeme())
        texts.push_back(lexeme->GetLexemeString().c_str());
    EXPECT_EQ(texts, (std::vector<std::string>{"/Name x", "12 0 R", "(a\\tb)", "2.5", "false", "obj", "zz",
                                               "[", ">>"}));
}

// Peeks far past the few lexemes held inside and takes them in between: each comes once, in order.
TEST(Lexer, LookAheadKeepsTheOrderAtEveryDepth)
{
    std::string source;
    for (int i = 1; i <= 40; ++i)
        source += std::to_string(i) + " /N ";
    CPdfLexemesBufferedSupplier supplier(
        Orv::CPtr<IPdfLexemesSupplier>(new CPdfSyntaxParser(new CChunkedReadStream(source, 16), 16)));
    std::vector<std::string> taken;
    for (const int depth : {1, 6, 2, 9, 1, 0, 3})
    {
        const CPdfLexeme* peeked = supplier.GetFutureLexeme(depth);
        ASSERT_NE(peeked, nullptr);
        for (int i = 1; i < depth; ++i)
            taken.push_back(describe(*supplier.NextLexeme()));
        if (depth > 0)
        {
            EXPECT_EQ(supplier.NextLexeme(), peeked) << "depth " << depth;
        }
        taken.push_back(describe(*supplier.GetFutureLexeme(0)));
    }
    while (const CPdfLexeme* lexeme = supplier.NextLexeme())
        taken.push_back(describe(*lexeme));
    ASSERT_EQ(taken.size(), 80u + 1u) << "the current lexeme is described again after depth 0";
    taken.erase(taken.begin() + 19);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(taken[size_t(i)], i % 2 == 0 ? "I:" + std::to_string(i / 2 + 1) : std::string("N:N")) << i;
}

TEST(Lexer, GettersOfAnotherKindAreInternalErrors)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream("(ab) 5 [ 1", 64), 64));
    const CPdfLexeme* text = lexer->NextLexeme();
    const CPdfLexeme* number = lexer->NextLexeme();
    const CPdfLexeme* bracket = lexer->NextLexeme();
    ORV_EXPECT_INTERNAL_ERROR(number->GetAsBool());
    ORV_EXPECT_INTERNAL_ERROR(text->GetIntegerNumber());
    ORV_EXPECT_INTERNAL_ERROR(bracket->GetPdfNameAsString());
    Orv::CArray<unsigned char> target;
    text->GetString(target);
    EXPECT_EQ(target.GetSize(), 2);
    // A target that is not empty is misuse; it is emptied first.
    ORV_EXPECT_INTERNAL_ERROR(text->GetString(target));
    EXPECT_EQ(target.GetSize(), 0);
}

TEST(Lexer, NameTokens)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(new CChunkedReadStream("/CIDInit /WMode /Other", 64), 64));
    EXPECT_EQ(lexer->NextLexeme()->GetPdfName(), static_cast<PdfNames::TPdfNameToken>(0));
    EXPECT_EQ(lexer->NextLexeme()->GetPdfName(), static_cast<PdfNames::TPdfNameToken>(3));
    EXPECT_EQ(lexer->NextLexeme()->GetPdfName(), static_cast<PdfNames::TPdfNameToken>(-1));
}

} // namespace

namespace
{

// Content mode over the bytes in memory: each lexeme with the place of its bytes.
std::string lexContent(const std::string& input, long long length = -1, std::string_view marker = {})
{
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(reinterpret_cast<const unsigned char*>(input.data()), int(input.size())));
    lexer->SetContentMode();
    std::string result;
    while (const CPdfLexeme* lexeme = lexer->NextLexeme())
    {
        result += (result.empty() ? "" : " ") + describe(*lexeme) + "@" +
                  std::to_string(lexer->GetLexemeStart()) + "-" + std::to_string(lexer->GetPosition());
        if (lexeme->GetType() == PdfLexemeCommand && lexeme->GetCommand() == PdfNames::PdfCommand_ID)
            lexer->ExpectInlineImageData(length, marker);
    }
    return result;
}

} // namespace

TEST(Lexer, ContentModeGivesEveryByteALexemeWithItsPlace)
{
    // Stray closers are words, a hexadecimal string passes over what is no digit, and an opener at the
    // very end still gives its lexeme.
    EXPECT_EQ(lexContent("q ) > Q"), "C:q@0-1 U:)@2-3 U:>@4-5 C:Q@6-7");
    EXPECT_EQ(lexContent("<4z1> Tj"), "S:A@0-5 C:Tj@6-8");
    EXPECT_EQ(lexContent("% c\n1 ["), "I:1@4-5 [@6-7");
    EXPECT_EQ(lexContent("1 ("), "I:1@0-1 S:@2-3");
    // The object reader keeps its rules.
    EXPECT_EQ(lex("q ) > Q <4z1> 1 [", 0, 0), "C:q C:Q");
}

TEST(Lexer, InlineImageDataEndWhereTheDictionarySays)
{
    // Without a hint the first EI standing alone ends the data.
    EXPECT_EQ(lexContent("ID a EI z\nEI Q"), "C:ID@0-2 D:a@3-4 C:EI@5-7 U:z@8-9 C:EI@10-12 C:Q@13-14");
    // The length, when EI follows it; else the scan.
    EXPECT_EQ(lexContent("ID a EI z\nEI Q", 6), "C:ID@0-2 D:a EI z@3-9 C:EI@10-12 C:Q@13-14");
    EXPECT_EQ(lexContent("ID a EI z\nEI Q", 4), "C:ID@0-2 D:a@3-4 C:EI@5-7 U:z@8-9 C:EI@10-12 C:Q@13-14");
    // A filter's end marker, when EI follows it.
    EXPECT_EQ(lexContent("ID 41 EI 42> EI Q", -1, ">"), "C:ID@0-2 D:41 EI 42>@3-12 C:EI@13-15 C:Q@16-17");
    // A length beyond the data falls back to the scan.
    EXPECT_EQ(lexContent("ID ab EI", 100), "C:ID@0-2 D:ab@3-5 C:EI@6-8");
}
