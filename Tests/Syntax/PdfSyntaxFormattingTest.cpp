#include "PdfSyntaxFormatting.h"

#include "OrvTesting/OrvTesting.h"

#include "Orv/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace
{

using namespace Pagewright;

Orv::CArray<unsigned char> Bytes(std::initializer_list<unsigned char> list)
{
    Orv::CArray<unsigned char> bytes;
    for (unsigned char b : list)
        bytes.Add(b);
    return bytes;
}

std::string Text(const Orv::CArray<unsigned char>& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize()));
}

struct NumberCase
{
    double value;
    int precision;
    const char* text;
};

TEST(PdfSyntaxFormattingTest, NumbersRoundToTheNearestAtTheirPrecision)
{
    const NumberCase cases[] = {
        {0, 5, "0"},
        {-0.0, 3, "0"},
        {1.5, 3, "1.5"},
        {2, 3, "2"},
        {0.7f, 3, "0.7"},
        {0.7f, 5, "0.7"},
        {0.9f, 5, "0.9"},
        {1.089f, 3, "1.089"},
        {612.3f, 5, "612.3"},
        {0.00049f, 5, "0.00049"},
        {1.0 / 2048, 5, "0.00049"},
        {-0.00001, 5, "-0.00001"},
        {-0.00001f, 5, "-0.00001"},
        {0.000004, 5, "0"},
        {-0.000004, 5, "0"},
        {-0.0004, 3, "0"},
        {0.0004, 3, "0"},
        {0.0005, 3, "0.001"},
        {0.005, 3, "0.005"},
        {1e9, 5, "1000000000"},
        {1e9f, 0, "1000000000"},
        {-2.9, 0, "-3"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {1.25, 1, "1.3"},
        {123.05, 2, "123.05"},
        {2.675, 2, "2.68"},
        {9.999996, 5, "10"},
        {-9.999996, 5, "-10"},
        {99.999995, 5, "100"},
        {3.14159265358979, 5, "3.14159"},
        {3.14159265358979, 2, "3.14"},
        {-123456.789, 1, "-123456.8"},
        {9007199254740993.0, 5, "9007199254740992"},
        {1e20, 0, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), 5, "0"},
        {std::numeric_limits<double>::infinity(), 5, "0"},
        {-std::numeric_limits<double>::infinity(), 2, "0"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(DoubleToString(c.value, c.precision), c.text) << c.value << " at " << c.precision;
}

// Every float with at most seven significant digits and five fraction digits, read as C reads it, is
// written back as the same text.
TEST(PdfSyntaxFormattingTest, FloatsReadFromTextAreWrittenAsTheSameText)
{
    for (long long n = -9999999; n <= 9999999; n += 997)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.5f", double(n) / 100000);
        std::string expected(text);
        while (expected.back() == '0')
            expected.pop_back();
        if (expected.back() == '.')
            expected.pop_back();
        if (expected == "-0")
            expected = "0";
        const float f = std::strtof(text, nullptr);
        ASSERT_EQ(DoubleToString(f, 5), expected.c_str()) << text;
    }
}

TEST(PdfSyntaxFormattingTest, PaddedAndExactForms)
{
    const struct
    {
        double value;
        int precision;
        TNumberForm form;
        const char* text;
    } cases[] = {
        {0.5, 4, numberPadded, "0.5000"},
        {-0.5, 2, numberPadded, "-0.50"},
        {12, 3, numberPadded, "12"},
        {0.00004, 4, numberPadded, "0"},
        {-0.00004, 4, numberPadded, "0"},
        {9.99996, 4, numberPadded, "10"},
        {2.675f, 2, numberPadded, "2.68"},
        {0.0123456f, 0, numberExact, "0.0123456"},
        {16777216.0f, 0, numberExact, "16777216"},
        {-0.0, 5, numberExact, "0"},
        {1e-7f, 5, numberExact, "0.0000001"},
        {0.1, 5, numberExact, "0.1"},
        {0.5 + 1e-12, 5, numberExact, "0.500000000001"},
        {std::numeric_limits<double>::quiet_NaN(), 5, numberExact, "0"},
        {-std::numeric_limits<double>::infinity(), 3, numberPadded, "0"},
    };
    for (const auto& c : cases)
    {
        char text[NumberCapacity];
        EXPECT_EQ(std::string(text, DoubleToString(c.value, c.precision, c.form, text)), c.text)
            << c.value << " at " << c.precision << " in form " << c.form;
    }
    // The longest texts fit the room given.
    char text[NumberCapacity];
    for (double value : {1.7976931348623157e308, -4.9406564584124654e-324, -2.2250738585072014e-308})
        EXPECT_LT(DoubleToString(value, 5, numberExact, text), NumberCapacity);
}

TEST(PdfSyntaxFormattingTest, PrecisionOutsideItsRangeIsAnInternalError)
{
    ORV_EXPECT_INTERNAL_ERROR(DoubleToString(1, 6));
    ORV_EXPECT_INTERNAL_ERROR(DoubleToString(1, -1));
}

TEST(PdfSyntaxFormattingTest, StringForms)
{
    const Orv::CArray<unsigned char> bytes = Bytes({0x00, 0x08, 0x0A, 0x5C});
    Orv::CArray<unsigned char> out;
    ConvertStringToPdfString(bytes, out, pdfStringHex);
    EXPECT_EQ(Text(out), "<00080A5C>");
    ConvertStringToPdfString(bytes, out, pdfStringLiteral);
    EXPECT_EQ(Text(out), std::string("(\0\b\\n\\\\)", 8));
    ConvertStringToPdfString(bytes, out, pdfStringLiteralAllEscapes);
    EXPECT_EQ(Text(out), "(\\000\\b\\n\\\\)");
    ConvertStringToPdfString(bytes, out, static_cast<TPdfStringConverterMode>(7));
    EXPECT_EQ(Text(out), std::string("(\0\b\\n\\\\)", 8));

    const Orv::CArray<unsigned char> more = Bytes({'(', ')', '\r', '\t', '\f', 0xFF, 'a'});
    ConvertStringToPdfString(more, out, pdfStringLiteral);
    EXPECT_EQ(Text(out), "(\\(\\)\\r\t\f\xFF"
                         "a)");

    // The text form appends, and escapes everything in its literal form.
    Orv::CString text("x");
    ConvertStringToPdfString(bytes, text, pdfStringLiteral);
    EXPECT_EQ(text, "x(\\000\\b\\n\\\\)");
    ConvertStringToPdfString(bytes, text, pdfStringHex);
    EXPECT_EQ(text, "x(\\000\\b\\n\\\\)<00080A5C>");
}

// The form into a buffer writes what the array form gives and stays inside its capacity, even when
// every byte takes the longest escape.
TEST(PdfSyntaxFormattingTest, StringFormsIntoABufferStayInItsCapacity)
{
    Orv::CArray<unsigned char> all;
    for (int b = 0; b < 256; ++b)
        all.Add(static_cast<unsigned char>(b));
    const Orv::CArray<unsigned char> zeros = Bytes({0, 0, 0, 0, 0, 0, 0, 0});
    for (const Orv::CArray<unsigned char>* bytes :
         {const_cast<const Orv::CArray<unsigned char>*>(&all), &zeros})
        for (TPdfStringConverterMode mode : {pdfStringHex, pdfStringLiteral, pdfStringLiteralAllEscapes})
        {
            Orv::CArray<unsigned char> expected;
            ConvertStringToPdfString(*bytes, expected, mode);
            const size_t capacity = PdfStringCapacity(bytes->GetSize());
            std::string buffer(capacity + 16, '~');
            const int written =
                ConvertStringToPdfString(bytes->GetData(), bytes->GetSize(), buffer.data(), mode);
            ASSERT_LE(static_cast<size_t>(written), capacity) << mode;
            EXPECT_EQ(buffer.substr(0, size_t(written)), Text(expected)) << mode;
            EXPECT_EQ(buffer.substr(capacity), std::string(16, '~')) << mode;
        }
}

TEST(PdfSyntaxFormattingTest, HexTextOfUnicodeValues)
{
    Orv::CString out("stale");
    ConvertStringToHexPdfString(Orv::CUnicodeString(L"A\u20AC"), out);
    EXPECT_EQ(out, "<004120AC>");
    ConvertStringToHexPdfString(Orv::CUnicodeString(L"\U0001F600x"), out);
    EXPECT_EQ(out, "<D83DDE000078>");
    ConvertStringToHexPdfString(Orv::CUnicodeString(), out);
    EXPECT_EQ(out, "<>");
}

TEST(PdfSyntaxFormattingTest, HexDigits)
{
    unsigned char b = 1;
    EXPECT_TRUE(ConvertHexToPdfByte('a', 'F', b));
    EXPECT_EQ(b, 175);
    EXPECT_TRUE(ConvertHexToPdfByte('0', '9', b));
    EXPECT_EQ(b, 9);
    EXPECT_FALSE(ConvertHexToPdfByte('G', '0', b));
    EXPECT_FALSE(ConvertHexToPdfByte('0', ' ', b));
    EXPECT_EQ(b, 9);
    for (int v = 0; v < 256; ++v)
    {
        const Orv::CString hex = ConvertPdfByteToHex(static_cast<unsigned char>(v));
        ASSERT_EQ(hex.GetLength(), 2);
        ASSERT_TRUE(ConvertHexToPdfByte(hex[0], hex[1], b));
        ASSERT_EQ(b, v);
        ASSERT_EQ(hex, hex.Mid(0).MakeUpper());
    }
}

TEST(PdfSyntaxFormattingTest, NameEscapes)
{
    EXPECT_EQ(PdfNameToWritableName(Orv::CString("A B#(")), "/A#20B#23#28");
    EXPECT_EQ(PdfNameToWritableName(Orv::CString("A\0B", 3)), "/AB");
    EXPECT_EQ(PdfNameToWritableName(Orv::CString()), "/");
    EXPECT_EQ(PdfNameToWritableName(Orv::CString("\t\n\f\r %()/<>[]{}")),
              "/#09#0A#0C#0D#20#25#28#29#2F#3C#3E#5B#5D#7B#7D");
    EXPECT_EQ(PdfNameToWritableName(Orv::CString("\x01\x0B\x7F\x80\xFF.-!~")), "/#01#0B#7F#80#FF.-!~");
    Orv::CFastArray<unsigned char, 1> bytes;
    bytes.Add('#');
    EXPECT_EQ(PdfNameToWritableName(bytes), "/#23");
}

// A name counted as written as it is must be written as "/" and its bytes, and every other name not.
TEST(PdfSyntaxFormattingTest, NamesWrittenAsIsAreThoseLeftUnescaped)
{
    for (int b = 0; b < 256; ++b)
    {
        const unsigned char bytes[] = {'A', static_cast<unsigned char>(b), 'z'};
        const Orv::CString name(reinterpret_cast<const char*>(bytes), 3);
        const bool asIs = PdfNameToWritableName(name) == "/" + name;
        EXPECT_EQ(IsNameWrittenAsIs(bytes, 3), asIs) << b;
        EXPECT_EQ(asIs, b >= '!' && b <= '~' &&
                            std::string_view("#%()/<>[]{}").find(char(b)) == std::string_view::npos)
            << b;
    }
    EXPECT_TRUE(IsNameWrittenAsIs(nullptr, 0));
}

TEST(PdfSyntaxFormattingTest, BigEndianFields)
{
    struct Case
    {
        long long value;
        int width;
        std::string bytes;
    };
    const Case cases[] = {
        {258, 3, std::string("\x00\x01\x02", 3)},
        {65536, 2, std::string("\x00\x00", 2)},
        {0x0102030405060708LL, 10, std::string("\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08", 10)},
        {255, 1, "\xFF"},
        {7, 0, ""},
    };
    for (const Case& c : cases)
    {
        unsigned char buffer[12];
        std::fill(buffer, buffer + 12, 0xAA);
        MakeBigEndian(c.value, buffer, c.width);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size_t(c.width)), c.bytes) << c.value;
        EXPECT_EQ(buffer[c.width], 0xAA);
    }
    unsigned char buffer[4];
    ORV_EXPECT_INTERNAL_ERROR(MakeBigEndian(-1, buffer, 4));
    ORV_EXPECT_INTERNAL_ERROR(MakeBigEndian(1, nullptr, 4));
    ORV_EXPECT_INTERNAL_ERROR(MakeBigEndian(1, buffer, -1));
}

TEST(PdfSyntaxFormattingTest, SmallHelpers)
{
    Orv::CFastArray<unsigned char, 32> a, b;
    EXPECT_FALSE(AreKeysEqual(a, b));
    a.Add(1);
    b.Add(1);
    EXPECT_TRUE(AreKeysEqual(a, b));
    b.Add(2);
    EXPECT_FALSE(AreKeysEqual(a, b));

    const auto permutation = [](std::initializer_list<int> list)
    {
        Orv::CArray<int> values;
        for (int v : list)
            values.Add(v);
        return IsPermutation(values);
    };
    EXPECT_TRUE(permutation({}));
    EXPECT_TRUE(permutation({2, 0, 1}));
    EXPECT_FALSE(permutation({0, 0, 1}));
    EXPECT_FALSE(permutation({1, 2, 3}));
    EXPECT_FALSE(permutation({-1, 0}));

    EXPECT_EQ(ConvertPdfColorTo8bits(0), 0);
    EXPECT_EQ(ConvertPdfColorTo8bits(1), 255);
    EXPECT_EQ(ConvertPdfColorTo8bits(0.5f), 128);
    EXPECT_EQ(ConvertPdfColorTo8bits(1.5f), 127);
    EXPECT_EQ(ConvertPdfColorTo8bits(-0.1f), 230);
    ConvertPdfColorTo8bits(1e30f);
    ConvertPdfColorTo8bits(std::numeric_limits<float>::quiet_NaN());

    Orv::CArray<unsigned char> array = Bytes({1, 2, 3});
    Orv::CFastArray<unsigned char, 32> string;
    string.Add(9);
    ByteArrayToByteString(array, string);
    ASSERT_EQ(string.GetSize(), 3);
    EXPECT_EQ(string[2], 3);
    string.Add(4);
    ByteStringToByteArray(string, array);
    ASSERT_EQ(array.GetSize(), 4);
    EXPECT_EQ(array[3], 4);
}

TEST(PdfSyntaxFormattingTest, CopyByteRangeAppendsInChunks)
{
    Orv::CMemoryFile source, target;
    std::string data(200000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 65536);
    source.Write(data.data(), int(data.size()));
    target.Write("head", 4);
    target.Seek(0, Orv::CBaseFile::begin);
    CopyByteRange(target, source, 100, 150000);
    ASSERT_EQ(target.GetLength(), 150004);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.GetBuffer()), 150004),
              "head" + data.substr(100, 150000));
    ORV_EXPECT_INTERNAL_ERROR(CopyByteRange(target, source, 199000, 2000));
}

} // namespace
