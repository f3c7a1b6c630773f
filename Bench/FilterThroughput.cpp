// Flate decoding and encoding through a filter chain of our streams against raw zlib on the same data,
// for one large stream and for many small ones (where the cost of building a chain shows). Compare the
// Ours and Zlib rows of one size: their time ratio is the overhead the chain adds.
#include "BenchSupport.h"

#include "CommonStreams.h"
#include "PdfCompositeFilter.h"
#include "ReadImageStreamCreator.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Pagewright;

namespace
{

// The chain pumps 128 KB at a time; the zlib loops use the same piece size.
constexpr int PieceSize = 128 * 1024;

std::string compress(const std::string& plain)
{
    uLongf size = compressBound(uLong(plain.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(plain.data()), uLong(plain.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        std::abort();
    packed.resize(size);
    return packed;
}

void expectSize(benchmark::State& state, long long got, size_t expected)
{
    if (got != static_cast<long long>(expected))
        Bench::Fail(state,
                    "produced " + std::to_string(got) + " bytes, expected " + std::to_string(expected));
}

// Runs all of input through zlib in pieces of the piece buffer's size; the bytes zlib delivered, or -1
// when it did not reach the end of its stream.
long long zlibAll(bool encode, const std::string& input, std::vector<unsigned char>& piece)
{
    z_stream z{};
    if ((encode ? deflateInit(&z, Z_DEFAULT_COMPRESSION) : inflateInit(&z)) != Z_OK)
        std::abort();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = uInt(input.size());
    long long total = 0;
    int rc = Z_OK;
    while (rc == Z_OK)
    {
        z.next_out = piece.data();
        z.avail_out = uInt(piece.size());
        rc = encode ? deflate(&z, Z_FINISH) : inflate(&z, Z_NO_FLUSH);
        total += static_cast<long long>(piece.size() - z.avail_out);
    }
    encode ? deflateEnd(&z) : inflateEnd(&z);
    return rc == Z_STREAM_END ? total : -1;
}

// The chain over a memory file, as the reader builds it over a file window.
long long decodeThroughChain(Orv::CMemoryFile& source, bool encode)
{
    Orv::CPtr<CPdfCompositeFilter> chain(
        new CPdfCompositeFilter(new CSafeFileReadStream(source, 0, source.GetLength()), nullptr, nullptr));
    if (encode)
        chain->Add(new CZipEncoderCreator);
    else
        chain->Add(Orv::CString("FlateDecode"), nullptr);
    Bench::CCountingFile sink;
    chain->Decode(sink);
    return sink.written;
}

// range(0): stream size; range(1): number of streams per iteration.
void BM_FlateDecodeOurs(benchmark::State& state)
{
    const std::string plain = Bench::ContentStreamText(size_t(state.range(0)));
    Orv::CMemoryFile source;
    Bench::Fill(source, compress(plain));
    for (auto _ : state)
    {
        for (int i = 0; i < state.range(1); ++i)
            expectSize(state, decodeThroughChain(source, false), plain.size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_FlateDecodeZlib(benchmark::State& state)
{
    const std::string plain = Bench::ContentStreamText(size_t(state.range(0)));
    const std::string packed = compress(plain);
    std::vector<unsigned char> piece(PieceSize);
    for (auto _ : state)
    {
        for (int i = 0; i < state.range(1); ++i)
            expectSize(state, zlibAll(false, packed, piece), plain.size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_FlateEncodeOurs(benchmark::State& state)
{
    const std::string plain = Bench::ContentStreamText(size_t(state.range(0)));
    const size_t packedSize = compress(plain).size();
    Orv::CMemoryFile source;
    Bench::Fill(source, plain);
    // From half a mebibyte on, blocks are compressed side by side, to zlib's size within 1 %.
    const bool inBlocks = plain.size() >= size_t(512) << 10;
    for (auto _ : state)
    {
        for (int i = 0; i < state.range(1); ++i)
        {
            const long long got = decodeThroughChain(source, true);
            if (!inBlocks)
                expectSize(state, got, packedSize);
            else if (got < 2 || double(got) > double(packedSize) * 1.01)
                Bench::Fail(state,
                            "produced " + std::to_string(got) + " bytes, zlib " + std::to_string(packedSize));
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_FlateEncodeZlib(benchmark::State& state)
{
    const std::string plain = Bench::ContentStreamText(size_t(state.range(0)));
    const size_t packedSize = compress(plain).size();
    std::vector<unsigned char> piece(PieceSize);
    for (auto _ : state)
    {
        for (int i = 0; i < state.range(1); ++i)
            expectSize(state, zlibAll(true, plain, piece), packedSize);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1));
}

// 16 MB as one stream; 4 KB streams, 1000 of them.
#define PW_FLATE_SIZES ->Args({16 << 20, 1})->Args({4 << 10, 1000})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_FlateDecodeOurs) PW_FLATE_SIZES;
BENCHMARK(BM_FlateDecodeZlib) PW_FLATE_SIZES;
// Real time: the encoder's helper threads do not count in the calling thread's time.
BENCHMARK(BM_FlateEncodeOurs) PW_FLATE_SIZES->UseRealTime();
BENCHMARK(BM_FlateEncodeZlib) PW_FLATE_SIZES->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
