#include "PageObjectImpl.h"

#include "CheckReport.h"
#include "PdfKeyItems.h"
#include "TypifiedObjectsContainer.h"

namespace Pagewright
{

const CKeyTable& CPageObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},
        {&PdfNames::Parent, PdfVersion10, true},
        {&PdfNames::LastModified, PdfVersion13, false},
        {&PdfNames::Resources, PdfVersion10, false},
        {&PdfNames::MediaBox, PdfVersion10, false},
        {&PdfNames::CropBox, PdfVersion10, false},
        {&PdfNames::BleedBox, PdfVersion13, false},
        {&PdfNames::TrimBox, PdfVersion13, false},
        {&PdfNames::ArtBox, PdfVersion13, false},
        {&PdfNames::BoxColorInfo, PdfVersion14, false},
        {&PdfNames::Contents, PdfVersion10, false},
        {&PdfNames::Rotate, PdfVersion10, false},
        {&PdfNames::Group, PdfVersion14, false},
        {&PdfNames::Thumb, PdfVersion10, false},
        {&PdfNames::B, PdfVersion11, false},
        {&PdfNames::Dur, PdfVersion11, false},
        {&PdfNames::Trans, PdfVersion11, false},
        {&PdfNames::Annots, PdfVersion10, false},
        {&PdfNames::AA, PdfVersion12, false},
        {&PdfNames::Metadata, PdfVersion14, false},
        {&PdfNames::PieceInfo, PdfVersion13, false},
        {&PdfNames::StructParents, PdfVersion13, false},
        {&PdfNames::ID, PdfVersion13, false},
        {&PdfNames::PZ, PdfVersion13, false},
        {&PdfNames::SeparationInfo, PdfVersion13, false},
        {&PdfNames::Tabs, PdfVersion15, false},
        {&PdfNames::TemplateInstantiated, PdfVersion15, false},
        {&PdfNames::PresSteps, PdfVersion15, false},
        {&PdfNames::UserUnit, PdfVersion16, false},
        {&PdfNames::VP, PdfVersion16, false},
    };
    static const CKeyTable table{rows};
    return table;
}

bool CPageObjectImpl::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    if (!CheckClassName(callback, PdfNames::Type, PdfNames::Page))
        return false;
    CFloatRect box;
    if (GetMediaBox(box) && CPagesTreeItemImpl::Holder(*this, PdfNames::Resources) != nullptr)
        return true;
    return callback.OnCheckMessage(CheckSeverityError, CheckRequiredKeyMissing, Orv::CUnicodeString()) !=
           CheckAnswerFail;
}

IStreamObject& CPageObjectImpl::AddContentsItemAt(int index)
{
    if (index < 0)
        ORV_INTERNAL_ERROR();
    CPdfObject* object = AddArrayPdfObject(PdfNames::Contents);
    CStreamObjectImpl& stream = GetOrCreateTypifiedObject<CStreamObjectImpl>(object);
    // Appended last, then moved to its position; the entries from there on move one place right.
    CPdfArray* contents = GetArray(PdfNames::Contents);
    const int last = contents->GetSize() - 1;
    if (index < last)
    {
        CPdfValue* added = contents->GetItem(last);
        contents->RemoveItem(last);
        contents->InsertItem(index, added);
    }
    return stream;
}

IAnnotationObject* CPageObjectImpl::GetAnnotsItem(int index)
{
    if (index < 0 || index >= GetAnnotsCount())
        return nullptr;
    CPdfObject* object = GetArrayPdfObject(PdfNames::Annots, index);
    // An annotation written directly into /Annots moves into an object of its own, as annotation
    // wrappers are bound to objects; a save then lists it by reference.
    if (CPdfValue* item = GetArrayValue(PdfNames::Annots, index);
        object == nullptr && item != nullptr && item->GetValueType() == pdfDict)
    {
        object = &NewObject();
        object->SetObjectBody(item);
        CPdfKeyItems(&WritableDict(), PdfNames::Annots, *Document()).Replace(index, NewRef(*object));
    }
    return Container().GetInteractiveFactory().GetAnnotation(*this, object);
}

IAnnotationObject& CPageObjectImpl::AddAnnotsItem(TAnnotationType type)
{
    if (type < AnnotationText || type > AnnotationRedact)
        ORV_INTERNAL_ERROR();
    CPdfObject* object = AddArrayPdfObject(PdfNames::Annots);
    IAnnotationObject& annotation =
        Container().GetInteractiveFactory().CreateAnnotation(*this, *object, type);
    annotation.SetP(this);
    return annotation;
}

IAnnotationObject& CPageObjectImpl::AddAnnotsItem(IAnnotationObject& annotation)
{
    return InsertAnnotsItem(annotation, GetAnnotsCount());
}

IAnnotationObject& CPageObjectImpl::InsertAnnotsItem(IAnnotationObject& annotation, int index)
{
    CPdfObject* object = dynamic_cast<CPdfObject*>(annotation.GetObjectW());
    if (object == nullptr || index < 0 || index > GetAnnotsCount())
        ORV_INTERNAL_ERROR();
    InsertArrayPdfObject(PdfNames::Annots, object, index);
    IAnnotationObject* added = Container().GetInteractiveFactory().GetAnnotation(*this, object);
    if (added == nullptr)
        ORV_INTERNAL_ERROR();
    return *added;
}

void CPageObjectImpl::BuildTypifiedChildren()
{
    for (int i = 0; i < GetContentsCount(); ++i)
        GetContentsItem(i);
    GetResources();
    GetParent();
    GetMetadata();
}

} // namespace Pagewright
