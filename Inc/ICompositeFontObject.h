#pragma once

// Public interface of a Type 0 font: its encoding CMap, its descendant CIDFont with the widths and its
// ToUnicode CMap. Reached through the font dictionaries of resources; the fonts writer fills it.

#include "IFontObject.h"

namespace Pagewright
{

class IStreamObject;

// The predefined encodings of a Type 0 font; 10 for another name, -1 when /Encoding is no name.
enum TCompositEncodingType : int
{
    EncodingIdentityH = 0,
    EncodingUniGBUCS2H = 1,
    EncodingUniCNSUCS2H = 2,
    EncodingUniJISUCS2H = 3,
    EncodingUniKSUCS2H = 4,
    EncodingIdentityV = 5,
    EncodingUniGBUCS2V = 6,
    EncodingUniCNSUCS2V = 7,
    EncodingUniJISUCS2V = 8,
    EncodingUniKSUCS2V = 9,
    EncodingOtherCMap = 10,
};

// The kind of a descendant CIDFont.
enum TCompositeFontType : int
{
    CIDFontType0 = 0,
    CIDFontType2 = 1,
};

// One entry of /W or /W2: CIDs first to last with their metrics. width is the horizontal width, or for
// vertical metrics the vertical displacement with its sign inverted; vx, vy the position vector.
struct CCIDFontsGlyphMetrics
{
    int first = 0;
    int last = 0;
    int width = 0;
    int vx = 0;
    int vy = 0;
    bool operator==(const CCIDFontsGlyphMetrics&) const = default;
};

class IDescendantFontObject;
class ICIDSystemInfoDict;

// A Type 0 font: its encoding CMap, its one descendant CIDFont and its ToUnicode CMap.
class ORV_INTERFACE ICompositeFontObject : public IFontObject
{
public:
    virtual Orv::CString GetBaseFont() const = 0;
    virtual void SetBaseFont(const Orv::CString& name) = 0;
    // /BaseFont from the descendant's (with "-" and the encoding's name for a CIDFontType0).
    virtual void CalculateBaseFont() = 0;
    virtual TCompositEncodingType GetEncodingType() const = 0;
    virtual void SetEncodingType(TCompositEncodingType type) = 0;
    virtual Orv::CString GetEncodingName() const = 0;
    // An embedded encoding CMap stream (by reference).
    virtual IStreamObject* GetEncoding() = 0;
    virtual IUnicodeCMapObject* GetEncodingAsCMapObject() = 0;
    virtual IStreamObject* GetOrCreateEncoding() = 0;
    virtual IDescendantFontObject* GetDescendantFonts() = 0;
    // The descendant of that kind, a new one replacing one of the other kind.
    virtual IDescendantFontObject* GetOrCreateDescendantFonts(TCompositeFontType type) = 0;
    virtual IUnicodeCMapObject* GetToUnicode() = 0;
    virtual IUnicodeCMapObject* GetOrCreateToUnicode() = 0;
    ~ICompositeFontObject() override = default;
};

// A CIDFont, the descendant of a Type 0 font.
class ORV_INTERFACE IDescendantFontObject : public IPdfTypifiedItem, public IFontObjectsCommonOperations
{
public:
    virtual TCompositeFontType GetType() const = 0;
    virtual ICIDSystemInfoDict* GetCIDSystemInfo() = 0;
    virtual ICIDSystemInfoDict* GetOrCreateCIDSystemInfo() = 0;
    // /DW; 1000 when absent or not an integer.
    virtual int GetDefaultWidth() const = 0;
    virtual void SetDefaultWidth(int width) = 0;
    // /W; false when absent or malformed, with the entries read before the fault.
    virtual bool GetWidths(Orv::CArray<CCIDFontsGlyphMetrics>& widths) const = 0;
    // Entries are written in CID order; overlapping entries are an internal error.
    virtual void SetWidths(const Orv::CArray<CCIDFontsGlyphMetrics>& widths) = 0;
    // /DW2 as (vy, w); (880, 1000) when it is not two integers.
    virtual void GetDefaultVertWidth(int& vy, int& width) const = 0;
    virtual void SetDefaultVertWidth(int vy, int width) = 0;
    virtual bool GetVertWidths(Orv::CArray<CCIDFontsGlyphMetrics>& widths) const = 0;
    virtual void SetVertWidths(const Orv::CArray<CCIDFontsGlyphMetrics>& widths) = 0;
    // A /CIDToGIDMap stream (by reference); null for /Identity.
    virtual IStreamObject* GetCIDToGIDMap() = 0;
    virtual IStreamObject* GetOrCreateCIDToGIDMap() = 0;
    virtual void MakeCIDToGIDMapIdentity() = 0;
    ~IDescendantFontObject() override = default;
};

// /CIDSystemInfo: the character collection of a CIDFont.
class ORV_INTERFACE ICIDSystemInfoDict : public IPdfTypifiedItem
{
public:
    virtual Orv::CString GetRegistry() const = 0;
    virtual void SetRegistry(const Orv::CString& registry) = 0;
    virtual Orv::CString GetOrdering() const = 0;
    virtual void SetOrdering(const Orv::CString& ordering) = 0;
    // -1 when absent or not an integer.
    virtual int GetSupplement() const = 0;
    virtual void SetSupplement(int supplement) = 0;
    ~ICIDSystemInfoDict() override = default;
};

} // namespace Pagewright
