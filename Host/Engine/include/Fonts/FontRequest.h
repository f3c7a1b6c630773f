#pragma once

// The logical font a client asks for (family, style, embedding mode): what a font factory is asked for
// (FontFactory.h), and the key by which the PDF library's fonts manager finds and caches a physical font.
// Defined with the factory's interface, so that a factory reads a request without the library's headers.

#include "Orv/Hash.h"
#include "Orv/String.h"

namespace Pagewright
{

// 0: not embedded (but for the fonts that always are); 1: embedded as a subset of the glyphs used;
// any other value: embedded whole. A 32-bit value: every value is a mode.
enum TFontsEmbeddingMode : int
{
    FontsNotEmbedded = 0,
    FontsEmbeddedSubset = 1,
    FontsEmbeddedWhole = 2,
};

// A font request: the logical font a client wants.
class CFontParams
{
public:
    Orv::CUnicodeString FamilyName;
    bool Italic = false;
    bool Bold = false;
    bool Vertical = false;
    bool SmallCaps = false;
    TFontsEmbeddingMode EmbeddingMode = FontsNotEmbedded;

    // The family compares character for character.
    bool operator==(const CFontParams& other) const noexcept
    {
        return FamilyName == other.FamilyName && Italic == other.Italic && Bold == other.Bold &&
               Vertical == other.Vertical && SmallCaps == other.SmallCaps &&
               EmbeddingMode == other.EmbeddingMode;
    }
};

// The embedding mode does not enter the hash.
inline unsigned HashKey(const CFontParams& p)
{
    unsigned h = Orv::GetUnicodeStringHash(p.FamilyName);
    if (p.Italic)
        h ^= 0x0000FFFFu;
    if (p.Bold)
        h ^= 0xFFFF0000u;
    if (p.Vertical)
        h ^= 0x00FFFF00u;
    if (p.SmallCaps)
        h ^= 0xFF0000FFu;
    return h;
}

} // namespace Pagewright
