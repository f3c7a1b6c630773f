// The logical structure tree: a walk of a tagged file's whole tree through the typed wrappers (every
// element's type, page, attributes and children, then every parent-tree pair looked up by its key and its
// elements), beside qpdf turning the same file's objects into JSON; and a tree of 100,000 elements built
// out of memory and saved, whose heap in use stays at the size of one packed section (counters give the
// peak with packing after each section and with one pack at the end). The file is the first argument,
// else PAGEWRIGHT_BENCH_PDF (scripts/bench-vs-qpdf makes tagged.pdf), else the largest corpus file.
#include "BenchSupport.h"
#include "CatalogObjectImpl.h"
#include "IParentNumberTreeDict.h"
#include "IStructureAttributesDict.h"
#include "IStructureElementDict.h"
#include "PdfDocument.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "ReaderTesting.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace Pagewright;

namespace
{

std::string g_path;

// The number of elements, children and parent-tree entries met.
long long walkTree(IStructureTreeRootDict& root)
{
    long long seen = 0;
    std::vector<IStructureElementDict*> pending;
    for (int i = 0; i < root.GetStructureElementsCount(); ++i)
        if (IStructureElementDict* element = root.GetStructureElementsItem(i))
            pending.push_back(element);
    // A file may make its tree a graph; a bound keeps the walk finite.
    for (long long steps = 0; !pending.empty() && steps < 10000000; ++steps)
    {
        IStructureElementDict* element = pending.back();
        pending.pop_back();
        benchmark::DoNotOptimize(element->GetType());
        benchmark::DoNotOptimize(element->GetPage());
        ++seen;
        for (int i = 0; i < element->GetAttribsCount(); ++i)
            benchmark::DoNotOptimize(element->GetAttribs(i, nullptr));
        for (int i = element->GetChildrenCount() - 1; i >= 0; --i)
        {
            IStructureTreeItem* child = element->GetChildAsStructureTreeItem(i);
            if (auto* kid = dynamic_cast<IStructureElementDict*>(child))
                pending.push_back(kid);
            benchmark::DoNotOptimize(child != nullptr ? child->GetTreeItemType()
                                                      : element->GetChildAsStructureID(i));
            ++seen;
        }
    }
    if (IParentNumberTreeDict* parents = root.GetParentTree())
        for (int i = 0; i < parents->GetNumsCount(); ++i)
        {
            const int pair = parents->GetIndexByKey(parents->GetNumsKey(i));
            for (int j = 0; j < parents->GetValuesObjectCount(pair); ++j, ++seen)
                benchmark::DoNotOptimize(parents->GetValuesObject(pair, j));
        }
    return seen;
}

void BM_WrapperWalk(benchmark::State& state)
{
    Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    long long seen = 0;
    for (auto _ : state)
    {
        Orv::CFile input(ReaderTesting::WidePath(g_path), Orv::CFile::modeRead);
        Orv::CPtr<IPdfDocument> document =
            services->ParsePdfFile(input, parsing.Get(), nullptr, nullptr, nullptr, nullptr);
        auto* pdf = dynamic_cast<CPdfDocument*>(document.Get());
        IStructureTreeRootDict* root =
            pdf != nullptr ? pdf->GetTypifiedContainer().GetRoot()->GetStructTreeRoot() : nullptr;
        // A file without a tree has nothing to walk.
        seen = root != nullptr ? walkTree(*root) : 0;
        benchmark::DoNotOptimize(seen);
    }
    state.counters["items"] = static_cast<double>(seen);
}

void BM_QpdfJson(benchmark::State& state)
{
    const std::string command = "qpdf --json=2 --json-key=qpdf '" + g_path + "' >/dev/null 2>&1";
    for (auto _ : state)
        if (const int status = std::system(command.c_str()); status != 0 && status != 3 << 8)
        {
            // Without qpdf there is nothing to stand beside; that is no fault of ours.
            state.SkipWithError("qpdf --json did not run");
            break;
        }
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// 1000 sections over chains of ten divisions holding 89 paragraphs each; packed after every section, or
// (range 0) once at the end. Saved to a file that counts its bytes.
void BM_OutOfMemoryBuild(benchmark::State& state)
{
    const bool packEach = state.range(0) != 0;
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    Orv::CPtr<CPdfSavingParamsImpl> saving(new CPdfSavingParamsImpl);
    saving->SetUseObjectPackaging(true);
    saving->SetWriteXrefAsStream(true);
    size_t peak = 0;
    long long written = 0;
    for (auto _ : state)
    {
        Orv::CPtr<IPdfDocument> document = services->CreateDocument();
        auto& pdf = dynamic_cast<CPdfDocument&>(*document);
        IStructureTreeRootDict& root = pdf.GetTypifiedContainer().GetRoot()->GetOrCreateStructTreeRoot();
        IParentNumberTreeDictUnloadable& parents = root.GetOrCreateParentTreeUnloadable();
        parents.AddValuesObject(0);
        const size_t base = heapInUse();
        peak = 0;
        long long id = 0;
        for (int s = 0; s < 1000; ++s)
        {
            IStructureElementDictUnloadable* element = root.AddStructureElementsItemUnloadable();
            element->SetType(steSect);
            for (int level = 0; level <= 10; ++level)
            {
                element->SetUniqueId(id++);
                if (level < 10)
                    element = element->AddChildAsStructureTreeItem();
            }
            for (int p = 0; p < 89; ++p)
            {
                IStructureElementDictUnloadable* paragraph = element->AddChildAsStructureTreeItem();
                paragraph->SetType(steP);
                paragraph->SetUniqueId(id);
                paragraph->AddStructureAsStructureID(p);
                parents.AddValue(0, id++);
            }
            peak = std::max(peak, heapInUse() - base);
            if (packEach)
                root.PackUnloadableItems();
        }
        peak = std::max(peak, heapInUse() - base);
        root.PackUnloadableItems();
        root.SetStructureElementsTotalCount(int(id));
        Bench::CCountingFile output;
        services->WriteToFile(document.Get(), saving.Get(), output, nullptr);
        written = output.written;
    }
    state.counters["peak_heap_kb"] = static_cast<double>(peak) / 1024;
    state.counters["output_bytes"] = static_cast<double>(written);
}

BENCHMARK(BM_WrapperWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QpdfJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutOfMemoryBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, {"tagged.pdf", [](const std::string& path) { g_path = path; }});
}
