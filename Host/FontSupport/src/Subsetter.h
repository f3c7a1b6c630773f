#pragma once

#include "Fonts/FontServices.h"

namespace Fonts
{

// A TrueType or CFF program cut down by HarfBuzz's subsetter. Layout tables are dropped: a PDF shows
// glyphs by index and never shapes again, so they would only add bytes and glyphs reached through them.
class CSubsetter final : public ISubsetter
{
public:
    explicit CSubsetter(const IFontData& data);

    void RestrictTo(const Orv::CPagedBitSet& glyphs) override;
    int Write(IWriteObject& output) override;
    const Orv::CArray<int>& GetGlyphMap() const override { return m_glyphMap; }

private:
    Orv::CArray<unsigned char> m_program;
    Orv::CPagedBitSet m_glyphs;
    bool m_restricted = false;
    Orv::CArray<int> m_glyphMap;
};

} // namespace Fonts
