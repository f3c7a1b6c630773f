#pragma once

// Glyph outlines read by FreeType. Used by the font tests.

#include <string>
#include <vector>

namespace OrvTesting
{

// One point of a glyph outline in font units, with FreeType's on-curve flag.
struct COutlinePoint
{
    long X = 0;
    long Y = 0;
    bool OnCurve = false;

    bool operator==(const COutlinePoint&) const = default;
};

// The outline points of a glyph of a font program in memory, read by FreeType without scaling or
// hinting; false when FreeType cannot load the font or the glyph.
bool LoadGlyphOutline(const std::vector<unsigned char>& font, int faceIndex, unsigned glyph,
                      std::vector<COutlinePoint>& points);
// The number of glyphs of the program, -1 when FreeType cannot load it.
int CountGlyphs(const std::vector<unsigned char>& font, int faceIndex);

// The glyph names of the program by glyph index, as FreeType reads them; empty when it cannot load it.
std::vector<std::string> GlyphNames(const std::vector<unsigned char>& font, int faceIndex);

// The built-in encodings of Type 1 fonts that FreeType knows by its own tables.
enum TAdobeEncoding
{
    AdobeStandardEncoding,
    AdobeExpertEncoding,
};

// The glyph names that codes 0 to 255 give through FreeType's charmap of the built-in encoding the
// program names as its /Encoding, empty for a code that gives no glyph of the program; an empty list
// when FreeType cannot load the program or has no such charmap of it.
std::vector<std::string> EncodedGlyphNames(const std::vector<unsigned char>& font, int faceIndex,
                                           TAdobeEncoding encoding);

// The file of the family's regular face as fontconfig finds it, empty when the family is not installed.
std::string FindFontFile(const std::string& family);

} // namespace OrvTesting
