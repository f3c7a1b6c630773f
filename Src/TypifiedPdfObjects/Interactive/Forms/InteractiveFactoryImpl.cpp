#include "InteractiveFactoryImpl.h"

#include "AcroFormImpl.h"
#include "AnnotationFactory.h"
#include "ChildSlot.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PermsImpl.h"
#include "WidgetAnnotationImpl.h"

namespace Pagewright
{

namespace
{
using TAcroForm = TChildSlot<CAcroFormImpl, PdfNames::AcroForm, ChildDictOrObject>;
}

Orv::CPtr<CPdfDocument> CInteractiveFactoryImpl::CreateDocument()
{
    static CInteractiveFactoryImpl factory;
    return CPdfDocumentWrappers::CreateDocument(&factory);
}

IAnnotationObject* CInteractiveFactoryImpl::GetAnnotation(CPdfTypifiedItem& owner, CPdfObject* object)
{
    if (CAnnotations::TypeOf(owner, object) == AnnotationWidget)
        return owner.GetTypifiedObject<CWidgetAnnotationImpl>(object);
    return CAnnotations::Wrap(owner, object);
}

IAnnotationObject& CInteractiveFactoryImpl::CreateAnnotation(CPdfTypifiedItem& owner, CPdfObject& object,
                                                             TAnnotationType type)
{
    if (type == AnnotationWidget || type == AnnotationSignatureWidget)
        return CAnnotations::CreateAs<CWidgetAnnotationImpl>(owner, object, type);
    return CAnnotations::Create(owner, object, type);
}

Orv::CPtr<IPdfTypifiedObject> CInteractiveFactoryImpl::WrapCopy(Orv::CPtr<CPdfObject> copy,
                                                                CTypifiedObjectsContainer& cache)
{
    if (CAnnotations::TypeOfCopy(*copy, cache) == AnnotationWidget)
        return Orv::CPtr<IPdfTypifiedObject>(new CWidgetAnnotationImpl(copy, cache));
    return CAnnotations::WrapCopy(std::move(copy), cache);
}

IAcroForm* CInteractiveFactoryImpl::GetAcroForm(CPdfTypifiedItem& catalog)
{
    return TAcroForm::Get(catalog);
}

IAcroForm& CInteractiveFactoryImpl::GetOrCreateAcroForm(CPdfTypifiedItem& catalog)
{
    // A direct form stays where it is: its wrapper may be in use.
    if (IAcroForm* found = TAcroForm::Get(catalog))
        return *found;
    return catalog.GetOrCreateTypifiedObject<CAcroFormImpl>(PdfNames::AcroForm);
}

IPerms* CInteractiveFactoryImpl::GetPermissions(CPdfTypifiedItem& catalog)
{
    return TChildSlot<CPermsImpl, PdfNames::Perms, ChildDictOrObject>::Get(catalog);
}

} // namespace Pagewright
