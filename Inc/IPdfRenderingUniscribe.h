#pragma once

// Public interface of the text-shaping service in the fonts the fonts manager embeds. Used by clients that
// lay out text, such as the client's text command.

#include "FontParams.h"
#include "IFontsManager.h"

#include "TextRendering/Uniscribe.h"

namespace Pagewright
{

// "Pagewright.IPdfRenderingUniscribe": shaping and measuring for a text-layout engine in the fonts that
// the fonts manager embeds.
class ORV_INTERFACE IPdfRenderingUniscribe : public TextRendering::IUniscribe,
                                             public TextRendering::IFontStorage
{
public:
    ~IPdfRenderingUniscribe() override = default;
    virtual void Init(IFontsManager* manager, TFontsEmbeddingMode mode) = 0;
};

} // namespace Pagewright
