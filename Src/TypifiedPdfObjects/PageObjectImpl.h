#pragma once

#include "IPageObject.h"
#include "TypifiedPdfObjects/PdfTypifiedObject.h"

namespace Pagewright
{

// A page of the page tree: the boxes (inherited through /Parent) and the rotation.
class CPageObjectImpl : public TPdfTypifiedObjectImpl<CPageObjectImpl, IPageObject>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    bool GetMediaBox(CFloatRect& rect) const override;
    int GetRotate() const override;
};

} // namespace Pagewright
