/*
 * Declares the wrappers of notes and free text, both built on the markup base through
 * TAnnotationSubtype, which ties each to its interface and its subtype constant. Plain entries are
 * read and written inline, straight from the dictionary. Where a method has the same name as one
 * in a base class, it forwards with a qualified call.
 */
#pragma once

// The wrappers of text and free-text annotations. Made by the annotation factory.

#include "MarkupAnnotation.h"

namespace Pagewright
{

// A note.
class CTextAnnotation : public TAnnotationSubtype<ITextAnnotation, AnnotationText, CMarkupAnnotation>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    bool GetOpen() const override;
    void SetOpen(bool open) override { SetBool(PdfNames::Open, open); }
    // The class name in front is needed: GetName and SetName declared here hide the base methods
    // of the same name that take a key.
    Orv::CString GetName() const override { return CPdfTypifiedItem::GetName(PdfNames::Name); }
    void SetName(const Orv::CString& name) override { CPdfTypifiedItem::SetName(PdfNames::Name, name); }
    // Both are strings holding a name of their table.
    TAnnotationState GetState() const override;
    void SetState(TAnnotationState state) override;
    TAnnotationStateModel GetStateModel() const override;
    void SetStateModel(TAnnotationStateModel model) override;

    const CKeyTable& AllowedKeys() const override;
};

// Text shown on the page itself.
class CFreeTextAnnotation
    : public TAnnotationSubtype<IFreeTextAnnotation, AnnotationFreeText, CMarkupAnnotation>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    // Read as bytes and not as text, because a default appearance holds content stream operators.
    Orv::CString GetDA() const override { return GetBytes(PdfNames::DA); }
    void SetDA(const Orv::CString& appearance) override { SetString(PdfNames::DA, appearance); }
    // Joins the interface's method to the one the base already has. An unqualified call would find
    // this method again and never return; the same holds for /RC and /RD below.
    TAnnotationQuadding GetQ() const override { return CAnnotationObjectImpl::GetQ(); }
    void SetQ(TAnnotationQuadding quadding) override { CAnnotationObjectImpl::SetQ(quadding); }
    Orv::CUnicodeString GetRC() const override { return CMarkupAnnotation::GetRC(); }
    void SetRC(const Orv::CUnicodeString& richText) override { CMarkupAnnotation::SetRC(richText); }
    Orv::CUnicodeString GetDS() const override { return text(PdfNames::DS); }
    void SetDS(const Orv::CUnicodeString& style) override { SetTextString(PdfNames::DS, style); }
    void GetCL(Orv::CArray<float>& line) const override;
    void SetCL(const Orv::CArray<float>& line) override;
    TAnnotationIT GetIT() const override
    {
        return GetEnumName<TAnnotationIT>(PdfNames::IT, PdfNames::AnnotationITTable);
    }
    void SetIT(TAnnotationIT intent) override
    {
        SetEnumName(PdfNames::IT, PdfNames::AnnotationITTable, intent);
    }
    CFloatRect GetRD() const override { return CAnnotationObjectImpl::GetRD(); }
    void SetRD(const CFloatRect& differences) override { CAnnotationObjectImpl::SetRD(differences); }
    // The width in /BS goes before the one the base class finds, and SetBorderWidth writes to /BS,
    // so a width set here is the one read back.
    bool GetBorderWidth(float& width) const override;
    void SetBorderWidth(float width) override;

    const CKeyTable& AllowedKeys() const override;
};

} // namespace Pagewright
