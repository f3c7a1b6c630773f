#pragma once

#include "Orv/Api.h"
#include "Orv/Object.h"
#include "Orv/String.h"

#include <cstdint>

namespace Fonts
{

// "FontSupport.PostscriptNames": glyph names of Type 1 fonts.
class ORV_INTERFACE IPostscriptNames : public virtual Orv::IObject
{
public:
    // The Unicode value of the glyph name (with or without a leading slash), 0 for a name it does not
    // know.
    virtual uint32_t NameToUnicode(const Orv::CString& name) = 0;
    ~IPostscriptNames() override = default;
};

} // namespace Fonts
