#pragma once

// The font module's factory of the system's fonts, on fontconfig.

#include "Fonts/FontFactory.h"

namespace Fonts
{

// The system's fonts as the client's font factory: families found through fontconfig.
class CFontFactory final : public IFontFactory
{
public:
    // The purpose is not needed to find a face.
    Orv::CPtr<IFontFile> CreateFontFile(const Pagewright::CFontParams& request, int style,
                                        int purpose) const override;
};

} // namespace Fonts
