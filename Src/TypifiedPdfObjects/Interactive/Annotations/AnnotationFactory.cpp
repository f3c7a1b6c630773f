#include "AnnotationFactory.h"

#include "CommentAnnotations.h"
#include "LinkAnnotationObjectImpl.h"
#include "TextAnnotations.h"
#include "TypifiedObjectsContainer.h"

namespace Pagewright
{

namespace
{

// Calls make.template operator()<Class>() with the wrapper class of the type.
template <class Make>
decltype(auto) withClass(TAnnotationType type, Make&& make)
{
    switch (type)
    {
    case AnnotationText:
        return make.template operator()<CTextAnnotation>();
    case AnnotationLink:
        return make.template operator()<CLinkAnnotationObjectImpl>();
    case AnnotationFreeText:
        return make.template operator()<CFreeTextAnnotation>();
    case AnnotationLine:
    case AnnotationSquare:
    case AnnotationCircle:
    case AnnotationPolygon:
    case AnnotationPolyLine:
    case AnnotationSound:
        return make.template operator()<CMarkupAnnotation>();
    case AnnotationHighlight:
        return make.template operator()<CHighlightTextMarkupAnnotation>();
    case AnnotationUnderline:
        return make.template operator()<CUnderlineTextMarkupAnnotation>();
    case AnnotationSquiggly:
        return make.template operator()<CSquigglyTextMarkupAnnotation>();
    case AnnotationStrikeOut:
        return make.template operator()<CStrikeOutTextMarkupAnnotation>();
    case AnnotationStamp:
        return make.template operator()<CRubberStampAnnotation>();
    case AnnotationCaret:
        return make.template operator()<CCaretAnnotation>();
    case AnnotationInk:
        return make.template operator()<CInkAnnotation>();
    case AnnotationPopup:
        return make.template operator()<CPopupAnnotation>();
    case AnnotationFileAttachment:
        return make.template operator()<CFileAttachmentAnnotation>();
    case AnnotationRedact:
        return make.template operator()<CRedactAnnotation>();
    default:
        return make.template operator()<CAnnotationObjectImpl>();
    }
}

} // namespace

IAnnotationObject* CAnnotations::Get(CPdfTypifiedItem& owner, const Orv::CString& key)
{
    const CPdfObjRef* ref = owner.GetRef(key);
    return ref != nullptr ? owner.Container().GetInteractiveFactory().GetAnnotation(
                                owner, ref->GetObjectW(owner.Document()))
                          : nullptr;
}

TAnnotationType CAnnotations::TypeOf(const CPdfTypifiedItem& owner, CPdfObject* object)
{
    return CPdfKeyReader::EnumOfName(
        owner.GetDictName(CPdfTypifiedItem::LoadedDict(object), PdfNames::Subtype),
        PdfNames::AnnotationSubTypeTable, AnnotationUnknown);
}

TAnnotationType CAnnotations::TypeOfCopy(CPdfObject& copy, CTypifiedObjectsContainer& cache)
{
    return CPdfKeyReader::EnumOfName(
        CPdfKeyReader(CPdfTypifiedItem::LoadedDict(&copy), cache.GetDocument()).GetName(PdfNames::Subtype),
        PdfNames::AnnotationSubTypeTable, AnnotationUnknown);
}

IAnnotationObject* CAnnotations::Wrap(CPdfTypifiedItem& owner, CPdfObject* object)
{
    if (CPdfTypifiedItem::LoadedDict(object) == nullptr)
        return nullptr;
    return withClass(TypeOf(owner, object),
                     [&]<class T>() -> IAnnotationObject* { return owner.GetTypifiedObject<T>(object); });
}

bool CAnnotations::giveDictionary(CPdfTypifiedItem& owner, CPdfObject& object, TAnnotationType type)
{
    if (CPdfTypifiedItem::LoadedDict(&object) != nullptr)
        return false;
    CPdfValueCreator& creator = *owner.GetValueCreator();
    CPdfDictionary* dict = creator.CreateDictionary();
    dict->SetValue(PdfNames::Type, creator.CreateName(PdfNames::Annot));
    const TAnnotationType named = type == AnnotationSignatureWidget ? AnnotationWidget : type;
    dict->SetValue(PdfNames::Subtype,
                   creator.CreateName(CPdfTypifiedItem::NameOfEnum(PdfNames::AnnotationSubTypeTable, named)));
    object.SetObjectBody(dict);
    return true;
}

IAnnotationObject& CAnnotations::Create(CPdfTypifiedItem& owner, CPdfObject& object, TAnnotationType type)
{
    if (type < AnnotationText || type > AnnotationRedact)
        ORV_INTERNAL_ERROR();
    return withClass(type, [&]<class T>() -> IAnnotationObject& { return CreateAs<T>(owner, object, type); });
}

Orv::CPtr<IPdfTypifiedObject> CAnnotations::WrapCopy(Orv::CPtr<CPdfObject> copy,
                                                     CTypifiedObjectsContainer& cache)
{
    return withClass(TypeOfCopy(*copy, cache),
                     [&]<class T>() -> Orv::CPtr<IPdfTypifiedObject>
                     { return Orv::CPtr<IPdfTypifiedObject>(new T(copy, cache)); });
}

} // namespace Pagewright
