#pragma once

// The font module's PostScript names of families, on fontconfig.

#include "Fonts/InternalNamesManager.h"

namespace Fonts
{

// PostScript names of the system's families, through fontconfig.
class CInternalNamesManager final : public IInternalNamesManager
{
public:
    Orv::CUnicodeString GetPostscriptName(const Orv::CUnicodeString& family) override;
};

} // namespace Fonts
