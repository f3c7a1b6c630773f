#include "AnnotationFactory.h"

#include "CommentAnnotations.h"
#include "LinkAnnotationObjectImpl.h"
#include "TextAnnotations.h"
#include "WidgetAnnotationImpl.h"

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
    case AnnotationWidget:
    case AnnotationSignatureWidget:
        return make.template operator()<CWidgetAnnotationImpl>();
    default:
        return make.template operator()<CAnnotationObjectImpl>();
    }
}

TAnnotationType typeOf(const CPdfTypifiedItem& owner, CPdfObject* object)
{
    return CPdfKeyReader::EnumOfName(owner.GetObjectName(object, PdfNames::Subtype),
                                     PdfNames::AnnotationSubTypeTable, AnnotationUnknown);
}

} // namespace

IAnnotationObject* CAnnotations::Get(CPdfTypifiedItem& owner, const Orv::CString& key)
{
    const CPdfObjRef* ref = owner.GetRef(key);
    return ref != nullptr ? Wrap(owner, ref->GetObjectW(owner.Document())) : nullptr;
}

IAnnotationObject* CAnnotations::Wrap(CPdfTypifiedItem& owner, CPdfObject* object)
{
    if (CPdfTypifiedItem::LoadedDict(object) == nullptr)
        return nullptr;
    return withClass(typeOf(owner, object),
                     [&]<class T>() -> IAnnotationObject* { return owner.GetTypifiedObject<T>(object); });
}

IAnnotationObject& CAnnotations::Create(CPdfTypifiedItem& owner, CPdfObject& object, TAnnotationType type)
{
    if (type < AnnotationText || type > AnnotationRedact)
        ORV_INTERNAL_ERROR();
    // A class of several subtypes (the generic markup, the base) learns its subtype from the new
    // dictionary, which gets it before the class fills the rest.
    const bool created = CPdfTypifiedItem::LoadedDict(&object) == nullptr;
    if (created)
    {
        CPdfValueCreator& creator = *owner.GetValueCreator();
        CPdfDictionary* dict = creator.CreateDictionary();
        dict->SetValue(PdfNames::Type, creator.CreateName(PdfNames::Annot));
        const TAnnotationType named = type == AnnotationSignatureWidget ? AnnotationWidget : type;
        dict->SetValue(PdfNames::Subtype, creator.CreateName(CPdfTypifiedItem::NameOfEnum(
                                              PdfNames::AnnotationSubTypeTable, named)));
        object.SetObjectBody(dict);
    }
    return withClass(type,
                     [&]<class T>() -> IAnnotationObject&
                     {
                         T& annotation = owner.GetOrCreateTypifiedObject<T>(&object);
                         if (created)
                             annotation.FillRequiredFields();
                         return annotation;
                     });
}

Orv::CPtr<IPdfTypifiedObject> CAnnotations::WrapCopy(Orv::CPtr<CPdfObject> copy,
                                                     CTypifiedObjectsContainer& cache)
{
    const TAnnotationType type =
        CPdfKeyReader::EnumOfName(CPdfKeyReader(CPdfTypifiedItem::LoadedDict(copy.Get()), cache.GetDocument())
                                      .GetName(PdfNames::Subtype),
                                  PdfNames::AnnotationSubTypeTable, AnnotationUnknown);
    return withClass(type,
                     [&]<class T>() -> Orv::CPtr<IPdfTypifiedObject>
                     { return Orv::CPtr<IPdfTypifiedObject>(new T(copy, cache)); });
}

} // namespace Pagewright
