#pragma once

// The interface of the PostScript names of font families. Implemented by the font module; used by the font
// embedding.

#include "Orv/Api.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace Fonts
{

// "FontSupport.InternalNamesManager".
class ORV_INTERFACE IInternalNamesManager : public virtual Orv::IObject
{
public:
    // The PostScript name of the family's regular face; the family without blanks when none is known.
    virtual Orv::CUnicodeString GetPostscriptName(const Orv::CUnicodeString& family) = 0;
    ~IInternalNamesManager() override = default;
};

} // namespace Fonts
