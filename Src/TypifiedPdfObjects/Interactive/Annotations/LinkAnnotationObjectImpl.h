#pragma once

// The implementation of a link annotation. Made by the annotation factory.

#include "AnnotationObjectImpl.h"
#include "IAnnotationSubtypes.h"
#include "PdfDestination.h"

namespace Pagewright
{

// A link: /Dest or /A. Not a comment: it has no markup entries.
class CLinkAnnotationObjectImpl
    : public TAnnotationSubtype<ILinkAnnotationObject, AnnotationLink, CAnnotationObjectImpl>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    CPageDest GetDest() const override { return CPdfDestination::GetUnder(*this, PdfNames::Dest); }
    IPageObject* GetDestPage() override;
    void SetDest(IPageObject& page, const CPageDest& dest) override
    {
        CPdfDestination::SetUnder(*this, PdfNames::Dest, &page, dest);
    }
    Orv::CUnicodeString GetDestName() const override;
    Orv::CPtr<IPdfDestination> GetDestination() override;
    IActionDict* GetAction() override;
    IActionDict& GetOrCreateAction(TActionType type) override;
    void GetQuadPoints(Orv::CArray<CQuadPoint>& quads) const override
    {
        CAnnotationObjectImpl::GetQuadPoints(quads);
    }
    void SetQuadPoints(const Orv::CArray<CQuadPoint>& quads) override
    {
        CAnnotationObjectImpl::SetQuadPoints(quads);
    }

    void BuildTypifiedChildren() override;
    // /Type, when present, is Annot, and /Subtype is Link.
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    const CKeyTable& AllowedKeys() const override;
};

} // namespace Pagewright
