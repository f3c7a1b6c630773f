#pragma once

// The fonts the shaping tests and benchmarks give the text-shaping service: the system's fonts found by
// family, physical fonts over their files, a fonts manager of physical fonts only, and the engine's
// description of a font.

#include "IFontsManager.h"
#include "IPdfRenderingUniscribe.h"

#include "Fonts/FontFactory.h"

#include <vector>

namespace ShapingFonts
{

// The platform's factory of its installed fonts; null when none is registered.
Orv::CPtr<Fonts::IFontFactory> SystemFontFactory();

// The font file of the family in the style (1 bold, 2 italic) as the platform finds it; null when the
// family is not installed.
Orv::CPtr<Fonts::IFontFile> SystemFont(const wchar_t* family, int style = 0);

// A physical font over a font file.
class CPhysicalFont final : public Pagewright::IPhysicalFontDescriptor
{
public:
    explicit CPhysicalFont(Fonts::IFontFile* file) : m_file(file) {}
    Fonts::IFontFile* FontFile() const override { return m_file; }
    void GetGlyphSubset(Orv::CPagedBitSet& glyphs) const override { glyphs.RemoveAll(); }
    bool IsEqual(const Pagewright::IPhysicalFontDescriptor* other) const override { return other == this; }

private:
    Orv::CPtr<Fonts::IFontFile> m_file;
};

// A fonts manager that knows physical fonts only: each family's font file from the factory, or the font
// file given to it.
class CFontsManager final : public Pagewright::IFontsManager
{
public:
    explicit CFontsManager(Orv::CPtr<Fonts::IFontFactory> factory) : m_factory(std::move(factory)) {}
    // The font of every request.
    void SetFont(Fonts::IFontFile* file) { m_fixed = file; }
    int Requests = 0;

    int CreatePhysicalFontDescriptor(const Pagewright::CFontParams& request) override;
    Pagewright::IPhysicalFontDescriptor* GetPhysicalFontDescriptor(int index) const override;

    Pagewright::IFontsManagerParams* GetFontsManagerParams() const override { return nullptr; }
    void SetFontsManagerParams(const Orv::CPtr<Pagewright::IFontsManagerParams>&) override {}
    const Pagewright::ISimpleFontDescriptor* GetFont(uint16_t) const override { return nullptr; }
    bool ShouldEmulateBoldItalic(uint16_t) const override { return false; }
    int CreateFontCluster(const Pagewright::CFontParams&) override { return -1; }
    int FindFontCluster(const Pagewright::CFontParams&) const override { return -1; }
    Pagewright::CGlyphSize GetGlyphSize(int, uint32_t) override { return {}; }
    uint32_t AddGlyph(int, const Orv::CUnicodeString&, wchar_t, uint16_t, uint16_t) override { return 0; }
    void GetPdfFontIndexAndGlyph(int, uint32_t, uint16_t&, uint16_t&) const override {}

private:
    Orv::CPtr<Fonts::IFontFactory> m_factory;
    Orv::CPtr<Fonts::IFontFile> m_fixed;
    std::vector<Orv::CPtr<CPhysicalFont>> m_fonts;
    std::vector<Orv::CUnicodeString> m_families;
};

// The engine's description of a font.
class CFormatting final : public TextRendering::IFontFormatting
{
public:
    CFormatting(const wchar_t* face, int height, int width = 1000)
        : Face(face), FontHeight(height), Width(width)
    {
    }
    bool IsBold(TextRendering::TFontMatchingMode) const override { return Bold; }
    bool IsItalic(TextRendering::TFontMatchingMode) const override { return Italic; }
    int GetHorizontalScale(TextRendering::TFontMatchingMode) const override { return Width; }
    int GetFontHeight(TextRendering::TFontMatchingMode) const override { return FontHeight; }
    Orv::CUnicodeString GetFaceName(TextRendering::TFontMatchingMode) const override { return Face; }

    Orv::CUnicodeString Face;
    int FontHeight;
    int Width;
    bool Bold = false;
    bool Italic = false;
};

} // namespace ShapingFonts
