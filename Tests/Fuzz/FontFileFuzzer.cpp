// Feeds arbitrary bytes to the font modules as a font file: its record, glyphs and metrics, vertical
// forms, shaping and placement, and a subset of what it holds. An unsupported font (a check failure) is
// fine; an internal error, a crash or a sanitizer report is a fault.

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "FontSupport/FontFiles.h"
#include "Fonts/FontServices.h"
#include "Fonts/GlyphsCreator.h"
#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <cstdint>

namespace
{

void exercise(const Fonts::IFontFile& font)
{
    Fonts::CFontParams record;
    font.GetFontParams(record);
    font.GetName();
    font.GetDisplayName(0x409);
    Fonts::CGlyphMetrics metrics;
    for (int g = -1; g < 40; ++g)
        font.GetGlyphMetrics(g, metrics);
    for (wchar_t c : {L'A', L'f', L' ', L'\u3001', L'\u0628'})
        font.GetGlyphIndex(c, true);

    static const auto glyphs =
        Orv::DynamicPtrCast<Fonts::IGlyphsCreator>(Orv::DoCreateObject(L"FontSupport.GlyphsCreator"));
    Orv::CArray<Fonts::CGlyphRecord> records;
    Orv::CArray<Fonts::CGlyphPosition> positions;
    for (bool vertical : {false, true})
    {
        glyphs->CreateGlyphs(L"office \u0627\u0644\u0633\u0644\u0627\u0645 \u65e5\u672c", font, vertical,
                             records, false);
        glyphs->PlaceGlyphs(font, vertical, records, positions);
    }

    static const auto services =
        Orv::DynamicPtrCast<Fonts::IFontServices>(Orv::DoCreateObject(L"FontSupport.FontServices"));
    const Orv::CPtr<Fonts::ISubsetter> subsetter = services->CreateSubsetter(*font.GetFontData());
    Orv::CPagedBitSet keep;
    for (unsigned g = 0; g < 20; g += 3)
        keep.Add(g);
    subsetter->RestrictTo(keep);
    struct CSink final : Fonts::IWriteObject
    {
        void Write(const void*, int) override {}
    } sink;
    subsetter->Write(sink);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    // A check failure: an unsupported font.
    FuzzChecks::Run(
        [&]
        {
            const Orv::CPtr<Fonts::IFontFile> font = Fonts::CreateFontFileFromMemory(data, int(size));
            exercise(*font);
        });
    return 0;
}
