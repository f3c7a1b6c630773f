// The digest classes of the utilities (MD5, SHA-1, the CRC with zlib's parameters and the four-byte
// CRC-32) beside libcrypto and zlib, over 64 KB and 1 MB.
#include "BenchSupport.h"
#include "CRC32.h"
#include "CrcHashAlgorithm.h"
#include "Md5HashAlgorithm.h"
#include "SHA1.h"
#include "Sha1HashAlgorithm.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdlib>
#include <vector>

namespace
{

// Hashes one pseudo-random buffer per benchmark with the project's digest classes, with the
// lower-level Hash contexts and with libcrypto or zlib. The fixed seed gives all rows of one size
// the same input, so their MB/s can be compared directly. Buffers are made before the timed loop,
// while each iteration computes a whole digest from a fresh state.
std::vector<unsigned char> bytes(size_t size)
{
    std::vector<unsigned char> data(size);
    unsigned seed = 7;
    for (auto& b : data)
    {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    return data;
}

// Algorithm needs a default constructor, ProcessData and GetResult. The object is created inside
// the loop, so each digest covers the buffer once instead of continuing the last one, and
// construction counts in the time.
template <class Algorithm>
void BM_Ours(benchmark::State& state)
{
    const std::vector<unsigned char> data = bytes(size_t(state.range(0)));
    Orv::CArray<unsigned char> result;
    for (auto _ : state)
    {
        Algorithm algorithm;
        algorithm.ProcessData(data.data(), int(data.size()));
        algorithm.GetResult(result);
        benchmark::DoNotOptimize(result.GetData());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// BM_Ours creates its algorithm without arguments, so this type binds the CRC parameters in its
// constructor.
struct CZlibCrc : CCrcHashAlgorithm
{
    CZlibCrc() : CCrcHashAlgorithm(ZlibCrc32Params) {}
};

void BM_Crc32Context(benchmark::State& state)
{
    const std::vector<unsigned char> data = bytes(size_t(state.range(0)));
    for (auto _ : state)
    {
        Hash::CCRC32Context crc;
        crc.Update(data.data(), unsigned(data.size()));
        benchmark::DoNotOptimize(crc.GetValue());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Sha1Context(benchmark::State& state)
{
    const std::vector<unsigned char> data = bytes(size_t(state.range(0)));
    unsigned char digest[20];
    for (auto _ : state)
    {
        Hash::CSHA1Context sha1;
        sha1.Update(data.data(), data.size());
        sha1.GetDigest(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Zlib(benchmark::State& state)
{
    const std::vector<unsigned char> data = bytes(size_t(state.range(0)));
    // Zero is zlib's starting value for a new checksum; passing an earlier result instead would
    // continue that one.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, data.data(), uInt(data.size())));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void libcrypto(benchmark::State& state, const EVP_MD* md)
{
    const std::vector<unsigned char> data = bytes(size_t(state.range(0)));
    // EVP_MAX_MD_SIZE has room for the digest of whichever md the caller passes: 16 bytes for MD5,
    // 20 for SHA-1.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    for (auto _ : state)
    {
        if (EVP_Digest(data.data(), data.size(), digest, &size, md, nullptr) != 1)
            std::abort();
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_LibcryptoMd5(benchmark::State& state)
{
    libcrypto(state, EVP_md5());
}

void BM_LibcryptoSha1(benchmark::State& state)
{
    libcrypto(state, EVP_sha1());
}

} // namespace

// The rows are grouped by digest, ours before the library's, so the ones to compare stand together
// in the output.
BENCHMARK(BM_Ours<CMd5HashAlgorithm>)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_LibcryptoMd5)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Ours<CSha1HashAlgorithm>)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Sha1Context)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_LibcryptoSha1)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Ours<CZlibCrc>)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Crc32Context)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Zlib)->Arg(65536)->Arg(1 << 20);

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
