// A 100-page document of mixed Latin and CJK text placed glyph by glyph through the fonts manager and the
// content builder, its fonts written by the fonts creator (subset TrueType and CFF programs, widths,
// ToUnicode CMaps) and the document saved: the time of the whole, the process's peak memory, and each
// embedded program's size against hb_subset of the same glyphs (the floor: our subsetter stands on it).
#include "BenchSupport.h"
#include "HbSubsetInput.h"

#include "FontsCreatorImpl.h"
#include "FontsManager.h"
#include "IContent.h"
#include "IFontDescriptorDict.h"
#include "IPageObject.h"
#include "IPdfObjectStream.h"
#include "IPdfSavingParams.h"
#include "IPdfServices.h"
#include "IResourcesDict.h"
#include "IStreamObject.h"
#include "PagewrightModules.h"

#include "Fonts/FontFactory.h"
#include "Orv/CodePage.h"
#include "Orv/Registry.h"

#include <hb-subset.h>
#include <hb.h>
#include <sys/resource.h>

#include <string>

using namespace Pagewright;

namespace
{

// Each iteration builds a document from nothing and writes it to a file that only counts.
// placeLine hands each character to the fonts manager, which answers with a font and a code, and
// the content builder records that code in the page's content; a content writer then puts the
// content on the page. The fonts are flushed once, after the last page, when the glyphs in use are
// all known. With the clock paused, the embedded programs are then measured against hb_subset.
constexpr int pageCount = 100;
// With 100 pages this makes 3000 lines, half of them Latin and half CJK. At 25 points a line the
// last baseline is 800 - 29 * 25 = 75, still on the page.
constexpr int linesPerPage = 30;

const wchar_t* const latin[] = {
    L"The quick brown fox jumps over the lazy dog, 0123456789.",
    L"Pack my box with five dozen liquor jugs; sphinx of black quartz!",
    L"Jackdaws love my big sphinx of quartz: (waltz, nymph) for quick jigs.",
};
// placeLine takes one wchar_t as one character, so these texts keep to characters that fit in 16
// bits.
const wchar_t* const cjk[] = {
    L"\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3068\u4e2d\u6587\u7b80\u4f53\u304c\u4e26\u3073\u307e\u3059\u3002",
    L"\u6771\u4eac\u90fd\u5343\u4ee3\u7530\u533a\u3001\u4eac\u90fd\u5e02\u5de6\u4eac\u533a\u3001\u5927\u962a",
    L"\u6625\u7720\u4e0d\u899a\u6681\u3001\u51e6\u51e6\u805e\u557c\u9ce5\u3001\u591c\u6765\u98a8\u96e8\u58f0",
};

// The glyphs of a text in the cluster's font, placed on one line.
void placeLine(IFontsManager& manager, IPdfFontsCreator& creator, IContentBuilder& builder, IFontsDict& fonts,
               int cluster, const Fonts::IFontFile& file, const wchar_t* text, float y)
{
    float x = 40;
    for (const wchar_t* c = text; *c != 0; ++c)
    {
        // A negative index means the font has no glyph for the character; glyph 0, the font's
        // missing-glyph shape, takes its place.
        const int glyph = file.GetGlyphIndex(*c, false);
        const uint32_t handle =
            manager.AddGlyph(cluster, Orv::CUnicodeString(c, 1), *c, uint16_t(glyph < 0 ? 0 : glyph), 0x409);
        uint16_t font = 0, code = 0;
        manager.GetPdfFontIndexAndGlyph(cluster, handle, font, code);
        const Orv::CString key = manager.GetFont(font)->GetInternalName();
        // The dictionary entry and RequireFont below must use the same key, or the page's content
        // would name a font its resources lack.
        creator.RegisterFontInResources(key, &fonts);
        builder.RequireFont(key, 10, false);
        // Each glyph gets its own absolute position, so the line does not depend on how far the
        // previous glyph moved the text position.
        builder.RequireTransformMatrix({1, 0, 0, 1, x, y});
        Orv::CArray<unsigned char> bytes;
        // Codes are two bytes, high byte first: code 0x0123 is written as 01 23.
        bytes.Add(static_cast<unsigned char>(code >> 8));
        bytes.Add(static_cast<unsigned char>(code));
        const CGlyphSize size = manager.GetGlyphSize(cluster, handle);
        // Font units become thousandths of an em, multiplied in 64 bits and rounded down: an
        // advance of 1229 at 2048 units per em gives 600. At size 10 that moves x by 6 points.
        const int width = int(size.Advance * 1000LL / size.UnitsPerEm);
        builder.AddText(bytes, width);
        x += width * 10.0f / 1000;
    }
}

// The size of hb_subset's program of the glyphs (its bare CFF table for a CFF font), with the tables our
// subsetter drops dropped too.
long long hbSubsetSize(const Fonts::IFontFile& file, const Orv::CPagedBitSet& glyphs, bool cff)
{
    // Code page 65001 is UTF-8.
    const Orv::CString path = Orv::UnicodeToMultiByte(file.GetFileName(), 65001);
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, unsigned(file.GetFaceIndex()));
    hb_subset_input_t* input = Bench::HbSubsetInput(
        [&](hb_set_t* keep)
        {
            hb_set_add(keep, 0);
            for (int g = glyphs.GetFirst(); g >= 0; g = glyphs.GetNext(g))
                hb_set_add(keep, hb_codepoint_t(g));
        });
    hb_face_t* subset = hb_subset_or_fail(face, input);
    // A PDF can embed a CFF font as its bare CFF table, so only that table is counted; for
    // TrueType the whole font file is.
    hb_blob_t* bytes =
        cff ? hb_face_reference_table(subset, HB_TAG('C', 'F', 'F', ' ')) : hb_face_reference_blob(subset);
    const long long size = hb_blob_get_length(bytes);
    // HarfBuzz objects are reference counted; each create or reference call above is matched by
    // one destroy here. The size is read before its blob is released.
    hb_blob_destroy(bytes);
    hb_face_destroy(subset);
    hb_subset_input_destroy(input);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return size;
}

// The decoded size of the program a descendant font's descriptor embeds.
long long embeddedSize(IFontDescriptorDict& descriptor)
{
    // A descriptor holds a TrueType program under FontFile2 and a CFF one under FontFile3. Without
    // either the result is 0, which shows as a ratio of 0.
    Orv::IObject* file = descriptor.GetFontFile2();
    if (file == nullptr)
        file = descriptor.GetFontFile3();
    auto* stream = dynamic_cast<IStreamObject*>(file);
    if (stream == nullptr || stream->GetStream() == nullptr)
        return 0;
    Bench::CCountingFile decoded;
    stream->GetStream()->WriteToFile(StreamStateDecoded, decoded);
    return decoded.written;
}

void BM_HundredPagesOfLatinAndCjk(benchmark::State& state)
{
    const auto factory =
        Orv::DynamicPtrCast<Fonts::IFontFactory>(Orv::DoCreateObject(L"FontSupport.SystemFontFactory"));
    CFontParams latinFont, cjkFont;
    latinFont.FamilyName = L"DejaVu Sans";
    cjkFont.FamilyName = L"Noto Sans CJK JP";
    // Looks for both fonts before anything is timed. A missing font skips the benchmark without
    // setting Bench::Failed, so the program's exit code does not report it.
    if (!factory || !factory->CreateFontFile(latinFont, 0, 2) || !factory->CreateFontFile(cjkFont, 0, 2))
        return state.SkipWithError("DejaVu Sans or Noto Sans CJK JP missing (scripts/bootstrap)");
    latinFont.EmbeddingMode = cjkFont.EmbeddingMode = FontsEmbeddedSubset;
    long long written = 0;
    double ratios[2] = {};
    for (auto _ : state)
    {
        const Orv::CPtr<IPdfServices> services = CreateObject<IPdfServices>(PdfServicesClass);
        const Orv::CPtr<IPdfDocument> document = services->CreateDocument();
        const Orv::CPtr<CFontsCreatorImpl> creator(new CFontsCreatorImpl);
        creator->SetDocument(document);
        const Orv::CPtr<CFontsManager> manager(new CFontsManager);
        Orv::CPtr<IFontsManagerParams> params(new CFontsManagerParams);
        params->SetFontFactory(factory);
        params->SetFontsCreator(creator);
        manager->SetFontsManagerParams(params);
        // Latin is created first: index 0 means Latin and 1 CJK in clusters, files and ratios, and
        // in the manager's physical fonts read below.
        const int clusters[2] = {manager->CreateFontCluster(latinFont), manager->CreateFontCluster(cjkFont)};
        const Fonts::IFontFile* files[2] = {manager->GetPhysicalFontDescriptor(0)->FontFile(),
                                            manager->GetPhysicalFontDescriptor(1)->FontFile()};
        for (int p = 0; p < pageCount; ++p)
        {
            IPageObject* page = document->AddPage();
            page->SetMediaBox(CFloatRect{0, 842, 595, 0});
            IFontsDict* fonts = page->GetOrCreateResources().GetOrCreateFonts(true);
            const auto content = CreateObject<IContent>(ContentClassName);
            const auto builder = CreateObject<IContentBuilder>(ContentBuilderClassName);
            builder->SetContent(content);
            for (int line = 0; line < linesPerPage; ++line)
            {
                const int kind = line % 2;
                // Even lines are Latin, odd ones CJK, and the page number shifts the choice of
                // text: page 0 starts with latin[0] and cjk[1], page 1 with latin[1] and cjk[2].
                placeLine(*manager, *creator, *builder, *fonts, clusters[kind], *files[kind],
                          kind == 0 ? latin[(p + line) % 3] : cjk[(p + line) % 3], 800.0f - line * 25);
            }
            const auto writer = CreateObject<IContentWriter>(ContentCreatorClassName);
            writer->SetContent(content.Get());
            writer->SetDocument(document);
            writer->Process(*page, -1);
        }
        // Has to follow the last page, since a subset can hold only glyphs already added, and
        // precede WriteToFile, which would otherwise save the document without these fonts.
        creator->FlushToDocument();
        Bench::CCountingFile out;
        const Orv::CPtr<IPdfSavingParams> saving = CreateObject<IPdfSavingParams>(PdfSavingParamsClass);
        services->WriteToFile(document, saving, out, nullptr);
        written = out.written;

        state.PauseTiming();
        // Page 0 is enough to find both fonts, as its first two lines already use one of each.
        IFontsDict* fonts = document->GetPage(0)->GetResources()->GetFonts();
        for (int i = 0; i < 2; ++i)
        {
            Orv::CPagedBitSet glyphs;
            manager->GetPhysicalFontDescriptor(i)->GetGlyphSubset(glyphs);
            const Orv::CString key = manager->GetFont(uint16_t(i))->GetInternalName();
            IDescendantFontObject* descendant =
                fonts->GetFont(key)->AsCompositeFontObject()->GetDescendantFonts();
            const long long ours = embeddedSize(*descendant->GetFontDescriptor());
            // Both sizes are of uncompressed programs, so 1.0 means as small as hb_subset's. Only
            // font 1, the CJK one, is treated as CFF.
            ratios[i] = double(ours) / double(hbSubsetSize(*files[i], glyphs, i == 1));
        }
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file bytes"] = double(written);
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024. It is the peak of the whole
    // process so far, not of one iteration.
    state.counters["peak RSS MB"] = double(usage.ru_maxrss) / 1024;
    state.counters["Latin program / hb-subset"] = ratios[0];
    state.counters["CJK program / hb-subset"] = ratios[1];
}

} // namespace

BENCHMARK(BM_HundredPagesOfLatinAndCjk)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
