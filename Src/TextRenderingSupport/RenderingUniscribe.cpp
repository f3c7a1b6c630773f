/*
 * Serves the text-layout engine in the manner of Uniscribe, leaving bidi levels and glyph work to
 * two helper modules made on first use. Text is split into runs of one direction, shaped into
 * glyphs with a map from characters to glyphs, then placed to give advances and offsets; the caret
 * methods read that same map and those advances. Glyph arrays run from left to right even for
 * right-to-left runs, and the methods that index them depend on this. Fonts come from GetFont,
 * which needs Init first and keeps what it makes in a cache.
 */
#include "RenderingUniscribe.h"

#include "OutsideModule.h"

#include "ClassRegistration.h"

#include "Glossan/UnicodeProperties.h"
#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <algorithm>

namespace Pagewright
{

namespace
{

using TextRendering::CScriptAnalysis;
using TextRendering::CScriptLogicalAttributes;
using TextRendering::CScriptVisualAttributes;

bool isWhiteSpace(wchar_t c)
{
    return c == 9 || c == 10 || c == 13 || c == 32;
}

bool breaksAfter(wchar_t c)
{
    // U+00AC and the soft hyphen U+00AD allow a break after them without counting as white space
    // in the attributes.
    return isWhiteSpace(c) || c == 0x00AC || c == 0x00AD;
}

// The justification class of visual attributes for a glyph record's class, and back.
uint16_t visualJustification(int recordClass, uint16_t unchanged)
{
    switch (recordClass)
    {
    case Fonts::JustifyNone:
        return TextRendering::ScriptJustifyNone;
    case Fonts::JustifyCharacter:
        return TextRendering::ScriptJustifyCharacter;
    case Fonts::JustifyArabicBlank:
        return TextRendering::ScriptJustifyArabicBlank;
    case Fonts::JustifyBlank:
        return TextRendering::ScriptJustifyBlank;
    default:
        // A class not listed here leaves the caller's justification bits as they were.
        return unchanged;
    }
}

int recordJustification(int visualClass)
{
    switch (visualClass)
    {
    case TextRendering::ScriptJustifyArabicBlank:
        return Fonts::JustifyArabicBlank;
    case TextRendering::ScriptJustifyCharacter:
        return Fonts::JustifyCharacter;
    case TextRendering::ScriptJustifyReserved1:
        return Fonts::JustifyNone;
    case TextRendering::ScriptJustifyBlank:
        return Fonts::JustifyBlank;
    default:
        return Fonts::JustifyNone;
    }
}

void fill(Orv::CArray<unsigned short>& clusters, int from, int to, int value)
{
    // Clamping keeps character indexes taken from glyph records inside the array. A range that is
    // empty or reversed writes nothing.
    from = std::max(from, 0);
    to = std::min(to, clusters.GetSize());
    for (int c = from; c < to; ++c)
        clusters[c] = static_cast<unsigned short>(value);
}

} // namespace

TextLayout::IBidiOrderHelper& CRenderingUniscribe::bidi() const
{
    if (!m_bidi)
        m_bidi = CreateOutsideModule<TextLayout::IBidiOrderHelper>(L"TextLayout.BidiOrderHelpper");
    return *m_bidi;
}

Fonts::IGlyphsCreator& CRenderingUniscribe::glyphsCreator() const
{
    if (!m_glyphs)
        m_glyphs = CreateOutsideModule<Fonts::IGlyphsCreator>(L"FontSupport.GlyphsCreator");
    return *m_glyphs;
}

const CRenderingFont& CRenderingUniscribe::renderingFont(TextRendering::IFont* font)
{
    // The cast gives null both for a null font and for an implementation of IFont other than
    // CRenderingFont, so either one raises the internal error.
    const auto* rendering = dynamic_cast<const CRenderingFont*>(font);
    if (rendering == nullptr)
        ORV_INTERNAL_ERROR();
    return *rendering;
}

void CRenderingUniscribe::Itemize(const Orv::CUnicodeString& text,
                                  Orv::CArray<TextRendering::CScriptItem>& items,
                                  Orv::CArray<CScriptLogicalAttributes>& attributes, bool rightToLeft) const
{
    Orv::CArray<unsigned char> levels;
    bidi().GetLevels(text, rightToLeft, levels);
    // The loop below reads levels[i] for each character, so there must be exactly one level per
    // character.
    if (levels.GetSize() != text.GetLength())
        ORV_INTERNAL_ERROR();
    items.SetSize(0);
    attributes.SetSize(text.GetLength());
    const Unicode::CCharacterTable& letters = Unicode::GetLetters();
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t c = text[i];
        uint8_t bits = CScriptLogicalAttributes::CharacterStop;
        // The break flag belongs to the character after the break: in "ab c" it is set on a and c,
        // not on the space.
        if (i == 0 || breaksAfter(text[i - 1]))
            bits |= CScriptLogicalAttributes::SoftBreak;
        if (isWhiteSpace(c))
            bits |= CScriptLogicalAttributes::WhiteSpace;
        // A character that is not a letter is a word stop by itself. The range test comes before
        // the lookup, so the letter table is asked only about values up to 0xFFFF.
        if (isWhiteSpace(c) || static_cast<uint32_t>(c) > 0xFFFF || !letters.Contains(c))
            bits |= CScriptLogicalAttributes::WordStop;
        attributes[i].Bits = bits;
        // A run starts wherever the level changes. Levels 0 0 1 1 0 give items at 0, 2 and 4, the
        // middle one right to left because its level is odd.
        if (i == 0 || levels[i] != levels[i - 1])
        {
            TextRendering::CScriptItem item;
            item.Position = i;
            item.Analysis.Flags = (levels[i] & 1) != 0 ? CScriptAnalysis::RightToLeft : 0;
            item.Analysis.State = uint16_t(levels[i] % 32);
            items.Add(item);
        }
    }
    // The closing item stands at the text's length, so that a run ends where the next item begins,
    // the last run included. Empty text gives this item alone.
    TextRendering::CScriptItem closing;
    closing.Position = text.GetLength();
    items.Add(closing);
}

void CRenderingUniscribe::ConvertVisualToLogical(const Orv::CArray<unsigned char>& levels,
                                                 Orv::CArray<int>& logical) const
{
    Orv::CArray<int> order;
    bidi().GetVisualOrder(levels, order);
    logical.SetSize(order.GetSize());
    for (int i = 0; i < order.GetSize(); ++i)
    {
        // The unsigned comparison rejects negative entries along with those past the end, before
        // they are used as an index.
        if (unsigned(order[i]) >= unsigned(order.GetSize()))
            ORV_INTERNAL_ERROR();
        // This inverts the order: 2 0 1 becomes 1 2 0.
        logical[order[i]] = i;
    }
}

void CRenderingUniscribe::GlyphsShape(TextRendering::IFont* font, const Orv::CUnicodeString& text,
                                      CScriptAnalysis& analysis, Orv::CArray<unsigned short>& glyphs,
                                      Orv::CArray<CScriptVisualAttributes>& attributes,
                                      Orv::CArray<unsigned short>& clusters) const
{
    const CRenderingFont& rendering = renderingFont(font);
    const bool rightToLeft = analysis.IsRightToLeft();
    Orv::CArray<Fonts::CGlyphRecord> records;
    glyphsCreator().CreateGlyphs(text, *rendering.GetDescriptor().FontFile(), rendering.IsVertical(), records,
                                 rightToLeft);
    const int n = records.GetSize();
    glyphs.SetSize(n);
    attributes.SetSize(n);
    clusters.SetSize(text.GetLength());
    // With no glyphs there is no first record to read below, so all characters map to 0.
    if (n == 0)
    {
        fill(clusters, 0, text.GetLength(), 0);
        return;
    }
    // Records are walked in text order, and start marks the first record of the current character.
    // A character's map entries can be filled only when the next character's record turns up,
    // since that tells how far the range reaches; characters without a record of their own join
    // the one before them.
    int start = 0;
    for (int r = 0; r < n; ++r)
    {
        const Fonts::CGlyphRecord& record = records[r];
        // Right-to-left glyphs are stored in reverse, so that the first record ends up rightmost.
        const int g = rightToLeft ? n - 1 - r : r;
        glyphs[g] = record.Glyph;
        const uint16_t kept = attributes[g].Bits & CScriptVisualAttributes::JustificationMask;
        attributes[g].Bits =
            uint16_t(CScriptVisualAttributes::ClusterStart | visualJustification(record.Justification, kept));
        if (record.Character != records[start].Character)
        {
            // The map holds the lowest glyph index of the cluster. For three characters and
            // records of characters 0, 0, 1 it becomes 0 2 2 from left to right, and 1 0 0 from
            // right to left, where the cluster just finished ends at g + 1.
            fill(clusters, records[start].Character, record.Character, rightToLeft ? g + 1 : start);
            start = r;
        }
    }
    fill(clusters, records[start].Character, text.GetLength(), rightToLeft ? 0 : start);
}

void CRenderingUniscribe::GlyphsPlace(TextRendering::IFont* font, CScriptAnalysis&,
                                      const Orv::CArray<unsigned short>& glyphs,
                                      const Orv::CArray<CScriptVisualAttributes>& attributes,
                                      Orv::CArray<Orv::CSize>& offsets, Orv::CArray<int>& advances,
                                      _ABC& widths) const
{
    const CRenderingFont& rendering = renderingFont(font);
    if (glyphs.GetSize() != attributes.GetSize())
        ORV_INTERNAL_ERROR();
    // The results are cleared before the early returns, so an empty run, or one that yields no
    // positions, reports zero widths and empty arrays.
    widths = _ABC();
    offsets.SetSize(0);
    advances.SetSize(0);
    if (glyphs.IsEmpty())
        return;
    Orv::CArray<Fonts::CGlyphRecord> records;
    records.SetSize(glyphs.GetSize());
    for (int i = 0; i < glyphs.GetSize(); ++i)
    {
        records[i].Glyph = glyphs[i];
        // No text is passed to this method, so the records carry -1 instead of a character index.
        records[i].Character = -1;
        records[i].Justification = recordJustification(attributes[i].GetJustification());
        records[i].Reserved = 0;
        records[i].ZeroWidth = (attributes[i].Bits & CScriptVisualAttributes::ZeroWidth) != 0 ? 1 : 0;
    }
    Orv::CArray<Fonts::CGlyphPosition> positions;
    glyphsCreator().PlaceGlyphs(*rendering.GetDescriptor().FontFile(), rendering.IsVertical(), records,
                                positions);
    const int n = positions.GetSize();
    if (n == 0)
        return;

    const Orv::rational& horizontal = rendering.GetHorizontalScale();
    const Orv::rational& vertical = rendering.GetVerticalScale();
    _ABC first;
    _ABC last;
    GetGlyphWidth(font, glyphs[0], first);
    GetGlyphWidth(font, glyphs[std::min(n, glyphs.GetSize()) - 1], last);
    // The run's width is the scaled start of its last glyph plus that glyph's whole advance, which
    // is the sum of its three widths.
    const long long total =
        last.abcA + static_cast<long long>(last.abcB) + last.abcC + horizontal.Scale(positions[n - 1].X);
    widths.abcA = first.abcA;
    widths.abcC = last.abcC;
    // The middle part takes what the outer two leave: a total of 25 with A 1 and C 2 gives B 22.
    widths.abcB = unsigned(total - widths.abcA - widths.abcC);

    offsets.SetSize(n);
    advances.SetSize(n);
    // Advances are differences of scaled positions, taken from the end backwards. Starts 0, 10, 18
    // and a total of 25 give 10, 8, 7. Scaling each advance by itself would let rounding errors
    // add up along the run; here they cancel between neighbours.
    long long next = total;
    for (int i = n - 1; i >= 0; --i)
    {
        const long long x = horizontal.Scale(positions[i].X);
        const long long advance = next - x;
        // Scaled positions must not decrease along the run; equal ones are allowed and give an
        // advance of 0.
        if (advance < 0)
            ORV_INTERNAL_ERROR();
        advances[i] = int(advance);
        offsets[i] = Orv::CSize{int(horizontal.Scale(positions[i].Dx)), int(vertical.Scale(positions[i].Dy))};
        next = x;
    }
}

void CRenderingUniscribe::GetGlyphWidth(TextRendering::IFont* font, unsigned short glyph, _ABC& widths) const
{
    const CRenderingFont& rendering = renderingFont(font);
    Fonts::CGlyphMetrics metrics;
    rendering.GetDescriptor().FontFile()->GetGlyphMetrics(glyph, metrics);
    const bool vertical = rendering.IsVertical();
    const int origin = vertical ? metrics.VerticalOriginY : metrics.HorizontalOriginX;
    const int box = vertical ? metrics.BlackBoxHeight : metrics.BlackBoxWidth;
    const int advance = vertical ? metrics.VerticalAdvance : metrics.HorizontalAdvance;
    // The horizontal scale serves vertical fonts too.
    const Orv::rational& scale = rendering.GetHorizontalScale();
    widths.abcA = int(scale.Scale(origin));
    widths.abcB = unsigned(scale.Scale(box));
    // C is the remainder, not a scaled value of its own, so that the three parts add up to the
    // scaled advance. At a scale of 20 / 1000, origin 50, box 500 and advance 600 give 1, 10 and
    // 1.
    widths.abcC = int(scale.Scale(advance) - widths.abcA - static_cast<long long>(widths.abcB));
}

int CRenderingUniscribe::CaretPositionToOffset(int position, const Orv::CArray<unsigned short>&,
                                               const Orv::CArray<unsigned short>& clusters,
                                               const Orv::CArray<CScriptVisualAttributes>&,
                                               const Orv::CArray<int>& advances,
                                               const CScriptAnalysis& analysis) const
{
    int glyph;
    if (position < 0 || clusters.IsEmpty())
        glyph = 0;
    else if (position >= clusters.GetSize())
        glyph = analysis.IsRightToLeft() ? 0 : advances.GetSize();
    else
    {
        glyph = clusters[position];
        // From right to left a character begins at the right edge of its cluster, which is where
        // the preceding character's cluster starts. With the map 1 0 0 and advances 5 3 4,
        // position 1 finds glyph 1 and so offset 5.
        if (analysis.IsRightToLeft())
            for (int p = position - 1; p >= 0; --p)
                if (clusters[p] != clusters[position])
                {
                    glyph = clusters[p];
                    break;
                }
    }
    int offset = 0;
    for (int g = 0; g < std::min(glyph, advances.GetSize()); ++g)
        offset += advances[g];
    return offset;
}

int CRenderingUniscribe::OffsetToCaretPosition(int offset, const Orv::CArray<unsigned short>&,
                                               const Orv::CArray<unsigned short>& clusters,
                                               const Orv::CArray<CScriptVisualAttributes>&,
                                               const Orv::CArray<int>& advances,
                                               const CScriptAnalysis& analysis) const
{
    long long sum = 0;
    int added = 0;
    while (added < advances.GetSize() && sum < offset)
        sum += advances[added++];
    // The glyph under the offset: with advances 5 3 4, offset 6 stops at a sum of 8 and lies in
    // glyph 1, while offset 5 meets the sum exactly and already belongs to the glyph that follows,
    // also 1.
    const int glyph = offset < sum ? added - 1 : added;
    for (int p = 0; p < clusters.GetSize(); ++p)
    {
        if (!analysis.IsRightToLeft() && clusters[p] > glyph)
            return p - 1;
        if (analysis.IsRightToLeft() && clusters[p] < glyph)
            return p;
    }
    return clusters.GetSize();
}

void CRenderingUniscribe::Init(IFontsManager* manager, TFontsEmbeddingMode mode)
{
    // GetFont raises an internal error until a manager is set here.
    m_manager = manager;
    m_mode = mode;
}

Orv::CPtr<TextRendering::IFont> CRenderingUniscribe::GetFont(const TextRendering::IFontFormatting* formatting,
                                                             TextRendering::TFontMatchingMode mode,
                                                             bool vertical, int, const Orv::rational& scale)
{
    if (!m_manager || formatting == nullptr)
        ORV_INTERNAL_ERROR();
    CFontParams request;
    request.FamilyName = formatting->GetFaceName(mode);
    request.Italic = formatting->IsItalic(mode);
    request.Bold = formatting->IsBold(mode);
    request.Vertical = vertical;
    request.SmallCaps = false;
    request.EmbeddingMode = m_mode;
    // Fonts are shared by descriptor, scaled height, width and direction. Only the height is
    // multiplied by the scale: a height of 12 at scale 2 is looked up as 24. The width is relative
    // to the height and needs no scaling.
    const CFontIndex key{m_manager->CreatePhysicalFontDescriptor(request),
                         int(scale.Scale(formatting->GetFontHeight(mode))),
                         formatting->GetHorizontalScale(mode), vertical};
    if (const int* cached = m_cache.Lookup(key))
        return Orv::CPtr<TextRendering::IFont>(m_fonts[*cached].Get());
    IPhysicalFontDescriptor* descriptor = m_manager->GetPhysicalFontDescriptor(key.Index);
    if (descriptor == nullptr)
        ORV_INTERNAL_ERROR();
    // The font is stored before its key, because the cache holds positions in m_fonts. If the
    // constructor raises an error, the cache gains no entry for a font that was not made.
    m_fonts.Add(Orv::CPtr<CRenderingFont>(
        new CRenderingFont(*descriptor, key.Height, key.Width, key.Vertical, glyphsCreator())));
    m_cache.SetAt(key, m_fonts.GetSize() - 1);
    return Orv::CPtr<TextRendering::IFont>(m_fonts[m_fonts.GetSize() - 1].Get());
}

} // namespace Pagewright
PAGEWRIGHT_REGISTER_CLASS(Pagewright::CRenderingUniscribe, L"Pagewright.IPdfRenderingUniscribe");
