#pragma once

// The font module's tables and bytes of a font file.

#include "FontFile.h"

namespace Fonts
{

// The tables and bytes of a font file.
class CFontData final : public IFontData
{
public:
    explicit CFontData(const CFontFile& file) : m_file(const_cast<CFontFile*>(&file)) {}

    bool ReadTable(Orv::CArray<unsigned char>& data, uint32_t tag) const override;
    int GetOutlineKind() const override { return m_file->GetOutlineKind(); }
    int GetGlyphCid(int glyph) const override { return m_file->GetGlyphCid(glyph); }
    const CFontFile& GetFile() const noexcept { return *m_file; }

private:
    Orv::CPtr<CFontFile> m_file;
};

} // namespace Fonts
