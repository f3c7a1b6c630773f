/*
 * Keeps the codes of the glyphs that one PDF font shows, and its metrics scaled to 1000 units per
 * em. The constructor settles flags and metrics from the font file, and they do not change
 * afterwards. A caller picks a code, from the free-code search or from a CID, and AddGlyph records
 * it in two maps and a code list that must stay in step. A walk starts with GetFirstPosition,
 * which sorts the list if needed, so positions hold only until the next AddGlyph.
 */
#include "FontDescriptorImpl.h"

#include "Orv/Exceptions.h"
#include "Orv/Rational.h"

#include <algorithm>

namespace Pagewright
{

namespace
{

// The dominant stem of a face of the weight (100 to 900), in 1000 units per em, for fonts that do not
// give theirs.
int32_t estimatedStemV(int32_t weight)
{
    // A missing weight counts as 400, which gives 10 + 220 * 350 / 900 = 95 in integer arithmetic;
    // 700 gives 168.
    if (weight <= 0)
        weight = 400;
    return 10 + 220 * (std::clamp(weight, 100, 900) - 50) / 900;
}

} // namespace

CFontDescriptorImpl::CFontDescriptorImpl(CPhysicalFontDescriptorImpl* physical, uint16_t identificator,
                                         const Orv::CString& internalName, const Orv::CString& postscriptName,
                                         uint32_t flags, TPdfFontEncoding encoding)
    : m_physical(physical), m_identificator(identificator), m_postscriptName(postscriptName),
      m_internalName(internalName), m_encoding(encoding)
{
    if (!m_physical)
        ORV_INTERNAL_ERROR();
    // These three flags are worked out below from the encoding and the font file, so the caller's
    // values for them are dropped.
    m_flags = flags & ~uint32_t(FontDescriptorSimple | FontDescriptorItalicByName | FontDescriptorBoldByName);
    if (encoding == PdfFontSingleByte)
        m_flags |= FontDescriptorSimple;
    Fonts::CFontParams record;
    m_physical->FontFile()->GetFontParams(record);
    calculateExtendedParams(record);
    const int style = m_physical->FontFile()->GetStyle();
    // Bold counts as by name when it was requested and either the file's record is not bold or its
    // style has StyleBoldFace; italic follows the same rule.
    if ((m_flags & FontDescriptorBold) != 0 &&
        ((record.Flags & Fonts::FontBold) == 0 || (style & Fonts::StyleBoldFace) != 0))
        m_flags |= FontDescriptorBoldByName;
    if ((m_flags & FontDescriptorItalic) != 0 &&
        ((record.Flags & Fonts::FontItalic) == 0 || (style & Fonts::StyleItalicFace) != 0))
        m_flags |= FontDescriptorItalicByName;
}

int32_t CFontDescriptorImpl::Scale(int32_t length, int32_t unitsPerEm)
{
    if (unitsPerEm == 0)
        Orv::GenerateCheck(Orv::ERR_DIVIDE_ZERO);
    // Division truncates toward zero, so half the divisor is added with the sign of the length: at
    // 2000 units per em, 3 gives 4000 / 2000 = 2 and -3 gives -2. The 64-bit product keeps large
    // lengths from overflowing.
    const long long half = unitsPerEm / 2;
    const long long v = static_cast<long long>(length) * 1000;
    return int32_t(length > 0 ? (v + half) / unitsPerEm : (v - half) / unitsPerEm);
}

void CFontDescriptorImpl::calculateExtendedParams(const Fonts::CFontParams& r)
{
    const int32_t u = r.UnitsPerEm;
    CExtendedFontParams& e = m_extended;
    for (int i = 0; i < 4; ++i)
        e.BoundingBox[i] = Scale(r.BoundingBox[i], u);
    e.ItalicAngle = r.ItalicAngle;
    e.Descent = Scale(r.Descent, u);
    e.Ascent = Scale(r.Ascent, u);
    const int32_t further[8] = {r.AverageWidth,       r.MaxWidth,         r.XHeight,
                                r.StrikeoutPosition,  r.StrikeoutSize,    r.CapHeight,
                                r.UnderlineThickness, r.UnderlinePosition};
    for (int i = 0; i < 8; ++i)
        e.FurtherMetrics[i] = Scale(further[i], u);
    // The font's own stem and cap height, else the standard estimates: from the weight, and the ascent.
    e.StemV = r.StemV > 0 ? Scale(r.StemV, u) : estimatedStemV(r.Weight);
    // The fallback is the ascent as already scaled above, so Ascent must be set first.
    e.CapHeight = r.CapHeight > 0 ? Scale(r.CapHeight, u) : e.Ascent;
    e.Flags = 0;
    if ((r.Flags & Fonts::FontFixedPitch) != 0)
        e.Flags |= 1;
    if ((r.Flags & Fonts::FontSerifShape) != 0)
        e.Flags |= 2;
    if ((r.Flags & Fonts::FontSymbolic) != 0)
        e.Flags |= 4;
    if ((r.Flags & Fonts::FontSerif) != 0)
        e.Flags |= 16;
}

Orv::CString CFontDescriptorImpl::GetPostscriptName() const
{
    const Fonts::IFontFile* file = m_physical->FontFile();
    return (file->GetStyle() & Fonts::StyleUseRequestedName) != 0 ? m_postscriptName : file->GetName();
}

void CFontDescriptorImpl::GetFontParams(Fonts::CFontParams& params) const
{
    m_physical->FontFile()->GetFontParams(params);
}

int CFontDescriptorImpl::GetFirstPosition() const
{
    // Sorting waits until a walk begins, which is why the list and its flag are mutable.
    // GetNextPosition does not sort and relies on this call.
    if (!m_sorted)
    {
        std::sort(m_sortedCodes.begin(), m_sortedCodes.end());
        m_sorted = true;
    }
    return m_sortedCodes.IsEmpty() ? -1 : 0;
}

int CFontDescriptorImpl::GetNextPosition(int position) const
{
    return position + 1 < m_sortedCodes.GetSize() ? position + 1 : -1;
}

const CFontDescriptorGlyph& CFontDescriptorImpl::glyphAt(int position) const
{
    // The unsigned comparison also rejects negative positions such as the -1 that ends a walk. The
    // lookup below finds an entry because AddGlyph puts each listed code in the map too.
    if (unsigned(position) >= unsigned(m_sortedCodes.GetSize()))
        ORV_INTERNAL_ERROR();
    return *m_codeToGlyph.Lookup(m_sortedCodes[position]);
}

Orv::CUnicodeString CFontDescriptorImpl::GetString(int position) const
{
    return glyphAt(position).Text;
}

wchar_t CFontDescriptorImpl::GetUnicode(int position) const
{
    return glyphAt(position).Unicode;
}

uint16_t CFontDescriptorImpl::GetGlyphCode(int position) const
{
    // Called only for its range check.
    glyphAt(position);
    return m_sortedCodes[position];
}

uint16_t CFontDescriptorImpl::GetGlyphIndex(uint16_t code) const
{
    const CFontDescriptorGlyph* glyph = m_codeToGlyph.Lookup(code);
    if (glyph == nullptr)
        ORV_INTERNAL_ERROR();
    return glyph->GlyphIndex;
}

uint16_t CFontDescriptorImpl::Translate(const CFontDescriptorGlyph& glyph) const
{
    // Text, character and glyph index all form the key, so the same glyph index with another text
    // counts as not shown.
    const uint16_t* code = m_glyphToCode.Lookup(glyph);
    return code == nullptr ? noCode : *code;
}

void CFontDescriptorImpl::AddGlyph(const CFontDescriptorGlyph& glyph, uint16_t code, int encodingVersion)
{
    if (m_codeToGlyph.Lookup(code) != nullptr)
        return;
    if (HasFlag(FontDescriptorSimple) && (code > 255 || glyph.Unicode == 0))
        ORV_INTERNAL_ERROR();
    if (glyph.Unicode == 0 && glyph.Text.IsEmpty())
        ORV_INTERNAL_ERROR();
    m_encodingVersion = std::max(m_encodingVersion, encodingVersion);
    m_codeToGlyph.SetAt(code, glyph);
    m_glyphToCode.SetAt(glyph, code);
    m_sortedCodes.Add(code);
    // A code above the previous last one keeps the list sorted; adding 3 after 5 clears the flag,
    // and the next walk sorts.
    m_sorted =
        m_sortedCodes.GetSize() == 1 || (m_sorted && m_sortedCodes[m_sortedCodes.GetSize() - 2] < code);
    m_physical->MarkGlyph(glyph.GlyphIndex);
}

uint16_t CFontDescriptorImpl::FirstFreeCode()
{
    // Codes are never released, so the search resumes where it last stopped. It starts at 1 and
    // skips 10 and 13: with 1 to 9 in use it returns 11. When nothing is left it returns 0xFFFF,
    // which equals noCode.
    while (m_firstFree < 0xFFFF && (isSpecial(m_firstFree) || m_codeToGlyph.Lookup(m_firstFree) != nullptr))
        ++m_firstFree;
    return m_firstFree;
}

uint16_t CFontDescriptorImpl::LastFreeCode()
{
    while (isSpecial(m_lastFree) || m_codeToGlyph.Lookup(m_lastFree) != nullptr)
    {
        if (m_lastFree == 0)
            ORV_INTERNAL_ERROR();
        --m_lastFree;
    }
    return m_lastFree;
}

bool CFontDescriptorImpl::HasFreeCode()
{
    if (m_codeToGlyph.GetCount() > 65533)
        return false;
    const uint16_t c = FirstFreeCode();
    // A simple font is full once the search reaches 256, so codes handed out from 1, without 10
    // and 13, give it at most 253 glyphs.
    return HasFlag(FontDescriptorSimple) ? c < singleByteSymbolsMaxCount : c != noCode;
}

} // namespace Pagewright
