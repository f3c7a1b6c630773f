/*
 * Shapes text into glyph records with HarfBuzz and turns glyph records into pen positions.
 * CreateGlyphs keeps each shaped run with its positions; PlaceGlyphs first looks for a kept run
 * with the same font, direction and glyphs, and otherwise adds up plain advances. Fonts of another
 * class are loaded from their bytes once and their faces kept. Both lists are changed without a
 * lock, so one object needs its calls to come one at a time.
 */
#include "GlyphsCreator.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <memory>

namespace Fonts
{

namespace
{

// Tab, space, no-break space, ideographic space and the fixed-width spaces from U+2000 to U+200A.
// The zero width space U+200B lies just outside the range.
bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

} // namespace

hb_font_t* CGlyphsCreator::shapingFont(const IFontFile& font)
{
    if (const auto* own = dynamic_cast<const CFontFile*>(&font))
        return own->GetShapingFont();
    // Other fonts are recognised by address, which is why each entry holds the font itself beside
    // the face made from it.
    for (const COtherFont& other : m_otherFonts)
        if (other.Font.Get() == &font)
            return other.Face->GetShapingFont();
    Orv::CArray<unsigned char> bytes;
    const Orv::CPtr<IFontData> data = font.GetFontData();
    if (!data || !data->ReadTable(bytes, EntireFileTag))
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE, font.GetFileName());
    m_otherFonts.push_back(
        {Orv::CPtr<const IFontFile>(&font), CFontFile::FromMemory(bytes.GetData(), bytes.GetSize(), 0, 0)});
    return m_otherFonts.back().Face->GetShapingFont();
}

void CGlyphsCreator::CreateGlyphs(const Orv::CUnicodeString& text, const IFontFile& font, bool vertical,
                                  Orv::CArray<CGlyphRecord>& glyphs, bool rightToLeft)
{
    glyphs.SetSize(0);
    if (text.IsEmpty())
        return;
    hb_font_t* hbFont = shapingFont(font);
    std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    // The text is handed over as UTF-32 without conversion, which needs a four-byte wchar_t. One
    // unit is then one character, and clusters are indices into the text.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.c_str()), text.GetLength(), 0,
                        text.GetLength());
    // Guessing supplies the script and language from the text; the direction the caller asked for
    // then takes the place of the guessed one.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_buffer_set_direction(buffer.get(), vertical      ? HB_DIRECTION_TTB
                                          : rightToLeft ? HB_DIRECTION_RTL
                                                        : HB_DIRECTION_LTR);
    hb_shape(hbFont, buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);

    CShapedRun run{Orv::CPtr<const IFontFile>(&font), vertical, {}, {}};
    run.Glyphs.reserve(count);
    run.Positions.reserve(count);
    glyphs.SetSize(int(count));
    int pen = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        // HarfBuzz moves down the page with negative y advances. Turning the sign makes the pen
        // grow in both directions: two advances of -1000 put the pen at 0, then 1000.
        const int advance = vertical ? -places[i].y_advance : places[i].x_advance;
        run.Glyphs.push_back(uint16_t(infos[i].codepoint));
        run.Positions.push_back({pen, places[i].x_offset, places[i].y_offset});
        pen += advance;

        // Records go in logical order: right-to-left runs come out of shaping reversed.
        CGlyphRecord& record = glyphs[int(rightToLeft && !vertical ? count - 1 - i : i)];
        record.Glyph = uint16_t(infos[i].codepoint);
        // The cluster is the index of the first character the glyph stands for. If "fi" at the
        // start of the text becomes one ligature, its record has character 0 and no record has
        // character 1.
        record.Character = int32_t(infos[i].cluster);
        record.ZeroWidth = advance == 0 ? 1 : 0;
        const wchar_t c = infos[i].cluster < unsigned(text.GetLength()) ? text[int(infos[i].cluster)] : 0;
        // Glyphs without an advance, such as combining marks, get no justification, so they stay
        // with their base when a line is stretched.
        record.Justification = advance == 0 ? JustifyNone
                               : isBlank(c) ? (rightToLeft ? JustifyArabicBlank : JustifyBlank)
                                            : JustifyCharacter;
    }
    // The oldest run makes room for the new one, so at most keptRuns are held.
    if (m_runs.size() == keptRuns)
        m_runs.erase(m_runs.begin());
    m_runs.push_back(std::move(run));
}

const CGlyphsCreator::CShapedRun* CGlyphsCreator::findRun(const IFontFile& font, bool vertical,
                                                          const Orv::CArray<CGlyphRecord>& glyphs) const
{
    // Searched from the newest, so when the same glyphs were shaped more than once the latest
    // positions win. The comparison follows the visual order in which runs are stored, so
    // right-to-left glyphs have to be passed in that order to match.
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run)
    {
        if (run->Font.Get() != &font || run->Vertical != vertical ||
            run->Glyphs.size() != size_t(glyphs.GetSize()))
            continue;
        bool same = true;
        for (int i = 0; i < glyphs.GetSize() && same; ++i)
            same = run->Glyphs[size_t(i)] == glyphs[i].Glyph;
        if (same)
            return &*run;
    }
    return nullptr;
}

void CGlyphsCreator::PlaceGlyphs(const IFontFile& font, bool vertical,
                                 const Orv::CArray<CGlyphRecord>& glyphs,
                                 Orv::CArray<CGlyphPosition>& positions)
{
    positions.SetSize(glyphs.GetSize());
    if (const CShapedRun* run = findRun(font, vertical, glyphs))
    {
        for (int i = 0; i < glyphs.GetSize(); ++i)
            positions[i] = run->Positions[size_t(i)];
        return;
    }
    // No kept run matches, so there is no kerning and there are no offsets. Advances of 500, a
    // zero-width mark and 600 give pens 0, 500 and 500.
    hb_font_t* hbFont = shapingFont(font);
    int pen = 0;
    for (int i = 0; i < glyphs.GetSize(); ++i)
    {
        positions[i] = {pen, 0, 0};
        if (glyphs[i].ZeroWidth == 0)
            pen += vertical ? -int(hb_font_get_glyph_v_advance(hbFont, glyphs[i].Glyph))
                            : int(hb_font_get_glyph_h_advance(hbFont, glyphs[i].Glyph));
    }
}

unsigned CGlyphsCreator::GetGlyph(const IFontFile& font, wchar_t character, int flags)
{
    const int glyph = font.GetGlyphIndex(character, (flags & GlyphVertical) != 0);
    // A negative index means the font has no glyph for the character; it becomes glyph 0, the
    // missing-glyph shape.
    return glyph < 0 ? 0u : unsigned(glyph);
}

} // namespace Fonts
