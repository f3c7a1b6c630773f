#pragma once

// The font module's font file, on FreeType and HarfBuzz.

#include "Fonts/FontFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <unordered_map>

namespace Fonts
{

// A face of a font file, read by FreeType for its records and metrics and by HarfBuzz for its tables and
// shaping. Both work on one copy of the file's bytes, mapped or in memory.
class CFontFile final : public IFontFile
{
public:
    // The face of the file; the request style bits (TRequestStyle) decide the record's bold and italic
    // flags. A file that cannot be read raises ERR_UNSUPPORTED_FONT_FILE.
    static Orv::CPtr<CFontFile> Open(const Orv::CUnicodeString& fileName, int faceIndex, int requestStyle);
    // The same over bytes in memory, copied.
    static Orv::CPtr<CFontFile> FromMemory(const void* data, int size, int faceIndex, int requestStyle);
    ~CFontFile() override;

    Orv::CString GetName() const override { return m_name; }
    Orv::CUnicodeString GetDisplayName(int language) const override;
    void GetFontParams(CFontParams& params) const override;
    int GetStyle() const override { return m_style; }
    int GetKind() const override { return m_kind; }
    int GetGlyphIndex(wchar_t character, bool vertical) const override;
    void GetGlyphMetrics(int glyph, CGlyphMetrics& metrics) const override;
    bool CanBeEmbedded() const override;
    Orv::CPtr<IFontData> GetFontData() const override;
    Orv::CUnicodeString GetFileName() const override { return m_fileName; }
    int GetFaceIndex() const override { return m_faceIndex; }

    // HarfBuzz's font at a scale of one unit per font design unit.
    hb_font_t* GetShapingFont() const noexcept { return m_font; }
    hb_face_t* GetShapingFace() const noexcept { return m_face; }
    int GetOutlineKind() const noexcept { return m_outlineKind; }
    // A CFF program whose glyphs are keyed by CID (its charset maps glyphs to CIDs).
    bool IsCidKeyed() const noexcept { return m_cidKeyed; }
    int GetGlyphCid(int glyph) const;
    int GetGlyphCount() const noexcept { return int(m_ft->num_glyphs); }

private:
    CFontFile(hb_blob_t* blob, const Orv::CUnicodeString& fileName, int faceIndex, int requestStyle);
    void fillParams(int requestStyle);
    int measureHeight(wchar_t character) const;
    CGlyphMetrics loadGlyphMetrics(int glyph) const;

    Orv::CUnicodeString m_fileName;
    int m_faceIndex;
    hb_blob_t* m_blob = nullptr;
    FT_Face m_ft = nullptr;
    hb_face_t* m_face = nullptr;
    hb_font_t* m_font = nullptr;
    Orv::CString m_name;
    int m_style = 0;
    int m_kind = FontKindDevice;
    int m_outlineKind = OutlineTrueType;
    bool m_cidKeyed = false;
    CFontParams m_params;
    // Text asks for the same glyphs again and again, and loading one decodes its outline.
    mutable std::unordered_map<int, CGlyphMetrics> m_metrics;
};

} // namespace Fonts
