/*
 * Joins each subtype's interface to the annotation base, mostly by forwarding to accessors that
 * take a key name. TAnnotationSubtype supplies the fixed type, except for the four text markup
 * types, which get theirs from a template further down. Values live in the PDF dictionary and not
 * in fields of these classes, so a setter's effect is seen by the next getter.
 */
#pragma once

// The wrappers of the comment subtypes that have keys of their own (caret, stamp, redaction, ink, file
// attachment, text markup, popup). Made by the annotation factory.

#include "FormObjectImpl.h"
#include "MarkupAnnotation.h"

namespace Pagewright
{

class CFileSpecificationImpl;
class CStreamObjectImpl;

// A mark where text is to go in.
class CCaretAnnotation : public TAnnotationSubtype<ICaretAnnotation, AnnotationCaret, CMarkupAnnotation>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    // The base is named explicitly because an unqualified GetRD would be this override calling
    // itself without end. The other forwarding accessors below are qualified for the same reason.
    CFloatRect GetRD() const override { return CAnnotationObjectImpl::GetRD(); }
    void SetRD(const CFloatRect& differences) override { CAnnotationObjectImpl::SetRD(differences); }
    TAnnotationSyType GetSy() const override
    {
        // Reading and writing go through the same name table, so a symbol that SetSy stores is
        // found again by GetSy.
        return GetEnumName<TAnnotationSyType>(PdfNames::Sy, PdfNames::AnnotationSyTypeTable);
    }
    void SetSy(TAnnotationSyType symbol) override
    {
        SetEnumName(PdfNames::Sy, PdfNames::AnnotationSyTypeTable, symbol);
    }

    const CKeyTable& AllowedKeys() const override;
};

// A stamp, identified by /Name. The getter fills in a default for a missing name, while the setter
// stores just what it is given.
class CRubberStampAnnotation
    : public TAnnotationSubtype<IRubberStampAnnotation, AnnotationStamp, CMarkupAnnotation>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    Orv::CString GetName() const override;
    void SetName(const Orv::CString& name) override { CPdfTypifiedItem::SetName(PdfNames::Name, name); }

    const CKeyTable& AllowedKeys() const override;
};

// Content marked for removal; nothing is removed here.
class CRedactAnnotation : public TAnnotationSubtype<IRedactAnnotation, AnnotationRedact, CMarkupAnnotation>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    void GetQuadPoints(Orv::CArray<CQuadPoint>& quads) const override
    {
        // The quads are handled in the base because redactions, text markup and links share the
        // same key and layout.
        CAnnotationObjectImpl::GetQuadPoints(quads);
    }
    void SetQuadPoints(const Orv::CArray<CQuadPoint>& quads) override
    {
        CAnnotationObjectImpl::SetQuadPoints(quads);
    }
    // An /IC of other than three numbers is the invalid-file check failure.
    void GetIC(Orv::CArray<float>& colour) const override;
    // Takes exactly three numbers; any other size is an internal error.
    void SetIC(const Orv::CArray<float>& colour) override;
    IFormObject* GetRO() override;
    // Returns a reference, so unlike GetRO it has no way to say that there is no form; one is made
    // when needed.
    IFormObject& GetOrCreateRO() override { return GetOrCreateFormUnder<PdfNames::RO>(*this); }
    Orv::CUnicodeString GetOverlayText() const override { return text(PdfNames::OverlayText); }
    void SetOverlayText(const Orv::CUnicodeString& overlay) override
    {
        SetTextString(PdfNames::OverlayText, overlay);
    }
    bool GetRepeat() const override;
    void SetRepeat(bool repeat) override { SetBool(PdfNames::Repeat, repeat); }
    // /DA holds content stream operators, so it is read as bytes, whereas /OverlayText is read as
    // a text string.
    Orv::CString GetDA() const override { return GetBytes(PdfNames::DA); }
    void SetDA(const Orv::CString& appearance) override { SetString(PdfNames::DA, appearance); }
    TAnnotationQuadding GetQ() const override { return CAnnotationObjectImpl::GetQ(); }
    void SetQ(TAnnotationQuadding quadding) override { CAnnotationObjectImpl::SetQ(quadding); }

    const CKeyTable& AllowedKeys() const override;
};

// Freehand strokes.
class CInkAnnotation : public TAnnotationSubtype<IInkAnnotation, AnnotationInk, CMarkupAnnotation>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    // Counts paths, not points; this is the upper bound for the index of GetInkListPath.
    int GetInkListPathsCount() const override { return GetArrayCount(PdfNames::InkList); }
    void GetInkListPath(int index, Orv::CArray<CFloatPoint>& path) const override;
    void AddInkListPath(const Orv::CArray<CFloatPoint>& path) override;
    // Removes the items and not the key, so paths can be added again afterwards.
    void EmptyInkList() override { RemoveAllArrayItems(PdfNames::InkList); }

    const CKeyTable& AllowedKeys() const override;
};

// An icon that carries a file.
class CFileAttachmentAnnotation
    : public TAnnotationSubtype<IFileAttachmentAnnotation, AnnotationFileAttachment, CMarkupAnnotation>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    IFileSpecification* GetFS() override;
    // Can return null despite its name when /FS has a value that GetFS cannot wrap, so callers
    // must check the result.
    IFileSpecification* GetOrCreateFS() override;
    // Puts no default in place of a missing name, unlike the stamp's GetName.
    Orv::CString GetName() const override { return CPdfTypifiedItem::GetName(PdfNames::Name); }
    void SetName(const Orv::CString& name) override { CPdfTypifiedItem::SetName(PdfNames::Name, name); }

    const CKeyTable& AllowedKeys() const override;
};

// Highlight, Underline, Squiggly and StrikeOut: one class, one type each.
class CTextMarkupAnnotation : public ITextMarkupAnnotation, public CMarkupAnnotation
{
public:
    using CMarkupAnnotation::CMarkupAnnotation;

    void GetQuadPoints(Orv::CArray<CQuadPoint>& quads) const override
    {
        CAnnotationObjectImpl::GetQuadPoints(quads);
    }
    void SetQuadPoints(const Orv::CArray<CQuadPoint>& quads) override
    {
        CAnnotationObjectImpl::SetQuadPoints(quads);
    }

    // One table serves all four types, as they have the same keys.
    const CKeyTable& AllowedKeys() const override;
};

// Adds only the type to the shared class. The type is a template argument, so it is known from the
// class even while the dictionary has no /Subtype yet.
template <TAnnotationType Type>
class TTextMarkupAnnotation : public CTextMarkupAnnotation
{
public:
    using CTextMarkupAnnotation::CTextMarkupAnnotation;

    TAnnotationType GetType() const override { return Type; }

protected:
    // Must agree with GetType: this is the type written into a new dictionary, the other is the
    // one reported to callers.
    TAnnotationType FixedType() const override { return Type; }
};

using CHighlightTextMarkupAnnotation = TTextMarkupAnnotation<AnnotationHighlight>;
using CUnderlineTextMarkupAnnotation = TTextMarkupAnnotation<AnnotationUnderline>;
using CSquigglyTextMarkupAnnotation = TTextMarkupAnnotation<AnnotationSquiggly>;
using CStrikeOutTextMarkupAnnotation = TTextMarkupAnnotation<AnnotationStrikeOut>;

// The window that shows a comment's text. Not a comment itself.
class CPopupAnnotation : public TAnnotationSubtype<IPopupAnnotation, AnnotationPopup, CAnnotationObjectImpl>
{
public:
    using TAnnotationSubtype::TAnnotationSubtype;

    // The annotation this window belongs to, looked up through the /Parent reference.
    IAnnotationObject* GetParent() override;
    void SetParent(IAnnotationObject* parent) override;
    bool GetIsOpen() const override;
    // Writes an explicit false when closing, which reads the same as an absent key.
    void SetIsOpen(bool open) override { SetBool(PdfNames::Open, open); }

    const CKeyTable& AllowedKeys() const override;
};

} // namespace Pagewright
