#pragma once

#include "AnnotationObjectImpl.h"
#include "IFormFields.h"

namespace Pagewright
{

// A widget annotation: the visible part of a form field, often merged with its field's dictionary.
class CWidgetAnnotationImpl : public IWidgetAnnotation, public CAnnotationObjectImpl
{
public:
    using CAnnotationObjectImpl::CAnnotationObjectImpl;

    // 20 for a widget of a signature field, else 19.
    TAnnotationType GetType() const override;
    TPdfDict_Fields_FieldType GetFT() const override;
    bool IsWidget() const override { return true; }
    TPdfDict_Fields_FieldType GetFieldType() const override;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"WidgetAnnotation"; }

protected:
    TAnnotationType FixedType() const override { return AnnotationWidget; }
};

// The rows of the field entries, which a widget merged with its field holds too.
extern const CDictionaryKeyRows FieldRows;

} // namespace Pagewright
