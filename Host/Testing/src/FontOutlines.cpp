/*
 * Answers questions about font programs through FreeType, and finds installed font files through
 * fontconfig. The FreeType functions each open the bytes afresh in a local holder, test whether a
 * face came out, and copy results into standard containers before the holder closes everything.
 * Nothing of FreeType outlives a call; only the fontconfig configuration is kept between calls.
 */
#include "OrvTesting/FontOutlines.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <memory>
#include <strings.h>

namespace OrvTesting
{

namespace
{

// Owns one library and one face. A null Face after construction covers both failures, so callers
// test that alone.
struct CFace
{
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;

    // FreeType reads the font bytes in place, so the vector must stay alive and unchanged as long
    // as this object.
    CFace(const std::vector<unsigned char>& font, int faceIndex)
    {
        if (FT_Init_FreeType(&Library) != 0)
            Library = nullptr;
        else if (FT_New_Memory_Face(Library, font.data(), FT_Long(font.size()), faceIndex, &Face) != 0)
            Face = nullptr;
    }
    ~CFace()
    {
        // The face goes first: closing the library also destroys its remaining faces, and Face
        // would then dangle.
        if (Face != nullptr)
            FT_Done_Face(Face);
        if (Library != nullptr)
            FT_Done_FreeType(Library);
    }
};

} // namespace

bool LoadGlyphOutline(const std::vector<unsigned char>& font, int faceIndex, unsigned glyph,
                      std::vector<COutlinePoint>& points)
{
    CFace face(font, faceIndex);
    if (face.Face == nullptr || FT_Load_Glyph(face.Face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return false;
    const FT_Outline& outline = face.Face->glyph->outline;
    points.clear();
    // Bit 0 of a tag marks an on-curve point. Contour ends are not carried over, so the points
    // form one flat list.
    for (int i = 0; i < outline.n_points; ++i)
        points.push_back({outline.points[i].x, outline.points[i].y, (outline.tags[i] & 1) != 0});
    return true;
}

int CountGlyphs(const std::vector<unsigned char>& font, int faceIndex)
{
    CFace face(font, faceIndex);
    return face.Face == nullptr ? -1 : int(face.Face->num_glyphs);
}

std::vector<std::string> GlyphNames(const std::vector<unsigned char>& font, int faceIndex)
{
    CFace face(font, faceIndex);
    std::vector<std::string> names;
    char name[256];
    // An unnamed glyph still adds an empty string, which keeps list position equal to glyph index.
    for (FT_Long g = 0; face.Face != nullptr && g < face.Face->num_glyphs; ++g)
        names.emplace_back(FT_Get_Glyph_Name(face.Face, FT_UInt(g), name, sizeof name) == 0 ? name : "");
    return names;
}

std::vector<std::string> EncodedGlyphNames(const std::vector<unsigned char>& font, int faceIndex,
                                           TAdobeEncoding encoding)
{
    CFace face(font, faceIndex);
    // Indexed by TAdobeEncoding, so the order must match the enum: AdobeExpertEncoding is 1 and
    // picks the second entry.
    static const FT_Encoding charmaps[] = {FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_ADOBE_EXPERT};
    if (face.Face == nullptr || FT_Select_Charmap(face.Face, charmaps[encoding]) != 0)
        return {};
    std::vector<std::string> names(256);
    char name[256];
    // Glyph index 0 means the charmap lacks the code, so that code keeps its empty string.
    for (FT_ULong code = 0; code < 256; ++code)
        if (const FT_UInt glyph = FT_Get_Char_Index(face.Face, code))
            if (FT_Get_Glyph_Name(face.Face, glyph, name, sizeof name) == 0)
                names[code] = name;
    return names;
}

std::string FindFontFile(const std::string& family)
{
    static FcConfig* config = FcInitLoadConfigAndFonts(); // kept: fontconfig caches live in it
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())), FcPatternDestroy);
    // Both substitutions must precede FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> font(FcFontMatch(config, pattern.get(), &result),
                                                                 FcPatternDestroy);
    std::string file;
    FcChar8* name = nullptr;
    FcChar8* path = nullptr;
    // FcFontMatch offers the closest font even for an unknown family, so the answer counts only if
    // its first family name equals the request, ignoring case.
    if (font && FcPatternGetString(font.get(), FC_FAMILY, 0, &name) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0 &&
        FcPatternGetString(font.get(), FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    return file;
}

} // namespace OrvTesting
