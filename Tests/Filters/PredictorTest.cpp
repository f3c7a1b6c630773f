#include "FilterTestSupport.h"

#include "PdfErrors.h"
#include "PredictorReader.h"

#include "Orv/Exceptions.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace FilterTests;

namespace
{

int BadStreamWarnings(const OrvTesting::CWarningCapture& warnings)
{
    int n = 0;
    for (const Orv::CError& e : warnings.GetErrors())
        n += e == Pagewright::ERR_PAGEWRIGHT_BAD_STREAM ? 1 : 0;
    return n;
}

struct FixtureCase
{
    bool png;
    int colors;
    int bitsPerComponent;
    int columns;
};

std::string Stem(const FixtureCase& c)
{
    return std::string(c.png ? "png" : "tiff") + "-c" + std::to_string(c.colors) + "-b" +
           std::to_string(c.bitsPerComponent) + "-w" + std::to_string(c.columns);
}

std::vector<FixtureCase> FixtureCases()
{
    std::vector<FixtureCase> cases;
    for (int bpc : {1, 2, 4, 8, 16})
        for (bool png : {true, false})
        {
            cases.push_back({png, 1, bpc, 13});
            cases.push_back({png, 3, bpc, 5});
        }
    return cases;
}

Orv::CPtr<Image::CReadImageStream> MakePredictor(const FixtureCase& c, Image::CReadImageStream* source,
                                                 int predictor = 12)
{
    if (c.png)
        return new CPdfPredictor(source, predictor, c.colors, c.bitsPerComponent, c.columns);
    return new CDiffPredictor(source, c.columns, c.colors, c.bitsPerComponent);
}

class PredictorFixtures : public testing::TestWithParam<FixtureCase>
{
};

// The fixtures were predicted by hand in Python (every PNG row tag in turn, TIFF differences per sample).
TEST_P(PredictorFixtures, UndoesPredictionMadeElsewhere)
{
    const FixtureCase& c = GetParam();
    const Bytes plain = LoadFixture(Stem(c) + ".plain");
    const Bytes predicted = LoadFixture(Stem(c) + ".pred");
    ASSERT_FALSE(plain.empty());
    const int rowLength = int(CRowPredictor::GetRowLength(c.colors, c.bitsPerComponent, c.columns));
    for (int chunk : {1, 7, rowLength, rowLength + 1, 131072})
    {
        OrvTesting::CWarningCapture warnings;
        auto predictor = MakePredictor(c, Source(predicted), 10 + chunk % 6);
        EXPECT_EQ(ReadAll(*predictor, chunk), plain) << "chunk " << chunk;
        EXPECT_EQ(warnings.GetCount(), 0);
    }
}

TEST_P(PredictorFixtures, SkipAndResetKeepTheRows)
{
    const FixtureCase& c = GetParam();
    const Bytes plain = LoadFixture(Stem(c) + ".plain");
    auto predictor = MakePredictor(c, Source(LoadFixture(Stem(c) + ".pred")));
    unsigned char some[5];
    ASSERT_EQ(predictor->Read(some, 5), 5);
    predictor->Reset();
    const int half = int(plain.size() / 2);
    EXPECT_EQ(predictor->Skip(half), half);
    EXPECT_EQ(ReadAll(*predictor, 3), Bytes(plain.begin() + half, plain.end()));
    predictor->Reset();
    EXPECT_EQ(ReadAll(*predictor), plain);
}

INSTANTIATE_TEST_SUITE_P(Filters, PredictorFixtures, testing::ValuesIn(FixtureCases()),
                         [](const testing::TestParamInfo<FixtureCase>& info)
                         {
                             std::string name = Stem(info.param);
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

Bytes DecodePng(const Bytes& data, int colors, int bpc, int columns)
{
    auto predictor = Orv::CPtr<CPdfPredictor>(new CPdfPredictor(Source(data), 12, colors, bpc, columns));
    return ReadAll(*predictor);
}

// Predicts plain rows of rowLength bytes with the PNG tag tagOf(row) (bytes per pixel bpp).
template <class TagOf>
Bytes PredictPng(const Bytes& plain, int rowLength, int bpp, TagOf tagOf)
{
    Bytes out;
    for (size_t start = 0, r = 0; start < plain.size(); start += size_t(rowLength), ++r)
    {
        const int tag = tagOf(r);
        out.push_back(static_cast<unsigned char>(tag));
        for (int i = 0; i < rowLength; ++i)
        {
            const int x = plain[start + size_t(i)];
            const int a = i >= bpp ? plain[start + size_t(i - bpp)] : 0;
            const int b = r > 0 ? plain[start + size_t(i) - size_t(rowLength)] : 0;
            const int c = r > 0 && i >= bpp ? plain[start + size_t(i - bpp) - size_t(rowLength)] : 0;
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            const int paeth = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            const int predicted[] = {0, a, b, (a + b) >> 1, paeth};
            out.push_back(static_cast<unsigned char>(x - predicted[tag]));
        }
    }
    return out;
}

// Many short rows, so that rows straddle the input buffer and reads of any size take several rows at once.
TEST(PngPredictor, ManyRowsOfEveryWidthAndTagReadInAnyPortions)
{
    for (int columns : {1, 2, 3, 5, 7, 13, 300})
        for (int tagCycle : {1, 3, 5})
        {
            const int rowLength = columns * 3;
            Bytes plain(size_t(rowLength) * 257);
            unsigned seed = 12345u + unsigned(columns);
            for (unsigned char& b : plain)
                b = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
            const auto tagOf = [&](size_t r) { return tagCycle == 1 ? 2 : int(r % size_t(tagCycle)); };
            const Bytes predicted = PredictPng(plain, rowLength, 3, tagOf);
            Bytes truncated = predicted;
            truncated.resize(truncated.size() - 1);
            const Bytes shortPlain(plain.begin(), plain.end() - 1);
            for (int chunk : {1, 7, rowLength, rowLength + 1, 3 * rowLength - 1, 4096, 1 << 20})
            {
                const auto name = "columns " + std::to_string(columns) + " tags " + std::to_string(tagCycle) +
                                  " chunk " + std::to_string(chunk);
                {
                    OrvTesting::CWarningCapture warnings;
                    Orv::CPtr<CPdfPredictor> predictor(
                        new CPdfPredictor(Source(predicted), 12, 3, 8, columns));
                    EXPECT_EQ(ReadAll(*predictor, chunk), plain) << name;
                    EXPECT_EQ(warnings.GetCount(), 0) << name;
                }
                OrvTesting::CWarningCapture warnings;
                Orv::CPtr<CPdfPredictor> predictor(new CPdfPredictor(Source(truncated), 12, 3, 8, columns));
                EXPECT_EQ(ReadAll(*predictor, chunk), shortPlain) << name;
                EXPECT_EQ(BadStreamWarnings(warnings), 1) << name;
            }
        }
}

TEST(PngPredictor, UpAddsThePreviousRow)
{
    // 3 colours, 8 bits, 2 columns: 6-byte rows after each tag.
    EXPECT_EQ(DecodePng(FromHex("00102030405060"
                                "02010101010101"),
                        3, 8, 2),
              FromHex("102030405060"
                      "112131415161"));
}

TEST(PngPredictor, FirstRowPredictsFromZeros)
{
    // Up leaves the first row as it is; Paeth reduces to Sub from the second pixel on; Average halves the
    // left byte.
    EXPECT_EQ(DecodePng(FromHex("020a0b0c"), 1, 8, 3), FromHex("0a0b0c"));
    EXPECT_EQ(DecodePng(FromHex("040a0b0c"), 1, 8, 3), FromHex("0a1521"));
    EXPECT_EQ(DecodePng(FromHex("030a0b0c"), 1, 8, 3), FromHex("0a1014"));
}

TEST(PngPredictor, PaethTies)
{
    // Second byte of the second row: a = x[0], b = p[1], c = p[0].
    // a = 0, b = 15, c = 10: |q - a| = |q - c| = 5, and a wins the tie.
    EXPECT_EQ(DecodePng(FromHex("000a0f"
                                "04f605"),
                        1, 8, 2),
              FromHex("0a0f"
                      "0005"));
    // a = 10, b = 20, c = 10 (q = 20) picks b.
    EXPECT_EQ(DecodePng(FromHex("000a14"
                                "040005"),
                        1, 8, 2),
              FromHex("0a14"
                      "0a19"));
}

TEST(PngPredictor, PixelsOfLessThanAByteUseOneBytePerPixel)
{
    // 1 bit, 16 columns: 2-byte rows; Sub adds the byte before.
    EXPECT_EQ(DecodePng(FromHex("018001"), 1, 1, 16), FromHex("8081"));
    // 3 colours of 4 bits: 12 bits a pixel, so 2 bytes a pixel; 3 columns give 5-byte rows.
    EXPECT_EQ(DecodePng(FromHex("011020010101"), 3, 4, 3), FromHex("1020112112"));
}

TEST(PngPredictor, BadTagEndsTheDataWithAWarning)
{
    for (int tag : {5, 127, 128, 255})
    {
        OrvTesting::CWarningCapture warnings;
        Bytes data = FromHex("00010203");
        data.push_back(static_cast<unsigned char>(tag));
        const Bytes rest = FromHex("040506"
                                   "00070809");
        data.insert(data.end(), rest.begin(), rest.end());
        auto predictor = Orv::CPtr<CPdfPredictor>(new CPdfPredictor(Source(data), 12, 1, 8, 3));
        EXPECT_EQ(ReadAll(*predictor), FromHex("010203")) << tag;
        unsigned char byte;
        EXPECT_EQ(predictor->Read(&byte, 1), 0);
        EXPECT_EQ(BadStreamWarnings(warnings), 1);
    }
}

TEST(PngPredictor, TruncatedLastRowIsDeliveredWithAWarning)
{
    OrvTesting::CWarningCapture warnings;
    EXPECT_EQ(DecodePng(FromHex("00010203"
                                "020101"),
                        1, 8, 3),
              FromHex("010203"
                      "0203"));
    EXPECT_EQ(BadStreamWarnings(warnings), 1);
}

TEST(PngPredictor, DataEndingAfterARowEndsCleanly)
{
    OrvTesting::CWarningCapture warnings;
    EXPECT_EQ(DecodePng(FromHex("00010203"), 1, 8, 3), FromHex("010203"));
    EXPECT_EQ(DecodePng({}, 1, 8, 3), Bytes());
    EXPECT_EQ(warnings.GetCount(), 0);
}

TEST(PngPredictor, RejectsParametersItCannotUse)
{
    ORV_EXPECT_INTERNAL_ERROR(CPdfPredictor(Source({}), 9, 1, 8, 1));
    ORV_EXPECT_INTERNAL_ERROR(CPdfPredictor(Source({}), 16, 1, 8, 1));
    ORV_EXPECT_INTERNAL_ERROR(CPdfPredictor(Source({}), 12, 0, 8, 1));
    ORV_EXPECT_INTERNAL_ERROR(CPdfPredictor(Source({}), 12, 1, 8, 0));
    ORV_EXPECT_INTERNAL_ERROR(CPdfPredictor(nullptr, 12, 1, 8, 1));
    ORV_EXPECT_INTERNAL_ERROR(CPdfPredictor(Source({}), 12, 4, 16, 1 << 30));
}

TEST(PngPredictor, ReportsTheSourceName)
{
    auto predictor = Orv::CPtr<CPdfPredictor>(new CPdfPredictor(Source({}), 12, 1, 8, 1));
    EXPECT_EQ(predictor->GetFileName(), Orv::CUnicodeString(L"memory"));
}

TEST(TiffPredictor, AddsThePixelBeforeAndRestartsEachRow)
{
    auto predictor = Orv::CPtr<CDiffPredictor>(new CDiffPredictor(Source(FromHex("100101010202"
                                                                                 "100101010202")),
                                                                  2, 3));
    const Bytes expected = FromHex("100101110303"
                                   "100101110303");
    EXPECT_EQ(ReadAll(*predictor, 4), expected);
    predictor->Reset();
    EXPECT_EQ(ReadAll(*predictor, 1), expected);
}

TEST(TiffPredictor, SixteenBitsCarryIntoTheHighByte)
{
    auto predictor = Orv::CPtr<CDiffPredictor>(new CDiffPredictor(Source(FromHex("00ff0001"
                                                                                 "ffff0002")),
                                                                  2, 1, 16));
    EXPECT_EQ(ReadAll(*predictor), FromHex("00ff0100"
                                           "ffff0001"));
}

TEST(TiffPredictor, RejectsParametersItCannotUse)
{
    ORV_EXPECT_INTERNAL_ERROR(CDiffPredictor(nullptr, 1, 1));
    ORV_EXPECT_INTERNAL_ERROR(CDiffPredictor(Source({}), 0, 1));
    ORV_EXPECT_INTERNAL_ERROR(CDiffPredictor(Source({}), 1, 0));
    ORV_EXPECT_INTERNAL_ERROR(CDiffPredictor(Source({}), 1, 1, 3));
}

} // namespace
