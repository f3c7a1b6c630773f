// Appends many small documents to one, each source opened from memory, appended and closed before the
// next (as the client's merge does), then saves the result; reports pages per second and the peak
// resident memory of the process, which grows with the target and not with the sources held.
#include "BenchSupport.h"

#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "PdfFixture.h"

#include <sys/resource.h>

#include <string>
#include <vector>

namespace
{

constexpr int PagesPerSource = 3;

// A document of three pages sharing a font, each with a content stream of its own.
std::string sourcePdf()
{
    const std::string content = Bench::ContentStreamText(4096);
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R 6 0 R 8 0 R] /Count 3 /Resources << /Font << /F1 3 0 R >> >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    for (int i = 0; i < PagesPerSource; ++i)
    {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                          std::to_string(5 + 2 * i) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                          "\nendstream");
    }
    return OrvTesting::ClassicPdf("%PDF-1.7\n", objects, "/Root 1 0 R");
}

void AppendManySources(benchmark::State& state)
{
    const int sources = static_cast<int>(state.range(0));
    const std::string pdf = sourcePdf();
    Orv::CPtr<Pagewright::IPdfSavingParams> saving(new Pagewright::CPdfSavingParamsImpl);
    Orv::CPtr<Pagewright::IPdfParsingParams> params(new Pagewright::CPdfParsingParamsImpl);
    Pagewright::CPdfServicesImpl services;
    services.AddRef();
    const auto open = [&](Orv::CMemoryFile& file)
    {
        file.Write(pdf.data(), static_cast<int>(pdf.size()));
        return services.ParsePdfFile(file, params.Get(), nullptr, nullptr, nullptr, nullptr);
    };
    long long written = 0;
    for (auto _ : state)
    {
        Orv::CMemoryFile targetFile;
        Orv::CPtr<Pagewright::IPdfDocument> target = open(targetFile);
        for (int i = 1; i < sources; ++i)
        {
            Orv::CMemoryFile file;
            Orv::CPtr<Pagewright::IPdfDocument> source = open(file);
            if (!services.Append(target.Get(), source.Get(), nullptr))
                state.SkipWithError("append failed");
        }
        Bench::CCountingFile out;
        services.WriteToFile(target.Get(), saving.Get(), out, nullptr);
        written = out.written;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.SetItemsProcessed(state.iterations() * sources * PagesPerSource);
    state.counters["output_bytes"] = static_cast<double>(written);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(AppendManySources)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
