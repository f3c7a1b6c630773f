// Page content on the pages of one PDF file: the decoded content streams parsed into items, and those
// items written back into content streams; MB/s of content and items per second. The file is the first
// argument, else PAGEWRIGHT_BENCH_PDF, else the largest file of PAGEWRIGHT_CORPUS; without one, made-up
// content of 4 MB. scripts/bench-vs-qpdf sets the whole rewrite beside `mutool clean -s`, which also
// parses and rewrites every content stream.
#include "BenchSupport.h"
#include "IContent.h"
#include "IPageObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "ReaderTesting.h"

#include "Orv/Registry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Pagewright;

namespace
{

// The bytes of each page's content streams.
std::vector<std::string> g_pages;

std::string decoded(IPdfObjectStream& data)
{
    data.ChangeState(StreamStateDecoded);
    std::string bytes(size_t(data.GetSize()), '\0');
    const int read = data.Read(0, reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size()));
    bytes.resize(size_t(std::max(read, 0)));
    return bytes;
}

void loadPages(const std::string& path)
{
    if (path.empty())
    {
        g_pages.push_back(Bench::ContentStreamText(4 << 20));
        return;
    }
    const ReaderTesting::COpenedFile opened(path);
    CPdfDocument* document = opened.Get();
    // The parser's input is the streams' bytes, as the content list reads them, taken once here.
    for (int i = 0; document != nullptr && i < document->GetPagesCount(); ++i)
    {
        IPageObject* page = document->GetPage(i);
        std::string bytes;
        for (int s = 0; page != nullptr && s < page->GetContentsCount(); ++s)
        {
            IStreamObject* stream = page->GetContentsItem(s);
            if (IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr)
                bytes += decoded(*data) + '\n';
        }
        g_pages.push_back(std::move(bytes));
    }
}

size_t contentBytes()
{
    size_t total = 0;
    for (const std::string& page : g_pages)
        total += page.size();
    return total;
}

Orv::CPtr<IContent> parse(const std::string& bytes)
{
    auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
    content->AddParsedContent(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    return content;
}

void BM_ParseContent(benchmark::State& state)
{
    long long items = 0;
    for (auto _ : state)
        for (const std::string& page : g_pages)
            items += parse(page)->Count();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes()));
    state.counters["items/s"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseContent)->Unit(benchmark::kMillisecond);

void BM_WriteContent(benchmark::State& state)
{
    std::vector<Orv::CPtr<IContent>> contents;
    for (const std::string& page : g_pages)
        contents.push_back(parse(page));
    auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
    Orv::CArray<unsigned char> bytes;
    long long written = 0;
    for (auto _ : state)
        for (const Orv::CPtr<IContent>& content : contents)
        {
            writer->SetContent(content.Get());
            writer->Process(bytes);
            written += bytes.GetSize();
        }
    state.SetBytesProcessed(written);
}
BENCHMARK(BM_WriteContent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv,
                       {nullptr, [](const std::string& path)
                        {
                            loadPages(path);
                            std::printf("%s: %zu pages, %zu bytes of content\n",
                                        path.empty() ? "made-up content" : path.c_str(), g_pages.size(),
                                        contentBytes());
                        }});
}
