/*
 * Compares values with the exact text they are written as, and strings with the bytes that encode
 * their text. Scalars and names go one way, from value to text. Text strings go both ways: setting
 * text picks PDFDocEncoding or UTF-16BE, and reading text recognises the encoding by its leading
 * bytes, with UTF-8 accepted as well.
 */
#include "PdfValueCreator.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

using namespace Pagewright;

CPdfString* MakeString(CPdfValueCreator& creator, const std::string& bytes)
{
    // The size is passed so that zero bytes inside the string are kept.
    return creator.CreateString(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
}

std::string BytesOf(const CPdfString& string)
{
    return std::string(reinterpret_cast<const char*>(string.GetBytes().GetData()),
                       size_t(string.GetBytes().GetSize()));
}

TEST(PdfValueTextTest, ScalarForms)
{
    CPdfValueCreator c;
    EXPECT_EQ(c.CreateNull()->GetWriteableString(), "null");
    EXPECT_EQ(c.CreateBool(true)->GetWriteableString(), "true");
    EXPECT_EQ(c.CreateBool(false)->GetWriteableString(), "false");
    EXPECT_EQ(c.CreateInt(0)->GetWriteableString(), "0");
    EXPECT_EQ(c.CreateInt(-42)->GetWriteableString(), "-42");
    // The two limits show that the full 64-bit range is written, including the minimum, whose
    // positive counterpart does not fit the type.
    EXPECT_EQ(c.CreateInt(LLONG_MAX)->GetWriteableString(), "9223372036854775807");
    EXPECT_EQ(c.CreateInt(LLONG_MIN)->GetWriteableString(), "-9223372036854775808");

    struct RealCase
    {
        float value;
        const char* text;
    };
    // Reals are written without an exponent and without trailing zeros: 2.0 gives "2" and 1e9 all
    // its digits. A value that rounds to zero loses its sign too, so -0.000001 gives "0", not
    // "-0".
    const RealCase reals[] = {
        {0.0f, "0"},       {-0.0f, "0"},         {1.5f, "1.5"},         {2.0f, "2"},
        {0.7f, "0.7"},     {612.3f, "612.3"},    {-0.0001f, "-0.0001"}, {0.00049f, "0.00049"},
        {-0.000001f, "0"}, {1e9f, "1000000000"},
    };
    for (const RealCase& r : reals)
        EXPECT_EQ(c.CreateFloat(r.value)->GetWriteableString(), r.text) << r.value;

    // Space, '#' and '(' become '#' and two hex digits: 20, 23 and 28. The '#' must be escaped
    // itself, or a reader would take it for the start of an escape.
    EXPECT_EQ(c.CreateName(Orv::CString("A B#("))->GetWriteableString(), "/A#20B#23#28");
    EXPECT_EQ(c.CreateName()->GetWriteableString(), "/");
}

TEST(PdfValueTextTest, StringForms)
{
    CPdfValueCreator c;
    struct Case
    {
        std::string bytes;
        const char* literal;
        const char* hex;
    };
    // An octal escape is as short as the next character allows. Byte 1 alone is "\1", but before
    // the digit 5 it must be "\001", since "\15" would be read as one byte. Before the letter a,
    // 0x1F stays "\37". The C++ literals are split for a similar reason: a hex escape would
    // swallow the digits after it.
    const Case cases[] = {
        {"(\n)\\", "(\\(\\n\\)\\\\)", "<280A295C>"},
        {std::string("\x01"
                     "5",
                     2),
         "(\\0015)", "<0135>"},
        {"\x01", "(\\1)", "<01>"},
        {"\xC8", "(\\310)", "<C8>"},
        {"\xC8"
         "8",
         "(\\3108)", "<C838>"},
        {std::string("\0", 1), "(\\0)", "<00>"},
        {std::string("\0"
                     "7",
                     2),
         "(\\0007)", "<0037>"},
        {"\b\t\f\r", "(\\b\\t\\f\\r)", "<08090C0D>"},
        {"a\x7F~ ", "(a\x7F~ )", "<617F7E20>"},
        {"\x1F"
         "a",
         "(\\37a)", "<1F61>"},
        {"", "()", "<>"},
    };
    for (const Case& k : cases)
    {
        const CPdfString* s = MakeString(c, k.bytes);
        EXPECT_EQ(s->GetWriteableString(false), k.literal);
        EXPECT_EQ(s->GetWriteableString(true), k.hex);
    }
    // Two parentheses around four escapes of two characters make 10, so the escapes are single
    // characters with a backslash and not raw bytes.
    EXPECT_EQ(MakeString(c, "(\n)\\")->GetWriteableString(false).GetLength(), 10);
}

struct TextCase
{
    const wchar_t* text;
    std::string bytes;
    bool unicode;
};

// Expected bytes: PDFDocEncoding for what it can hold, else FE FF and UTF-16BE (what python3's
// "utf-16-be" codec gives, surrogate pairs included).
TEST(PdfValueTextTest, TextStringsRoundTrip)
{
    // One character outside PDFDocEncoding turns the whole string into UTF-16, so in the case with
    // U+4E2D the A and the euro sign take two bytes too. U+1F600 becomes a pair: less 0x10000 it
    // is 0xF600, whose upper ten bits give D83D and lower ten DE00. U+00A0 cannot be stored as the
    // byte A0, which would be read back as the euro sign.
    const TextCase cases[] = {
        {L"", "", false},
        {L"AB", "AB", false},
        {L"Hello, World!", "Hello, World!", false},
        {L"Gr\u00fc\u00dfe caf\u00e9",
         "Gr\xFC\xDF"
         "e caf\xE9",
         false},
        {L"\u20ac \u2022 \u2013 \ufb01 \u0141", "\xA0 \x80 \x85 \x93 \x95", false},
        {L"\u02d8\u02dc", "\x18\x1F", false},
        {L"A\u20ac\u4e2d",
         std::string("\xFE\xFF\x00"
                     "A\x20\xAC\x4E\x2D",
                     8),
         true},
        {L"\u4e2d\u6587", "\xFE\xFF\x4E\x2D\x65\x87", true},
        {L"\U0001F600", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), true},
        {L"x\U00020BB7y", std::string("\xFE\xFF\x00x\xD8\x42\xDF\xB7\x00y", 10), true},
        // Characters PDFDocEncoding leaves undefined, or uses for other characters, go as UTF-16.
        {L"\x1f", std::string("\xFE\xFF\x00\x1F", 4), true},
        {L"\u00a0", std::string("\xFE\xFF\x00\xA0", 4), true},
        {L"\u00ad", std::string("\xFE\xFF\x00\xAD", 4), true},
    };
    CPdfValueCreator c;
    for (const TextCase& k : cases)
    {
        const Orv::CUnicodeString text(k.text);
        CPdfString* s = c.CreateString(text);
        // On failure the code of the first character is printed, which is 0 for the empty text.
        EXPECT_EQ(BytesOf(*s), k.bytes) << static_cast<int>(k.text[0]);
        EXPECT_EQ(s->IsUnicode(), k.unicode);
        EXPECT_EQ(s->GetTextString(), text);
    }
}

TEST(PdfValueTextTest, ForcedUnicode)
{
    CPdfValueCreator c;
    CPdfString* s = c.CreateString();
    // "AB" would fit in two bytes, but the flag forces the mark FE FF and two bytes per character.
    s->SetTextString(Orv::CUnicodeString(L"AB"), true);
    EXPECT_EQ(BytesOf(*s), std::string("\xFE\xFF\x00"
                                       "A\x00"
                                       "B",
                                       6));
    EXPECT_TRUE(s->IsUnicode());
    // Setting the text again replaces the bytes and the mark, so the earlier forcing has no
    // lasting effect.
    s->SetTextString(Orv::CUnicodeString(L"AB"), false);
    EXPECT_EQ(BytesOf(*s), "AB");
    EXPECT_FALSE(s->IsUnicode());
    // This asks for less than the choice of encoding does: an accented letter already counts,
    // although the string "café" is stored in single bytes.
    EXPECT_TRUE(CPdfString::isReallyUnicode(Orv::CUnicodeString(L"a\u00e9")));
    EXPECT_FALSE(CPdfString::isReallyUnicode(Orv::CUnicodeString(L"a~")));
}

// Bytes from a file may be malformed, and decoding must still give some text instead of failing.
TEST(PdfValueTextTest, DecodingBytesFromFiles)
{
    struct Case
    {
        std::string bytes;
        const wchar_t* text;
    };
    // Zero characters become spaces in both encodings. After FE FF an odd last byte is dropped,
    // and a surrogate without a partner is kept as it is. In PDFDocEncoding, 9F and AD are
    // undefined and come out as the characters with those codes. After EF BB BF the rest is UTF-8,
    // where a bad byte gives U+FFFD: C3 before '(' gives one and keeps the '(', and the encoded
    // surrogate ED A0 80 gives three, one per byte.
    const Case cases[] = {
        {std::string("A\0B", 3), L"A B"},
        {std::string("\0", 1), L" "},
        {std::string("\xFE\xFF\x00", 3), L""},
        {"\xFE\xFF", L""},
        {std::string("\xFE\xFF\x00"
                     "A\x00",
                     5),
         L"A"},
        {std::string("\xFE\xFF\x00\x00\x00"
                     "A",
                     6),
         L" A"},
        {"\xFE\xFF\xD8\x3D", L"\xD83D"},
        {std::string("\xFE\xFF\xDE\x00\xD8\x3D\xDE\x00", 8), L"\xDE00\U0001F600"},
        {"\x80\x9F\xA0\xAD\xFF", L"\u2022\x9F\u20AC\xAD\xFF"},
        {"\xEF\xBB\xBF\xE4\xB8\xAD\xF0\x9F\x98\x80", L"\u4e2d\U0001F600"},
        {"\xEF\xBB\xBF\xC3(\xED\xA0\x80", L"\uFFFD(\uFFFD\uFFFD\uFFFD"},
    };
    CPdfValueCreator c;
    for (const Case& k : cases)
        EXPECT_EQ(MakeString(c, k.bytes)->GetTextString(), Orv::CUnicodeString(k.text)) << k.bytes;
}

} // namespace
