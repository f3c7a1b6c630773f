#pragma once

// The interface of a font file: its records, metrics, tables and glyphs. Implemented by the font module; used
// by the fonts layer to measure, subset and embed fonts.

#include "Orv/Api.h"
#include "Orv/Array.h"
#include "Orv/Messages.h"
#include "Orv/Object.h"
#include "Orv/String.h"

#include <cstdint>

namespace Fonts
{

// A font file that cannot be read: damaged, truncated or of a format the module does not know.
inline constexpr Orv::CError ERR_UNSUPPORTED_FONT_FILE("ERR_FONTS_UNSUPPORTED_FONT_FILE");

// Bits of the flag word of the font record.
enum TFontFlags : uint32_t
{
    FontFixedPitch = 0x1,
    FontSerif = 0x2,
    FontSerifShape = 0x400, // serif by the font's own classification
    FontSymbolic = 0x800,   // no Unicode character map: codes address the font's own symbols
    FontItalic = 0x8000,    // italic was asked for
    FontBold = 0x20000,     // bold was asked for
    FontNoEmbedding = 0x200000,
    FontNoSubsetting = 0x400000,
};

// The font record, 108 bytes of signed 32-bit fields. Lengths are in font design units. The caller zeroes
// it but for the last two fields, which it sets to -1 and the font file leaves alone.
struct CFontParams
{
    int32_t Flags = 0;
    int32_t ItalicAngle = 0; // degrees, counter-clockwise from the vertical
    int32_t Weight = 0;      // 100 to 900
    int32_t UnitsPerEm = 0;
    int32_t Ascent = 0; // typographic
    int32_t Descent = 0;
    int32_t LineAscent = 0; // for line spacing
    int32_t LineDescent = 0;
    int32_t LineGap = 0;
    int32_t BoundingBox[4] = {}; // x-min, y-min, x-max, y-max
    int32_t AverageWidth = 0;
    int32_t MaxWidth = 0;
    int32_t UnderlinePosition = 0;
    int32_t UnderlineThickness = 0;
    int32_t SubscriptSize = 0;
    int32_t XHeight = 0;
    int32_t StrikeoutSize = 0;
    int32_t SuperscriptSize = 0;
    int32_t StrikeoutPosition = 0;
    int32_t CapHeight = 0; // 0 when the font does not give it
    int32_t StemV = 0;     // dominant vertical stem width; 0 when the font does not give it
    int32_t GlyphCount = 0;
    int32_t Reserved[2] = {-1, -1};
};
static_assert(sizeof(CFontParams) == 108);

// The metrics of one glyph in font design units.
struct CGlyphMetrics
{
    int32_t UnitsPerEm = 1;
    int32_t BlackBoxWidth = 0;
    int32_t BlackBoxHeight = 0;
    int32_t HorizontalOriginX = 0; // left side bearing
    int32_t HorizontalOriginY = 0; // top of the black box above the baseline
    int32_t VerticalOriginX = 0;
    int32_t VerticalOriginY = 0; // top side bearing
    int32_t HorizontalAdvance = 0;
    int32_t VerticalAdvance = 0;
    uint8_t Reserved[10] = {};
};

// Style bits of a font file.
enum TFontStyle
{
    StyleUseRequestedName = 1, // the file has no PostScript name of its own
    StyleBoldFace = 4,
    StyleItalicFace = 8,
};

// Kinds of font file.
enum TFontKind
{
    FontKindTrueType = 0,
    FontKindDevice = 1, // no program that can be embedded
    FontKindType1 = 2,
    FontKindOpenTypeCff = 3,
    FontKindCollectionFace = 4, // a face of a TrueType or OpenType collection
};

enum TOutlineKind
{
    OutlineTrueType = 0,
    OutlineCff = 1,
    OutlineType1 = 2,
};

// The tag that reads the whole font file.
inline constexpr uint32_t EntireFileTag = 0;

// The bytes of a font file.
class ORV_INTERFACE IFontData : public virtual Orv::IObject
{
public:
    // Replaces data with the table of the tag (big-endian four letters, 'glyf' = 0x676C7966), or with the
    // whole file for EntireFileTag; a face of a collection reads as a font file of its own. False when the
    // table is missing.
    virtual bool ReadTable(Orv::CArray<unsigned char>& data, uint32_t tag = EntireFileTag) const = 0;
    virtual int GetOutlineKind() const = 0;
    // The number by which a PDF selects the glyph in the program: its CID in a CID-keyed CFF program,
    // else the glyph index itself.
    virtual int GetGlyphCid(int glyph) const = 0;
    ~IFontData() override = default;
};

// A byte sink.
class ORV_INTERFACE IWriteObject
{
public:
    virtual void Write(const void* data, int count) = 0;

protected:
    ~IWriteObject() = default;
};

// One face of a font file.
class ORV_INTERFACE IFontFile : public virtual Orv::IObject
{
public:
    // The PostScript name, or the family without blanks when the file has none.
    virtual Orv::CString GetName() const = 0;
    // The full name in the language (a Windows language identifier), else in English.
    virtual Orv::CUnicodeString GetDisplayName(int language) const = 0;
    virtual void GetFontParams(CFontParams& params) const = 0;
    virtual int GetStyle() const = 0;
    virtual int GetKind() const = 0;
    // The glyph of the character, its vertical form when asked and the font has one; -1 for none.
    virtual int GetGlyphIndex(wchar_t character, bool vertical) const = 0;
    // Fills every field but the reserved bytes; a glyph the font lacks gives zero metrics.
    virtual void GetGlyphMetrics(int glyph, CGlyphMetrics& metrics) const = 0;
    // The font's licence allows embedding in a document.
    virtual bool CanBeEmbedded() const = 0;
    virtual Orv::CPtr<IFontData> GetFontData() const = 0;
    // Where the face comes from: the file's path and the face's index in it. Two font files are the same
    // font exactly when both agree.
    virtual Orv::CUnicodeString GetFileName() const = 0;
    virtual int GetFaceIndex() const = 0;
    ~IFontFile() override = default;
};

} // namespace Fonts
