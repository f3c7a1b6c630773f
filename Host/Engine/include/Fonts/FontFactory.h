#pragma once

// The interface of a factory of font files for font requests. Implemented by the font module; handed to the
// fonts manager by its clients.

#include "Fonts/FontFile.h"
#include "Fonts/FontRequest.h"

namespace Fonts
{

// Style bits of a request for a font file.
enum TRequestStyle
{
    RequestBold = 1,
    RequestItalic = 2,
    RequestNotEmbedded = 4,
};

// The client's source of font files.
class ORV_INTERFACE IFontFactory : public virtual Orv::IObject
{
public:
    // The font file of the request's family in the style, or null when the family is not there.
    virtual Orv::CPtr<IFontFile> CreateFontFile(const Pagewright::CFontParams& request, int style,
                                                int purpose) const = 0;
    ~IFontFactory() override = default;
};

} // namespace Fonts
