// The cost of each object a file lists, apart from its text: reading its cross-reference row when the
// file opens, and making and registering its unloaded object and reference target when it is reached.

#include "BenchSupport.h"
#include "PdfDocument.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include <cstdio>
#include <string>

namespace
{

// A catalog, an empty page tree and count small objects, listed by one classic cross-reference table.
std::string manyObjectsPdf(int count)
{
    std::string out = "%PDF-1.7\n";
    std::string xref = "xref\n0 " + std::to_string(count + 3) + "\n0000000000 65535 f \n";
    char row[32];
    for (int n = 1; n <= count + 2; ++n)
    {
        std::snprintf(row, sizeof row, "%010zu 00000 n \n", out.size());
        xref += row;
        const std::string body = n == 1   ? "<</Type/Catalog/Pages 2 0 R>>"
                                 : n == 2 ? "<</Type/Pages/Kids[]/Count 0>>"
                                          : std::to_string(n);
        out += std::to_string(n) + " 0 obj " + body + " endobj\n";
    }
    const size_t start = out.size();
    out += xref + "trailer\n<</Size " + std::to_string(count + 3) + "/Root 1 0 R>>\nstartxref\n" +
           std::to_string(start) + "\n%%EOF\n";
    return out;
}

struct CInput
{
    explicit CInput(int count)
    {
        Bench::Fill(file, manyObjectsPdf(count));
        services.AddRef();
    }
    Orv::CPtr<Pagewright::IPdfDocument> Open()
    {
        return services.ParsePdfFile(file, params.Get(), nullptr, nullptr, nullptr, nullptr);
    }

    Orv::CMemoryFile file;
    Orv::CPtr<Pagewright::IPdfSavingParams> saving{new Pagewright::CPdfSavingParamsImpl}; // registration
    Orv::CPtr<Pagewright::IPdfParsingParams> params{new Pagewright::CPdfParsingParamsImpl};
    Pagewright::CPdfServicesImpl services;
};

void OpenManyObjects(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CInput input(count);
    for (auto _ : state)
    {
        Orv::CPtr<Pagewright::IPdfDocument> document = input.Open();
        if (document == nullptr || document->GetMaxObjectNumber() != count + 2)
            return Bench::Fail(state, "the file did not open with its objects");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Every object reached by number (made from its record, registered, its target attached) and then by
// its reference target, without reading its text.
void ReachEveryObject(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CInput input(count);
    for (auto _ : state)
    {
        Orv::CPtr<Pagewright::IPdfDocument> opened = input.Open();
        auto* document = dynamic_cast<Pagewright::CPdfDocument*>(opened.Get());
        if (document == nullptr)
            return Bench::Fail(state, "the file did not open");
        Pagewright::CPdfObjectsManager& manager = document->GetObjectsManager();
        for (int n = 3; n < count + 3; ++n)
        {
            const Pagewright::CPdfObject* object = manager.GetObjectW(n, 0);
            if (object == nullptr || manager.GetOrCreateRefTarget(n, 0)->GetObjectW(document) != object)
                return Bench::Fail(state, "object " + std::to_string(n) + " was not reached");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(OpenManyObjects)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReachEveryObject)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
