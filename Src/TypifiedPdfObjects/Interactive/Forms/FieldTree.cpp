/*
 * Keeps the form's field tree consistent and looks up what fields inherit through it. A change of
 * parent touches up to four places: the field's /Parent, the former parent's /Kids, the new
 * parent's /Kids and the form's root /Fields. Objects are matched by identity, and wrappers are
 * fetched from the container when needed. Lookups climb the /Parent chain on raw dictionaries,
 * without making wrappers for the ancestors. Misuse by the caller, such as a bad index for removal
 * or a widget as parent, raises an internal error, whereas missing data in the file gives null or
 * an empty result.
 */
#include "FieldTree.h"

#include "AcroFormImpl.h"
#include "AnnotationNames.h"
#include "ICatalogObject.h"
#include "WidgetAnnotationImpl.h"

#include <unordered_set>
#include <vector>

namespace Pagewright
{

namespace
{

CPdfDictionary* parentDict(const CPdfTypifiedItem& item, const CPdfDictionary* dict)
{
    // Only a reference counts as a parent; a dictionary written directly under /Parent ends the
    // climb. The item serves just to supply the document, so dict may be any ancestor of it.
    const CPdfValue* parent = dict->GetValue(PdfNames::Parent);
    return parent != nullptr && parent->GetValueType() == pdfRef
               ? CPdfTypifiedItem::LoadedDict(parent->AsRef()->GetObjectW(item.Document()))
               : nullptr;
}

// The position of the object's reference in the list under the key (/Kids of a field, /Fields of the
// form); -1 when it has none.
int kidIndex(CPdfTypifiedItem& field, const CPdfObject& kid, const Orv::CString& key = PdfNames::Kids)
{
    // Compares object addresses and returns the first match, so two objects with equal contents
    // are still different kids.
    for (int i = 0; i < field.GetArrayCount(key); ++i)
        if (field.GetArrayPdfObject(key, i) == &kid)
            return i;
    return -1;
}

// The form whose root fields list the field, with the field's position there; null when none does.
CAcroFormImpl* formListing(CPdfTypifiedItem& field, const CPdfObject& self, int& index)
{
    CTypifiedObjectsContainer& container = field.Container();
    // A container without a root has no form to search. The cast also gives null when the catalog
    // has no form, and the index is then -1.
    auto* form =
        container.HasRoot() ? dynamic_cast<CAcroFormImpl*>(container.GetRoot()->GetAcroForm()) : nullptr;
    index = form != nullptr ? kidIndex(*form, self, PdfNames::Fields) : -1;
    return index >= 0 ? form : nullptr;
}

// Gets from the interface to the wrapper that can change the dictionary. A null field, a field of
// another implementation and a wrapper without an object of its own all end in an internal error,
// so callers may use the result's Object() unchecked.
CPdfTypifiedObject& wrapperOf(IFields* field)
{
    auto* wrapper = dynamic_cast<CPdfTypifiedObject*>(field);
    if (wrapper == nullptr || wrapper->Object() == nullptr)
        ORV_INTERNAL_ERROR();
    return *wrapper;
}

} // namespace

const Orv::CString& CFieldTree::DV = AnnotationNames::DV;

IFields* CFieldTree::Wrap(CPdfTypifiedItem& owner, CPdfObject* object)
{
    const CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(object);
    if (dict == nullptr)
        return nullptr;
    // A dictionary that is field and widget in one carries /Subtype /Widget and so gets the widget
    // wrapper, which is an IFields as well.
    if (owner.GetDictName(dict, PdfNames::Subtype) == PdfNames::Widget)
        return owner.GetTypifiedObject<CWidgetAnnotationImpl>(object);
    return owner.GetTypifiedObject<CFieldsImpl>(object);
}

IFields* CFieldTree::Parent(CPdfTypifiedItem& field)
{
    const CPdfObjRef* ref = field.GetRef(PdfNames::Parent);
    // No look at /Subtype is needed here, unlike in Wrap: a parent is always wrapped as a plain
    // field, since widgets are leaves.
    return ref != nullptr ? field.GetTypifiedObject<CFieldsImpl>(ref->GetObjectW(field.Document())) : nullptr;
}

// Moves the field below a new parent, or out of its tree when the parent is null. The checks come
// before the first change, so a refused call leaves the tree as it was.
void CFieldTree::SetParent(CPdfTypifiedObject& field, IFields* parent)
{
    CPdfObject& self = *field.Object();
    // A widget is a leaf: no field's parent.
    if (parent != nullptr && parent->IsWidget())
        ORV_INTERNAL_ERROR();
    CPdfObject* target = parent != nullptr ? &ObjectOf(parent) : nullptr;
    if (target == &self)
        ORV_INTERNAL_ERROR();
    // The former parent is found through /Parent, so its /Kids must be cleared before that key is
    // overwritten below.
    if (IFields* former = Parent(field))
    {
        CPdfTypifiedObject& old = wrapperOf(former);
        // Already below this parent: nothing is written and the field keeps its position in /Kids.
        if (old.Object() == target)
            return;
        const int index = kidIndex(old, self);
        if (index >= 0)
            old.RemoveArrayItem(PdfNames::Kids, index);
    }
    // Without a parent the field is only detached; it is not added to the form's root fields.
    if (target == nullptr)
    {
        field.DeleteValue(PdfNames::Parent);
        return;
    }
    field.SetRef(PdfNames::Parent, *target);
    CPdfTypifiedObject& now = wrapperOf(parent);
    // The new parent may list the field already, in a file where only one side of the link was
    // present. The check prevents a second entry.
    if (kidIndex(now, self) < 0)
        now.AddArrayPdfObject(PdfNames::Kids, &self);
    // A field with a parent is no root field.
    int root = -1;
    if (CAcroFormImpl* form = formListing(field, self, root))
        form->RemoveArrayItem(PdfNames::Fields, root);
}

IFields& CFieldTree::GetOrCreateParent(CPdfTypifiedObject& field)
{
    if (IFields* parent = Parent(field))
        return *parent;
    CPdfObject& self = *field.Object();
    int root = -1;
    // The place among the root fields is noted before anything changes, since the new parent is to
    // take over exactly that index.
    CAcroFormImpl* form = formListing(field, self, root);
    CFieldsImpl& parent = field.GetOrCreateTypifiedObject<CFieldsImpl>(PdfNames::Parent);
    if (kidIndex(parent, self) < 0)
        parent.AddArrayPdfObject(PdfNames::Kids, &self);
    // The new field takes the place of its kid among the root fields.
    if (form != nullptr)
    {
        // With root fields A, B, C and a new parent P for B, the index is 1: removal leaves A, C
        // and the insertion gives A, P, C. The order of the form is kept.
        form->RemoveArrayItem(PdfNames::Fields, root);
        form->InsertArrayPdfObject(PdfNames::Fields, parent.Object(), root);
    }
    return parent;
}

IFields* CFieldTree::Kid(CPdfTypifiedItem& field, int index)
{
    if (index < 0 || index >= field.GetArrayCount(PdfNames::Kids))
        return nullptr;
    return Wrap(field, field.GetArrayPdfObject(PdfNames::Kids, index));
}

// Takes one kid out of the list and clears its /Parent, but only if that leads back to this field.
// A kid that names another parent keeps its link.
void CFieldTree::RemoveKid(CPdfTypifiedObject& field, int index)
{
    if (index < 0 || index >= field.GetArrayCount(PdfNames::Kids))
        ORV_INTERNAL_ERROR();
    // The kid is fetched first, because after the removal the index stands for its successor or
    // for nothing.
    CPdfObject* kid = field.GetArrayPdfObject(PdfNames::Kids, index);
    field.RemoveArrayItem(PdfNames::Kids, index);
    CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(kid);
    // The kid leaves the tree: it names this field no more.
    if (dict != nullptr && parentDict(field, dict) == field.Dict())
        dict->DeleteValue(PdfNames::Parent);
}

void CFieldTree::RemoveKids(CPdfTypifiedObject& field)
{
    // Runs from the last kid to the first, so that a removal does not shift the ones still to
    // come. Going through RemoveKid clears the /Parent of each kid, which deleting the list alone
    // would not do.
    for (int i = field.GetArrayCount(PdfNames::Kids); i-- > 0;)
        RemoveKid(field, i);
    field.DeleteValue(PdfNames::Kids);
}

IFields* CFieldTree::AddKid(CPdfTypifiedObject& field, bool widget)
{
    CPdfObject* object = field.AddArrayPdfObject(PdfNames::Kids);
    // The cast gives both branches the common type IFields*; the two wrapper classes do not
    // convert to each other.
    IFields* kid =
        widget ? static_cast<IFields*>(&field.GetOrCreateTypifiedObject<CWidgetAnnotationImpl>(object))
               : &field.GetOrCreateTypifiedObject<CFieldsImpl>(object);
    wrapperOf(kid).SetRef(PdfNames::Parent, *field.Object());
    return kid;
}

CPdfValue* CFieldTree::Inherited(const CPdfTypifiedItem& field, const Orv::CString& key)
{
    // The /Parent chain of a damaged file may loop: it ends where it closes.
    std::unordered_set<const CPdfDictionary*> seen;
    // The insertion fails for a dictionary already visited, which stops the loop: with A below B
    // and B below A, A and B are searched once each.
    for (const CPdfDictionary* dict = field.Dict(); dict != nullptr && seen.insert(dict).second;)
    {
        // The nearest dictionary that has the key decides, whatever its value resolves to;
        // ancestors above it are not asked.
        if (const CPdfValue* value = dict->GetValue(key))
            return const_cast<CPdfValue*>(value)->ResolveValue(field.Document());
        dict = parentDict(field, dict);
    }
    return nullptr;
}

Orv::CUnicodeString CFieldTree::FullName(const CPdfTypifiedItem& field)
{
    // The partial names from the field up, joined from the root down.
    std::vector<Orv::CUnicodeString> parts;
    std::unordered_set<const CPdfDictionary*> seen;
    for (const CPdfDictionary* dict = field.Dict(); dict != nullptr && seen.insert(dict).second;)
    {
        const CPdfValue* part = dict->GetValue(PdfNames::T);
        if (part != nullptr)
            part = const_cast<CPdfValue*>(part)->ResolveValue(field.Document());
        // A dictionary without a string under /T adds no part and so no dot either.
        if (part != nullptr && part->GetValueType() == pdfString)
            parts.push_back(part->AsString()->GetTextString());
        dict = parentDict(field, dict);
    }
    // Empty names below the lowest named field add nothing; above it each adds a level.
    size_t lowest = 0;
    // The parts run from the field up to the root. Parts "", "city", "address" skip the first and
    // give "address.city", while "name", "", "form" keep the inner one and give "form..name". If
    // every part is empty, so is the result.
    while (lowest < parts.size() && parts[lowest].IsEmpty())
        ++lowest;
    Orv::CUnicodeString name;
    for (size_t i = parts.size(); i-- > lowest;)
    {
        name += parts[i];
        if (i > lowest)
            name += L'.';
    }
    return name;
}

// Expects a value already resolved, as Inherited returns it. The result is reset first, so a null
// or a type not handled here leaves no trace of an earlier value.
void CFieldTree::ReadValue(const CPdfTypifiedItem& field, const CPdfValue* stored, CFieldValue& value)
{
    value = CFieldValue();
    if (stored == nullptr)
        return;
    switch (stored->GetValueType())
    {
    case pdfString:
        value.kind = CFieldValue::Text;
        value.text = stored->AsString()->GetTextString();
        return;
    case pdfName:
        value.kind = CFieldValue::Name;
        value.name = stored->AsName()->GetName();
        return;
    case pdfArray:
    {
        value.kind = CFieldValue::Texts;
        const CPdfArray& items = *stored->AsArray();
        for (int i = 0; i < items.GetSize(); ++i)
        {
            const CPdfValue* item = const_cast<CPdfValue*>(items.GetItem(i))->ResolveValue(field.Document());
            // Items that are not strings are skipped, so the list may be shorter than the array
            // and its positions may differ.
            if (item != nullptr && item->GetValueType() == pdfString)
                value.texts.Add(item->AsString()->GetTextString());
        }
        return;
    }
    default:
        return;
    }
}

void CFieldTree::WriteValue(CPdfTypifiedItem& field, const Orv::CString& key, const CFieldValue& value)
{
    CPdfValueCreator& creator = *field.GetValueCreator();
    switch (value.kind)
    {
    case CFieldValue::None:
        field.DeleteValue(key);
        return;
    case CFieldValue::Text:
        field.SetTextString(key, value.text);
        return;
    case CFieldValue::Name:
        field.SetName(key, value.name);
        return;
    case CFieldValue::Texts:
    {
        CPdfArray* items = creator.CreateArray();
        // The array is attached while still empty, because the texts are added through the field's
        // key. An empty list therefore leaves an empty array and not a missing key.
        field.SetArray(key, items);
        for (int i = 0; i < value.texts.GetSize(); ++i)
            field.AddArrayTextString(key, value.texts[i]);
        return;
    }
    }
    // Reached only with a kind outside those handled above.
    ORV_INTERNAL_ERROR();
}

CPdfObject& CFieldTree::ObjectOf(IFields* field)
{
    CPdfTypifiedObject& wrapper = wrapperOf(field);
    return *wrapper.Object();
}

IWidgetAnnotation* CFieldsImpl::AddWidgetKids()
{
    return dynamic_cast<IWidgetAnnotation*>(CFieldTree::AddKid(*this, true));
}

void CFieldsImpl::AddWidgetKids(IWidgetAnnotation* widget)
{
    if (widget == nullptr)
        ORV_INTERNAL_ERROR();
    // The linking is left to the widget's own SetParent; adding it to /Kids here would change just
    // one side.
    widget->SetParent(this);
}

const CKeyTable& CFieldsImpl::AllowedKeys() const
{
    static const CKeyTable table{FieldRows};
    return table;
}

} // namespace Pagewright
