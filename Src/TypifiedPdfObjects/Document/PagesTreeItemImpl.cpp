/*
 * Works out what a page or node takes from the nodes above it, and writes such values into the
 * item when it must stand without them. Parent follows one /Parent reference, Ancestors repeats
 * that up the tree, and Holder asks the item and then its ancestors for the nearest usable value;
 * the getters and the copying rest on Holder. Inherited values are looked up anew on each call, so
 * copying them has to come before /Parent changes.
 */
#include "PagesTreeItemImpl.h"

#include "PagesObjectImpl.h"
#include "ResourcesDictImpl.h"

#include <unordered_set>

namespace Pagewright
{

namespace
{

// Keys are told apart by address, so callers must pass the PdfNames constants themselves; an equal
// string held elsewhere would be tested as a rectangle.
bool holdsUsable(const CPdfTypifiedItem& item, const Orv::CString& key)
{
    if (&key == &PdfNames::Resources)
        return item.GetDictionary(key) != nullptr;
    if (&key == &PdfNames::Rotate)
    {
        long long degrees = 0;
        return item.GetInt(key, degrees);
    }
    CFloatRect rect;
    return item.GetRect(key, rect);
}

} // namespace

const std::array<const Orv::CString*, 4> CPagesTreeItemImpl::InheritableKeys = {
    &PdfNames::Resources, &PdfNames::MediaBox, &PdfNames::CropBox, &PdfNames::Rotate};

bool CPagesTreeItemImpl::IsNode(const CPdfDictionary& dict, const IPdfReferenceResolver* document)
{
    auto& keys = const_cast<CPdfDictionary&>(dict);
    const Orv::CString type = CPdfKeyReader(&keys, document).GetName(PdfNames::Type);
    // These two types win over the other entries: a /Page that has /Kids is still a page.
    if (type == PdfNames::Pages || type == PdfNames::Page)
        return type == PdfNames::Pages;
    return CPdfKeyReader(&keys, document).GetValue(PdfNames::Kids) != nullptr;
}

CPagesObjectImpl* CPagesTreeItemImpl::Parent(const CPdfTypifiedObject& item)
{
    // Looking a parent up caches its wrapper: the cache, not the item, changes.
    auto& owner = const_cast<CPdfTypifiedObject&>(item);
    const CPdfObjRef* ref = owner.GetRef(PdfNames::Parent);
    return ref != nullptr ? owner.GetTypifiedObject<CPagesObjectImpl>(ref->GetObjectW(owner.Document()))
                          : nullptr;
}

std::vector<CPagesObjectImpl*> CPagesTreeItemImpl::Ancestors(const CPdfTypifiedObject& item)
{
    std::vector<CPagesObjectImpl*> chain;
    // The item itself counts as seen, so a cycle ends before it comes back: parents 8, 9, 8 give 8
    // and 9. The nearest comes first, on which Holder relies.
    std::unordered_set<long long> seen{item.Object()->GetUniqueId()};
    for (CPagesObjectImpl* node = Parent(item); node != nullptr && chain.size() < size_t(MaxPageTreeDepth);
         node = Parent(*node))
    {
        if (!seen.insert(node->Object()->GetUniqueId()).second)
            break;
        chain.push_back(node);
    }
    return chain;
}

const CPdfTypifiedItem* CPagesTreeItemImpl::Holder(const CPdfTypifiedObject& item, const Orv::CString& key)
{
    // A value that is not usable (a box that is no rectangle) counts as absent: the next one applies.
    if (holdsUsable(item, key))
        return &item;
    for (const CPagesObjectImpl* node : Ancestors(item))
        if (holdsUsable(*node, key))
            return node;
    return nullptr;
}

// The pointers lead into the ancestors' dictionaries; nothing is cloned here, so they serve only
// while those entries stay in place.
CPagesTreeItemImpl::TInherited CPagesTreeItemImpl::InheritedValues(const CPdfTypifiedObject& item)
{
    TInherited inherited;
    for (const Orv::CString* key : InheritableKeys)
        if (const CPdfTypifiedItem* holder = Holder(item, *key); holder != nullptr && holder != &item)
            inherited.emplace_back(key, holder->Dict()->GetValue(*key));
    return inherited;
}

// Without a usable /CropBox on the item or above it the answer is false; the media box does not
// step in here, as it does in CarriedValues.
bool CPagesTreeItemImpl::GetBox(const CPdfTypifiedObject& item, const Orv::CString& key, CFloatRect& rect)
{
    const CPdfTypifiedItem* holder = Holder(item, key);
    return holder != nullptr && holder->GetRect(key, rect);
}

int CPagesTreeItemImpl::GetRotate(const CPdfTypifiedObject& item)
{
    long long degrees = 0;
    const CPdfTypifiedItem* holder = Holder(item, PdfNames::Rotate);
    return holder != nullptr && holder->GetInt(PdfNames::Rotate, degrees) ? int(degrees) : 0;
}

// For an item that its parent lists: a root, or an item missing from its parent's /Kids, ends in
// an error rather than -1.
int CPagesTreeItemImpl::FindItemIndexInParentPages(const CPdfTypifiedObject& item)
{
    CPagesObjectImpl* parent = Parent(item);
    if (parent == nullptr)
        ORV_INTERNAL_ERROR();
    auto& self = const_cast<CPdfTypifiedObject&>(item);
    const int index = parent->GetKidsItemIndex(dynamic_cast<IPagesTreeItem*>(&self));
    if (index < 0)
        ORV_INTERNAL_ERROR();
    return index;
}

CPagesTreeItemImpl::TCarried CPagesTreeItemImpl::CarriedValues(const CPdfTypifiedObject& item,
                                                               CPdfValueCreator& creator)
{
    TCarried carried;
    for (const Orv::CString* key : InheritableKeys)
    {
        const CPdfTypifiedItem* holder = Holder(item, *key);
        // An own reference that does not resolve yet (its object is still to be copied) is kept.
        const CPdfValue* own = item.Dict()->GetValue(*key);
        if (holder == &item || (own != nullptr && own->GetValueType() == pdfRef))
            continue;
        // A page with its own /MediaBox and no /CropBox anywhere reaches the last branch and gets
        // a /CropBox equal to its media box; with neither box to be found, both are left out.
        if (holder != nullptr)
            carried.emplace_back(key, creator.Clone(holder->Dict()->GetValue(*key)));
        else if (key == &PdfNames::Rotate)
            carried.emplace_back(key, creator.CreateInt(0));
        else if (key == &PdfNames::Resources)
            carried.emplace_back(key, creator.CreateDictionary());
        else if (const CPdfTypifiedItem* media = Holder(item, PdfNames::MediaBox);
                 key == &PdfNames::CropBox && media != nullptr)
            carried.emplace_back(key, creator.Clone(media->Dict()->GetValue(PdfNames::MediaBox)));
    }
    return carried;
}

void CPagesTreeItemImpl::CopyInheretedProperties(CPdfTypifiedObject& item)
{
    // A direct dictionary becomes the item's own copy, so a later change of the node does not change
    // the item; an indirect one stays shared by reference.
    for (const auto& [key, value] : CarriedValues(item, *item.GetValueCreator()))
        item.SetValue(*key, value);
}

IResourcesDict* CPagesTreeItemImpl::GetResources(CPdfTypifiedObject& item)
{
    // Resolved where it stands, never copied into the item: a page tree of thousands of pages keeps
    // one resource dictionary.
    const CPdfTypifiedItem* holder = Holder(item, PdfNames::Resources);
    // The wrapper stands on the holder's dictionary, so a change made through an inherited one
    // also reaches the other items that inherit it.
    return holder != nullptr
               ? &item.GetTypifiedDict<CResourcesDictImpl>(holder->GetDictionary(PdfNames::Resources), false)
               : nullptr;
}

// An inherited dictionary counts as found; the item gets one of its own only when neither it nor
// an ancestor has a usable one.
IResourcesDict& CPagesTreeItemImpl::GetOrCreateResources(CPdfTypifiedObject& item)
{
    if (IResourcesDict* found = GetResources(item))
        return *found;
    return item.GetOrCreateTypifiedDict<CResourcesDictImpl>(PdfNames::Resources);
}

void CPagesTreeItemImpl::SetResources(CPdfTypifiedObject& item, IResourcesDict* resources)
{
    // Null resources leave an empty dictionary instead of no entry, which keeps an ancestor's
    // resources from applying.
    CPdfDictionary* dict = item.GetValueCreator()->CreateDictionary();
    if (resources != nullptr)
    {
        auto* ours = dynamic_cast<CResourcesDictImpl*>(resources);
        if (ours == nullptr || ours->Dict() == nullptr)
            ORV_INTERNAL_ERROR();
        dict = ours->Dict();
    }
    item.SetValue(PdfNames::Resources, dict);
}

// Writes only the item's side of the link; the node's /Kids and /Count are the work of
// AddKidsItem.
void CPagesTreeItemImpl::SetParentObject(CPdfTypifiedObject& item, CPdfTypifiedObject& node)
{
    item.SetRef(PdfNames::Parent, *node.Object());
}

} // namespace Pagewright
