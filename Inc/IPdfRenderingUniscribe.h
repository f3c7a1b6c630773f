#pragma once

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
