#include "FilterTestSupport.h"

#include "Ascii85Decoder.h"
#include "Ascii85Encoder.h"
#include "AsciiHexDecoder.h"
#include "PdfErrors.h"
#include "RunLengthDecoder.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace FilterTests;
using Pagewright::CAscii85Decoder;
using Pagewright::CAscii85Encoder;
using Pagewright::CAsciiHexDecoder;
using Pagewright::CRunLengthDecoder;

namespace
{

enum TKind
{
    Ascii85,
    AsciiHex,
    RunLength,
};

Orv::CPtr<Image::CReadImageStream> MakeDecoder(TKind kind, Image::CReadImageStream* source)
{
    switch (kind)
    {
    case Ascii85:
        return new CAscii85Decoder(source);
    case AsciiHex:
        return new CAsciiHexDecoder(source);
    case RunLength:
        return new CRunLengthDecoder(source);
    }
    return nullptr;
}

struct DecodeCase
{
    const char* what;
    TKind kind;
    Bytes input;
    Bytes expected; // ignored when the data is malformed
    bool malformed;
};

Bytes Repeat(unsigned char c, int n)
{
    return Bytes(size_t(n), c);
}

const DecodeCase DecodeCases[] = {
    {"a85 one byte", Ascii85, ToBytes("f`~>"), {0xD9}, false},
    {"a85 without closing >", Ascii85, ToBytes("f`~"), {0xD9}, false},
    {"a85 z", Ascii85, ToBytes("z~>"), {0, 0, 0, 0}, false},
    {"a85 five !", Ascii85, ToBytes("!!!!!~>"), {0, 0, 0, 0}, false},
    {"a85 z at source end", Ascii85, ToBytes("z"), {0, 0, 0, 0}, false},
    {"a85 z between groups", Ascii85, ToBytes("87cURz87cURDZ~>"), FromHex("48656c6c0000000048656c6c6f"),
     false},
    {"a85 z inside a group", Ascii85, ToBytes("ab z~>"), {}, true},
    {"a85 last group of one", Ascii85, ToBytes("f~>"), {}, true},
    {"a85 character above u", Ascii85, ToBytes("87cUv~>"), {}, true},
    {"a85 uuuuu wraps", Ascii85, ToBytes("uuuuu~>"), FromHex("08780ec4"), false},
    {"a85 largest group", Ascii85, ToBytes("s8W-!~>"), FromHex("ffffffff"), false},
    {"a85 Hello", Ascii85, ToBytes("87cURDZ~>"), ToBytes("Hello"), false},
    {"a85 white space anywhere", Ascii85, ToBytes(std::string(" 87c\r\nUR\tD\fZ \0~>", 16)), ToBytes("Hello"),
     false},
    {"a85 nothing after the end byte", Ascii85, ToBytes("f`~ \nX!!!!!"), {0xD9}, false},
    {"a85 end marker alone", Ascii85, ToBytes("~>"), {}, false},
    {"a85 empty", Ascii85, {}, {}, false},
    {"hex Hello", AsciiHex, ToBytes("48656C6C6F>"), ToBytes("Hello"), false},
    {"hex white space", AsciiHex, ToBytes("48 65\n6C\r6c\t6F \f>"), ToBytes("Hello"), false},
    {"hex odd count, marker", AsciiHex, ToBytes("486>"), {0x48, 0x60}, false},
    {"hex odd count, source end", AsciiHex, ToBytes("486"), {0x48, 0x60}, false},
    {"hex odd digit before white and marker", AsciiHex, ToBytes("4 >"), {0x40}, false},
    {"hex marker alone", AsciiHex, ToBytes(">"), {}, false},
    {"hex empty", AsciiHex, {}, {}, false},
    {"hex nothing after the marker", AsciiHex, ToBytes("41>4243"), {0x41}, false},
    {"hex bad digit", AsciiHex, ToBytes("48G0>"), {}, true},
    {"hex bad second digit", AsciiHex, ToBytes("4g>"), {}, true},
    {"rl literal and repeat", RunLength, FromHex("02616263fe7880"), FromHex("616263787878"), false},
    {"rl EOD alone", RunLength, {0x80}, {}, false},
    {"rl shortest repeat", RunLength, {0xFF, 0x71}, {0x71, 0x71}, false},
    {"rl longest repeat", RunLength, {0x81, 0x41}, Repeat(0x41, 128), false},
    {"rl longest literal", RunLength,
     []
     {
         Bytes b{0x7F};
         auto r = Repeat(0x33, 128);
         b.insert(b.end(), r.begin(), r.end());
         return b;
     }(),
     Repeat(0x33, 128), false},
    {"rl nothing after EOD", RunLength, FromHex("0041804242"), {0x41}, false},
    {"rl ends where a length is due", RunLength, FromHex("0041"), {0x41}, false},
    {"rl empty", RunLength, {}, {}, false},
    {"rl ends after repeat length", RunLength, {0xFE}, {}, true},
    {"rl ends inside literal", RunLength, FromHex("0261"), {}, true},
};

class DecodeTable : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeTable, DecodesWholeAndInPieces)
{
    const DecodeCase& c = GetParam();
    for (int chunk : {1, 3, 4096})
    {
        auto source = Source(c.input);
        auto decoder = MakeDecoder(c.kind, source);
        if (c.malformed)
        {
            ORV_EXPECT_CHECK(ReadAll(*decoder, chunk), Pagewright::ERR_PAGEWRIGHT_INVALID_FILE);
            continue;
        }
        EXPECT_EQ(ReadAll(*decoder, chunk), c.expected) << "chunk " << chunk;
        // Ended streams stay ended.
        unsigned char byte;
        EXPECT_EQ(decoder->Read(&byte, 1), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, DecodeTable, testing::ValuesIn(DecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info)
                         {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Each line of the fixture: the bytes in hex and their encoding by Python's base64.a85encode, plus "~>".
std::vector<std::pair<Bytes, std::string>> PythonAscii85Cases()
{
    std::vector<std::pair<Bytes, std::string>> cases;
    std::istringstream in(
        []
        {
            Bytes b = LoadFixture("ascii85.txt");
            return std::string(b.begin(), b.end());
        }());
    std::string line;
    while (std::getline(in, line))
    {
        const size_t space = line.find(' ');
        cases.emplace_back(FromHex(line.substr(0, space)), line.substr(space + 1));
    }
    return cases;
}

TEST(Ascii85, DecodesAndEncodesLikePython)
{
    const auto cases = PythonAscii85Cases();
    ASSERT_EQ(cases.size(), 41u);
    for (const auto& [bytes, text] : cases)
    {
        auto decoder = Orv::CPtr<CAscii85Decoder>(new CAscii85Decoder(Source(ToBytes(text))));
        EXPECT_EQ(ReadAll(*decoder), bytes) << text;
        auto encoder = Orv::CPtr<CAscii85Encoder>(new CAscii85Encoder(Source(bytes)));
        const Bytes encoded = ReadAll(*encoder);
        EXPECT_EQ(std::string(encoded.begin(), encoded.end()), text);
    }
}

TEST(Ascii85, DecodesLargeStreamWithLineBreaksInAnyPieces)
{
    const Bytes expected = LoadFixture("blob.bin");
    ASSERT_EQ(expected.size(), 5008u);
    for (int chunk : {1, 7, 256, 100000})
    {
        auto decoder = Orv::CPtr<CAscii85Decoder>(new CAscii85Decoder(Source(LoadFixture("blob.a85"))));
        EXPECT_EQ(ReadAll(*decoder, chunk), expected) << chunk;
    }
}

TEST(Ascii85, EncodesEdgeCases)
{
    const std::pair<Bytes, std::string> cases[] = {
        {{}, "~>"},
        {{0, 0, 0, 0}, "z~>"},
        {{0, 0, 0}, "!!!!~>"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "s8W-!~>"},
        {ToBytes("Hello"), "87cURDZ~>"},
        {{0xD9}, "f`~>"},
    };
    for (const auto& [bytes, text] : cases)
    {
        for (int chunk : {1, 2, 4096})
        {
            auto encoder = Orv::CPtr<CAscii85Encoder>(new CAscii85Encoder(Source(bytes)));
            const Bytes encoded = ReadAll(*encoder, chunk);
            EXPECT_EQ(std::string(encoded.begin(), encoded.end()), text);
        }
    }
}

TEST(TextFilters, SkipAdvancesLikeRead)
{
    const std::pair<TKind, Bytes> inputs[] = {
        {Ascii85, LoadFixture("blob.a85")},
        {AsciiHex, ToBytes("00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13>")},
        {RunLength, FromHex("fe41020102030080")},
    };
    for (const auto& [kind, input] : inputs)
    {
        auto reference = MakeDecoder(kind, Source(input));
        const Bytes all = ReadAll(*reference);
        for (int n : {0, 1, 3, 5, 300, 100000})
        {
            auto skipping = MakeDecoder(kind, Source(input));
            const int skipped = skipping->Skip(n);
            EXPECT_EQ(skipped, std::min<int>(n, int(all.size())));
            EXPECT_EQ(ReadAll(*skipping), Bytes(all.begin() + skipped, all.end()));
        }
    }
}

TEST(TextFilters, ResetInTheMiddleRestartsFromTheFirstByte)
{
    const std::pair<TKind, Bytes> inputs[] = {
        {Ascii85, ToBytes("87cURD]i,\"Ebo80~>")},
        {AsciiHex, ToBytes("48656C6C6F2C20776F726C64>")},
        {RunLength, FromHex("fc41036162636480")},
    };
    for (const auto& [kind, input] : inputs)
    {
        auto source = Source(input);
        auto decoder = MakeDecoder(kind, source);
        const Bytes all = ReadAll(*decoder);
        decoder->Reset();
        unsigned char some[3];
        ASSERT_EQ(decoder->Read(some, 3), 3);
        decoder->Reset();
        EXPECT_EQ(ReadAll(*decoder, 1), all);
        EXPECT_EQ(source->resets, 2);
    }
    auto encoder = Orv::CPtr<CAscii85Encoder>(new CAscii85Encoder(Source(ToBytes("Hello, world"))));
    const Bytes all = ReadAll(*encoder);
    encoder->Reset();
    unsigned char some[7];
    ASSERT_EQ(encoder->Read(some, 7), 7);
    encoder->Reset();
    EXPECT_EQ(ReadAll(*encoder, 1), all);
}

TEST(TextFilters, ZeroCountAndMissingSource)
{
    for (TKind kind : {Ascii85, AsciiHex, RunLength})
    {
        auto decoder = MakeDecoder(kind, Source(ToBytes("41")));
        unsigned char byte;
        EXPECT_EQ(decoder->Read(&byte, 0), 0);
        EXPECT_EQ(decoder->Skip(0), 0);
        // Named as their source, so that damage in them names the place it was read from.
        EXPECT_EQ(decoder->GetFileName(), L"memory");
    }
    ORV_EXPECT_INTERNAL_ERROR(CAscii85Decoder(nullptr));
    unsigned char byte;
    ORV_EXPECT_INTERNAL_ERROR(CAsciiHexDecoder(nullptr).Read(&byte, 1));
    ORV_EXPECT_INTERNAL_ERROR(CRunLengthDecoder(nullptr).Read(&byte, 1));
    ORV_EXPECT_INTERNAL_ERROR(CAscii85Encoder(nullptr).Read(&byte, 1));
    auto decoder = Orv::CPtr<CAscii85Decoder>(new CAscii85Decoder(Source({})));
    ORV_EXPECT_INTERNAL_ERROR(decoder->Read(&byte, -1));
}

} // namespace
