#pragma once

// The implementation of one font file found for a request. Made by the fonts manager.

#include "IPhysicalFontDescriptor.h"

namespace Pagewright
{

// One font file as found, with the glyphs used from it and whether it is embedded.
class CPhysicalFontDescriptorImpl final : public IPhysicalFontDescriptor
{
public:
    // A null font file is an internal error.
    explicit CPhysicalFontDescriptorImpl(Fonts::IFontFile* file);

    Fonts::IFontFile* FontFile() const override { return m_file; }
    void GetGlyphSubset(Orv::CPagedBitSet& glyphs) const override;
    // The same file and face, name, record flags and style bits. Two files that agree in name and flags
    // but are different files stay two fonts.
    bool IsEqual(const IPhysicalFontDescriptor* other) const override;

    void MarkGlyph(uint16_t glyph) { m_glyphs.Add(glyph); }
    bool IsEmbedded() const noexcept { return m_embedded; }
    void SetEmbedded() noexcept { m_embedded = true; }

private:
    Orv::CPtr<Fonts::IFontFile> m_file;
    Orv::CPagedBitSet m_glyphs;
    bool m_embedded = false;
};

} // namespace Pagewright
