/*
 * Implements the two kinds of reference that a structure element can hold beside child elements:
 * marked content by number, and whole objects through /Obj. Object references are resolved through
 * the document on each read, and link annotations pass through the same /Obj entry, with the
 * interactive factory supplying their wrapper.
 */
#include "StructureReferencesImpl.h"

#include "IAnnotationSubtypes.h"
#include "PdfNames.h"
#include "TypifiedObjectsContainer.h"

namespace Pagewright
{

const CKeyTable& CMarkedContentReferenceDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true}, {&PdfNames::Pg, PdfVersion10, false},
        {&PdfNames::Stm, PdfVersion10, false}, {&PdfNames::StmOwn, PdfVersion10, false},
        {&PdfNames::MCID, PdfVersion10, true},
    };
    static const CKeyTable table{rows};
    return table;
}

int CMarkedContentReferenceDictImpl::GetMCID() const
{
    long long id = -1;
    // An absent or unreadable /MCID answers -1.
    return GetInt(PdfNames::MCID, id) ? static_cast<int>(id) : -1;
}

const CKeyTable& CObjectReferenceDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},
        {&PdfNames::Pg, PdfVersion10, false},
        {&PdfNames::Obj, PdfVersion10, true},
    };
    static const CKeyTable table{rows};
    return table;
}

IPdfObject* CObjectReferenceDictImpl::GetObj()
{
    const CPdfObjRef* ref = GetRef(PdfNames::Obj);
    return ref != nullptr ? ref->GetObjectW(Document()) : nullptr;
}

void CObjectReferenceDictImpl::SetObj(IPdfTypifiedObject& item)
{
    CPdfObject* object = dynamic_cast<CPdfObject*>(item.GetObjectW());
    // The cast also gives null when the item has no object. Raising the error here leaves the
    // existing /Obj unchanged.
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    SetRef(PdfNames::Obj, *object);
}

ILinkAnnotationObject* CObjectReferenceDictImpl::GetLinkObject()
{
    // The annotations' layer makes the wrapper of the object's subtype.
    CPdfObject* object = dynamic_cast<CPdfObject*>(GetObj());
    // The result is null both when /Obj does not resolve and when the annotation it names is of
    // another kind than a link.
    return object != nullptr ? dynamic_cast<ILinkAnnotationObject*>(
                                   Container().GetInteractiveFactory().GetAnnotation(*this, object))
                             : nullptr;
}

void CObjectReferenceDictImpl::SetLinkObject(ILinkAnnotationObject& link)
{
    auto* annotation = dynamic_cast<IPdfTypifiedObject*>(&link);
    if (annotation == nullptr)
        ORV_INTERNAL_ERROR();
    SetObj(*annotation);
}

} // namespace Pagewright
