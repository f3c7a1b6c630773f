#pragma once

// The interface of the bidirectional algorithm. Implemented by the font module; used by the shaping service.

#include "Orv/Api.h"
#include "Orv/Array.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace TextLayout
{

// "TextLayout.BidiOrderHelpper": the bidirectional algorithm of Unicode (UAX #9).
class ORV_INTERFACE IBidiOrderHelper : public virtual Orv::IObject
{
public:
    // One embedding level per character of a paragraph that is right to left when the flag is set,
    // left to right otherwise.
    virtual void GetLevels(const Orv::CUnicodeString& text, bool rightToLeft,
                           Orv::CArray<unsigned char>& levels) = 0;
    // For each visual position the logical position shown there.
    virtual void GetVisualOrder(const Orv::CArray<unsigned char>& levels, Orv::CArray<int>& order) = 0;
    ~IBidiOrderHelper() override = default;
};

} // namespace TextLayout
