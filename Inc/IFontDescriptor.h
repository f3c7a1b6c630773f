#pragma once

// Public interface of a PDF font to be written: its encoding, metrics and glyphs, as the fonts manager hands
// it to the fonts creator.

#include "IPhysicalFontDescriptor.h"

#include "Fonts/FontFile.h"
#include "Orv/String.h"

#include <cstdint>

namespace Pagewright
{

// How the codes of a PDF font address its glyphs.
enum TPdfFontEncoding
{
    PdfFontSingleByte = 0, // a simple font with its own encoding
    PdfFontIdentity = 1,   // two-byte codes the fonts creator maps to glyph indices
    PdfFontAdobeGB1 = 2,   // two-byte codes that are CIDs of the collection
    PdfFontAdobeCNS1 = 3,
    PdfFontAdobeJapan1 = 4,
    PdfFontAdobeKorea1 = 5,
};

enum TFontDescriptorFlags : uint32_t
{
    FontDescriptorVertical = 1,
    FontDescriptorSimple = 2,
    FontDescriptorItalic = 4,
    FontDescriptorItalicByName = 8,
    FontDescriptorBold = 16,
    FontDescriptorBoldByName = 32,
    FontDescriptorSmallCaps = 64,
};

// The metrics of a PDF font, lengths in 1000 units per em.
struct CExtendedFontParams
{
    int32_t BoundingBox[4] = {}; // x-min, y-min, x-max, y-max
    int32_t ItalicAngle = 0;
    int32_t Descent = 0;
    int32_t Ascent = 0;
    int32_t FurtherMetrics[8] = {};
    int32_t StemV = 0;
    int32_t CapHeight = 0;
    int32_t Flags = 0; // 1 fixed pitch, 2 and 4 as the font record's 0x400 and 0x800, 16 serif
};

class ISimpleFontDescriptor;

// One PDF font to be written.
class ORV_INTERFACE IFontDescriptor : public virtual Orv::IObject
{
public:
    virtual const ISimpleFontDescriptor* GetSimpleFontDescriptor() const = 0;
    virtual IPhysicalFontDescriptor* GetPhysicalFont() const = 0;
    virtual int GetFirstPosition() const = 0;
    virtual int GetNextPosition(int position) const = 0;
    virtual Orv::CUnicodeString GetString(int position) const = 0;
    virtual wchar_t GetUnicode(int position) const = 0;
    virtual uint16_t GetGlyphCode(int position) const = 0;
    virtual uint16_t GetGlyphIndex(uint16_t code) const = 0;
    virtual TPdfFontEncoding GetEncoding() const = 0;
    virtual int GetEncodingVersion() const = 0;
    ~IFontDescriptor() override = default;
};

class ORV_INTERFACE ISimpleFontDescriptor : public virtual Orv::IObject
{
public:
    virtual uint16_t GetIdentificator() const = 0;
    virtual Orv::CString GetPostscriptName() const = 0;
    virtual Orv::CString GetInternalName() const = 0;
    virtual bool HasFlag(uint32_t flags) const = 0;
    virtual const CExtendedFontParams& ExtendedFontParams() const = 0;
    virtual void GetFontParams(Fonts::CFontParams& params) const = 0;
    ~ISimpleFontDescriptor() override = default;
};

} // namespace Pagewright
