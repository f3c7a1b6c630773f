// Shaping a long mixed-script text through the text-shaping service as a layout engine drives it
// (itemize, then shape and place each run), against HarfBuzz's hb_shape of the same runs; and subsetting
// a CJK font to 2,000 glyphs through the font services, against hb_subset of the same glyphs. HarfBuzz
// is the floor of both: the service and the subsetter stand on it.
#include "BenchSupport.h"
#include "HbSubsetInput.h"
#include "IPdfRenderingUniscribe.h"
#include "RenderingUniscribe.h"
#include "ShapingFonts.h"

#include "Fonts/FontServices.h"
#include "Orv/Registry.h"
#include "OrvTesting/FontOutlines.h"

#include <benchmark/benchmark.h>
#include <hb-subset.h>
#include <hb.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// About 100 KB of Latin, Greek, Cyrillic, Hebrew and Arabic with numbers.
Orv::CUnicodeString mixedText()
{
    // The Latin sentence has letter sequences that fonts join or kern (ffi, AV). The Hebrew and
    // Arabic ones hold numbers, which run left to right inside right-to-left text.
    const wchar_t* sentences[] = {
        L"The office staff affixed 42 waivers to the AVATAR file. ",
        L"\u0391\u03c5\u03c4\u03cc \u03b5\u03af\u03bd\u03b1\u03b9 \u03ad\u03bd\u03b1 "
        L"\u03ba\u03b5\u03af\u03bc\u03b5\u03bd\u03bf. ",
        L"\u042d\u0442\u043e \u0442\u0435\u043a\u0441\u0442 \u043d\u0430 2024 \u0433\u043e\u0434. ",
        L"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 123 ",
        L"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645 45.6% ",
    };
    Orv::CUnicodeString text;
    // The length is tested only before a full round of the five sentences, so the text ends on a
    // whole sentence and passes 100,000 characters by less than one round.
    while (text.GetLength() < 100000)
        for (const wchar_t* s : sentences)
            text += s;
    return text;
}

struct CRun
{
    Orv::CUnicodeString Text;
    TextRendering::CScriptAnalysis Analysis;
};

// The font, the service and the text are made once, outside the timing. Each iteration itemizes
// the whole text again and then shapes and places its runs, as a layout engine would for new text.
void BM_ShapeMixedTextThroughTheService(benchmark::State& state)
{
    const Orv::CPtr<Fonts::IFontFile> file = ShapingFonts::SystemFont(L"DejaVu Sans");
    if (!file)
        return state.SkipWithError("DejaVu Sans missing; install fonts-dejavu-core");
    Orv::CPtr<ShapingFonts::CFontsManager> manager(new ShapingFonts::CFontsManager(nullptr));
    manager->SetFont(file);
    Orv::CPtr<Pagewright::CRenderingUniscribe> service(new Pagewright::CRenderingUniscribe);
    service->Init(manager, Pagewright::FontsEmbeddedSubset);
    ShapingFonts::CFormatting formatting(L"DejaVu Sans", 12);
    const auto font = service->GetFont(&formatting, 0, false, 0, Orv::rational(1, 1));
    const Orv::CUnicodeString text = mixedText();
    long long glyphCount = 0;
    for (auto _ : state)
    {
        // Items and attributes start empty in each iteration; the glyph arrays below are handed to
        // the service again for one run after another.
        Orv::CArray<TextRendering::CScriptItem> items;
        Orv::CArray<TextRendering::CScriptLogicalAttributes> attributes;
        service->Itemize(text, items, attributes, false);
        Orv::CArray<unsigned short> glyphs, clusters;
        Orv::CArray<TextRendering::CScriptVisualAttributes> visual;
        Orv::CArray<Orv::CSize> offsets;
        Orv::CArray<int> advances;
        _ABC widths;
        // A run ends where the next item starts, so the last item only marks the end and is not
        // shaped. Items at 0, 57 and 80 give two runs, of 57 and 23 characters.
        for (int i = 0; i + 1 < items.GetSize(); ++i)
        {
            // A copy that shaping and placing share, which leaves the item itself as itemization
            // made it.
            TextRendering::CScriptAnalysis analysis = items[i].Analysis;
            service->GlyphsShape(font, text.Mid(items[i].Position, items[i + 1].Position - items[i].Position),
                                 analysis, glyphs, visual, clusters);
            service->GlyphsPlace(font, analysis, glyphs, visual, offsets, advances, widths);
            glyphCount += glyphs.GetSize();
        }
    }
    // The count has grown through all iterations already, so unlike the bytes below it is not
    // multiplied by their number.
    state.SetItemsProcessed(glyphCount);
    // Four bytes a character, the size of UTF-32 text; the HarfBuzz benchmark counts the same way,
    // so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * text.GetLength() * 4);
}

// The floor: hb_shape of the same runs (split where the service's itemization splits them), UTF-32 in.
void BM_ShapeMixedTextWithHarfBuzz(benchmark::State& state)
{
    const std::string path = OrvTesting::FindFontFile("DejaVu Sans");
    if (path.empty())
        return state.SkipWithError("DejaVu Sans missing; install fonts-dejavu-core");
    const Orv::CPtr<Fonts::IFontFile> file = ShapingFonts::SystemFont(L"DejaVu Sans");
    Orv::CPtr<ShapingFonts::CFontsManager> manager(new ShapingFonts::CFontsManager(nullptr));
    manager->SetFont(file);
    // The service is here only to itemize, once and before the timing starts. The loop below
    // therefore times shaping alone, while the benchmark of the service also pays for itemizing in
    // every iteration.
    Orv::CPtr<Pagewright::CRenderingUniscribe> service(new Pagewright::CRenderingUniscribe);
    service->Init(manager, Pagewright::FontsEmbeddedSubset);
    const Orv::CUnicodeString text = mixedText();
    Orv::CArray<TextRendering::CScriptItem> items;
    Orv::CArray<TextRendering::CScriptLogicalAttributes> attributes;
    service->Itemize(text, items, attributes, false);

    // The face keeps its own reference to the blob and the font its own to the face; the destroy
    // calls at the end release the references held here.
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    long long glyphCount = 0;
    for (auto _ : state)
    {
        for (int i = 0; i + 1 < items.GetSize(); ++i)
        {
            // After shaping, the buffer holds glyphs and the properties of the last run. Clearing
            // makes it take text again and lets the script be guessed anew, while its memory is
            // reused.
            hb_buffer_clear_contents(buffer);
            // The cast relies on wchar_t being 32 bits wide. The pointer starts at the run and the
            // length given is the run's own, so HarfBuzz sees no neighbouring text as context; the
            // -1 takes everything up to that length.
            hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.c_str()) + items[i].Position,
                                items[i + 1].Position - items[i].Position, 0, -1);
            hb_buffer_guess_segment_properties(buffer);
            // The itemized direction replaces the guessed one. A run of digits or spaces alone has
            // no script to guess from and would come out left to right whatever the itemization
            // decided.
            hb_buffer_set_direction(buffer,
                                    items[i].Analysis.IsRightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_shape(font, buffer, nullptr, 0);
            glyphCount += hb_buffer_get_length(buffer);
            // Asks for the positions as well, since the service's side also places its glyphs, and
            // keeps the compiler from dropping the result.
            benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(buffer, nullptr));
        }
    }
    state.SetItemsProcessed(glyphCount);
    state.SetBytesProcessed(state.iterations() * text.GetLength() * 4);
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

// Adds up the sizes and discards the bytes, so the time measured holds no copying or disk writing
// of the output.
class CCountingWriter final : public Fonts::IWriteObject
{
public:
    void Write(const void*, int count) override { Written += count; }
    long long Written = 0;
};

// Both subsetting benchmarks keep glyphs 1000 to 2999, so they do the same work and their output
// sizes can be compared.
constexpr int firstGlyph = 1000;
constexpr int subsetGlyphs = 2000;

// The font data and the glyph set are prepared once; an iteration covers making a subsetter,
// restricting it and writing the subset.
void BM_SubsetCjkFontThroughTheServices(benchmark::State& state)
{
    const Orv::CPtr<Fonts::IFontFile> file = ShapingFonts::SystemFont(L"Noto Sans CJK JP");
    if (!file)
        return state.SkipWithError("Noto Sans CJK JP missing; install fonts-noto-cjk");
    const auto services =
        Orv::DynamicPtrCast<Fonts::IFontServices>(Orv::DoCreateObject(L"FontSupport.FontServices"));
    const Orv::CPtr<Fonts::IFontData> data = file->GetFontData();
    Orv::CPagedBitSet glyphs;
    for (int g = firstGlyph; g < firstGlyph + subsetGlyphs; ++g)
        glyphs.Add(unsigned(g));
    long long written = 0;
    for (auto _ : state)
    {
        // A new subsetter for each iteration, so that none starts from the restriction or the
        // results of the one before.
        const Orv::CPtr<Fonts::ISubsetter> subsetter = services->CreateSubsetter(*data);
        subsetter->RestrictTo(glyphs);
        CCountingWriter writer;
        subsetter->Write(writer);
        // The size of one subset, overwritten each time and not summed.
        written = writer.Written;
    }
    state.counters["subset bytes"] = double(written);
}

// The floor: hb_subset_or_fail of the face, the same glyphs and dropped tables, the font already mapped.
void BM_SubsetCjkFontWithHarfBuzz(benchmark::State& state)
{
    const std::string path = OrvTesting::FindFontFile("Noto Sans CJK JP");
    if (path.empty())
        return state.SkipWithError("Noto Sans CJK JP missing; install fonts-noto-cjk");
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    long long written = 0;
    for (auto _ : state)
    {
        // The input is built and destroyed inside the loop, matching the subsetter that the other
        // benchmark creates and restricts in each iteration.
        hb_subset_input_t* input = Bench::HbSubsetInput(
            [](hb_set_t* keep)
            {
                for (int g = firstGlyph; g < firstGlyph + subsetGlyphs; ++g)
                    hb_set_add(keep, hb_codepoint_t(g));
            });
        hb_face_t* subset = hb_subset_or_fail(face, input);
        // The subset face holds its tables separately; asking for its blob is what assembles them
        // into one font file. That belongs in the timing, as the counterpart of the subsetter's
        // Write.
        hb_blob_t* bytes = hb_face_reference_blob(subset);
        written = hb_blob_get_length(bytes);
        hb_blob_destroy(bytes);
        hb_face_destroy(subset);
        hb_subset_input_destroy(input);
    }
    state.counters["subset bytes"] = double(written);
    // Only the source font's face and blob remain here, since each iteration has released its own
    // objects.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

} // namespace

BENCHMARK(BM_ShapeMixedTextThroughTheService)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeMixedTextWithHarfBuzz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubsetCjkFontThroughTheServices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubsetCjkFontWithHarfBuzz)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
