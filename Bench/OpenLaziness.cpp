// Opening a large file and asking its page count reads a small fraction of it: the reader takes the
// header, the tail and the cross-reference section, and the page tree loads only its own objects.

#include "BenchSupport.h"
#include "PdfDocument.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{

// A memory file that counts the bytes read from it.
class CReadCountingFile : public Orv::CMemoryFile
{
public:
    // Counts the bytes the base class returns, not the bytes asked for, so a read cut short at the
    // end of the file adds only what it delivered.
    int Read(void* buffer, int count) override
    {
        const int got = Orv::CMemoryFile::Read(buffer, count);
        bytesRead += got;
        return got;
    }
    long long bytesRead = 0;
};

// pages pages, each with a content stream of streamSize bytes.
std::string largePdf(int pages, size_t streamSize)
{
    std::string out = "%PDF-1.7\n";
    std::vector<size_t> offsets;
    // An object's number is its place in offsets, so the order of the calls fixes the numbers: the
    // first is object 1, the second object 2. The offset is taken before the text is appended, so
    // it points at the object's header.
    const auto add = [&](const std::string& body)
    {
        offsets.push_back(out.size());
        out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    std::string kids;
    // Page i becomes object 3 + 2i and its content stream 4 + 2i, which is the order the loop
    // below adds them in. The kids are named before those objects exist; with 100 pages the last
    // page is object 201 and its content 202.
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + 2 * i) + " 0 R ";
    add("<< /Type /Catalog /Pages 2 0 R >>");
    add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    const std::string data(streamSize, 'x');
    for (int i = 0; i < pages; ++i)
    {
        add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(4 + 2 * i) +
            " 0 R >>");
        add("<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream");
    }
    const size_t xref = out.size();
    // One entry more than there are objects, for the free entry of object 0 that heads the table.
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    char row[32];
    for (size_t offset : offsets)
    {
        // Each row must be exactly 20 bytes, the space before the newline included, since a reader
        // finds a row by multiplying its number.
        std::snprintf(row, sizeof row, "%010zu 00000 n \n", offset);
        out += row;
    }
    out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

void OpenAndCountPages(benchmark::State& state)
{
    // 64 KB of content a page makes the file about 6.5 MB for 100 pages and 65 MB for 1000.
    const std::string pdf = largePdf(static_cast<int>(state.range(0)), 64 * 1024);
    CReadCountingFile file;
    file.Write(pdf.data(), static_cast<int>(pdf.size()));
    Orv::CPtr<Pagewright::IPdfSavingParams> saving(new Pagewright::CPdfSavingParamsImpl); // registration
    Orv::CPtr<Pagewright::IPdfParsingParams> params(new Pagewright::CPdfParsingParamsImpl);
    Pagewright::CPdfServicesImpl services;
    services.AddRef();
    long long read = 0;
    for (auto _ : state)
    {
        // Cleared in each iteration, so the counters describe one opening and not the sum of them
        // all.
        file.bytesRead = 0;
        Orv::CPtr<Pagewright::IPdfDocument> document =
            services.ParsePdfFile(file, params.Get(), nullptr, nullptr, nullptr, nullptr);
        // The page count is asked before the counter is taken, so what the page tree reads is
        // included.
        benchmark::DoNotOptimize(document->GetPagesCount());
        read = file.bytesRead;
    }
    state.counters["file_bytes"] = static_cast<double>(pdf.size());
    state.counters["bytes_read"] = static_cast<double>(read);
    state.counters["fraction_read"] = static_cast<double>(read) / static_cast<double>(pdf.size());
}

} // namespace

BENCHMARK(OpenAndCountPages)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
