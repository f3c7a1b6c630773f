/*
 * Gives access to where a link leads, either a destination under /Dest or an action under /A.
 * /Dest has two shapes, an array that starts with its page and a name to be looked up elsewhere;
 * GetDestPage answers for the first and GetDestName for the second, each giving an empty result
 * for the other.
 */
#include "LinkAnnotationObjectImpl.h"

#include "ActionDictImpl.h"
#include "PageObjectImpl.h"
#include "PdfDestination.h"

namespace Pagewright
{

IPageObject* CLinkAnnotationObjectImpl::GetDestPage()
{
    // An explicit destination names its page first; a destination held as a reference is followed.
    CPdfObject* page = nullptr;
    // For [7 0 R /Fit] item 0 is object 7. An empty array, or a /Dest that is no array, leaves
    // page null and the result is null.
    if (CPdfArray* dest = GetArray(PdfNames::Dest))
        page = dest->GetSize() > 0 ? GetArrayPdfObject(dest, 0) : nullptr;
    // Only a page is a page: a damaged destination may name any dictionary.
    return IsPageObject(*this, page) ? GetTypifiedObject<CPageObjectImpl>(page) : nullptr;
}

Orv::CUnicodeString CLinkAnnotationObjectImpl::GetDestName() const
{
    const CPdfValue* value = GetValue(PdfNames::Dest);
    // The name may be stored as a PDF name or as a string, and both are accepted.
    if (value == nullptr || (value->GetValueType() != pdfName && value->GetValueType() != pdfString))
        return Orv::CUnicodeString();
    return CPdfDestination::NameOf(*value);
}

Orv::CPtr<IPdfDestination> CLinkAnnotationObjectImpl::GetDestination()
{
    return CPdfDestination::Create(Dict()->GetValue(PdfNames::Dest), *GetValueCreator());
}

IActionDict* CLinkAnnotationObjectImpl::GetAction()
{
    return CActions::GetTyped(*this, PdfNames::A);
}

IActionDict& CLinkAnnotationObjectImpl::GetOrCreateAction(TActionType type)
{
    return CActions::GetOrCreate(*this, PdfNames::A, type, true);
}

void CLinkAnnotationObjectImpl::BuildTypifiedChildren()
{
    // The results are dropped: the calls are made for the wrappers they build.
    GetDestPage();
    GetAction();
}

bool CLinkAnnotationObjectImpl::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    // The base check runs first, and if it fails the /Subtype check is skipped.
    return CAnnotationObjectImpl::CheckTypifiedDict(callback) &&
           CheckClassName(callback, PdfNames::Subtype, PdfNames::Link);
}

const CKeyTable& CLinkAnnotationObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::A, PdfVersion11, false},          {&PdfNames::Dest, PdfVersion10, false},
        {&PdfNames::H, PdfVersion12, false},          {&PdfNames::PA, PdfVersion13, false},
        {&PdfNames::QuadPoints, PdfVersion16, false}, {&PdfNames::BS, PdfVersion12, false},
    };
    static const CKeyTable table{AnnotationRows, rows, AnnotationLaterRows};
    return table;
}

} // namespace Pagewright
