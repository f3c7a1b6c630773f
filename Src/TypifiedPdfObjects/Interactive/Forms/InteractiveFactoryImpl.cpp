#include "InteractiveFactoryImpl.h"

#include "AcroFormImpl.h"
#include "AnnotationFactory.h"
#include "ChildSlot.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PermsImpl.h"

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
    return CAnnotations::Wrap(owner, object);
}

IAnnotationObject& CInteractiveFactoryImpl::CreateAnnotation(CPdfTypifiedItem& owner, CPdfObject& object,
                                                             TAnnotationType type)
{
    return CAnnotations::Create(owner, object, type);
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
