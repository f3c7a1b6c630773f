// ToUnicode CMaps: reading a CMap of a large composite font (single codes in bfchar blocks and ranges, as
// writers give them), looking up every code of it, and writing it back; and the reading and writing of
// 256 ranges to 256-character texts, which costs as much as their text, not as the 65,536 texts they map.
#include "BenchSupport.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfObject.h"
#include "UnicodeCMapObjectImpl.h"

#include <cstdio>
#include <string>

using namespace Pagewright;

namespace
{

// A two-byte code or UTF-16 unit as a hexadecimal string.
std::string hex4(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "<%04X>", value);
    return text;
}

// count single codes (every other one, to characters that do not count on) and count / 16 ranges.
std::string fontCMap(unsigned count)
{
    std::string text = "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
    for (unsigned first = 0; first < count; first += 100)
    {
        text += "100 beginbfchar\n";
        for (unsigned code = first; code < first + 100; ++code)
            text += hex4(code * 2) + " " + hex4(0x4E00 + (code * 7919) % 0x5000) + "\n";
        text += "endbfchar\n";
    }
    text += "beginbfrange\n";
    for (unsigned range = 0; range < count / 16; ++range)
        text += hex4(range * 16 + 1) + " " + hex4(range * 16 + 9) + " " + hex4(0x3040 + range) + "\n";
    return text + "endbfrange\n";
}

std::string longRanges()
{
    std::string text = "beginbfrange\n";
    for (unsigned high = 0; high < 256; ++high)
    {
        text += hex4(high << 8) + " " + hex4(high << 8 | 0xFF) + " <";
        for (int unit = 0; unit < 255; ++unit)
            text += "0041";
        text += "4200>\n";
    }
    return text + "endbfrange\n";
}

CUnicodeCMapObjectImpl& cmapOver(CPdfDocument& document, const std::string& text)
{
    CPdfObject& object = *dynamic_cast<CPdfObject*>(document.AddObject());
    object.CreateStream()->Write(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    auto* cmap = new CUnicodeCMapObjectImpl(Orv::CPtr<CPdfObject>(&object), document.GetTypifiedContainer());
    document.GetTypifiedContainer().AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(cmap),
                                                    object.GetObjectBody()->AsDict()->GetUniqueId());
    return *cmap;
}

void ReadCMap(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
        CUnicodeCMapObjectImpl& cmap = cmapOver(*document, text);
        cmap.ParseFromFile();
        benchmark::DoNotOptimize(cmap.GetEntryCount());
    }
    state.SetBytesProcessed(state.iterations() * (long long)text.size());
}

void ReadFontCMap(benchmark::State& state)
{
    ReadCMap(state, fontCMap(unsigned(state.range(0))));
}

void ReadLongRanges(benchmark::State& state)
{
    ReadCMap(state, longRanges());
}

// Every two-byte code's character and ligature, as text extraction asks for them.
void LookUpEveryCode(benchmark::State& state)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CUnicodeCMapObjectImpl& cmap = cmapOver(*document, fontCMap(unsigned(state.range(0))));
    cmap.ParseFromFile();
    for (auto _ : state)
        for (unsigned code = 0; code <= 0xFFFF; ++code)
        {
            benchmark::DoNotOptimize(cmap.GetTranslation(code, true));
            if (code % 64 == 0)
                benchmark::DoNotOptimize(cmap.GetLigatureTranslation(code, true));
        }
    state.SetItemsProcessed(state.iterations() * 0x10000);
}

void WriteCMap(benchmark::State& state, const std::string& text)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CUnicodeCMapObjectImpl& cmap = cmapOver(*document, text);
    cmap.ParseFromFile();
    long long written = 0;
    for (auto _ : state)
        written += (long long)cmap.Text().size();
    state.SetBytesProcessed(written);
}

void WriteFontCMap(benchmark::State& state)
{
    WriteCMap(state, fontCMap(unsigned(state.range(0))));
}

void WriteLongRanges(benchmark::State& state)
{
    WriteCMap(state, longRanges());
}

} // namespace

BENCHMARK(ReadFontCMap)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(LookUpEveryCode)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFontCMap)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLongRanges)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteLongRanges)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
