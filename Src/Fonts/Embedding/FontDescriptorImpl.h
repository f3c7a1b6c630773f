#pragma once

// One PDF font to be written, with the codes of the glyphs it shows. Made by the fonts manager's clusters,
// written by the fonts creator.

#include "IFontDescriptor.h"
#include "PhysicalFontDescriptorImpl.h"

#include "Orv/Array.h"
#include "Orv/Hash.h"
#include "Orv/Map.h"

namespace Pagewright
{

// A glyph as a PDF font shows it: the text it stands for, its character (0 for none) and its index in the
// font file.
struct CFontDescriptorGlyph
{
    Orv::CUnicodeString Text;
    wchar_t Unicode = 0;
    uint16_t GlyphIndex = 0;

    bool operator==(const CFontDescriptorGlyph&) const = default;
};

inline unsigned HashKey(const CFontDescriptorGlyph& g)
{
    return Orv::GetUnicodeStringHash(g.Text) ^ (unsigned(g.Unicode) << 16) ^ g.GlyphIndex;
}

// One PDF font: a physical font shown through one encoding, with the code of every glyph it shows.
class CFontDescriptorImpl final : public IFontDescriptor, public ISimpleFontDescriptor
{
public:
    static constexpr int singleByteSymbolsMaxCount = 256;
    static constexpr int multiByteSymbolsMaxCount = 65535;
    static constexpr uint16_t noCode = 0xFFFF;

    CFontDescriptorImpl(CPhysicalFontDescriptorImpl* physical, uint16_t identificator,
                        const Orv::CString& internalName, const Orv::CString& postscriptName, uint32_t flags,
                        TPdfFontEncoding encoding);

    // Codes walk in increasing order, so that what is written from them comes out the same every time.
    const ISimpleFontDescriptor* GetSimpleFontDescriptor() const override { return this; }
    IPhysicalFontDescriptor* GetPhysicalFont() const override { return m_physical; }
    int GetFirstPosition() const override;
    int GetNextPosition(int position) const override;
    Orv::CUnicodeString GetString(int position) const override;
    wchar_t GetUnicode(int position) const override;
    uint16_t GetGlyphCode(int position) const override;
    uint16_t GetGlyphIndex(uint16_t code) const override;
    TPdfFontEncoding GetEncoding() const override { return m_encoding; }
    int GetEncodingVersion() const override { return m_encodingVersion; }

    uint16_t GetIdentificator() const override { return m_identificator; }
    Orv::CString GetPostscriptName() const override;
    Orv::CString GetInternalName() const override { return m_internalName; }
    bool HasFlag(uint32_t flags) const override { return (m_flags & flags) != 0; }
    const CExtendedFontParams& ExtendedFontParams() const override { return m_extended; }
    void GetFontParams(Fonts::CFontParams& params) const override;

    // The glyph's code, noCode when the font does not show it.
    uint16_t Translate(const CFontDescriptorGlyph& glyph) const;
    // Gives the glyph the code; a code already in use keeps its glyph.
    void AddGlyph(const CFontDescriptorGlyph& glyph, uint16_t code, int encodingVersion);
    uint16_t FirstFreeCode();
    uint16_t LastFreeCode();
    bool HasFreeCode();
    CPhysicalFontDescriptorImpl* GetPhysical() const noexcept { return m_physical; }

    // A length in font units at 1000 units per em, halves rounded away from zero.
    static int32_t Scale(int32_t length, int32_t unitsPerEm);

private:
    void calculateExtendedParams(const Fonts::CFontParams& record);
    const CFontDescriptorGlyph& glyphAt(int position) const;
    static bool isSpecial(unsigned code) { return code == 10 || code == 13; }

    Orv::CPtr<CPhysicalFontDescriptorImpl> m_physical;
    uint16_t m_identificator;
    Orv::CString m_postscriptName;
    Orv::CString m_internalName;
    uint32_t m_flags;
    TPdfFontEncoding m_encoding;
    int m_encodingVersion = 0;
    CExtendedFontParams m_extended;
    Orv::CMap<CFontDescriptorGlyph, uint16_t> m_glyphToCode;
    Orv::CMap<int, CFontDescriptorGlyph> m_codeToGlyph;
    uint16_t m_firstFree = 1;
    uint16_t m_lastFree = 0xFFFE;
    mutable Orv::CArray<uint16_t> m_sortedCodes; // the codes in use, sorted when asked for
    mutable bool m_sorted = true;
};

} // namespace Pagewright
