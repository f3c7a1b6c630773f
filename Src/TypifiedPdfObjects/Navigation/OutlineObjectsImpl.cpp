/*
 * Keeps an outline tree whose links live in PDF dictionaries: a node names its first and last
 * child, an item its neighbours and parent, and a signed count tells how many descendants show.
 * Structural changes go through COutlineLinks, which reads a child list into a vector, rewrites
 * the links around the change and then recounts upwards. Walks along the links stop at a node
 * already met, so a looping chain cannot hold them. The item class adds title, destination and
 * action on top.
 */
#include "OutlineObjectsImpl.h"

#include "ActionDictImpl.h"
#include "PdfDestination.h"
#include "PdfDocument.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace Pagewright
{

// --- links ------------------------------------------------------------------------------------------

COutlineItemObjectImpl* COutlineLinks::Link(CPdfTypifiedItem& node, const Orv::CString& key)
{
    // The key must hold a reference; without one the link reads as null, which is what ends a
    // walk.
    const CPdfObjRef* ref = node.GetRef(key);
    return ref != nullptr ? node.GetTypifiedObject<COutlineItemObjectImpl>(ref->GetObjectW(node.Document()))
                          : nullptr;
}

void COutlineLinks::SetLink(CPdfTypifiedItem& node, const Orv::CString& key, CPdfTypifiedObject* item)
{
    // A null item removes the key instead of storing a null, so the end of a list is an absent
    // /Next or /Prev.
    if (item != nullptr)
        node.SetRef(key, *item->Object());
    else
        node.DeleteValue(key);
}

std::vector<COutlineItemObjectImpl*> COutlineLinks::Children(CPdfTypifiedItem& node)
{
    std::vector<COutlineItemObjectImpl*> children;
    std::unordered_set<const COutlineItemObjectImpl*> seen;
    // Inserting into seen fails on a repeat, so a chain A, B, C whose /Next leads back to B yields
    // A, B, C and stops. /Last and /Prev play no part in the result.
    for (COutlineItemObjectImpl* child = Link(node, PdfNames::First);
         child != nullptr && seen.insert(child).second; child = Link(*child, PdfNames::Next))
        children.push_back(child);
    return children;
}

CPdfTypifiedObject* COutlineLinks::Parent(CPdfTypifiedItem& item)
{
    const CPdfObjRef* ref = item.GetRef(PdfNames::Parent);
    CPdfObject* object = ref != nullptr ? ref->GetObjectW(item.Document()) : nullptr;
    // A /Parent that leads to no object, or to something other than a dictionary, counts as no
    // parent.
    CPdfValue* body = object != nullptr ? object->GetObjectBody() : nullptr;
    if (body == nullptr || body->GetValueType() != pdfDict)
        return nullptr;
    // A wrapper made before decides; else an item is what has a parent or a title (a detached item
    // keeps its title), the root neither.
    const CPdfDictionary* dict = body->AsDict();
    if (COutlineRootObjectImpl* root = item.Container().GetTypifiedItemOf<COutlineRootObjectImpl>(dict))
        return root;
    if (dict->GetValue(PdfNames::Parent) != nullptr || dict->GetValue(PdfNames::Title) != nullptr ||
        item.Container().GetTypifiedItemOf<COutlineItemObjectImpl>(dict) != nullptr)
        return item.GetTypifiedObject<COutlineItemObjectImpl>(object);
    return item.GetTypifiedObject<COutlineRootObjectImpl>(object);
}

COutlineItemObjectImpl& COutlineLinks::AddChild(CPdfTypifiedObject& node)
{
    CPdfObject* object = dynamic_cast<CPdfObject*>(node.Document()->AddObject());
    COutlineItemObjectImpl& item = node.GetOrCreateTypifiedObject<COutlineItemObjectImpl>(object);
    // INT_MAX is clamped in Insert to the number of children, so the new item goes last.
    Insert(node, &item, INT_MAX);
    return item;
}

void COutlineLinks::Insert(CPdfTypifiedObject& node, IOutlineItemObject* item, int position)
{
    COutlineItemObjectImpl* moved = dynamic_cast<COutlineItemObjectImpl*>(item);
    if (moved == nullptr || moved->Document() != node.Document())
        ORV_INTERNAL_ERROR();
    // An item cannot go under itself.
    std::unordered_set<const CPdfTypifiedObject*> above;
    for (CPdfTypifiedObject* up = &node; up != nullptr && above.insert(up).second; up = Parent(*up))
        if (up == moved)
            ORV_INTERNAL_ERROR();
    // Detaching comes before the children are read, so an item already in this list is not counted
    // in the position: moving A to 1 in A, B, C gives B, A, C.
    Detach(*moved);
    const std::vector<COutlineItemObjectImpl*> children = Children(node);
    const int at = std::clamp(position, 0, int(children.size()));
    COutlineItemObjectImpl* prev = at > 0 ? children[size_t(at - 1)] : nullptr;
    COutlineItemObjectImpl* next = at < int(children.size()) ? children[size_t(at)] : nullptr;
    SetLink(*moved, PdfNames::Prev, prev);
    SetLink(*moved, PdfNames::Next, next);
    // Without a previous child the node's /First takes the item, and without a next one its /Last
    // does. Putting X at 1 into A, B changes A's /Next and B's /Prev and leaves the node's two
    // ends alone.
    SetLink(prev != nullptr ? static_cast<CPdfTypifiedItem&>(*prev) : node,
            prev != nullptr ? PdfNames::Next : PdfNames::First, moved);
    SetLink(next != nullptr ? static_cast<CPdfTypifiedItem&>(*next) : node,
            next != nullptr ? PdfNames::Prev : PdfNames::Last, moved);
    SetLink(*moved, PdfNames::Parent, &node);
    // Comes last because it walks the finished list again and climbs by /Parent.
    Recount(node);
}

void COutlineLinks::Detach(COutlineItemObjectImpl& item)
{
    // Fetched before /Parent is deleted below, since the final recount still needs it.
    CPdfTypifiedObject* parent = Parent(item);
    if (parent != nullptr)
    {
        // The list as the parent holds it decides the neighbours, not the item's own links.
        const std::vector<COutlineItemObjectImpl*> children = Children(*parent);
        const auto found = std::find(children.begin(), children.end(), &item);
        if (found != children.end())
        {
            COutlineItemObjectImpl* prev = found != children.begin() ? *(found - 1) : nullptr;
            COutlineItemObjectImpl* next = found + 1 != children.end() ? *(found + 1) : nullptr;
            // Joins the neighbours across the gap. For an only child both are null, so the parent
            // loses /First and /Last.
            SetLink(prev != nullptr ? static_cast<CPdfTypifiedItem&>(*prev) : *parent,
                    prev != nullptr ? PdfNames::Next : PdfNames::First, next);
            SetLink(next != nullptr ? static_cast<CPdfTypifiedItem&>(*next) : *parent,
                    next != nullptr ? PdfNames::Prev : PdfNames::Last, prev);
        }
    }
    // The item drops its links even when the parent's list did not hold it. Its own children and
    // /Count stay, so the subtree moves with it when it is inserted elsewhere.
    item.DeleteValue(PdfNames::Prev);
    item.DeleteValue(PdfNames::Next);
    item.DeleteValue(PdfNames::Parent);
    if (parent != nullptr)
        Recount(*parent);
}

void COutlineLinks::AppendChildren(CPdfTypifiedObject& node,
                                   const std::vector<COutlineItemObjectImpl*>& items)
{
    // An empty list has to leave here: with a childless node prev would still be null when it is
    // dereferenced after the loop.
    if (items.empty())
        return;
    const std::vector<COutlineItemObjectImpl*> children = Children(node);
    checkAppendable(node, children, items);
    // One pass: no list is walked again per item, so long outlines join in linear time.
    COutlineItemObjectImpl* prev = children.empty() ? nullptr : children.back();
    for (COutlineItemObjectImpl* item : items)
    {
        SetLink(*item, PdfNames::Prev, prev);
        SetLink(prev != nullptr ? static_cast<CPdfTypifiedItem&>(*prev) : node,
                prev != nullptr ? PdfNames::Next : PdfNames::First, item);
        SetLink(*item, PdfNames::Parent, &node);
        prev = item;
    }
    // The last item may still carry a /Next from its former list; the loop overwrites /Next only
    // where an item gets a successor.
    prev->DeleteValue(PdfNames::Next);
    SetLink(node, PdfNames::Last, prev);
    Recount(node);
}

void COutlineLinks::checkAppendable(CPdfTypifiedObject& node,
                                    const std::vector<COutlineItemObjectImpl*>& children,
                                    const std::vector<COutlineItemObjectImpl*>& items)
{
    std::unordered_set<const CPdfTypifiedObject*> taken(children.begin(), children.end());
    std::unordered_set<const CPdfTypifiedObject*> above;
    // The node and its ancestors join its children in one set, so an item that cannot be inserted
    // is one of these or occurs twice.
    for (CPdfTypifiedObject* up = &node; up != nullptr && above.insert(up).second; up = Parent(*up))
        taken.insert(up);
    for (COutlineItemObjectImpl* item : items)
        if (item == nullptr || item->Document() != node.Document() || !taken.insert(item).second)
            ORV_INTERNAL_ERROR();
}

void COutlineLinks::MoveChildren(CPdfTypifiedObject& node, IOutlineItemParent* other)
{
    auto* from = dynamic_cast<CPdfTypifiedObject*>(other);
    if (from == nullptr || from->Document() != node.Document())
        ORV_INTERNAL_ERROR();
    // Without this exit a merge with itself would trim the items to none and then delete the
    // node's own /First and /Last.
    if (from == &node)
        return;
    const std::vector<COutlineItemObjectImpl*> children = Children(node);
    std::vector<COutlineItemObjectImpl*> items = Children(*from);
    // Cuts at the first item that is already a child of this node: with D, E here and a chain A,
    // B, D, E there, only A and B move.
    items.erase(std::find_first_of(items.begin(), items.end(), children.begin(), children.end()),
                items.end());
    // AppendChildren makes the same check, but only after the other node has given up its list.
    // Checking here first means a refusal cannot leave the items in no list.
    checkAppendable(node, children, items);
    // Moved, not shared: left in place, the other node's /First and /Last would name items whose
    // /Parent is now this node, and the two lists would run into each other.
    from->DeleteValue(PdfNames::First);
    from->DeleteValue(PdfNames::Last);
    // With /First gone no children are found, so this removes the other node's /Count and corrects
    // the nodes above it.
    Recount(*from);
    AppendChildren(node, items);
}

void COutlineLinks::Recount(CPdfTypifiedObject& node)
{
    std::unordered_set<const CPdfTypifiedObject*> seen;
    for (CPdfTypifiedObject* current = &node; current != nullptr && seen.insert(current).second;
         current = Parent(*current))
    {
        // Each child shows, and so do the descendants an open child shows.
        long long visible = 0;
        // A closed child has a negative count and adds only itself: children with counts 3 and -2
        // give (1 + 3) + (1 + 0) = 5.
        for (COutlineItemObjectImpl* child : Children(*current))
            visible += 1 + std::max(child->GetCount(), 0);
        const COutlineItemObjectImpl* item = dynamic_cast<COutlineItemObjectImpl*>(current);
        // The sign of an item's old /Count carries its open or closed state into the new one, so
        // IsOpen is read before the value is overwritten. An item without /Count reads as open,
        // and its first childless child gives it 1. A root gets the positive sum.
        if (visible == 0)
            current->DeleteValue(PdfNames::Count);
        else
            current->SetInt(PdfNames::Count, item == nullptr || item->IsOpen() ? visible : -visible);
        // A node that is not an item is the top of the tree and ends the climb.
        if (item == nullptr)
            break;
    }
}

// --- root and items ---------------------------------------------------------------------------------

const CKeyTable& COutlineRootObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::Type, PdfVersion10, false},
                                              {&PdfNames::First, PdfVersion10, false},
                                              {&PdfNames::Last, PdfVersion10, false},
                                              {&PdfNames::Count, PdfVersion10, false}};
    static const CKeyTable table{rows};
    return table;
}

void COutlineRootObjectImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::Outlines);
}

const CKeyTable& COutlineItemObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::First, PdfVersion10, false}, {&PdfNames::Last, PdfVersion10, false},
        {&PdfNames::Count, PdfVersion10, false}, {&PdfNames::Prev, PdfVersion10, false},
        {&PdfNames::Next, PdfVersion10, false},  {&PdfNames::Parent, PdfVersion10, false},
        {&PdfNames::Title, PdfVersion10, true},  {&PdfNames::Dest, PdfVersion10, false},
        {&PdfNames::A, PdfVersion11, false},     {&PdfNames::SE, PdfVersion13, false},
        {&PdfNames::C, PdfVersion14, false},     {&PdfNames::F, PdfVersion14, false},
    };
    static const CKeyTable table{rows};
    return table;
}

Orv::CUnicodeString COutlineItemObjectImpl::GetUnicodeTitle() const
{
    Orv::CUnicodeString title;
    GetTextString(PdfNames::Title, title);
    return title;
}

void COutlineItemObjectImpl::SetUnicodeTitle(const Orv::CUnicodeString& title)
{
    SetTextString(PdfNames::Title, title);
}

IOutlineItemParent* COutlineItemObjectImpl::GetParent()
{
    CPdfTypifiedObject* parent = COutlineLinks::Parent(*this);
    return parent != nullptr ? dynamic_cast<IOutlineItemParent*>(parent) : nullptr;
}

IOutlineItemObject* COutlineItemObjectImpl::GetPrev()
{
    return COutlineLinks::Link(*this, PdfNames::Prev);
}

IOutlineItemObject* COutlineItemObjectImpl::GetNext()
{
    return COutlineLinks::Link(*this, PdfNames::Next);
}

void COutlineItemObjectImpl::SetOpen(bool open)
{
    const int count = GetCount();
    // A count of 0 has no sign to flip, so the call then changes nothing, as it does when the
    // state already matches. Closing an item with count 3 stores -3, and the parent then counts it
    // as 1 instead of 4. The item's own magnitude stays, so recounting starts at the parent.
    if (count != 0 && (count > 0) != open)
    {
        SetInt(PdfNames::Count, -count);
        if (CPdfTypifiedObject* parent = COutlineLinks::Parent(*this))
            COutlineLinks::Recount(*parent);
    }
}

CPageDest COutlineItemObjectImpl::GetDest() const
{
    return CPdfDestination::GetUnder(*this, PdfNames::Dest);
}

IPageObject* COutlineItemObjectImpl::GetDestPage()
{
    return CPdfDestination::PageUnder(*this, PdfNames::Dest);
}

void COutlineItemObjectImpl::SetDest(IPageObject& page, const CPageDest& dest)
{
    CPdfDestination::SetUnder(*this, PdfNames::Dest, &page, dest);
}

void COutlineItemObjectImpl::SetInvalidDest(const CPageDest& dest)
{
    // The null page makes the array start with a null where SetDest stores a page reference.
    CPdfDestination::SetUnder(*this, PdfNames::Dest, nullptr, dest);
}

Orv::CUnicodeString COutlineItemObjectImpl::GetDestName() const
{
    const CPdfValue* dest = GetValue(PdfNames::Dest);
    // A missing /Dest and an array both give an empty name.
    return CPdfDestination::KindOf(dest) == DestinationNamed ? CPdfDestination::NameOf(*dest)
                                                             : Orv::CUnicodeString();
}

Orv::CPtr<IPdfDestination> COutlineItemObjectImpl::GetDestination()
{
    return CPdfDestination::Create(Dict()->GetValue(PdfNames::Dest), *GetValueCreator());
}

IActionDict* COutlineItemObjectImpl::GetAction()
{
    return CActions::GetTyped(*this, PdfNames::A);
}

IActionDict& COutlineItemObjectImpl::GetOrCreateAction(TActionType type)
{
    return CActions::GetOrCreate(*this, PdfNames::A, type, true);
}

} // namespace Pagewright
