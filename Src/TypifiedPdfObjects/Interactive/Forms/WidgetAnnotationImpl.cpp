#include "WidgetAnnotationImpl.h"

#include "ActionDictImpl.h"
#include "AnnotationNames.h"
#include "DigitalSignatureImpl.h"
#include "WidgetDictionaries.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{

constexpr CDictionaryKey widgetRows[] = {
    {&PdfNames::H, PdfVersion12, false},  {&PdfNames::MK, PdfVersion12, false},
    {&PdfNames::A, PdfVersion12, false},  {&PdfNames::AA, PdfVersion12, false},
    {&PdfNames::BS, PdfVersion12, false}, {&PdfNames::Parent, PdfVersion12, false},
};

constexpr CDictionaryKey fieldRows[] = {
    {&PdfNames::FT, PdfVersion12, false},          {&PdfNames::Parent, PdfVersion12, false},
    {&PdfNames::Kids, PdfVersion12, false},        {&PdfNames::T, PdfVersion12, false},
    {&PdfNames::TU, PdfVersion13, false},          {&PdfNames::TM, PdfVersion13, false},
    {&PdfNames::Ff, PdfVersion12, false},          {&PdfNames::V, PdfVersion12, false},
    {&AnnotationNames::DV, PdfVersion12, false},   {&PdfNames::AA, PdfVersion12, false},
    {&PdfNames::DA, PdfVersion12, false},          {&PdfNames::Q, PdfVersion12, false},
    {&PdfNames::DS, PdfVersion15, false},          {&AnnotationNames::RV, PdfVersion15, false},
    {&AnnotationNames::Opt, PdfVersion12, false},  {&AnnotationNames::TI, PdfVersion13, false},
    {&PdfNames::I, PdfVersion14, false},           {&AnnotationNames::MaxLen, PdfVersion12, false},
    {&AnnotationNames::Lock, PdfVersion15, false}, {&AnnotationNames::SV, PdfVersion15, false},
};

} // namespace

const CDictionaryKeyRows FieldRows{fieldRows};

TAnnotationType CWidgetAnnotationImpl::GetType() const
{
    return GetFieldType() == FieldTypeSignature ? AnnotationSignatureWidget : AnnotationWidget;
}

void CWidgetAnnotationImpl::AddWidgetKids(IWidgetAnnotation* widget)
{
    // A widget is a leaf of the field tree; a null one is the caller's fault either way.
    if (widget == nullptr)
        ORV_INTERNAL_ERROR();
}

TPdfDict_WidgetAnnotation_HighlightningMode CWidgetAnnotationImpl::GetH() const
{
    return GetEnumName<TPdfDict_WidgetAnnotation_HighlightningMode>(
        PdfNames::H, PdfNames::PdfDict_WidgetAnnotation_HighlightningMode_Table);
}

void CWidgetAnnotationImpl::SetH(TPdfDict_WidgetAnnotation_HighlightningMode mode)
{
    SetEnumName(PdfNames::H, PdfNames::PdfDict_WidgetAnnotation_HighlightningMode_Table, mode);
}

IAppearanceCharacteristics* CWidgetAnnotationImpl::GetMK()
{
    return TChildSlot<CAppearanceCharacteristicsImpl, PdfNames::MK, ChildDict>::Get(*this);
}

IAppearanceCharacteristics& CWidgetAnnotationImpl::GetOrCreateMK()
{
    return TChildSlot<CAppearanceCharacteristicsImpl, PdfNames::MK, ChildDict>::GetOrCreate(*this);
}

IActionDict* CWidgetAnnotationImpl::GetA()
{
    return CActions::GetTyped(*this, PdfNames::A);
}

IActionDict& CWidgetAnnotationImpl::GetOrCreateA(TActionType type)
{
    return CActions::GetOrCreate(*this, PdfNames::A, type, true);
}

IBorderStyle* CWidgetAnnotationImpl::GetBS()
{
    return TChildSlot<CBorderStyleImpl, PdfNames::BS, ChildDict>::Get(*this);
}

IBorderStyle& CWidgetAnnotationImpl::GetOrCreateBS()
{
    return TChildSlot<CBorderStyleImpl, PdfNames::BS, ChildDict>::GetOrCreate(*this);
}

IDigitalSignature* CWidgetAnnotationImpl::GetV()
{
    return TChildSlot<CDigitalSignatureImpl, PdfNames::V, ChildObject>::Get(*this);
}

IDigitalSignature& CWidgetAnnotationImpl::GetOrCreateV()
{
    return TChildSlot<CDigitalSignatureImpl, PdfNames::V, ChildObject>::GetOrCreate(*this);
}

const CKeyTable& CWidgetAnnotationImpl::AllowedKeys() const
{
    static const CKeyTable table{AnnotationRows, widgetRows, fieldRows, AnnotationLaterRows};
    return table;
}

} // namespace Pagewright
