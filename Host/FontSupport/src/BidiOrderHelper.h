#pragma once

// The font module's bidirectional algorithm, on ICU.

#include "TextLayout/BidiOrderHelper.h"

namespace TextLayout
{

// The bidirectional algorithm of ICU.
class CBidiOrderHelper final : public IBidiOrderHelper
{
public:
    void GetLevels(const Orv::CUnicodeString& text, bool rightToLeft,
                   Orv::CArray<unsigned char>& levels) override;
    void GetVisualOrder(const Orv::CArray<unsigned char>& levels, Orv::CArray<int>& order) override;
};

} // namespace TextLayout
