/*
 * Reads and edits one structure element: its type, parent, page, language, children under /K and
 * attributes under /A. Wrappers are chosen from the stored dictionaries, by /Type for parents and
 * children and by /O for attributes. Both /K and /A can mix dictionaries with integers: in /K an
 * integer is a child of its own, in /A it is the revision of the attributes before it. Attribute
 * indexes therefore skip integers and pass through attributePosition, while child indexes are
 * plain positions in /K.
 */
#include "StructureElementDictImpl.h"

#include "PdfNames.h"
#include "StructureAttributesDictImpl.h"
#include "StructureReferencesImpl.h"
#include "StructureTreeRootDictImpl.h"

namespace Pagewright
{

namespace
{

// Accepts null, so the result of an array lookup can be passed in unchecked; a missing entry
// counts as no integer.
bool isInteger(const CPdfValue* value)
{
    return value != nullptr && value->GetValueType() == pdfInt;
}

} // namespace

const CKeyTable& CStructureElementDictImpl::AllowedKeys() const
{
    // /S and /P are the rows flagged true. SetType writes the first, and AddElement writes the
    // second for a new child.
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false}, {&PdfNames::S, PdfVersion10, true},
        {&PdfNames::P, PdfVersion10, true},     {&PdfNames::ID, PdfVersion10, false},
        {&PdfNames::Pg, PdfVersion10, false},   {&PdfNames::K, PdfVersion10, false},
        {&PdfNames::A, PdfVersion10, false},    {&PdfNames::C, PdfVersion10, false},
        {&PdfNames::R, PdfVersion10, false},    {&PdfNames::T, PdfVersion10, false},
        {&PdfNames::Lang, PdfVersion14, false}, {&PdfNames::Alt, PdfVersion10, false},
        {&PdfNames::E, PdfVersion15, false},    {&PdfNames::ActualText, PdfVersion14, false},
    };
    static const CKeyTable table{rows};
    return table;
}

// The results are dropped on purpose: the getters are called for the wrappers they set up.
void CStructureElementDictImpl::BuildTypifiedChildren()
{
    GetParent();
    GetPage();
    // Integer children are counted too; ChildOf returns null for them, so they need no test here.
    for (int i = 0; i < GetChildrenCount(); ++i)
        GetChildAsStructureTreeItem(i);
    // The null skips the lookup of the revision, which is not wanted here.
    for (int i = 0; i < GetAttribsCount(); ++i)
        GetAttribs(i, nullptr);
}

TStructureElementType CStructureElementDictImpl::GetType() const
{
    return CStructureElementTypeMapperHolder::GetType(GetName(PdfNames::S));
}

void CStructureElementDictImpl::SetType(TStructureElementType type)
{
    // Has to precede the lookup below, where the type is used as an index into the mapper.
    if (type < 0 || type >= StructureElementTypeCount)
        ORV_INTERNAL_ERROR();
    SetName(PdfNames::S, CStructureElementTypeMapperHolder::GetMapper()[type]);
}

// Only a /Type of StructTreeRoot selects the root wrapper. Anything else, a missing /Type
// included, is taken as an element, since /Type is optional there.
IStructureTreeItem* CStructureElementDictImpl::GetParent()
{
    // The parent is bound to its object when /P references one, so that it can take children too.
    if (GetDictName(GetDictionary(PdfNames::P), PdfNames::Type) == PdfNames::StructTreeRoot)
        return GetTypifiedDictOrObject<CStructureTreeRootDictImpl>(PdfNames::P);
    return GetTypifiedDictOrObject<CStructureElementDictImpl>(PdfNames::P);
}

// The page wrappers belong to the layer above the structure tree: it makes them.
IPageObject* CStructureElementDictImpl::GetPage()
{
    // Looks at this element's own /Pg only; a page named by an ancestor is not searched for.
    // Without a reference in /Pg the result is null.
    const CPdfObjRef* ref = GetRef(PdfNames::Pg);
    return ref != nullptr ? Container().GetDocumentLevelWrappers().PageOf(*this, ref->GetObjectW(Document()))
                          : nullptr;
}

void CStructureElementDictImpl::SetPage(IPageObject* page)
{
    // Null is refused, so this method cannot be used to clear /Pg.
    if (page == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfObject& object = TypifiedDetail::ObjectOf(*page);
    SetRef(PdfNames::Pg, object);
    // Has the upper layer find or make the wrapper of the same object, the one GetPage asks for
    // through PageOf.
    Container().GetDocumentLevelWrappers().GetOrCreatePageOf(*this, object);
}

Orv::CUnicodeString CStructureElementDictImpl::GetLang() const
{
    // Starts empty and is returned that way when /Lang supplies no text. In PDF a language also
    // applies to descendants, but ancestors are not consulted here.
    Orv::CUnicodeString language;
    GetTextString(PdfNames::Lang, language);
    return language;
}

// Returns the integer at this position of /K, or -1 for any other entry. With /K [4 dict], index 0
// gives 4 and index 1 gives -1, whereas ChildOf gives null for index 0 and a wrapper for index 1.
int CStructureElementDictImpl::GetChildAsStructureID(int index) const
{
    const CPdfValue* child = GetArrayValue(PdfNames::K, index);
    return isInteger(child) ? static_cast<int>(child->AsInt()->GetValue()) : -1;
}

// Works on the /K of the owner passed in, so it does not depend on the owner being an element.
// Null means that the entry is missing or is no dictionary, as with an integer child.
IStructureTreeItem* CStructureElementDictImpl::ChildOf(CPdfTypifiedItem& owner, int index)
{
    CPdfValue* entry = owner.GetArrayValue(PdfNames::K, index);
    CPdfDictionary* dict = entry != nullptr ? entry->AsDict(owner.Document()) : nullptr;
    if (dict == nullptr)
        return nullptr;
    const Orv::CString type = owner.GetDictName(dict, PdfNames::Type);
    if (type == PdfNames::MCR)
        return owner.GetArrayDictOrObject<CMarkedContentReferenceDictImpl>(PdfNames::K, index);
    if (type == PdfNames::OBJR)
        return owner.GetArrayDictOrObject<CObjectReferenceDictImpl>(PdfNames::K, index);
    // The type of an element is optional, and a wrong one is for its class check to report.
    return owner.GetArrayDictOrObject<CStructureElementDictImpl>(PdfNames::K, index);
}

// Links both ways: the owner's /K gets the child and the child's /P refers to the owner.
// ownerObject must be the object that holds owner, or the two links would disagree. It is an
// object because a PDF reference can only name an indirect one.
CStructureElementDictImpl& CStructureElementDictImpl::AddElement(CPdfTypifiedItem& owner,
                                                                 CPdfObject& ownerObject, bool indirect)
{
    CStructureElementDictImpl& element =
        owner.AddArrayDictOrObject<CStructureElementDictImpl>(PdfNames::K, indirect);
    element.SetRef(PdfNames::P, ownerObject);
    return element;
}

IStructureTreeItem& CStructureElementDictImpl::AddChildAsStructureTreeItem(TStructureTreeItemType kind,
                                                                           bool indirect)
{
    // Both refusals come before /K changes.
    CPdfObject& self = BoundObject();
    // self was fetched before the switch for all kinds, although only an element uses it, so the
    // demand for a bound object applies to references as well.
    switch (kind)
    {
    case StructureElementItem:
        return AddElement(*this, self, indirect);
    // References name their page or object, not a parent: their dictionaries have no /P.
    case MarkedContentReferenceItem:
        return AddArrayDictOrObject<CMarkedContentReferenceDictImpl>(PdfNames::K, indirect);
    case ObjectReferenceItem:
        return AddArrayDictOrObject<CObjectReferenceDictImpl>(PdfNames::K, indirect);
    default:
        ORV_INTERNAL_ERROR();
    }
}

// Appends a bare integer, which in /K is the ID of marked content on the page in /Pg.
// GetChildAsStructureID reads it back.
void CStructureElementDictImpl::AddStructureAsStructureID(int id)
{
    AddArrayValue(PdfNames::K, GetValueCreator()->CreateInt(id));
}

int CStructureElementDictImpl::GetAttribsCount() const
{
    const int count = GetArrayCount(PdfNames::A);
    // A revision follows its attribute dictionary, so such a pair takes at least two entries and
    // shorter content needs no scan.
    if (count < 2)
        return count;
    int attributes = 0;
    // Revisions are left out: /A [d0 2 d1] has three entries but two attributes.
    for (int i = 0; i < count; ++i)
        if (!isInteger(GetArrayValue(PdfNames::A, i)))
            ++attributes;
    return attributes;
}

// Turns an attribute index into a position in /A, or -1 when there is none. It must skip the same
// entries as GetAttribsCount, so that the indexes below that count are the valid ones.
int CStructureElementDictImpl::attributePosition(int index) const
{
    const int count = GetArrayCount(PdfNames::A);
    if (index < 0)
        return -1;
    if (count < 2)
        return index < count ? index : -1;
    // The && keeps index from being decremented on integers. For index 1 in /A [d0 2 d1], d0
    // lowers index to 0, the 2 is passed over, and d1 matches at position 2.
    for (int i = 0; i < count; ++i)
        if (!isInteger(GetArrayValue(PdfNames::A, i)) && index-- == 0)
            return i;
    return -1;
}

// The revision is optional output: -1 when no integer follows the attributes. For an index out of
// range it is left untouched, so test the returned pointer first.
IStructureAttributesDict* CStructureElementDictImpl::GetAttribs(int index, int* revision)
{
    const int position = attributePosition(index);
    if (position < 0)
        return nullptr;
    if (revision != nullptr)
    {
        // /A may be a single dictionary instead of an array, and then there is no next entry. In
        // /A [d0 2 d1], index 0 gets revision 2 and index 1 gets -1, as nothing follows d1.
        const CPdfValue* next = GetArray(PdfNames::A) != nullptr && position + 1 < GetArrayCount(PdfNames::A)
                                    ? GetArrayValue(PdfNames::A, position + 1)
                                    : nullptr;
        *revision = isInteger(next) ? static_cast<int>(next->AsInt()->GetValue()) : -1;
    }
    CPdfDictionary* dict = GetArrayDict(PdfNames::A, position);
    if (dict == nullptr)
        return nullptr;
    // The owner is read from the dictionary itself, also when /A references it.
    const Orv::CString owner = GetDictName(dict, PdfNames::O);
    if (owner == PdfNames::Layout)
        return GetArrayDictOrObject<CStructureLayoutAttributesDictImpl>(PdfNames::A, position);
    if (owner == PdfNames::List)
        return GetArrayDictOrObject<CStructureListAttributesDictImpl>(PdfNames::A, position);
    if (owner == PdfNames::Table)
        return GetArrayDictOrObject<CStructureTableAttributesDictImpl>(PdfNames::A, position);
    // Also taken when /O is missing, so attributes stored as a dictionary are returned whatever
    // their owner.
    return GetArrayDictOrObject<CStructureGeneralAttributesDictImpl>(PdfNames::A, position);
}

IStructureAttributesDict& CStructureElementDictImpl::AddAttribs(TStandardAttributeOwnerType owner,
                                                                const int* revision)
{
    IStructureAttributesDict* added = nullptr;
    switch (owner)
    {
    case AttributeOwnerLayout:
        // The false is the indirect flag: the attributes are stored directly in /A rather than as
        // an object of their own.
        added = &AddArrayDictOrObject<CStructureLayoutAttributesDictImpl>(PdfNames::A, false);
        break;
    case AttributeOwnerTable:
        added = &AddArrayDictOrObject<CStructureTableAttributesDictImpl>(PdfNames::A, false);
        break;
    case AttributeOwnerList:
        added = &AddArrayDictOrObject<CStructureListAttributesDictImpl>(PdfNames::A, false);
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
    // Must come right after the dictionary was appended, because GetAttribs looks for the revision
    // at the next position. Without a revision nothing is written, and it reads back as -1.
    if (revision != nullptr)
        AddArrayValue(PdfNames::A, GetValueCreator()->CreateInt(*revision));
    return *added;
}

} // namespace Pagewright
