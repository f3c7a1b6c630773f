/*
 * Opens one face of a font from a file or from memory and answers questions about it. The
 * constructor has FreeType and HarfBuzz parse the same bytes, sorts the face into a kind and fills
 * the parameter record. Later calls copy that record, load glyphs into FreeType's single glyph
 * slot or ask the HarfBuzz font. Const methods therefore still change shared state: the glyph slot
 * and the metrics cache. The blob with the bytes must outlive the FreeType face.
 */
#include "FontFile.h"

#include "FontData.h"
#include "FreeTypeLibrary.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include FT_CID_H
#include FT_FONT_FORMATS_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include <hb-ft.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace Fonts
{

namespace
{

constexpr hb_tag_t tagGlyf = HB_TAG('g', 'l', 'y', 'f');
constexpr hb_tag_t tagCff = HB_TAG('C', 'F', 'F', ' ');

Orv::CString withoutBlanks(const char* text)
{
    Orv::CString name;
    for (const char* p = text; p != nullptr && *p != 0; ++p)
        if (*p != ' ')
            name += *p;
    return name;
}

// Needs a 32-bit wchar_t, since a surrogate pair becomes one character. An unpaired surrogate
// passes through unchanged, and an odd last byte is dropped.
Orv::CUnicodeString fromUtf16BigEndian(const FT_Byte* bytes, FT_UInt length)
{
    Orv::CUnicodeString text;
    for (FT_UInt i = 0; i + 1 < length; i += 2)
    {
        unsigned unit = unsigned(bytes[i]) << 8 | bytes[i + 1];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length)
        {
            const unsigned low = unsigned(bytes[i + 2]) << 8 | bytes[i + 3];
            if (low >= 0xDC00 && low < 0xE000)
            {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of 2
                // then passes over the low surrogate.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        text += wchar_t(unit);
    }
    return text;
}

// Serif by the OS/2 family class (oldstyle, transitional, modern, clarendon, slab and freeform serifs) or
// by the PANOSE serif style of a Latin text face.
bool isSerif(const TT_OS2* os2)
{
    if (os2 == nullptr)
        return false;
    // The high byte is the class and the low byte the subclass: 0x0805 gives class 8, which is
    // sans serif.
    const int familyClass = os2->sFamilyClass >> 8;
    if ((familyClass >= 1 && familyClass <= 5) || familyClass == 7)
        return true;
    return os2->panose[0] == 2 && os2->panose[1] >= 2 && os2->panose[1] <= 10;
}

bool hasTable(hb_face_t* face, hb_tag_t tag)
{
    hb_blob_t* table = hb_face_reference_table(face, tag);
    const bool present = hb_blob_get_length(table) > 0;
    hb_blob_destroy(table);
    return present;
}

} // namespace

Orv::CPtr<CFontFile> CFontFile::Open(const Orv::CUnicodeString& fileName, int faceIndex, int requestStyle)
{
    const Orv::CString path = Orv::UnicodeToMultiByte(fileName, 65001);
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (blob == nullptr)
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE, fileName);
    return Orv::CPtr<CFontFile>(new CFontFile(blob, fileName, faceIndex, requestStyle));
}

Orv::CPtr<CFontFile> CFontFile::FromMemory(const void* data, int size, int faceIndex, int requestStyle)
{
    if (data == nullptr || size <= 0)
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE);
    hb_blob_t* blob = hb_blob_create_or_fail(static_cast<const char*>(data), unsigned(size),
                                             HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    if (blob == nullptr)
        Orv::ThrowMemoryException();
    return Orv::CPtr<CFontFile>(new CFontFile(blob, {}, faceIndex, requestStyle));
}

// Takes over the caller's reference to blob, and gives it back itself when the face cannot be
// opened, since a constructor that raises never reaches its destructor.
CFontFile::CFontFile(hb_blob_t* blob, const Orv::CUnicodeString& fileName, int faceIndex, int requestStyle)
    : m_fileName(fileName), m_faceIndex(faceIndex), m_blob(blob)
{
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob, &length);
    FT_Error error;
    {
        CFreeTypeLibrary& library = FreeTypeLibrary();
        // FreeType requires that faces of one library be created and destroyed one at a time; the
        // destructor takes the same lock.
        std::lock_guard<std::mutex> lock(library.Lock);
        // FreeType does not copy these bytes but keeps reading from them, so m_blob must stay
        // alive until FT_Done_Face.
        error = FT_New_Memory_Face(library.Library, reinterpret_cast<const FT_Byte*>(bytes), FT_Long(length),
                                   faceIndex, &m_ft);
    }
    if (error != 0 || m_ft == nullptr || faceIndex < 0)
    {
        m_ft = nullptr;
        hb_blob_destroy(m_blob);
        m_blob = nullptr;
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE, fileName);
    }
    m_face = hb_face_create(blob, unsigned(faceIndex));
    m_font = hb_font_create(m_face);
    const int unitsPerEm = int(hb_face_get_upem(m_face));
    // With the scale equal to the units per em, positions come out in design units: an advance of
    // 600 in a 1000-unit font stays 600.
    hb_font_set_scale(m_font, unitsPerEm, unitsPerEm);

    const char* format = FT_Get_Font_Format(m_ft);
    const bool scalable = FT_IS_SCALABLE(m_ft) && m_ft->units_per_EM > 0;
    const bool collection = hb_face_count(blob) > 1;
    // The format name alone is not enough: the outline table must be there too, so a TrueType file
    // that holds only bitmaps ends up as the device kind.
    if (scalable && format != nullptr && std::strcmp(format, "TrueType") == 0 && hasTable(m_face, tagGlyf))
    {
        m_kind = collection ? FontKindCollectionFace : FontKindTrueType;
        m_outlineKind = OutlineTrueType;
    }
    else if (scalable && format != nullptr && std::strcmp(format, "CFF") == 0 && hasTable(m_face, tagCff))
    {
        m_kind = collection ? FontKindCollectionFace : FontKindOpenTypeCff;
        m_outlineKind = OutlineCff;
        FT_Bool cidKeyed = 0;
        // The call must succeed and also report CID keying; a CFF program keyed by glyph names
        // leaves the flag false.
        m_cidKeyed = FT_Get_CID_Is_Internally_CID_Keyed(m_ft, &cidKeyed) == 0 && cidKeyed != 0;
    }
    else if (scalable && format != nullptr && std::strcmp(format, "Type 1") == 0)
    {
        m_kind = FontKindType1;
        m_outlineKind = OutlineType1;
        // HarfBuzz reads no Type 1 program: its glyphs and metrics come from FreeType, in font units at
        // the font's scale.
        hb_ft_font_set_funcs(m_font);
    }
    else
        m_kind = FontKindDevice;

    const char* postscriptName = FT_Get_Postscript_Name(m_ft);
    m_name = withoutBlanks(postscriptName != nullptr ? postscriptName : m_ft->family_name);
    if (postscriptName == nullptr)
        m_style |= StyleUseRequestedName;
    // Comes last because it measures letters through m_font and adds bits to m_style.
    fillParams(requestStyle);
}

CFontFile::~CFontFile()
{
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
    if (m_ft != nullptr)
    {
        CFreeTypeLibrary& library = FreeTypeLibrary();
        std::lock_guard<std::mutex> lock(library.Lock);
        FT_Done_Face(m_ft);
    }
    // Released after FT_Done_Face, because the FreeType face reads from these bytes.
    hb_blob_destroy(m_blob);
}

void CFontFile::fillParams(int requestStyle)
{
    CFontParams& p = m_params;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_ft, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(m_ft, FT_SFNT_POST));
    if (os2 != nullptr && os2->version == 0xFFFF)
        os2 = nullptr; // FreeType's mark of a missing table

    if (FT_IS_FIXED_WIDTH(m_ft))
        p.Flags |= FontFixedPitch;
    if (isSerif(os2))
        p.Flags |= FontSerif | FontSerifShape;
    // A face is symbolic when it has no Unicode charmap or when it also has a Microsoft symbol
    // charmap.
    if (FT_Select_Charmap(m_ft, FT_ENCODING_UNICODE) != 0 ||
        FT_Select_Charmap(m_ft, FT_ENCODING_MS_SYMBOL) == 0)
        p.Flags |= FontSymbolic;
    // The test above may have left the symbol charmap selected, so Unicode is selected again.
    FT_Select_Charmap(m_ft, FT_ENCODING_UNICODE);
    if ((requestStyle & 2) != 0)
        p.Flags |= FontItalic;
    if ((requestStyle & 1) != 0)
        p.Flags |= FontBold;
    // The low four bits must equal 2 exactly: 0x0006 also grants preview and print, so it does not
    // set the no-embedding flag.
    if (os2 != nullptr)
    {
        // Restricted licence or bitmap embedding only: no program may be embedded.
        if ((os2->fsType & 0x000F) == 0x0002 || (os2->fsType & 0x0200) != 0)
            p.Flags |= FontNoEmbedding;
        if ((os2->fsType & 0x0100) != 0)
            p.Flags |= FontNoSubsetting;
    }

    // The post table holds the angle in 16.16 fixed point: -786432 / 65536 gives -12. A face
    // without that table, such as a Type 1 program, is asked for its PostScript font info instead.
    if (post != nullptr)
        p.ItalicAngle = int32_t(std::lround(double(post->italicAngle) / 65536.0));
    else
    {
        PS_FontInfoRec info;
        if (FT_Get_PS_Font_Info(m_ft, &info) == 0)
            p.ItalicAngle = int32_t(info.italic_angle);
    }
    const bool boldFace = (m_ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    // A weight class outside 100 to 1000 is ignored: a value of 5 gives 700 in a face marked bold
    // and 400 otherwise.
    p.Weight = os2 != nullptr && os2->usWeightClass >= 100 && os2->usWeightClass <= 1000 ? os2->usWeightClass
               : boldFace                                                                ? 700
                                                                                         : 400;
    if (boldFace || p.Weight >= 600)
        m_style |= StyleBoldFace;
    if ((m_ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0)
        m_style |= StyleItalicFace;

    p.UnitsPerEm = m_ft->units_per_EM;
    p.LineAscent = m_ft->ascender;
    p.LineDescent = m_ft->descender;
    // The height is the distance between baselines and the descender is normally negative: 1200 -
    // (900 - (-200)) leaves a gap of 100.
    p.LineGap = m_ft->height - (m_ft->ascender - m_ft->descender);
    // The typographic ascender decides for both values, so that ascent and descent come from the
    // same source.
    p.Ascent = os2 != nullptr && os2->sTypoAscender != 0 ? os2->sTypoAscender : m_ft->ascender;
    p.Descent = os2 != nullptr && os2->sTypoAscender != 0 ? os2->sTypoDescender : m_ft->descender;
    p.BoundingBox[0] = int32_t(m_ft->bbox.xMin);
    p.BoundingBox[1] = int32_t(m_ft->bbox.yMin);
    p.BoundingBox[2] = int32_t(m_ft->bbox.xMax);
    p.BoundingBox[3] = int32_t(m_ft->bbox.yMax);
    p.MaxWidth = m_ft->max_advance_width;
    p.UnderlinePosition = m_ft->underline_position;
    p.UnderlineThickness = m_ft->underline_thickness;
    if (os2 != nullptr)
    {
        p.AverageWidth = os2->xAvgCharWidth;
        p.SubscriptSize = os2->ySubscriptYSize;
        p.SuperscriptSize = os2->ySuperscriptYSize;
        p.StrikeoutSize = os2->yStrikeoutSize;
        p.StrikeoutPosition = os2->yStrikeoutPosition;
        // The OS/2 table has these two heights only from version 2 on.
        if (os2->version >= 2)
        {
            p.XHeight = os2->sxHeight;
            p.CapHeight = os2->sCapHeight;
        }
    }
    // Older tables lack the heights: measure the letters that define them.
    if (p.XHeight == 0)
        p.XHeight = measureHeight(L'x');
    if (p.CapHeight == 0)
        p.CapHeight = measureHeight(L'H');
    PS_PrivateRec privateDict;
    // A face without a PostScript private dictionary keeps StemV at its default.
    if (FT_Get_PS_Font_Private(m_ft, &privateDict) == 0)
        p.StemV = privateDict.standard_width[0];
    p.GlyphCount = int32_t(m_ft->num_glyphs);
}

int CFontFile::measureHeight(wchar_t character) const
{
    const int glyph = GetGlyphIndex(character, false);
    // Unscaled loading gives the top of the letter in design units. A missing letter, whether
    // answered as 0 or -1, measures 0.
    if (glyph <= 0 || FT_Load_Glyph(m_ft, FT_UInt(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return 0;
    return int(m_ft->glyph->metrics.horiBearingY);
}

// Considers only full names of the Microsoft platform and prefers the requested language, then
// U.S. English (0x409), then the first other name. Failing these, it joins FreeType's family and
// style names, leaving out the style "Regular".
Orv::CUnicodeString CFontFile::GetDisplayName(int language) const
{
    Orv::CUnicodeString english;
    Orv::CUnicodeString any;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(m_ft);
    for (FT_UInt i = 0; i < count; ++i)
    {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(m_ft, i, &name) != 0 || name.name_id != TT_NAME_ID_FULL_NAME ||
            name.platform_id != TT_PLATFORM_MICROSOFT)
            continue;
        if (name.language_id == unsigned(language))
            return fromUtf16BigEndian(name.string, name.string_len);
        if (name.language_id == 0x409 && english.IsEmpty())
            english = fromUtf16BigEndian(name.string, name.string_len);
        else if (any.IsEmpty())
            any = fromUtf16BigEndian(name.string, name.string_len);
    }
    if (!english.IsEmpty())
        return english;
    if (!any.IsEmpty())
        return any;
    Orv::CString full(m_ft->family_name != nullptr ? m_ft->family_name : "");
    if (m_ft->style_name != nullptr && std::strcmp(m_ft->style_name, "Regular") != 0)
        full += Orv::CString(" ") + m_ft->style_name;
    return Orv::MultiByteToUnicode(full, 65001);
}

void CFontFile::GetFontParams(CFontParams& params) const
{
    const int32_t reserved[2] = {params.Reserved[0], params.Reserved[1]};
    params = m_params;
    params.Reserved[0] = reserved[0];
    params.Reserved[1] = reserved[1];
}

int CFontFile::GetGlyphIndex(wchar_t character, bool vertical) const
{
    hb_codepoint_t glyph = 0;
    // As unsigned, a negative character becomes a huge value, so one comparison refuses both ends
    // of the range.
    if (unsigned(character) > 0x10FFFF ||
        !hb_font_get_nominal_glyph(m_font, hb_codepoint_t(character), &glyph))
        return -1;
    if (!vertical)
        return int(glyph);
    // The vertical form is what shaping top to bottom makes of the character alone ('vert', 'vrt2').
    std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    const uint32_t text = uint32_t(character);
    hb_buffer_add_utf32(buffer.get(), &text, 1, 0, 1);
    // Guessing fills in the script and language that shaping uses; the direction it picks is then
    // replaced by top to bottom.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_TTB);
    hb_shape(m_font, buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    // After shaping, codepoint holds a glyph index, not a character. If shaping yields more than
    // one glyph, the nominal glyph is kept.
    return count == 1 ? int(infos[0].codepoint) : int(glyph);
}

void CFontFile::GetGlyphMetrics(int glyph, CGlyphMetrics& metrics) const
{
    // Every field is set afresh, so nothing of an earlier glyph remains; the reserved bytes stay.
    uint8_t reserved[sizeof(metrics.Reserved)];
    std::memcpy(reserved, metrics.Reserved, sizeof(reserved));
    auto known = m_metrics.find(glyph);
    // Glyphs that fail to load are cached as well, so they are not tried again.
    if (known == m_metrics.end())
        known = m_metrics.emplace(glyph, loadGlyphMetrics(glyph)).first;
    metrics = known->second;
    std::memcpy(metrics.Reserved, reserved, sizeof(reserved));
}

CGlyphMetrics CFontFile::loadGlyphMetrics(int glyph) const
{
    CGlyphMetrics metrics;
    // Kept at 1 or more, so that it can serve as a divisor even when the face reports no units.
    metrics.UnitsPerEm = m_params.UnitsPerEm > 0 ? m_params.UnitsPerEm : 1;
    if (glyph < 0 || glyph >= m_ft->num_glyphs ||
        FT_Load_Glyph(m_ft, FT_UInt(glyph),
                      FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_IGNORE_TRANSFORM) != 0)
        return metrics;
    const FT_Glyph_Metrics& m = m_ft->glyph->metrics;
    metrics.BlackBoxWidth = int32_t(m.width);
    metrics.BlackBoxHeight = int32_t(m.height);
    metrics.HorizontalOriginX = int32_t(m.horiBearingX);
    metrics.HorizontalOriginY = int32_t(m.horiBearingY);
    metrics.VerticalOriginX = int32_t(m.vertBearingX);
    metrics.VerticalOriginY = int32_t(m.vertBearingY);
    // The advances shaping uses, so that measured and placed glyphs agree.
    metrics.HorizontalAdvance = int32_t(hb_font_get_glyph_h_advance(m_font, hb_codepoint_t(glyph)));
    // HarfBuzz's y axis points up, so a downward advance is negative: -1000 is stored as 1000.
    metrics.VerticalAdvance = -int32_t(hb_font_get_glyph_v_advance(m_font, hb_codepoint_t(glyph)));
    return metrics;
}

bool CFontFile::CanBeEmbedded() const
{
    return m_kind != FontKindDevice && (m_params.Flags & FontNoEmbedding) == 0;
}

Orv::CPtr<IFontData> CFontFile::GetFontData() const
{
    return Orv::CPtr<IFontData>(new CFontData(*this));
}

// Without CID keying the glyph index is returned as it is, with no range check. In a keyed font, a
// negative glyph or one that FreeType cannot map gives -1.
int CFontFile::GetGlyphCid(int glyph) const
{
    FT_UInt cid = 0;
    if (!m_cidKeyed)
        return glyph;
    return glyph >= 0 && FT_Get_CID_From_Glyph_Index(m_ft, FT_UInt(glyph), &cid) == 0 ? int(cid) : -1;
}

} // namespace Fonts
