#pragma once

// The implementation of IAnnotationObject, the base of the annotation subtypes' wrappers.

#include "IAnnotationObject.h"
#include "PdfNames.h"
#include "PdfTypifiedObject.h"

namespace Pagewright
{

// The wrapper of any annotation, and the base of the wrappers of the subtypes that have keys of their
// own. Subtypes without a class (Movie, Screen, 3D ...) get this one; its key table follows /Subtype.
class CAnnotationObjectImpl : public IAnnotationObject, public CPdfTypifiedObject
{
public:
    using CPdfTypifiedObject::CPdfTypifiedObject;

    // Every annotation's key table: AnnotationRows, the subtype's rows, AnnotationLaterRows.
    static const CDictionaryKeyRows AnnotationRows;
    static const CDictionaryKeyRows AnnotationLaterRows;

    bool CheckIntegrity(const IPdfCheckingCallback& callback) const override
    {
        return CheckObjectIntegrity(callback);
    }
    // /Type /Annot, the class's own /Subtype (when it has one) and /Rect [0 0 0 0] when absent.
    void FillRequiredFields() override;
    TPdfFileVersion GetMinVersion() const override { return CalculateMinItemVersion(); }
    IPdfObject* GetObjectW() override { return Object(); }
    // A wrapper of the copy's subtype over a copy of the object, in no page and not cached.
    Orv::CPtr<IPdfTypifiedObject> CreateCopy() override;

    TAnnotationType GetType() const override;
    Orv::CString GetSubtype() const override { return CPdfTypifiedItem::GetName(PdfNames::Subtype); }
    bool GetRect(CFloatRect& rect) const override { return CPdfTypifiedItem::GetRect(PdfNames::Rect, rect); }
    void SetRect(const CFloatRect& rect) override { CPdfTypifiedItem::SetRect(PdfNames::Rect, rect); }
    Orv::CUnicodeString GetContents() const override { return text(PdfNames::Contents); }
    void SetContents(const Orv::CUnicodeString& text) override { SetTextString(PdfNames::Contents, text); }
    IPageObject* GetP() override;
    IPageObject* GetP() const override { return const_cast<CAnnotationObjectImpl*>(this)->GetP(); }
    void SetP(IPageObject* page) override;
    Orv::CUnicodeString GetNM() const override { return text(PdfNames::NM); }
    void SetNM(const Orv::CUnicodeString& name) override { SetTextString(PdfNames::NM, name); }
    Orv::CUnicodeString GetM() const override { return text(PdfNames::M); }
    void SetM(const Orv::CUnicodeString& date) override { SetTextString(PdfNames::M, date); }
    unsigned GetFlags() const override;
    void SetFlags(unsigned flags) override { SetInt(PdfNames::F, flags); }
    Orv::CString GetAS() const override { return CPdfTypifiedItem::GetName(PdfNames::AS); }
    void SetAS(const Orv::CString& state) override { CPdfTypifiedItem::SetName(PdfNames::AS, state); }
    IAppearanceStream* GetAP() override;
    IAppearanceStream& GetOrCreateAP() override;
    void DeleteAP() override;
    bool GetBorderWidth(float& width) const override;
    void SetBorderWidth(float width) override;
    void GetC(CAnnotationColour& colour) const override { GetColour(PdfNames::C, colour); }
    void SetC(const CAnnotationColour& colour) override { SetColour(PdfNames::C, colour); }
    int GetStructParent() const override;
    void SetStructParent(int key) override { SetInt(PdfNames::StructParent, key); }

    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    const CKeyTable& AllowedKeys() const override;
    // The PDF version that brought the annotation's type.
    TPdfFileVersion GetMinItemVersion() const override;

    // The accessors of keys that several subtypes share.
    TAnnotationQuadding GetQ() const;
    void SetQ(TAnnotationQuadding quadding);
    void GetQuadPoints(Orv::CArray<CQuadPoint>& quads) const;
    void SetQuadPoints(const Orv::CArray<CQuadPoint>& quads);
    void GetColour(const Orv::CString& key, CAnnotationColour& colour) const;
    void SetColour(const Orv::CString& key, const CAnnotationColour& colour);
    // /RD: zeros when it is no rectangle.
    CFloatRect GetRD() const;
    void SetRD(const CFloatRect& differences) { CPdfTypifiedItem::SetRect(PdfNames::RD, differences); }
    // The bytes of a string key; empty when absent or holding a zero byte.
    Orv::CString GetBytes(const Orv::CString& key) const;
    Orv::CUnicodeString text(const Orv::CString& key) const;
    // Writes /Subtype as the name of the type.
    void SetSubType(TAnnotationType type);
    // The type of /Subtype as stored; -1 when absent or not in the table.
    TAnnotationType StoredType() const;

protected:
    // The type a class writes into a new dictionary; the base and the generic markup class write none.
    virtual TAnnotationType FixedType() const { return AnnotationUnknown; }
};

// A subtype with a wrapper of its own: the interface's type is the class's, whatever /Subtype says.
template <class Interface, TAnnotationType Type, class Base>
class TAnnotationSubtype : public Interface, public Base
{
public:
    using Base::Base;

    TAnnotationType GetType() const override { return Type; }

protected:
    TAnnotationType FixedType() const override { return Type; }
};

// Whether the object is a page dictionary (/Type /Page); a damaged object is none.
bool IsPageObject(const CPdfTypifiedItem& item, CPdfObject* object);

// The object behind an annotation's interface; one that is not this library's is an internal error.
CPdfObject& AnnotationObjectOf(IAnnotationObject* annotation);

} // namespace Pagewright
