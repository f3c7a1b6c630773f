#pragma once

// Pieces the benchmark programs share.
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Messages.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace Bench
{

// Counts what is written and keeps nothing.
class CCountingFile : public Orv::CMemoryFile
{
public:
    void Write(const void*, int count) override { written += count; }
    long long written = 0;
};

// Text like that of page content streams (text runs, moves, paths), size bytes of it. Compresses about
// as real content streams do.
inline std::string ContentStreamText(size_t size)
{
    std::string text;
    text.reserve(size + 128);
    unsigned seed = 12345;
    for (int line = 0; text.size() < size; ++line)
    {
        seed = seed * 1103515245u + 12345u;
        const unsigned x = (seed >> 8) % 600, y = (seed >> 16) % 800;
        text += "BT /F" + std::to_string(line % 7) + " 10 Tf " + std::to_string(x) + " " + std::to_string(y) +
                " Td (line " + std::to_string(line) + " of the page, some words) Tj ET\n";
        if (line % 5 == 0)
            text += std::to_string(x) + ".5 " + std::to_string(y) + " m " + std::to_string(y) + " " +
                    std::to_string(x) + ".25 l S\n";
    }
    text.resize(size);
    return text;
}

// The PDF file a program measures: its first argument, else PAGEWRIGHT_BENCH_PDF, else the largest file
// of PAGEWRIGHT_CORPUS; empty when there is none.
inline std::string InputPath(int argc, char** argv)
{
    if (argc > 1)
        return argv[1];
    if (const char* path = std::getenv("PAGEWRIGHT_BENCH_PDF"))
        return path;
    const char* corpus = std::getenv("PAGEWRIGHT_CORPUS");
    if (corpus == nullptr)
        return {};
    std::filesystem::path best;
    std::uintmax_t bestSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
    {
        if (entry.path().extension() == ".pdf" && entry.is_regular_file() && entry.file_size() > bestSize)
        {
            best = entry.path();
            bestSize = entry.file_size();
        }
    }
    return best.string();
}

// A memory file holding the bytes.
inline void Fill(Orv::CMemoryFile& file, const std::string& bytes)
{
    file.Write(bytes.data(), static_cast<int>(bytes.size()));
}

// A benchmark whose result is wrong: it is skipped with the message and the program fails at the end.
inline bool Failed = false;
inline void Fail(benchmark::State& state, const std::string& message)
{
    Failed = true;
    state.SkipWithError(message.c_str());
}

// The file a program measures, beside its benchmarks.
struct CInput
{
    // The file's part of the usage line ("file.pdf"); null when the program runs without a file too.
    const char* Usage = nullptr;
    // Reads the file (its path; empty for a program without one) before the benchmarks run; may throw.
    std::function<void(const std::string& path)> Prepare;
};

// The main of every benchmark program: the benchmark options read, warnings silenced (damaged objects
// warn; the warnings are not what is measured), the input prepared, the benchmarks the command line
// selects run. 2 for a wrong command line, 1 for an input that does not read or a failed benchmark.
inline int Main(int argc, char** argv, const CInput& input = {})
{
    benchmark::Initialize(&argc, argv);
    Orv::SetWarningSink([](Orv::CException*) {});
    if (!input.Prepare)
    {
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 2;
    }
    else
    {
        const std::string path = InputPath(argc, argv);
        if (input.Usage != nullptr && (path.empty() || !std::filesystem::is_regular_file(path)))
        {
            std::fprintf(
                stderr,
                "usage: %s [benchmark options] %s (or set PAGEWRIGHT_BENCH_PDF or PAGEWRIGHT_CORPUS)\n",
                argv[0], input.Usage);
            return 2;
        }
        try
        {
            input.Prepare(path);
        }
        catch (Orv::CException* e)
        {
            e->Delete();
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Failed ? 1 : 0;
}

} // namespace Bench
