// A plain rewrite of one PDF file through the library's file layer, against the floor a rewrite can
// approach: copying the file's bytes from the same input file to the same output file. The file is the
// first argument, else PAGEWRIGHT_BENCH_PDF, else the largest file of PAGEWRIGHT_CORPUS. Both read the
// input through a disk file and write a temporary one; the ratio of their times is the cost of parsing
// and formatting over moving the bytes.
#include "BenchSupport.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "ReaderTesting.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/TempFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Pagewright;

namespace
{

std::string g_path;

// The output of every run: a temporary file, emptied before each.
class COutput
{
public:
    COutput() : m_name(Orv::TempFile::New(L"rewriteBench", L"pdf")), m_file(m_name, Orv::CFile::modeReadWrite)
    {
    }
    ~COutput()
    {
        m_file.Close();
        Orv::TempFile::Delete(m_name);
    }
    Orv::CFile& Empty()
    {
        m_file.SetLength(0);
        m_file.Seek(0, Orv::CBaseFile::begin);
        return m_file;
    }

private:
    Orv::CUnicodeString m_name;
    Orv::CFile m_file;
};

void BM_CopyFloor(benchmark::State& state)
{
    Orv::CFile input(ReaderTesting::WidePath(g_path), Orv::CFile::modeRead);
    COutput output;
    std::unique_ptr<unsigned char[]> block(new unsigned char[131072]);
    for (auto _ : state)
    {
        Orv::CFile& out = output.Empty();
        input.Seek(0, Orv::CBaseFile::begin);
        for (int read = input.Read(block.get(), 131072); read > 0; read = input.Read(block.get(), 131072))
            out.Write(block.get(), read);
    }
    state.SetBytesProcessed(state.iterations() * input.GetLength());
}

void BM_PlainRewrite(benchmark::State& state)
{
    Orv::CFile input(ReaderTesting::WidePath(g_path), Orv::CFile::modeRead);
    COutput output;
    Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
    Orv::CPtr<IPdfSavingParams> saving(new CPdfSavingParamsImpl);
    CPdfServicesImpl services;
    services.AddRef();
    long long written = 0;
    for (auto _ : state)
    {
        Orv::CFile& out = output.Empty();
        Orv::CPtr<IPdfDocument> document =
            services.ParsePdfFile(input, parsing.Get(), nullptr, nullptr, nullptr, nullptr);
        if (document == nullptr)
        {
            Bench::Fail(state, "the file does not open");
            break;
        }
        try
        {
            services.WriteToFile(document.Get(), saving.Get(), out, nullptr);
        }
        catch (Orv::CException* e)
        {
            e->Delete();
            Bench::Fail(state, "the save failed");
            break;
        }
        written = out.GetLength();
    }
    state.SetBytesProcessed(state.iterations() * input.GetLength());
    state.counters["output_bytes"] = static_cast<double>(written);
}

BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRewrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, {"file.pdf", [](const std::string& path) { g_path = path; }});
}
