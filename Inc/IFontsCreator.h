#pragma once

#include "IFontDescriptor.h"
#include "IPhysicalFontDescriptor.h"

#include "Orv/Object.h"
#include "Orv/String.h"

namespace Pagewright
{

// "Pagewright.IFontsCreator": writes the fonts the fonts manager opens into a document. These are the
// operations the fonts manager calls.
class ORV_INTERFACE IFontsCreator : public virtual Orv::IObject
{
public:
    // A physical font whose program is to be embedded, whole or as a subset of the glyphs used.
    virtual void AddPhysicalFont(IPhysicalFontDescriptor* font, bool subset) = 0;
    // A resource key for a new font that no font resource dictionary of the document uses yet.
    virtual Orv::CString GenerateFreeFontName() = 0;
    // A PDF font to be written at the next flush.
    virtual void AddFont(IFontDescriptor* font) = 0;
    ~IFontsCreator() override = default;
};

} // namespace Pagewright
