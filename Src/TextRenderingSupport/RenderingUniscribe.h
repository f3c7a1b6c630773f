#pragma once

// The implementation of the text-shaping service, registered for clients that lay out text.

#include "IPdfRenderingUniscribe.h"
#include "RenderingFont.h"

#include "Fonts/GlyphsCreator.h"
#include "Orv/Map.h"
#include "TextLayout/BidiOrderHelper.h"

namespace Pagewright
{

// The text-shaping service: runs of one bidirectional level, glyphs with their clusters, their places and
// widths, for a text-layout engine, in the fonts of a fonts manager.
class CRenderingUniscribe final : public IPdfRenderingUniscribe
{
public:
    // A rendering font's key: physical font, height, width in thousandths and writing direction.
    struct CFontIndex
    {
        int Index = 0;
        int Height = 0;
        int Width = 0;
        bool Vertical = false;

        bool operator==(const CFontIndex&) const = default;
    };

    void Itemize(const Orv::CUnicodeString& text, Orv::CArray<TextRendering::CScriptItem>& items,
                 Orv::CArray<TextRendering::CScriptLogicalAttributes>& attributes,
                 bool rightToLeft) const override;
    void ConvertVisualToLogical(const Orv::CArray<unsigned char>& levels,
                                Orv::CArray<int>& logical) const override;
    void GlyphsShape(TextRendering::IFont* font, const Orv::CUnicodeString& text,
                     TextRendering::CScriptAnalysis& analysis, Orv::CArray<unsigned short>& glyphs,
                     Orv::CArray<TextRendering::CScriptVisualAttributes>& attributes,
                     Orv::CArray<unsigned short>& clusters) const override;
    void GlyphsPlace(TextRendering::IFont* font, TextRendering::CScriptAnalysis& analysis,
                     const Orv::CArray<unsigned short>& glyphs,
                     const Orv::CArray<TextRendering::CScriptVisualAttributes>& attributes,
                     Orv::CArray<Orv::CSize>& offsets, Orv::CArray<int>& advances,
                     _ABC& widths) const override;
    void GetGlyphWidth(TextRendering::IFont* font, unsigned short glyph, _ABC& widths) const override;
    int CaretPositionToOffset(int position, const Orv::CArray<unsigned short>& glyphs,
                              const Orv::CArray<unsigned short>& clusters,
                              const Orv::CArray<TextRendering::CScriptVisualAttributes>& attributes,
                              const Orv::CArray<int>& advances,
                              const TextRendering::CScriptAnalysis& analysis) const override;
    int OffsetToCaretPosition(int offset, const Orv::CArray<unsigned short>& glyphs,
                              const Orv::CArray<unsigned short>& clusters,
                              const Orv::CArray<TextRendering::CScriptVisualAttributes>& attributes,
                              const Orv::CArray<int>& advances,
                              const TextRendering::CScriptAnalysis& analysis) const override;

    void Init(IFontsManager* manager, TFontsEmbeddingMode mode) override;
    Orv::CPtr<TextRendering::IFont> GetFont(const TextRendering::IFontFormatting* formatting,
                                            TextRendering::TFontMatchingMode mode, bool vertical,
                                            int reserved, const Orv::rational& scale) override;

private:
    // The outside modules, created at first use and kept for the service's life.
    TextLayout::IBidiOrderHelper& bidi() const;
    Fonts::IGlyphsCreator& glyphsCreator() const;
    static const CRenderingFont& renderingFont(TextRendering::IFont* font);

    // Counted: the manager stays while the service does.
    Orv::CPtr<IFontsManager> m_manager;
    TFontsEmbeddingMode m_mode = FontsNotEmbedded;
    Orv::CArray<Orv::CPtr<CRenderingFont>> m_fonts;
    Orv::CMap<CFontIndex, int> m_cache; // positions in m_fonts
    mutable Orv::CPtr<TextLayout::IBidiOrderHelper> m_bidi;
    mutable Orv::CPtr<Fonts::IGlyphsCreator> m_glyphs;
};

inline unsigned HashKey(const CRenderingUniscribe::CFontIndex& key)
{
    return (unsigned(key.Height) << 8) ^ unsigned(key.Index) ^ (unsigned(key.Width) << 18) ^
           (unsigned(key.Vertical) << 31);
}

} // namespace Pagewright
