#pragma once

// Public interface of the fonts manager: it finds physical fonts for font requests and places glyphs in PDF
// fonts. Used by the shaping service and by clients that lay out text.

#include "FontParams.h"
#include "IFontDescriptor.h"
#include "IPhysicalFontDescriptor.h"

#include "Fonts/FontFactory.h"

#include <cstdint>

namespace Pagewright
{

class IFontsCreator;

// The fonts manager's reports: 0 font not found (a fallback font is used), 1 glyph index 0 for a
// character other than the space (the space is shown), 2 a font that may not be embedded.
class ORV_INTERFACE IFontsManagerCallback
{
public:
    virtual void OnFontWarning(int code, const CFontParams& request) = 0;

protected:
    ~IFontsManagerCallback() = default;
};

// "Pagewright.IFontsManagerParams".
class ORV_INTERFACE IFontsManagerParams : public virtual Orv::IObject
{
public:
    virtual IFontsCreator* GetFontsCreator() const = 0;
    virtual void SetFontsCreator(IFontsCreator* creator) = 0;
    virtual const Fonts::IFontFactory* GetFontFactory() const = 0;
    virtual void SetFontFactory(const Fonts::IFontFactory* factory) = 0;
    virtual IFontsManagerCallback* GetCallback() const = 0;
    virtual void SetCallback(IFontsManagerCallback* callback) = 0;
    ~IFontsManagerParams() override = default;
};

// The size of a glyph in font design units, along the writing direction.
struct CGlyphSize
{
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    int32_t BlackBoxWidth = 0;
    int32_t BlackBoxHeight = 0;
    int32_t Advance = 0;
    int32_t UnitsPerEm = 1;
    bool Vertical = false;
};

// "Pagewright.IFontsManager": finds physical fonts and places glyphs in PDF fonts.
class ORV_INTERFACE IFontsManager : public virtual Orv::IObject
{
public:
    virtual IFontsManagerParams* GetFontsManagerParams() const = 0;
    virtual void SetFontsManagerParams(const Orv::CPtr<IFontsManagerParams>& params) = 0;
    virtual const ISimpleFontDescriptor* GetFont(uint16_t index) const = 0;
    virtual bool ShouldEmulateBoldItalic(uint16_t index) const = 0;
    virtual int CreatePhysicalFontDescriptor(const CFontParams& request) = 0;
    virtual IPhysicalFontDescriptor* GetPhysicalFontDescriptor(int index) const = 0;
    virtual int CreateFontCluster(const CFontParams& request) = 0;
    virtual int FindFontCluster(const CFontParams& request) const = 0;
    virtual CGlyphSize GetGlyphSize(int cluster, uint32_t glyph) = 0;
    virtual uint32_t AddGlyph(int cluster, const Orv::CUnicodeString& text, wchar_t character,
                              uint16_t glyphIndex, uint16_t language) = 0;
    virtual void GetPdfFontIndexAndGlyph(int cluster, uint32_t glyph, uint16_t& font,
                                         uint16_t& code) const = 0;
    ~IFontsManager() override = default;
};

} // namespace Pagewright
