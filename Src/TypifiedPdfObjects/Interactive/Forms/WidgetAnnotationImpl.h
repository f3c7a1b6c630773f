#pragma once

// The implementation of a widget annotation, the visible part of a form field. Made by the interactive
// factory and the field tree.

#include "AnnotationObjectImpl.h"
#include "FieldTree.h"

namespace Pagewright
{

// A widget annotation: the visible part of a form field, often merged with its field's dictionary. A
// widget is a leaf of the field tree: it hands out no kids and makes none.
class CWidgetAnnotationImpl : public TFieldsImpl<IWidgetAnnotation, CAnnotationObjectImpl>
{
public:
    using TFieldsImpl::TFieldsImpl;

    // 20 for a widget of a signature field, else 19.
    TAnnotationType GetType() const override;
    IFields* GetKids(int /*index*/) override { return nullptr; }
    IFields* GetKids(int /*index*/) const override { return nullptr; }
    IFields* AddKids() override { return nullptr; }
    IWidgetAnnotation* AddWidgetKids() override { return nullptr; }
    // Links no kid; a null widget is an internal error, as it is for a field.
    void AddWidgetKids(IWidgetAnnotation* widget) override;
    bool IsWidget() const override { return true; }

    TPdfDict_Fields_FieldType GetFieldType() const override { return GetInheritedFT(); }
    Orv::CString GetSubtype() const override { return CAnnotationObjectImpl::GetSubtype(); }
    void SetSubtype(const Orv::CString& subtype) override { SetName(PdfNames::Subtype, subtype); }
    void RemoveSubtype() override { DeleteValue(PdfNames::Subtype); }
    TPdfDict_WidgetAnnotation_HighlightningMode GetH() const override;
    void SetH(TPdfDict_WidgetAnnotation_HighlightningMode mode) override;
    void RemoveH() override { DeleteValue(PdfNames::H); }
    IAppearanceCharacteristics* GetMK() override;
    IAppearanceCharacteristics* GetMK() const override
    {
        return const_cast<CWidgetAnnotationImpl*>(this)->GetMK();
    }
    IAppearanceCharacteristics& GetOrCreateMK() override;
    void RemoveMK() override { DeleteValue(PdfNames::MK); }
    IActionDict* GetA() override;
    IActionDict* GetA() const override { return const_cast<CWidgetAnnotationImpl*>(this)->GetA(); }
    IActionDict& GetOrCreateA(TActionType type) override;
    void RemoveA() override { DeleteValue(PdfNames::A); }
    IBorderStyle* GetBS() override;
    IBorderStyle* GetBS() const override { return const_cast<CWidgetAnnotationImpl*>(this)->GetBS(); }
    IBorderStyle& GetOrCreateBS() override;
    void RemoveBS() override { DeleteValue(PdfNames::BS); }
    IDigitalSignature* GetV() override;
    IDigitalSignature* GetV() const override { return const_cast<CWidgetAnnotationImpl*>(this)->GetV(); }
    IDigitalSignature& GetOrCreateV() override;
    void RemoveV() override { DeleteValue(PdfNames::V); }
    long long GetUniqueId() const override { return Object()->GetUniqueId(); }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"WidgetAnnotation"; }

protected:
    TAnnotationType FixedType() const override { return AnnotationWidget; }
};

// The rows of the field entries, which a widget merged with its field holds too.
extern const CDictionaryKeyRows FieldRows;

} // namespace Pagewright
