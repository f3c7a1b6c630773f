#pragma once

// The interfaces of the text-layout engine's script processing. Implemented by the shaping service.

#include "Orv/Api.h"
#include "Orv/Array.h"
#include "Orv/Geometry.h"
#include "Orv/Object.h"
#include "Orv/Rational.h"
#include "Orv/String.h"

#include <cstdint>

// The A, B and C widths of a glyph: the space before its black box, the box, and the space after it.
struct _ABC
{
    int abcA = 0;
    unsigned abcB = 0;
    int abcC = 0;
};

// Interfaces of the text-layout engine, in the model of the script-processing calls of Windows.
namespace TextRendering
{

struct CScriptAnalysis
{
    static constexpr uint16_t RightToLeft = 1u << 10;
    static constexpr uint16_t LevelMask = 0x1F;

    uint16_t Flags = 0; // bits 0 to 9 the script, bit 10 right to left
    uint16_t State = 0; // bits 0 to 4 the bidirectional level

    bool IsRightToLeft() const noexcept { return (Flags & RightToLeft) != 0; }
    int GetLevel() const noexcept { return State & LevelMask; }
};

struct CScriptItem
{
    int Position = 0; // the run's first character
    CScriptAnalysis Analysis;
};

struct CScriptLogicalAttributes
{
    static constexpr uint8_t SoftBreak = 1;
    static constexpr uint8_t WhiteSpace = 2;
    static constexpr uint8_t CharacterStop = 4;
    static constexpr uint8_t WordStop = 8;

    uint8_t Bits = 0;
};

struct CScriptVisualAttributes
{
    static constexpr uint16_t JustificationMask = 0xF;
    static constexpr uint16_t ClusterStart = 1u << 4;
    static constexpr uint16_t Diacritic = 1u << 5;
    static constexpr uint16_t ZeroWidth = 1u << 6;

    uint16_t Bits = 0;

    int GetJustification() const noexcept { return Bits & JustificationMask; }
};

// Justification classes of visual attributes.
enum TScriptJustify
{
    ScriptJustifyNone = 0,
    ScriptJustifyArabicBlank = 1,
    ScriptJustifyCharacter = 2,
    ScriptJustifyReserved1 = 3,
    ScriptJustifyBlank = 4,
};

using TFontMatchingMode = int;

// A font at one size, in the engine's units.
class ORV_INTERFACE IFont : public virtual Orv::IObject
{
public:
    virtual int Height() const = 0;
    virtual int Width() const = 0;
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
    virtual int InternalLeading() const = 0;
    virtual uint16_t GetGlyphIndex(wchar_t character) const = 0;
    ~IFont() override = default;
};

// The engine's description of a font.
class ORV_INTERFACE IFontFormatting
{
public:
    virtual bool IsBold(TFontMatchingMode mode) const = 0;
    virtual bool IsItalic(TFontMatchingMode mode) const = 0;
    // Horizontal scaling in thousandths (1000 for normal width).
    virtual int GetHorizontalScale(TFontMatchingMode mode) const = 0;
    virtual int GetFontHeight(TFontMatchingMode mode) const = 0;
    virtual Orv::CUnicodeString GetFaceName(TFontMatchingMode mode) const = 0;

protected:
    ~IFontFormatting() = default;
};

class ORV_INTERFACE IUniscribe : public virtual Orv::IObject
{
public:
    virtual void Itemize(const Orv::CUnicodeString& text, Orv::CArray<CScriptItem>& items,
                         Orv::CArray<CScriptLogicalAttributes>& attributes, bool rightToLeft) const = 0;
    virtual void ConvertVisualToLogical(const Orv::CArray<unsigned char>& levels,
                                        Orv::CArray<int>& logical) const = 0;
    virtual void GlyphsShape(IFont* font, const Orv::CUnicodeString& text, CScriptAnalysis& analysis,
                             Orv::CArray<unsigned short>& glyphs,
                             Orv::CArray<CScriptVisualAttributes>& attributes,
                             Orv::CArray<unsigned short>& clusters) const = 0;
    virtual void GlyphsPlace(IFont* font, CScriptAnalysis& analysis,
                             const Orv::CArray<unsigned short>& glyphs,
                             const Orv::CArray<CScriptVisualAttributes>& attributes,
                             Orv::CArray<Orv::CSize>& offsets, Orv::CArray<int>& advances,
                             _ABC& widths) const = 0;
    virtual void GetGlyphWidth(IFont* font, unsigned short glyph, _ABC& widths) const = 0;
    virtual int CaretPositionToOffset(int position, const Orv::CArray<unsigned short>& glyphs,
                                      const Orv::CArray<unsigned short>& clusters,
                                      const Orv::CArray<CScriptVisualAttributes>& attributes,
                                      const Orv::CArray<int>& advances,
                                      const CScriptAnalysis& analysis) const = 0;
    virtual int OffsetToCaretPosition(int offset, const Orv::CArray<unsigned short>& glyphs,
                                      const Orv::CArray<unsigned short>& clusters,
                                      const Orv::CArray<CScriptVisualAttributes>& attributes,
                                      const Orv::CArray<int>& advances,
                                      const CScriptAnalysis& analysis) const = 0;
    ~IUniscribe() override = default;
};

class ORV_INTERFACE IFontStorage : public virtual Orv::IObject
{
public:
    virtual Orv::CPtr<IFont> GetFont(const IFontFormatting* formatting, TFontMatchingMode mode, bool vertical,
                                     int reserved, const Orv::rational& scale) = 0;
    ~IFontStorage() override = default;
};

} // namespace TextRendering
