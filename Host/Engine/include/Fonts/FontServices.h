#pragma once

// The interfaces of the font services: fallback fonts, font data and subsetting. Implemented by the font
// module; used by the font embedding.

#include "Fonts/FontFile.h"

#include "Orv/PagedBitSet.h"

namespace Fonts
{

// Fonts for text whose own font is missing.
class ORV_INTERFACE IFallbackFonts : public virtual Orv::IObject
{
public:
    // A font file of the style bits (TRequestStyle); never null.
    virtual Orv::CPtr<IFontFile> GetFallbackFont(int kind, int style) = 0;
    ~IFallbackFonts() override = default;
};

// Cuts a TrueType or CFF font program down to some of its glyphs.
class ORV_INTERFACE ISubsetter : public virtual Orv::IObject
{
public:
    // Keeps the glyphs of the set (with glyph 0 and the components they are built from).
    virtual void RestrictTo(const Orv::CPagedBitSet& glyphs) = 0;
    // Writes the font program; answers the number of bytes written. A program that cannot be subset
    // raises ERR_UNSUPPORTED_FONT_FILE.
    virtual int Write(IWriteObject& output) = 0;
    // After Write: for each glyph of the original font its index in the written one, -1 when dropped.
    virtual const Orv::CArray<int>& GetGlyphMap() const = 0;
    ~ISubsetter() override = default;
};

// "FontSupport.FontServices".
class ORV_INTERFACE IFontServices : public virtual Orv::IObject
{
public:
    virtual Orv::CPtr<IFallbackFonts> GetFallbackFonts() = 0;
    virtual Orv::CPtr<ISubsetter> CreateSubsetter(const IFontData& data) = 0;
    ~IFontServices() override = default;
};

} // namespace Fonts
