/*
 * Makes stream creators by their registered names, gives them a source, reads the resulting stream
 * to its end and compares the bytes with known data. Some creators also take decode parameters,
 * which must be set before the stream is created; a fake supplies these without any PDF document.
 * Damaged input must give the bytes before the damage and then end. The last test calls
 * addPredictorIfNecessary directly and looks at which reader it puts around a stream.
 */
#include "FilterTestSupport.h"

#include "PdfErrors.h"
#include "PredictorReader.h"
#include "ReadImageStreamCreator.h"

#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace FilterTests;
using namespace Pagewright;

namespace
{

// Decode parameters without a document: the fields answer the getters.
class CFakeFlateParams : public IFlateDecodeParams
{
public:
    // The defaults describe plain data: predictor 1 is none, with one component of 8 bits, one
    // column and an early change of 1.
    CFakeFlateParams(int predictor, int colors = 1, int bpc = 8, int columns = 1, int earlyChange = 1)
        : m_predictor(predictor), m_colors(colors), m_bpc(bpc), m_columns(columns), m_earlyChange(earlyChange)
    {
    }
    // The number is cast unchecked, so that values such as 7 and 16 reach the code under test.
    TPredictorType GetPredictor() const override { return TPredictorType(m_predictor); }
    int GetColors() const override { return m_colors; }
    int GetBitsPerComponent() const override { return m_bpc; }
    int GetColumns() const override { return m_columns; }
    int GetEarlyChange() const override { return m_earlyChange; }

private:
    int m_predictor, m_colors, m_bpc, m_columns, m_earlyChange;
};

// Implements the base interface but not the Flate one, to be passed where Flate parameters are
// expected.
class COtherParams : public IDecodeParams
{
};

Orv::CPtr<IReadImageStreamCreator> Create(const wchar_t* name)
{
    return Orv::DynamicPtrCast<IReadImageStreamCreator>(Orv::DoCreateObject(name));
}

// Gives null for a creator that is registered but takes no decode parameters, which is what the
// test of the names relies on for ASCIIHex.
Orv::CPtr<IPdfStreamCreator> CreatePdf(const wchar_t* name, IDecodeParams* params = nullptr)
{
    auto creator = Orv::DynamicPtrCast<IPdfStreamCreator>(Orv::DoCreateObject(name));
    if (creator != nullptr)
        creator->SetDecodeParams(params);
    return creator;
}

TEST(Creators, EveryNameIsRegistered)
{
    const std::pair<const wchar_t*, const wchar_t*> names[] = {
        {AsciiHexImageStreamCreatorclass, L"Pagewright.AsciiHexImageStreamCreator"},
        {Ascii85DecodeImageStreamCreatorClass, L"Pagewright.Ascii85DecodeImageStreamCreator"},
        {Ascii85EncodeImageStreamCreatorClass, L"Pagewright.Ascii85EncodeImageStreamCreator"},
        {RunLengthImageStreamCreatorClass, L"Pagewright.RunLengthImageStreamCreator"},
        {ZipPdfStreamCreatorClass, L"Pagewright.ZipPdfStreamCreator"},
        {LzwPdfStreamCreatorClass, L"Pagewright.LzwPdfStreamCreator"},
    };
    for (const auto& [constant, text] : names)
    {
        // Compared as strings, because comparing the two pointers would compare addresses.
        EXPECT_EQ(Orv::CUnicodeString(constant), Orv::CUnicodeString(text));
        EXPECT_NE(Create(text), nullptr);
    }
    EXPECT_NE(CreatePdf(ZipPdfStreamCreatorClass), nullptr);
    EXPECT_NE(CreatePdf(LzwPdfStreamCreatorClass), nullptr);
    EXPECT_EQ(CreatePdf(AsciiHexImageStreamCreatorclass), nullptr);
}

TEST(Creators, TextCreatorsMakeTheirStreams)
{
    // In the run-length data 0xFE is 254, which repeats the next byte 257 - 254 = 3 times, and
    // 0x80 marks the end. The blank between the hex digits is skipped.
    const std::tuple<const wchar_t*, Bytes, Bytes> cases[] = {
        {AsciiHexImageStreamCreatorclass, ToBytes("48 69>"), ToBytes("Hi")},
        {Ascii85DecodeImageStreamCreatorClass, ToBytes("87cURDZ~>"), ToBytes("Hello")},
        {Ascii85EncodeImageStreamCreatorClass, ToBytes("Hello"), ToBytes("87cURDZ~>")},
        {RunLengthImageStreamCreatorClass, FromHex("fe7880"), ToBytes("xxx")},
    };
    for (const auto& [name, input, expected] : cases)
    {
        // The pointer to the creator is a temporary that is gone after this statement, yet the
        // stream is read afterwards.
        auto stream = Create(name)->CreateStream(Source(input));
        EXPECT_EQ(ReadAll(*stream), expected);
    }
}

TEST(Creators, DecodeParamsAreKeptAndCleared)
{
    Orv::CPtr<IDecodeParams> params(new CFakeFlateParams(12));
    auto creator = CreatePdf(ZipPdfStreamCreatorClass, params);
    EXPECT_EQ(creator->GetDecodeParams(), params.Get());
    // One count is held here and one by the creator, so the creator shares the parameters and does
    // not copy them. Clearing them must bring the count back to 1.
    EXPECT_EQ(params->GetRefCount(), 2);
    creator->SetDecodeParams(nullptr);
    EXPECT_EQ(creator->GetDecodeParams(), nullptr);
    EXPECT_EQ(params->GetRefCount(), 1);
}

TEST(Creators, FlateDecodesDataOfZlib)
{
    auto stream = CreatePdf(ZipPdfStreamCreatorClass)->CreateStream(Source(LoadFixture("blob.fl")));
    EXPECT_EQ(ReadAll(*stream), LoadFixture("blob.bin"));
}

TEST(Creators, FlateThenEncoderRoundTripsEmptyOneByteAndLargeData)
{
    Bytes large(300000);
    // The shifted part changes every 512 bytes, so the data does not simply repeat the 256-byte
    // pattern of the first part.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
    for (const Bytes& data : {Bytes{}, Bytes{0x42}, large})
    {
        auto encoded = CZipEncoderCreator().CreateStream(Source(data));
        const Bytes compressed = ReadAll(*encoded);
        auto decoded = CreatePdf(ZipPdfStreamCreatorClass)->CreateStream(Source(compressed));
        EXPECT_EQ(ReadAll(*decoded, 1000), data);
    }
}

TEST(Creators, DamagedFlateGivesWhatCouldBeDecodedThenEnds)
{
    const Bytes plain = LoadFixture("blob.bin");
    Bytes damaged = LoadFixture("blob.fl");
    damaged.resize(damaged.size() / 2);
    OrvTesting::CWarningCapture warnings;
    auto stream = CreatePdf(ZipPdfStreamCreatorClass)->CreateStream(Source(damaged));
    const Bytes decoded = ReadAll(*stream);
    EXPECT_EQ(warnings.GetCount(), 1);
    // These two are ASSERTs because the comparison below reads as many bytes from plain as were
    // decoded and must not run past its end.
    ASSERT_GT(decoded.size(), 1000u);
    ASSERT_LT(decoded.size(), plain.size());
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), plain.begin()));
    unsigned char byte;
    // A stream that ended on damage stays ended: a further read gives 0 and does not fail.
    EXPECT_EQ(stream->Read(&byte, 1), 0);
}

// The fixtures were predicted by hand and compressed by Python's zlib.
TEST(Creators, FlateWithPredictorsOfEveryDepth)
{
    for (int bpc : {1, 2, 4, 8, 16})
        for (int colors : {1, 3})
            for (bool png : {true, false})
            {
                // The widths make packed rows end inside a byte: 13 samples of 1 bit are 13 bits
                // in 2 bytes, and 5 * 3 samples of 4 bits are 60 bits in 8 bytes. Code that
                // ignores the padding at the end of a row would drift from the second row on.
                const int columns = colors == 1 ? 13 : 5;
                const std::string stem = std::string(png ? "png" : "tiff") + "-c" + std::to_string(colors) +
                                         "-b" + std::to_string(bpc) + "-w" + std::to_string(columns);
                Orv::CPtr<IDecodeParams> params(new CFakeFlateParams(png ? 15 : 2, colors, bpc, columns));
                auto stream = CreatePdf(ZipPdfStreamCreatorClass, params)
                                  ->CreateStream(Source(LoadFixture(stem + ".fl")));
                EXPECT_EQ(ReadAll(*stream), LoadFixture(stem + ".plain")) << stem;
            }
}

TEST(Creators, LzwDecodesTheStandardsExample)
{
    // The 9-bit codes are 256, 45, 258, 258, 65, 259, 66 and 257. The first 258 arrives before its
    // entry is complete, so the decoder has to build it from the previous string and that string's
    // own first byte: 2d 2d.
    auto stream = CreatePdf(LzwPdfStreamCreatorClass)->CreateStream(Source(FromHex("800b6050220c0c8501")));
    EXPECT_EQ(ReadAll(*stream), FromHex("2d2d2d2d2d412d2d2d42"));
}

// Made by the LZW encoder of the fixture script, across code widths 9 to 12 and clear codes.
TEST(Creators, LzwHonoursEarlyChange)
{
    const Bytes plain = LoadFixture("lzw.plain");
    // With an early change of 1 the code width grows one code sooner than with 0. The wrong
    // setting would misread everything after the first change of width.
    for (int early : {0, 1})
    {
        const Bytes encoded = LoadFixture("lzw-early" + std::to_string(early) + ".lzw");
        Orv::CPtr<IDecodeParams> params(new CFakeFlateParams(1, 1, 8, 1, early));
        auto stream = CreatePdf(LzwPdfStreamCreatorClass, params)->CreateStream(Source(encoded));
        EXPECT_EQ(ReadAll(*stream), plain) << "early change " << early;
    }
    // Without parameters the early change is 1.
    auto stream = CreatePdf(LzwPdfStreamCreatorClass)->CreateStream(Source(LoadFixture("lzw-early1.lzw")));
    EXPECT_EQ(ReadAll(*stream), plain);
}

TEST(Creators, DamagedLzwGivesWhatCouldBeDecodedThenEnds)
{
    const Bytes plain = LoadFixture("lzw.plain");
    const Bytes encoded = LoadFixture("lzw-early1.lzw");
    const long cut = long(encoded.size() / 3);
    auto decode = [](const Bytes& data)
    {
        auto stream = CreatePdf(LzwPdfStreamCreatorClass)->CreateStream(Source(data));
        return ReadAll(*stream);
    };
    // Cut short, without the end-of-data code: the codes that are there.
    const Bytes truncated = decode(Bytes(encoded.begin(), encoded.begin() + cut));
    ASSERT_GT(truncated.size(), 1000u);
    ASSERT_LT(truncated.size(), plain.size());
    EXPECT_TRUE(std::equal(truncated.begin(), truncated.end(), plain.begin()));
    // Codes beyond the table where it was cut: the same bytes before them, then the end with a warning.
    Bytes damaged = encoded;
    // Eight bytes are 64 set bits. Even with 12 bits to a code, that holds at least four whole
    // codes of all ones, wherever the codes start within a byte.
    std::fill(damaged.begin() + cut, damaged.begin() + cut + 8, 0xFF);
    // Opened only after the truncated data was decoded, so the one warning counted belongs to the
    // damaged data.
    OrvTesting::CWarningCapture warnings;
    const Bytes decoded = decode(damaged);
    EXPECT_EQ(warnings.GetCount(), 1);
    // Codes do not start on byte boundaries, so the one across the cut may differ between the two
    // inputs, and so may the last bytes decoded. The 100 bytes allow for this, and the ASSERT
    // keeps the comparison below within the decoded data.
    ASSERT_GE(decoded.size(), truncated.size() - 100);
    EXPECT_LT(decoded.size(), plain.size());
    EXPECT_TRUE(std::equal(truncated.begin(), truncated.end() - 100, decoded.begin()));
}

TEST(Creators, NullSourceIsAnInternalError)
{
    // The missing source is refused when the stream is created, not at the first read.
    ORV_EXPECT_INTERNAL_ERROR(CreatePdf(ZipPdfStreamCreatorClass)->CreateStream(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(CreatePdf(LzwPdfStreamCreatorClass)->CreateStream(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(CZipEncoderCreator().CreateStream(nullptr));
}

TEST(AddPredictor, WrapsOnlyWhenTheParametersAskForIt)
{
    struct Case
    {
        int predictor, colors, bpc, columns;
        enum
        {
            unchanged,
            png,
            tiff,
            invalid
        } result;
    };
    // 10, 12 and 15 select the PNG reader and 2 the TIFF one, while 7 and 16 are no predictors.
    // Zero colours, columns or bits are invalid, and so are 3 bits per component. The last row
    // would have 4 * 16 * 2^30 = 2^36 bits, far more than an int can count, and must be refused
    // instead of overflowing.
    const Case cases[] = {
        {1, 1, 8, 1, Case::unchanged}, {12, 3, 8, 4, Case::png},
        {10, 1, 1, 1, Case::png},      {15, 1, 16, 1, Case::png},
        {2, 3, 8, 2, Case::tiff},      {2, 1, 16, 2, Case::tiff},
        {2, 1, 4, 2, Case::tiff},      {7, 1, 8, 1, Case::invalid},
        {16, 1, 8, 1, Case::invalid},  {2, 1, 3, 1, Case::invalid},
        {12, 0, 8, 1, Case::invalid},  {12, 1, 8, 0, Case::invalid},
        {12, 1, 0, 1, Case::invalid},  {12, 4, 16, 1 << 30, Case::invalid},
    };
    for (const Case& c : cases)
    {
        Orv::CPtr<IDecodeParams> params(new CFakeFlateParams(c.predictor, c.colors, c.bpc, c.columns));
        auto source = Source({});
        // The function replaces this pointer in place. The source keeps its own pointer, so the
        // two can be compared afterwards.
        Orv::CPtr<Image::CReadImageStream> stream(source.Get());
        if (c.result == Case::invalid)
        {
            ORV_EXPECT_CHECK(addPredictorIfNecessary(params, stream), ERR_PAGEWRIGHT_INVALID_FILE);
            // After a failure the caller still holds the stream it passed in.
            EXPECT_EQ(stream.Get(), source.Get());
            continue;
        }
        addPredictorIfNecessary(params, stream);
        switch (c.result)
        {
        case Case::unchanged:
            EXPECT_EQ(stream.Get(), source.Get());
            break;
        case Case::png:
            EXPECT_NE(dynamic_cast<CPdfPredictor*>(stream.Get()), nullptr) << c.predictor;
            break;
        // Only the TIFF cases get here, as the invalid ones have left the loop above.
        default:
            EXPECT_NE(dynamic_cast<CDiffPredictor*>(stream.Get()), nullptr) << c.predictor;
            break;
        }
    }
    auto source = Source({});
    Orv::CPtr<Image::CReadImageStream> stream(source.Get());
    addPredictorIfNecessary(nullptr, stream);
    EXPECT_EQ(stream.Get(), source.Get());
    Orv::CPtr<IDecodeParams> other(new COtherParams);
    // Parameters of the wrong type are a mistake in the program and give an internal error,
    // whereas bad values count as an invalid file.
    ORV_EXPECT_INTERNAL_ERROR(addPredictorIfNecessary(other, stream));
}

} // namespace
