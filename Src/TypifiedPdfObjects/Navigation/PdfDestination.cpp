/*
 * Sorts destination values into kinds, decodes their pages and views, and writes views back as
 * arrays. An array holds the page, then the view name, then numbers whose meaning ViewFields gives
 * per view type; reading and writing both follow that table, so their order agrees. An instance
 * works on its own copy of a value, and its getters refuse a value of the wrong kind, so callers
 * ask for the type first. The static calls that take a key work directly on the owner's
 * dictionary.
 */
#include "PdfDestination.h"

#include "IPdfDocument.h"
#include "InvalidFileReport.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfReferenceResolver.h"
#include "PdfTypifiedItem.h"
#include "StringToEnumFastConverter.h"

#include "Orv/Exceptions.h"

#include <cmath>
#include <span>

namespace Pagewright
{

namespace
{

// The numbers after the view name, in array order, per view type.
constexpr TPageDestField XyzFields[] = {PageDestLeft, PageDestTop, PageDestZoom};
constexpr TPageDestField TopField[] = {PageDestTop};
constexpr TPageDestField LeftField[] = {PageDestLeft};
constexpr TPageDestField RectFields[] = {PageDestLeft, PageDestBottom, PageDestRight, PageDestTop};
// Indexed by the numeric value of the view type, so the rows must stay in the order of that enum.
// The two empty rows are views that take no numbers.
constexpr std::span<const TPageDestField> ViewFields[] = {
    XyzFields, {}, TopField, LeftField, RectFields, {}, TopField, LeftField,
};

std::span<const TPageDestField> fieldsOf(TPageDestType type)
{
    // A type outside this range has no row and must not reach the index.
    if (type < PageDestXYZ || type > PageDestFitBV)
        ORV_INTERNAL_ERROR();
    return ViewFields[type];
}

// The field of a bit, of a const or a writable record.
template <class Dest>
auto& fieldOf(Dest& dest, TPageDestField field)
{
    switch (field)
    {
    case PageDestLeft:
        return dest.left;
    case PageDestTop:
        return dest.top;
    case PageDestRight:
        return dest.right;
    case PageDestBottom:
        return dest.bottom;
    case PageDestZoom:
        break;
    }
    // Zoom leaves the switch to share this return, so the function ends in a reference on each
    // path.
    return dest.zoom;
}

const CPdfValue* resolvedItem(const CPdfArray& array, int index, const IPdfReferenceResolver* document)
{
    CPdfValue* item = array.GetItem(index);
    return item != nullptr ? item->ResolveValue(document) : nullptr;
}

} // namespace

Orv::CPtr<IPdfDestination> CPdfDestination::Create(const CPdfValue* value, CPdfValueCreator& creator)
{
    if (value == nullptr)
        return nullptr;
    return Orv::CPtr<IPdfDestination>(new CPdfDestination(value->Clone(&creator)));
}

int CPdfDestination::KindOf(const CPdfValue* value)
{
    if (value == nullptr)
        return DestinationUnusable;
    if (value->GetValueType() == pdfString || value->GetValueType() == pdfName)
        return DestinationNamed;
    // The page and the view name are the least an array needs, so one holding only a page is
    // unusable.
    if (value->GetValueType() != pdfArray || value->AsArray()->GetSize() < 2)
        return DestinationUnusable;
    // The first item decides: a reference names a page object of this document, an integer a page
    // index in another. The null that SetUnder writes for a missing page makes the array unusable.
    switch (value->AsArray()->GetItem(0)->GetValueType())
    {
    case pdfRef:
        return DestinationThisDocument;
    case pdfInt:
        return DestinationOtherDocument;
    default:
        return DestinationUnusable;
    }
}

CPageDest CPdfDestination::DecodeView(const CPdfArray& array, const IPdfReferenceResolver* document,
                                      bool strictName)
{
    CPageDest dest;
    const CPdfValue* view = array.GetSize() > 1 ? array.GetItem(1) : nullptr;
    // A missing view, or one that is not a name, gives the default record even with strictName,
    // which concerns only names outside the table.
    if (view == nullptr || view->GetValueType() != pdfName || view->AsName()->GetName().IsEmpty())
        return dest;
    const int type =
        int(CStringToEnumFastConverter<TPageDestType>::GetInstance(PdfNames::LinkDestinationTable)
                ->GetEnumItemByString(view->AsName()->GetName()));
    if (type == PageDestUnknown)
    {
        if (strictName)
            ThrowInvalidFile();
        return dest;
    }
    dest.type = static_cast<TPageDestType>(type);
    int index = 2;
    // Items the array is too short to hold are treated as null, and the index advances past nulls
    // so later numbers keep their fields. [page /XYZ 10 20] gives left 10 and top 20 and marks
    // zoom in nullFields.
    for (TPageDestField field : fieldsOf(dest.type))
    {
        const CPdfValue* item = index < array.GetSize() ? resolvedItem(array, index, document) : nullptr;
        ++index;
        double number = 0;
        if (item == nullptr || item->GetValueType() == pdfNull)
            dest.nullFields |= field;
        else if (CPdfTypifiedItem::AsFloat(item, number))
            fieldOf(dest, field) = float(number);
        else
            ThrowInvalidFile();
    }
    return dest;
}

int CPdfDestination::GetDestinationType() const
{
    return KindOf(m_value);
}

const CPdfArray& CPdfDestination::array(int kind) const
{
    // Callers pass one of the two array kinds, so a match also proves that AsArray applies.
    if (KindOf(m_value) != kind)
        ORV_INTERNAL_ERROR();
    return *m_value->AsArray();
}

CPageDest CPdfDestination::GetPageDestination() const
{
    const int kind = KindOf(m_value);
    if (kind != DestinationThisDocument && kind != DestinationOtherDocument)
        ORV_INTERNAL_ERROR();
    // The copy's references are not followed: a number given by reference is no number of the view.
    return DecodeView(*m_value->AsArray(), nullptr, false);
}

int CPdfDestination::GetInternalPageIndex(const IPdfDocument* document) const
{
    const CPdfArray& items = array(DestinationThisDocument);
    const CPdfDocument* ours = dynamic_cast<const CPdfDocument*>(document);
    if (ours == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfObject* page = items.GetItem(0)->AsRef()->GetObjectW(ours);
    // A reference that leads to no object is reported as index -1, not as an error.
    if (page == nullptr)
        return -1;
    return ours->GetPageIndexByObject(page);
}

int CPdfDestination::GetExternalPageIndex() const
{
    // This kind is given only when the first item is an integer, which is what makes AsInt valid
    // here.
    return int(array(DestinationOtherDocument).GetItem(0)->AsInt()->GetValue());
}

Orv::CUnicodeString CPdfDestination::GetName() const
{
    if (KindOf(m_value) != DestinationNamed)
        ORV_INTERNAL_ERROR();
    return NameOf(*m_value);
}

Orv::CUnicodeString CPdfDestination::NameOf(const CPdfValue& value)
{
    // Whatever is not a name is read as a string, so the value must already be known to be a named
    // destination.
    return value.GetValueType() == pdfName ? value.AsName()->GetName().CreateUnicodeString()
                                           : value.AsString()->GetTextString();
}

// --- the typed accessors of a destination under a key ------------------------------------------------

CPageDest CPdfDestination::GetUnder(const CPdfTypifiedItem& owner, const Orv::CString& key)
{
    // A name or a string under the key is a named destination: no view of its own.
    const CPdfValue* value = owner.GetValue(key);
    if (value == nullptr || value->GetValueType() != pdfArray)
        return CPageDest();
    return DecodeView(*value->AsArray(), owner.Document(), true);
}

IPageObject* CPdfDestination::PageUnder(CPdfTypifiedItem& owner, const Orv::CString& key)
{
    CPdfArray* dest = owner.GetArray(key);
    // One item is enough here, unlike in KindOf, because the view is not looked at.
    return dest != nullptr && dest->GetSize() > 0 && dest->GetItem(0)->GetValueType() == pdfRef
               ? owner.Container().GetDocumentLevelWrappers().PageOf(owner, owner.GetArrayPdfObject(dest, 0))
               : nullptr;
}

void CPdfDestination::SetUnder(CPdfTypifiedItem& owner, const Orv::CString& key, IPageObject* page,
                               const CPageDest& dest)
{
    // Looked up first, so a type without a row is refused before the key's old value is replaced.
    const std::span<const TPageDestField> fields = fieldsOf(dest.type);
    CPdfValueCreator& creator = *owner.GetValueCreator();
    // The array goes under the key empty and the calls below append to it, so their order is the
    // order of the stored items: page, view name, numbers.
    owner.SetArray(key, creator.CreateArray());
    if (page != nullptr)
    {
        CPdfObject& object = TypifiedDetail::ObjectOf(*page);
        owner.AddArrayPdfObject(key, &object);
        owner.Container().GetDocumentLevelWrappers().GetOrCreatePageOf(owner, object);
    }
    else
        owner.AddArrayValue(key, creator.CreateNull());
    owner.AddArrayName(key,
                       CStringToEnumFastConverter<TPageDestType>::GetInstance(PdfNames::LinkDestinationTable)
                           ->GetStringByEnumItem(dest.type));
    // With left 10, top 20 and zoom 0 an XYZ view is stored as [page /XYZ 10 20 null].
    for (TPageDestField field : fields)
    {
        const float number = fieldOf(dest, field);
        // A zoom of 0 means "keep the current one", as null does.
        const bool null =
            (dest.nullFields & field) != 0 || (field == PageDestZoom && std::fabs(double(number)) < 0.0001);
        // The cast gives both branches of the conditional a common pointer type.
        owner.AddArrayValue(key, null ? static_cast<CPdfValue*>(creator.CreateNull())
                                      : creator.CreateFloat(number));
    }
}

} // namespace Pagewright
