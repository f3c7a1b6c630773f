/*
 * Checks the deflate decoder, the deflate encoder and the queue that compresses several sources at
 * once, mostly by comparing whole byte arrays. Each stream is built over an in-memory source and
 * drained by ReadAll in differing read sizes, so that a result depending on the size of the reads
 * would show. Decoder tests compare with fixture files, encoder tests with zlib called directly or
 * with a round trip, and queue tests with the encode stream itself. Half a mebibyte (524288 bytes)
 * divides the two ways of encoding, and many of the sizes lie around it. Queue tests add sources
 * first and take the results in that same order.
 */
#include "EngineTestSupport.h"

#include "Image/StreamsToolkit.h"
#include "OrvTesting/OrvTesting.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <zlib.h>

using namespace EngineTesting;

namespace
{

// Takes no hint about the format: the decoder has to find out from the data whether they carry a
// zlib header or are bare deflate. The toolkit pointer is released on return, so the stream has to
// work without the caller holding it.
Orv::CPtr<Image::CReadImageStream> FlateDecoder(TBytes data)
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    return toolkit->CreateFlateDecodeStream(MemoryStream(std::move(data)));
}

Orv::CPtr<Image::CReadImageStream> FlateEncoder(TBytes data)
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    return toolkit->CreateFlateEncodeStream(MemoryStream(std::move(data)));
}

// The size comparison comes first because std::equal reads as many bytes from the second range as
// the first one has.
bool IsPrefix(const TBytes& prefix, const TBytes& whole)
{
    return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

// Repeatable bytes that deflate can hardly shrink: the same size and seed give the same array, so
// a test may call it twice or compare across runs.
TBytes Noise(size_t size, unsigned seed)
{
    TBytes out(size);
    for (auto& b : out)
    {
        // Unsigned arithmetic wraps, which the generator relies on. Bits 16 to 23 are taken
        // because the low bits of such a generator repeat after short periods. Seed 1 becomes
        // 0x41C67EA6, which gives the byte 0xC6.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    return out;
}

// zlib's own bytes for the whole input at the default level, in one call.
TBytes ZlibCompress(const TBytes& input)
{
    // compressBound is the worst case, so the buffer cannot be too small. compress2 then
    // overwrites size with the length really used, and the array is cut to it.
    uLongf size = compressBound(uLong(input.size()));
    TBytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, input.data(), uLong(input.size()), Z_DEFAULT_COMPRESSION), Z_OK);
    out.resize(size);
    return out;
}

// Compressible but not trivially repetitive text: the numbers in a line run with the periods 977,
// 13 and 10007. It starts "0 0 0 0 Td (line0) Tj", then "1 0 0 1 Td (line7919) Tj".
TBytes Text(size_t size)
{
    TBytes text;
    for (unsigned line = 0; text.size() < size; ++line)
    {
        const std::string piece = std::to_string(line % 977) + " 0 0 " + std::to_string(line % 13) +
                                  " Td (line" + std::to_string(line * 7919 % 10007) + ") Tj\n";
        text.insert(text.end(), piece.begin(), piece.end());
    }
    // The loop adds whole lines and may overshoot, so the last line is cut to reach the exact size
    // that the block boundary tests depend on.
    text.resize(size);
    return text;
}

// The files this process holds open that the deflate queue made for compressed bytes waiting.
int OpenSpillFiles()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        // The overload with an error code is needed because a descriptor may be closed between
        // listing and reading its link; such an entry is skipped instead of throwing. Searching
        // for a part of the name also finds a file already unlinked, whose link text gets "
        // (deleted)" appended.
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.find("pwdeflate") != std::string::npos)
            ++count;
    }
    return count;
}

} // namespace

TEST(FlateDecode, DecodesZlibAndRawDeflateDataOfPythonsZlibInAnyReadSize)
{
    const TBytes plain = ReadFixture("flate.out");
    for (const char* fixture : {"flate-zlib.bin", "flate-raw.bin"})
        for (int chunk : {1, 7, 256, 4096, 100000})
        {
            auto decoder = FlateDecoder(ReadFixture(fixture));
            EXPECT_EQ(ReadAll(*decoder, chunk), plain) << fixture << " read " << chunk << " at a time";
        }
}

// The cuts are tried in ascending order, because each result is compared with the length the cut
// before it gave.
TEST(FlateDecode, TruncatedDataGivesWhatCouldBeInflatedThenEnds)
{
    const TBytes plain = ReadFixture("flate.out");
    const TBytes encoded = ReadFixture("flate-zlib.bin");
    size_t previous = 0;
    // A zlib stream ends with a four-byte check value. Cutting one byte leaves all deflate data
    // intact, while cutting five also takes the last byte of the deflate data.
    for (size_t cut : {size_t(0), size_t(1), size_t(2), size_t(3), encoded.size() / 4, encoded.size() / 2,
                       encoded.size() - 5, encoded.size() - 1})
    {
        auto decoder = FlateDecoder(TBytes(encoded.begin(), encoded.begin() + long(cut)));
        const TBytes got = ReadAll(*decoder);
        EXPECT_TRUE(IsPrefix(got, plain)) << "cut at " << cut;
        EXPECT_GE(got.size(), previous) << "more data never decodes to less";
        previous = got.size();
    }
    EXPECT_GT(previous, plain.size() * 9 / 10)
        << "a stream cut in its last bytes still gives nearly everything";
}

TEST(FlateDecode, BadCheckValueStillDeliversEveryByte)
{
    TBytes encoded = ReadFixture("flate-zlib.bin");
    // The last byte belongs to the Adler-32 value and not to the deflate data, so flipping it
    // leaves all content decodable.
    encoded.back() ^= 0xFF;
    auto decoder = FlateDecoder(encoded);
    EXPECT_EQ(ReadAll(*decoder), ReadFixture("flate.out"));
}

TEST(FlateDecode, DamagedOrForeignDataEndsWithoutFailing)
{
    TBytes corrupted = ReadFixture("flate-zlib.bin");
    // XOR with a nonzero value changes each of these 40 bytes for certain. The start of the stream
    // stays intact, so decoding gets under way before it meets the damage.
    for (size_t i = 100; i < 140; ++i)
        corrupted[i] ^= 0x5A;
    // Besides the corrupted data: noise, a zlib header with nothing after it, half a header, and
    // 0xFF bytes, which read as bare deflate would begin with the reserved block type 3.
    const TBytes inputs[] = {corrupted, Noise(5000, 1), TBytes{0x78, 0x9C}, TBytes{0x78}, TBytes(100, 0xFF)};
    for (const TBytes& input : inputs)
    {
        auto decoder = FlateDecoder(input);
        const TBytes got = ReadAll(*decoder, 333);
        // What comes out of damaged data is not fixed, so only its end and a bound of 1 MiB are
        // checked.
        EXPECT_LT(got.size(), size_t(1) << 20);
    }
}

TEST(FlateDecode, EmptySourceGivesNoBytes)
{
    auto decoder = FlateDecoder({});
    EXPECT_TRUE(ReadAll(*decoder).empty());
}

TEST(FlateDecode, ResetInTheMiddleStartsAgainAndSkipMatchesRead)
{
    const TBytes plain = ReadFixture("flate.out");
    auto decoder = FlateDecoder(ReadFixture("flate-zlib.bin"));
    unsigned char buffer[1000];
    // Leaves the decoder in the middle of its output, with inflate state and source position that
    // Reset must both rewind.
    ASSERT_EQ(decoder->Read(buffer, 1000), 1000);
    decoder->Reset();
    EXPECT_EQ(ReadAll(*decoder, 999), plain);

    decoder->Reset();
    EXPECT_EQ(decoder->Skip(0), 0);
    EXPECT_EQ(decoder->Skip(12345), 12345);
    EXPECT_EQ(ReadAll(*decoder), TBytes(plain.begin() + 12345, plain.end()));
    decoder->Reset();
    // A skip beyond the end reports the bytes really passed, not the number asked for, and the
    // next read then gives 0.
    EXPECT_EQ(decoder->Skip(int(plain.size()) + 10), int(plain.size()));
    EXPECT_EQ(decoder->Read(buffer, 10), 0);
}

TEST(FlateEncode, RoundTripsDataOfManySizesAsZlibData)
{
    TBytes text;
    // Each pass adds 13 bytes, so the text ends at 300001 bytes, still below the size at which
    // encoding goes over to blocks.
    while (text.size() < 300000)
        text.insert(text.end(), {'q', ' ', '1', ' ', '0', ' ', '0', ' ', '1', ' ', 'c', 'm', '\n'});
    const TBytes inputs[] = {{}, {0x42}, Noise(65535, 3), Noise(200000, 4), text};
    for (const TBytes& input : inputs)
    {
        auto encoder = FlateEncoder(input);
        const TBytes encoded = ReadAll(*encoder, 1000);
        // Even empty input has to give a header; the assertion stops the test before the two bytes
        // are indexed.
        ASSERT_GE(encoded.size(), 2u);
        EXPECT_EQ(encoded[0], 0x78) << "zlib format with a 32 KiB window";
        // The zlib format demands that the first two bytes, read as a big-endian number, divide by
        // 31: 0x789C is 30876, or 996 times 31.
        EXPECT_EQ(((encoded[0] << 8) | encoded[1]) % 31, 0);
        auto decoder = FlateDecoder(encoded);
        EXPECT_EQ(ReadAll(*decoder), input) << input.size() << " bytes";
    }
    auto encoder = FlateEncoder(text);
    EXPECT_LT(ReadAll(*encoder).size(), text.size() / 20) << "repeated text compresses";
}

TEST(FlateEncode, ResetGivesTheSameBytesAgain)
{
    // One size on each side of half a mebibyte, so that Reset is tried with the single zlib call
    // and with the blocks. The second pass also reads in another size than the first.
    for (size_t size : {size_t(50000), size_t(700000)})
    {
        auto encoder = FlateEncoder(Noise(size, 9));
        const TBytes first = ReadAll(*encoder, 4096);
        encoder->Reset();
        EXPECT_EQ(ReadAll(*encoder, 777), first) << size << " bytes";
        unsigned char some[5000];
        encoder->Reset();
        // Noise of 50000 bytes stays far longer than 5000 when compressed, so a full read is
        // certain and the reset falls inside the data.
        ASSERT_EQ(encoder->Read(some, int(sizeof some)), int(sizeof some));
        encoder->Reset();
        EXPECT_EQ(ReadAll(*encoder, 999), first) << size << " bytes, reset in the middle";
    }
}

TEST(FlateDecode, DamageIsReportedOnceAsAWarningAndGoodDataNever)
{
    // Empty data count as good, while a stream cut after 1000 bytes and one with a wrong check
    // value each count as damaged.
    const TBytes encoded = ReadFixture("flate-zlib.bin");
    TBytes badCheck = encoded;
    badCheck.back() ^= 1;
    struct
    {
        TBytes data;
        int warnings;
    } const cases[] = {
        {encoded, 0},  {ReadFixture("flate-raw.bin"), 0},
        {{}, 0},       {TBytes(encoded.begin(), encoded.begin() + 1000), 1},
        {badCheck, 1},
    };
    for (const auto& c : cases)
    {
        // Created before the decoder and anew for each case, so the count holds just the warnings
        // of that one decoder.
        OrvTesting::CWarningCapture warnings;
        auto decoder = FlateDecoder(c.data);
        ReadAll(*decoder, 500);
        // One more read after the end: a decoder that reported the damage again on later reads
        // would raise the count to 2.
        unsigned char byte;
        decoder->Read(&byte, 1);
        ASSERT_EQ(warnings.GetCount(), c.warnings) << c.data.size() << " bytes";
        if (c.warnings > 0)
        {
            EXPECT_STREQ(warnings.GetErrors().at(0).GetName(), "ERR_IMAGE_DAMAGED_DATA");
        }
    }
}
// 524287 is the last size below the limit. The encoder made inside the expression lives until the
// whole statement ends, so reading through the dereferenced temporary is valid.
TEST(FlateEncode, SourcesBelowHalfAMebibyteGiveZlibsBytesOfOneCall)
{
    for (size_t size :
         {size_t(0), size_t(1), size_t(16383), size_t(16384), size_t(16385), size_t(300000), size_t(524287)})
    {
        const TBytes input = Text(size);
        EXPECT_EQ(ReadAll(*FlateEncoder(input), 1000), ZlibCompress(input)) << size << " bytes";
    }
}

// From half a mebibyte on, blocks of 128 KiB are compressed side by side, each primed with the 32 KiB before
// it: the data decode to the source with their check value right, are as small as zlib's within 1 %, and
// do not depend on how they are read.
TEST(FlateEncode, LargeSourcesInBlocksDecodeToTheSourceWhateverTheReadSize)
{
    // Four blocks are 524288 bytes, the first size handled in blocks. One byte more leaves a last
    // block of a single byte, five blocks end exactly on a boundary, and 2400000 bytes are 18
    // blocks and 40704 bytes.
    const size_t block = 131072;
    for (size_t size : {4 * block, 4 * block + 1, 5 * block, 9 * block + 17, size_t(2400000)})
        for (bool text : {true, false})
        {
            const TBytes input = text ? Text(size) : Noise(size, unsigned(size));
            const TBytes encoded = ReadAll(*FlateEncoder(input), 1000);
            EXPECT_EQ(ReadAll(*FlateEncoder(input), 65536), encoded) << size;
            // Two header bytes and four of check value are the least a zlib stream can have around
            // its data.
            ASSERT_GE(encoded.size(), 6u);
            EXPECT_EQ(encoded[0], 0x78);
            EXPECT_EQ(encoded[1], 0x9C);
            OrvTesting::CWarningCapture warnings;
            EXPECT_EQ(ReadAll(*FlateDecoder(encoded), 4096), input)
                << size << (text ? " bytes of text" : " bytes of noise");
            EXPECT_EQ(warnings.GetCount(), 0) << "the check value and the end of the data are right";
            // The allowance is 1 % and 64 bytes: where zlib gives 100000 bytes, up to 101064 pass.
            EXPECT_LE(encoded.size(), ZlibCompress(input).size() * 101 / 100 + 64) << size;
        }
}

// The deflate queue gives, in the order the sources were added, the bytes the encode stream gives for
// each: zlib's own of one call below half a mebibyte, the blocks above, whatever thread compressed them.
TEST(DeflateQueue, GivesTheEncodeStreamsBytesInTheOrderAdded)
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    Orv::CPtr<Image::IDeflateQueue> queue = toolkit->CreateDeflateQueue();
    const size_t block = 131072;
    std::vector<TBytes> inputs;
    // Even sizes become text and odd ones noise, so 524287 bytes of noise and 524288 of text stand
    // on the two sides of the limit.
    for (size_t size :
         {size_t(0), size_t(1), size_t(16385), 4 * block - 1, 4 * block, 9 * block + 17, size_t(70000)})
        inputs.push_back(size % 2 == 0 ? Text(size) : Noise(size, unsigned(size)));
    for (const TBytes& input : inputs)
    {
        // The expected size is only room: a wrong one changes nothing.
        Orv::CPtr<Image::CReadImageStream> source = MemoryStream(input);
        EXPECT_TRUE(queue->Add(source, input.size() / 2, size_t(4) << 20));
    }
    // Sources count as pending until they are taken, whether or not their compression has
    // finished.
    EXPECT_EQ(queue->GetPendingCount(), inputs.size());
    for (const TBytes& input : inputs)
    {
        // No byte count can equal -1, so the comparison below fails if Take does not set the size.
        long long size = -1;
        Orv::CPtr<Image::CReadImageStream> compressed = queue->Take(size);
        const TBytes bytes = ReadAll(*compressed, 1000);
        EXPECT_EQ(static_cast<long long>(bytes.size()), size);
        EXPECT_EQ(bytes, ReadAll(*FlateEncoder(input), 65536)) << input.size() << " bytes";
        if (input.size() < 4 * block)
        {
            EXPECT_EQ(bytes, ZlibCompress(input)) << input.size() << " bytes";
        }
        compressed->Reset();
        EXPECT_EQ(ReadAll(*compressed, 7), bytes);
    }
    EXPECT_EQ(queue->GetPendingCount(), 0u);
}

// A large source is read only a few blocks ahead of the threads, the rest while Take waits for it, and
// the sources after it wait unread; one found longer than its limit once queued comes back null (its
// caller compresses it itself).
TEST(DeflateQueue, ReadsAheadABoundedAmountAndGivesNullForASourceFoundTooLongLater)
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    Orv::CPtr<Image::IDeflateQueue> queue = toolkit->CreateDeflateQueue();
    const size_t block = 131072;
    // The source is 5242885 bytes, below its limit of 8 MiB. Four threads with two blocks each
    // account for 1048576 bytes, well under the half that is checked after Add.
    const TBytes large = Text(40 * block + 5);
    const TBytes small = Text(3000);
    // Kept by their concrete type so that the test can ask how far the queue has read each one.
    Orv::CPtr<CMemoryStream> first(new CMemoryStream(large));
    Orv::CPtr<CMemoryStream> second(new CMemoryStream(small));
    EXPECT_TRUE(queue->Add(Orv::CPtr<Image::CReadImageStream>(first.Get()), large.size(), size_t(8) << 20));
    // At most four threads, each with a block and one more waiting: far from the whole source.
    EXPECT_LT(first->GetPosition(), large.size() / 2);
    // Accepted although 3000 bytes exceed the limit of 2999: the source is still unread behind the
    // large one, and the expected size passed along does not decide.
    EXPECT_TRUE(queue->Add(Orv::CPtr<Image::CReadImageStream>(second.Get()), small.size(), small.size() - 1));
    EXPECT_EQ(second->GetPosition(), 0u) << "read after the source before it";
    long long size = -1;
    Orv::CPtr<Image::CReadImageStream> compressed = queue->Take(size);
    ASSERT_NE(compressed, nullptr);
    const TBytes bytes = ReadAll(*compressed, 1000);
    EXPECT_EQ(static_cast<long long>(bytes.size()), size);
    EXPECT_EQ(bytes, ReadAll(*FlateEncoder(large), 65536));
    EXPECT_EQ(first->GetPosition(), large.size());
    // The null result uses up the source's place in the queue, which is why nothing is pending
    // afterwards.
    EXPECT_EQ(queue->Take(size), nullptr);
    EXPECT_EQ(queue->GetPendingCount(), 0u);
}

TEST(DeflateQueue, SourcesAboveTheLimitAreNotQueuedAndMisuseIsAnInternalError)
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    Orv::CPtr<Image::IDeflateQueue> queue = toolkit->CreateDeflateQueue();
    long long size = 0;
    ORV_EXPECT_INTERNAL_ERROR(queue->Take(size));
    const TBytes small = Text(1000);
    const TBytes large = Text(5000);
    Orv::CPtr<Image::CReadImageStream> first = MemoryStream(small);
    Orv::CPtr<Image::CReadImageStream> second = MemoryStream(large);
    // A source exactly as long as its limit is accepted.
    EXPECT_TRUE(queue->Add(first, small.size(), small.size()));
    // Here the excess shows at once, so Add itself refuses: 5000 bytes against 4999, whatever the
    // expected size of 100 says. Neither this call nor the failing one after it leaves an entry
    // behind.
    EXPECT_FALSE(queue->Add(second, 100, 4999));
    ORV_EXPECT_INTERNAL_ERROR(queue->Add(second, 0, Image::IDeflateQueue::MaxSource + 1));
    EXPECT_EQ(queue->GetPendingCount(), 1u);
    EXPECT_EQ(ReadAll(*queue->Take(size)), ZlibCompress(small));
    // Sources left in the queue are dropped with it.
    EXPECT_TRUE(queue->Add(first, 0, small.size()));
}

// Compressed bytes beyond a few blocks wait in a temporary file: a stream taken still reads its own bytes
// while later sources spill into the same file, and the file goes with the queue and the last stream.
TEST(DeflateQueue, BytesSpilledToAFileStayTheirsWhileLaterSourcesSpill)
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    const size_t block = 131072;
    const std::vector<TBytes> inputs = {Noise(9 * block + 3, 7), Noise(6 * block, 8), Text(30 * block + 1),
                                        Noise(200000, 9), Noise(5 * block - 2, 10)};
    {
        // The inner scope matters: the streams kept in the vector have to be gone before the last
        // check can find the file closed.
        Orv::CPtr<Image::IDeflateQueue> queue = toolkit->CreateDeflateQueue();
        for (const TBytes& input : inputs)
            EXPECT_TRUE(queue->Add(MemoryStream(input), input.size(), size_t(8) << 20));
        std::vector<Orv::CPtr<Image::CReadImageStream>> taken;
        for (size_t i = 0; i < inputs.size(); ++i)
        {
            long long size = -1;
            taken.push_back(queue->Take(size));
            ASSERT_NE(taken.back(), nullptr);
            EXPECT_EQ(OpenSpillFiles(), 1) << "the first source alone waits for more than the memory kept";
            // Every other stream is read at once, so that the file's start is free again only sometimes.
            if (i % 2 == 1)
            {
                EXPECT_EQ(ReadAll(*taken.back(), 5000), ReadAll(*FlateEncoder(inputs[i]), 65536)) << i;
                taken.back() = nullptr;
            }
        }
        // Streams 0, 2 and 4 are still unread here. They must keep the file usable without the
        // queue, including for a second pass after Reset.
        queue = nullptr;
        for (size_t i = 0; i < inputs.size(); i += 2)
        {
            EXPECT_EQ(ReadAll(*taken[i], 70000), ReadAll(*FlateEncoder(inputs[i]), 65536)) << i;
            taken[i]->Reset();
            EXPECT_EQ(ReadAll(*taken[i], 333), ReadAll(*FlateEncoder(inputs[i]), 65536)) << i;
        }
    }
    EXPECT_EQ(OpenSpillFiles(), 0);
}

// Without a temporary folder to spill to, the compressed bytes wait in memory: the same bytes.
TEST(DeflateQueue, WithoutATemporaryFolderTheBytesWaitInMemory)
{
    // setenv may invalidate the pointer getenv returned, so the text is copied first and the
    // pointer later serves only to tell an unset variable from an empty one.
    const char* had = std::getenv("TMPDIR");
    const std::string saved = had != nullptr ? had : "";
    // Set before the toolkit and the queue exist, so that it applies whenever they look for the
    // folder.
    setenv("TMPDIR", "/nonexistent-folder-of-the-deflate-test", 1);
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    Orv::CPtr<Image::IDeflateQueue> queue = toolkit->CreateDeflateQueue();
    // More noise than the nine blocks that spill to a file in the test above, so here too the
    // bytes would go to a file if one could be made.
    const TBytes large = Noise(12 * 131072 + 5, 11);
    const TBytes small = Noise(100000, 12);
    EXPECT_TRUE(queue->Add(MemoryStream(large), large.size(), size_t(8) << 20));
    EXPECT_TRUE(queue->Add(MemoryStream(small), small.size(), size_t(8) << 20));
    long long size = -1;
    EXPECT_EQ(ReadAll(*queue->Take(size)), ReadAll(*FlateEncoder(large), 65536));
    EXPECT_EQ(ReadAll(*queue->Take(size)), ZlibCompress(small));
    EXPECT_EQ(OpenSpillFiles(), 0);
    // The environment belongs to the whole process, so later tests would inherit the bad folder.
    // The checks above are EXPECT, which carry on after a failure and so still reach this point.
    if (had != nullptr)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}
