// Subsetting a Type 1 font program to the glyphs of a page of Latin text and writing it for a font-file
// stream, against reading and writing the whole program (the floor: decrypting and encrypting every
// byte). There is no outside Type 1 subsetter to compare with.
#include "BenchSupport.h"
#include "PFBFileParser.h"

#include "Fonts/FontFile.h"
#include "OrvTesting/OrvTesting.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

const char* const Font = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1";

struct CSink final : Fonts::IWriteObject
{
    long long Bytes = 0;
    void Write(const void*, int count) override { Bytes += count; }
};

void run(benchmark::State& state, bool subset)
{
    const std::string file = OrvTesting::ReadFileBytes(Font);
    if (file.empty())
    {
        state.SkipWithError("fonts-urw-base35 missing (scripts/bootstrap)");
        return;
    }
    Orv::CArray<unsigned char> bytes;
    bytes.Append(reinterpret_cast<const unsigned char*>(file.data()), int(file.size()));
    // Every fifth glyph: about the 170 glyphs of a page in a few languages.
    Orv::CPagedBitSet used;
    for (unsigned g = 0; g < 855; g += 5)
        used.Add(g);
    long long written = 0;
    for (auto _ : state)
    {
        Pagewright::CPFBFileParser parser(bytes, L"bench");
        parser.Read(0, 0x7FFFFFFF, nullptr);
        if (subset)
            parser.RestrictTo(used);
        CSink sink;
        Orv::CArray<int> lengths;
        parser.PDFWrite(sink, lengths);
        written = sink.Bytes;
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * (long long)file.size());
    state.counters["written"] = double(written);
}

void BM_Type1Subset(benchmark::State& state)
{
    run(state, true);
}
BENCHMARK(BM_Type1Subset)->Unit(benchmark::kMillisecond);

void BM_Type1Whole(benchmark::State& state)
{
    run(state, false);
}
BENCHMARK(BM_Type1Whole)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
