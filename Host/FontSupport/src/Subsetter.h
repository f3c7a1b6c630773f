#pragma once

// The font module's subsetter, on HarfBuzz.

#include "Fonts/FontServices.h"

#include <hb.h>

namespace Fonts
{

// A TrueType or CFF program cut down by HarfBuzz's subsetter. Layout tables are dropped: a PDF shows
// glyphs by index and never shapes again, so they would only add bytes and glyphs reached through them.
class CSubsetter final : public ISubsetter
{
public:
    // The face of this module's font data is shared; other data is copied.
    explicit CSubsetter(const IFontData& data);
    ~CSubsetter() override;

    void RestrictTo(const Orv::CPagedBitSet& glyphs) override;
    int Write(IWriteObject& output) override;
    const Orv::CArray<int>& GetGlyphMap() const override { return m_glyphMap; }

private:
    Orv::CPtr<const IFontData> m_data;
    Orv::CArray<unsigned char> m_program; // the whole program, read when needed
    hb_face_t* m_face = nullptr;
    Orv::CPagedBitSet m_glyphs;
    bool m_restricted = false;
    bool m_retainGlyphs = false; // a name-keyed CFF program

    Orv::CArray<int> m_glyphMap;
};

} // namespace Fonts
