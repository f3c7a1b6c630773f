/*
 * Checks the LZW decoder and its parameter object, with hand-made code sequences and with fixtures
 * from real encoders. The parameters carry the early change setting, which decides when codes grow
 * wider, and are passed in when the stream is made. Damaged input has to end the output quietly
 * and leave a warning, while input that merely stops early gives no warning. Codes are packed from
 * the highest bit down and begin 9 bits wide, with 256 as clear and 257 as end.
 */
#include "EngineTestSupport.h"

#include "Image/StreamsToolkit.h"
#include "OrvTesting/OrvTesting.h"

#include <algorithm>

using namespace EngineTesting;

namespace
{

// The setting is made before the stream is created, so the decoder sees it from its first code on.
Orv::CPtr<Image::CReadImageStream> LzwDecoder(TBytes data, int earlyChange)
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    Orv::CPtr<Image::ILzwParams> params = Create<Image::ILzwParams>(L"Image.LzwParams");
    params->SetEarlyChange(earlyChange);
    return toolkit->CreateLzwDecodeStream(MemoryStream(std::move(data)), params);
}

} // namespace

// The 72 bits are eight 9-bit codes: 256, 45, 258, 258, 65, 259, 66, 257. The first 258 names the
// entry that is only being formed at that moment, so the decoder must build it from the previous
// string and that string's own first byte, giving 2d2d.
TEST(LzwDecode, DecodesTheExampleOfThePdfReference)
{
    auto decoder = LzwDecoder(FromHex("800B6050220C0C8501"), 1);
    EXPECT_EQ(ToHex(ReadAll(*decoder)), "2d2d2d2d2d412d2d2d42");
}

TEST(LzwDecode, DecodesDataOfRealEncodersWithEarlyChangeOneAndZero)
{
    // Made by tiffcp (early change, as in TIFF) and pamtogif (late change) from one image; both pass
    // the 10-, 11- and 12-bit widths and clear their tables in the middle.
    struct
    {
        const char* data;
        const char* plain;
        int earlyChange;
    } cases[] = {{"lzw-early1.bin", "lzw-early1.out", 1}, {"lzw-early0.bin", "lzw-early0.out", 0}};
    for (const auto& c : cases)
        for (int chunk : {1, 5, 4096, 20000})
        {
            auto decoder = LzwDecoder(ReadFixture(c.data), c.earlyChange);
            EXPECT_EQ(ReadAll(*decoder, chunk), ReadFixture(c.plain))
                << c.data << " read " << chunk << " at a time";
        }
}

TEST(LzwDecode, TheEarlyChangeSettingDecidesTheCodeWidths)
{
    const TBytes plain = ReadFixture("lzw-early1.out");
    // With early change the encoder goes over to 10 bits one code sooner. Told otherwise, the
    // decoder reads one more code of 9 bits there and is out of step from then on.
    auto wrong = LzwDecoder(ReadFixture("lzw-early1.bin"), 0);
    const TBytes got = ReadAll(*wrong);
    EXPECT_NE(got, plain);
    // The form of std::mismatch with both ends is used because the wrong output may be shorter or
    // longer than the right one.
    EXPECT_LT(std::mismatch(got.begin(), got.end(), plain.begin(), plain.end()).first - got.begin(), 1000)
        << "the codes part ways once the width first grows";
}

TEST(LzwDecode, WithoutParametersDecodesWithEarlyChange)
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    auto decoder = toolkit->CreateLzwDecodeStream(MemoryStream(ReadFixture("lzw-early1.bin")), nullptr);
    EXPECT_EQ(ReadAll(*decoder), ReadFixture("lzw-early1.out"));
}

TEST(LzwDecode, TruncatedDataGivesAPrefixThenEnds)
{
    const TBytes plain = ReadFixture("lzw-early1.out");
    const TBytes encoded = ReadFixture("lzw-early1.bin");
    for (size_t cut : {size_t(0), size_t(1), size_t(2), encoded.size() / 3, encoded.size() - 1})
    {
        auto decoder = LzwDecoder(TBytes(encoded.begin(), encoded.begin() + long(cut)), 1);
        const TBytes got = ReadAll(*decoder);
        // An assertion, since std::equal below would run past the end of the plain data if more
        // had been decoded.
        ASSERT_LE(got.size(), plain.size());
        EXPECT_TRUE(std::equal(got.begin(), got.end(), plain.begin())) << "cut at " << cut;
        // The tiny cuts are left out: a single byte does not even hold one 9-bit code, so nothing
        // can be expected from them.
        if (cut > 100)
        {
            EXPECT_GT(got.size(), cut) << "the bytes before the cut are decoded";
        }
    }
}

TEST(LzwDecode, BadCodesEndTheDataWithoutFailing)
{
    // In the fifth case the codes are 256, 88 and 383; after one literal the next entry to be
    // formed is 258, so 383 is out of reach and only 58 comes out. The last case reads as 44, 0, 0
    // with five bits left over, which make no code.
    struct
    {
        const char* hex;
        const char* plain;
    } cases[] = {
        {"", ""},
        {"80", ""},             // the source ends inside the first code
        {"804040", ""},         // clear, then the end code
        {"8180", ""},           // a first code that names no literal (259)
        {"80162FE0", "58"},     // clear, 'X', then code 383, which the table does not hold yet
        {"16000000", "2c0000"}, // no clear first: the table starts out fresh
    };
    for (const auto& c : cases)
    {
        auto decoder = LzwDecoder(FromHex(c.hex), 1);
        EXPECT_EQ(ToHex(ReadAll(*decoder)), c.plain) << c.hex;
    }
    TBytes noise(20000);
    unsigned seed = 5;
    for (auto& b : noise)
        b = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
    auto decoder = LzwDecoder(noise, 1);
    // Short codes can stand for long strings, so the bound is wide: 8000000 bytes for 20000 of
    // noise.
    EXPECT_LE(ReadAll(*decoder, 100).size(), noise.size() * 400) << "ends without running away";
}

TEST(LzwDecode, ResetAndSkipFollowTheOutput)
{
    const TBytes plain = ReadFixture("lzw-early0.out");
    auto decoder = LzwDecoder(ReadFixture("lzw-early0.bin"), 0);
    unsigned char buffer[3000];
    // Moves the decoder on first, so that the skip after Reset proves to count from the start and
    // not from byte 3000.
    ASSERT_EQ(decoder->Read(buffer, 3000), 3000);
    decoder->Reset();
    EXPECT_EQ(decoder->Skip(4321), 4321);
    EXPECT_EQ(ReadAll(*decoder, 64), TBytes(plain.begin() + 4321, plain.end()));
}

TEST(LzwParams, AttributeWordAndEarlyChange)
{
    Orv::CPtr<Image::ILzwParams> params = Create<Image::ILzwParams>(L"Image.LzwParams");
    EXPECT_EQ(params->GetEarlyChange(), 1);
    EXPECT_EQ(params->GetAllAttributes(), 0u);
    // The first argument is the mask of bits to clear and the second is then combined in by OR. So
    // 0x01 with 0xF0 and 0x30 gives 0x31, and that with 0x31 and 0x04 gives 0x04.
    params->ChangeAttributes(0, Image::LzwMsbFirstCodes);
    EXPECT_EQ(params->GetAllAttributes(), 1u) << "value bits outside the mask are set too";
    params->ChangeAttributes(0xF0, 0x30);
    EXPECT_EQ(params->GetAllAttributes(), 0x31u);
    params->ChangeAttributes(0x31, 0x04);
    EXPECT_EQ(params->GetAllAttributes(), 0x04u);
    // Any of the nonzero values tried, negative ones included, is stored as 1.
    for (auto [set, got] : {std::pair{0, 0}, {1, 1}, {2, 1}, {-1, 1}})
    {
        params->SetEarlyChange(set);
        EXPECT_EQ(params->GetEarlyChange(), got) << set;
    }
}

// A source that just stops is accepted here, unlike in the flate decoder, where truncated data
// count as damage.
TEST(LzwDecode, BadCodesAreReportedAsAWarningWhileAMissingEndCodeIsNot)
{
    struct
    {
        const char* hex;
        int warnings;
    } const cases[] = {
        {"800B6050220C0C8501", 0}, // ends with the end code
        {"800B6050220C0C", 0},     // the source ends first
        {"8180", 1},               // a first code that names no literal
        {"80162FE0", 1},           // a code the table does not hold yet
    };
    for (const auto& c : cases)
    {
        // Opened before the decoder, with a new one for each case so that counts do not add up.
        OrvTesting::CWarningCapture warnings;
        auto decoder = LzwDecoder(FromHex(c.hex), 1);
        ReadAll(*decoder);
        ASSERT_EQ(warnings.GetCount(), c.warnings) << c.hex;
        if (c.warnings > 0)
        {
            EXPECT_STREQ(warnings.GetErrors().at(0).GetName(), "ERR_IMAGE_DAMAGED_DATA");
        }
    }
}
