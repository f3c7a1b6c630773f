/*
 * Edits the /Kids array of a page-tree node and keeps /Count in step, on the node and on the
 * ancestors reached through /Parent. KidOf picks the page or node wrapper for an entry. Additions
 * append an entry and set the kid's /Parent; insertion elsewhere is an append followed by a
 * renumbering. Removal leaves the kid's /Parent as it was, so a kid being moved can still copy its
 * inherited values when its next node takes it in.
 */
#include "PagesObjectImpl.h"

#include "PageObjectImpl.h"
#include "PdfSyntaxFormatting.h"
#include "TypedKeys.h"

#include <vector>

namespace Pagewright
{

const CKeyTable& CPagesObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false},      {&PdfNames::Parent, PdfVersion10, false},
        {&PdfNames::Kids, PdfVersion10, false},      {&PdfNames::Count, PdfVersion10, false},
        {&PdfNames::Resources, PdfVersion10, false}, {&PdfNames::MediaBox, PdfVersion10, false},
        {&PdfNames::CropBox, PdfVersion10, false},   {&PdfNames::Rotate, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

void CPagesObjectImpl::BuildTypifiedChildren()
{
    for (int i = 0; i < GetKidsCount(); ++i)
        GetKidsItem(i);
    GetParent();
    GetResources();
}

IPagesTreeItem* CPagesObjectImpl::KidOf(CPdfTypifiedItem& owner, CPdfObject* object)
{
    const CPdfDictionary* dict = LoadedDict(object);
    if (dict == nullptr)
        return nullptr;
    // Whatever has a dictionary and is not a node is taken for a page, so a kid with neither /Type
    // nor /Kids becomes a page.
    if (CPagesTreeItemImpl::IsNode(*dict, owner.Document()))
        return owner.GetTypifiedObject<CPagesObjectImpl>(object);
    return owner.GetTypifiedObject<CPageObjectImpl>(object);
}

// Null also comes back for an index in range whose entry has no dictionary, so loops over the kids
// must expect gaps.
IPagesTreeItem* CPagesObjectImpl::GetKidsItem(int index)
{
    if (index < 0 || index >= GetKidsCount())
        return nullptr;
    return KidOf(*this, GetArrayPdfObject(PdfNames::Kids, index));
}

int CPagesObjectImpl::GetKidsItemIndex(IPagesTreeItem* item) const
{
    if (item == nullptr)
        ORV_INTERNAL_ERROR();
    const IPdfObject* object = item->GetObjectW();
    if (object == nullptr)
        return -1;
    // Ids are compared, not wrapper addresses; of two entries for the same object the first index
    // is returned.
    const long long id = object->GetUniqueId();
    for (int i = 0; i < GetKidsCount(); ++i)
        if (const CPdfObject* kid = GetArrayPdfObject(PdfNames::Kids, i);
            kid != nullptr && kid->GetUniqueId() == id)
            return i;
    return -1;
}

int CPagesObjectImpl::GetCount() const
{
    return TInt32Key<PdfNames::Count, 0>::Get(*this);
}

int CPagesObjectImpl::pagesOf(IPagesTreeItem& item)
{
    if (item.GetType() == PagesTreePage)
        return 1;
    if (item.GetType() != PagesTreeNode)
        ORV_INTERNAL_ERROR();
    return dynamic_cast<IPagesObject&>(item).GetCount();
}

void CPagesObjectImpl::SetCount(int count)
{
    // Taken before any write, since the ancestors move by the difference: going from 5 to 7 here
    // takes an ancestor from 12 to 14.
    const long long delta = (long long)count - GetCount();
    // Each ancestor once, whatever cycle a damaged /Parent chain makes.
    for (CPagesObjectImpl* node : CPagesTreeItemImpl::Ancestors(*this))
        node->SetInt(PdfNames::Count, node->GetCount() + delta);
    SetInt(PdfNames::Count, count);
}

void CPagesObjectImpl::RemoveKidsItem(int index)
{
    // An entry that is no page or node stands for no page: it goes without changing the counts.
    IPagesTreeItem* kid = GetKidsItem(index);
    // Read while the entry is still in /Kids; a node takes its whole /Count with it.
    const int pages = kid != nullptr ? pagesOf(*kid) : 0;
    // The kid's wrappers stay cached: the kid is often inserted elsewhere next.
    RemoveArrayItem(PdfNames::Kids, index);
    SetCount(GetCount() - pages);
}

void CPagesObjectImpl::DeleteKidsItem(int index)
{
    // Up the tree without recursion: an emptied node leaves its parent in turn; the root stays.
    CPagesObjectImpl* node = this;
    for (int depth = 0; depth < MaxPageTreeDepth; ++depth)
    {
        node->RemoveKidsItem(index);
        CPagesObjectImpl* parent = CPagesTreeItemImpl::Parent(*node);
        // RemoveKidsItem has already lowered the ancestors, so taking the emptied node out of its
        // parent subtracts nothing more: a parent's 3 becomes 2 with the node's last page and
        // stays 2.
        if (node->GetCount() != 0 || parent == nullptr)
            return;
        index = parent->GetKidsItemIndex(node);
        if (index < 0)
            return; // a damaged /Parent: the node is in no parent to leave
        node = parent;
    }
}

void CPagesObjectImpl::RemoveAllKidsItems()
{
    // From the end, so the indexes still to come do not shift. Unlike with DeleteKidsItem, this
    // node stays in its parent when emptied.
    for (int i = GetKidsCount() - 1; i >= 0; --i)
        RemoveKidsItem(i);
    if (GetKidsCount() != 0)
        ORV_INTERNAL_ERROR();
}

void CPagesObjectImpl::InsertItem(IPagesTreeItem* item, int index)
{
    const int count = GetKidsCount();
    if (item == nullptr || index < 0 || index > count)
        ORV_INTERNAL_ERROR();
    AddKidsItem(item);
    if (index == count)
        return;
    // order[k] is the new place of entry k, the appended item being the last entry: with 3 kids
    // and index 1 it is 0, 2, 3, 1.
    Orv::CArray<int> order;
    for (int k = 0; k < count; ++k)
        order.Add(k < index ? k : k + 1);
    order.Add(index);
    RenumberKids(order);
}

void CPagesObjectImpl::SwapKidsItems(int first, int second)
{
    CPdfArray* kids = GetArray(PdfNames::Kids);
    if (kids == nullptr || first < 0 || second < 0 || first >= kids->GetSize() || second >= kids->GetSize())
        ORV_INTERNAL_ERROR();
    CPdfValue* item = kids->GetItem(first);
    kids->SetItem(first, kids->GetItem(second));
    kids->SetItem(second, item);
}

void CPagesObjectImpl::RenumberKids(const Orv::CArray<int>& order)
{
    CPdfArray* kids = GetArray(PdfNames::Kids);
    if (kids == nullptr || order.GetSize() != kids->GetSize() || !IsPermutation(order))
        ORV_INTERNAL_ERROR();
    // All entries are noted before the first write, which may overwrite one not yet moved: order
    // 2, 0, 1 turns A, B, C into B, C, A.
    std::vector<CPdfValue*> items;
    for (int j = 0; j < kids->GetSize(); ++j)
        items.push_back(kids->GetItem(j));
    for (int j = 0; j < order.GetSize(); ++j)
        kids->SetItem(order[j], items[size_t(j)]);
}

// Returns the interface so that both arms of the callers' conditional expressions have one type.
template <class T>
IPagesTreeItem* CPagesObjectImpl::adopt(T& kid)
{
    CPagesTreeItemImpl::SetParentObject(kid, *this);
    return &kid;
}

IPagesTreeItem* CPagesObjectImpl::AddKidsItem(TPagesTreeItemType type)
{
    if (type != PagesTreePage && type != PagesTreeNode)
        ORV_INTERNAL_ERROR();
    CPdfObject* object = AddArrayPdfObject(PdfNames::Kids);
    SetCount(GetCount() + (type == PagesTreePage ? 1 : 0));
    return type == PagesTreePage ? adopt(GetOrCreateTypifiedObject<CPageObjectImpl>(object))
                                 : adopt(GetOrCreateTypifiedObject<CPagesObjectImpl>(object));
}

// The item is not taken out of its old node's /Kids here; moving it needs RemoveKidsItem on that
// node first.
IPagesTreeItem* CPagesObjectImpl::AddKidsItem(IPagesTreeItem* item)
{
    if (item == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfObject& object = TypifiedDetail::ObjectOf(*item);
    if (object.GetPdfDocument() != Document())
        ORV_INTERNAL_ERROR(); // an item of another document is copied into this one first
    // A node may not become a kid of itself or of a node below it.
    if (item->GetType() == PagesTreeNode)
    {
        bool below = object.GetUniqueId() == Object()->GetUniqueId();
        for (const CPagesObjectImpl* node : CPagesTreeItemImpl::Ancestors(*this))
            below = below || node->Object()->GetUniqueId() == object.GetUniqueId();
        if (below)
            ORV_INTERNAL_ERROR();
    }
    item->CopyInheretedProperties(); // while /Parent still names the old parent
    SetCount(GetCount() + pagesOf(*item));
    return item->GetType() == PagesTreePage ? adopt(AddArrayObject<CPageObjectImpl>(PdfNames::Kids, *item))
                                            : adopt(AddArrayObject<CPagesObjectImpl>(PdfNames::Kids, *item));
}

} // namespace Pagewright
