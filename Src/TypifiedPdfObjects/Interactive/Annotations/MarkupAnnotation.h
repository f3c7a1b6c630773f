#pragma once

// The implementation of the markup entries that comments share, the base of the comment wrappers. Made by the
// annotation factory for comments without a class of their own.

#include "AnnotationObjectImpl.h"
#include "IAnnotationSubtypes.h"

namespace Pagewright
{

// The entries of comments, and the wrapper of the comment subtypes without a class of their own
// (Line, Square, Circle, Polygon, PolyLine, Sound), whose key table follows /Subtype.
class CMarkupAnnotation : public IMarkupAnnotation, public CAnnotationObjectImpl
{
public:
    using CAnnotationObjectImpl::CAnnotationObjectImpl;

    // The rows comments add to the annotation rows.
    static const CDictionaryKeyRows MarkupRows;

    Orv::CUnicodeString GetT() const override { return text(PdfNames::T); }
    void SetT(const Orv::CUnicodeString& author) override { SetTextString(PdfNames::T, author); }
    IPopupAnnotation* GetPopup() override;
    void AddPopup(IPopupAnnotation* popup) override;
    float GetCA() const override { return float(GetFloatDefault(PdfNames::CA, 1.0)); }
    void SetCA(float opacity) override { SetFloat(PdfNames::CA, opacity); }
    Orv::CUnicodeString GetRC() const override { return text(PdfNames::RC); }
    void SetRC(const Orv::CUnicodeString& richText) override { SetTextString(PdfNames::RC, richText); }
    Orv::CUnicodeString GetCreationDate() const override { return text(PdfNames::CreationDate); }
    void SetCreationDate(const Orv::CUnicodeString& date) override
    {
        SetTextString(PdfNames::CreationDate, date);
    }
    IAnnotationObject* GetIRT() override;
    void SetIRT(IAnnotationObject* annotation) override;
    Orv::CUnicodeString GetSubj() const override { return text(PdfNames::Subj); }
    void SetSubj(const Orv::CUnicodeString& subject) override { SetTextString(PdfNames::Subj, subject); }
    TAnnotationReplyType GetRT() const override
    {
        return GetEnumName<TAnnotationReplyType>(PdfNames::RT, PdfNames::AnnotationReplyTypeTable);
    }
    void SetRT(TAnnotationReplyType type) override;

    const CKeyTable& AllowedKeys() const override;
};

} // namespace Pagewright
