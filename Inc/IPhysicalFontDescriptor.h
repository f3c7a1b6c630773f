#pragma once

// Public interface of one font file found for a font request, with the glyphs used from it. Passed between
// the fonts manager, the fonts creator and the shaping service.

#include "Fonts/FontFile.h"
#include "Orv/PagedBitSet.h"

namespace Pagewright
{

// One font file as it was found, with the glyphs used from it.
class ORV_INTERFACE IPhysicalFontDescriptor : public virtual Orv::IObject
{
public:
    virtual Fonts::IFontFile* FontFile() const = 0;
    // Makes the set equal to the glyphs used.
    virtual void GetGlyphSubset(Orv::CPagedBitSet& glyphs) const = 0;
    // The same font file; a null other is an internal error.
    virtual bool IsEqual(const IPhysicalFontDescriptor* other) const = 0;
    ~IPhysicalFontDescriptor() override = default;
};

} // namespace Pagewright
