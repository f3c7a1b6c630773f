#pragma once

// The implementation of the outline root and its items. Used by the catalog and the document operations.

#include "IOutlineObjects.h"
#include "PdfNames.h"
#include "PdfTypifiedObject.h"

#include <vector>

namespace Pagewright
{

class COutlineItemObjectImpl;

// The link and count work shared by the root and the items, on the node's wrapper.
class COutlineLinks
{
public:
    static COutlineItemObjectImpl* Link(CPdfTypifiedItem& node, const Orv::CString& key);
    static void SetLink(CPdfTypifiedItem& node, const Orv::CString& key, CPdfTypifiedObject* item);
    // The children from /First along /Next, each once.
    static std::vector<COutlineItemObjectImpl*> Children(CPdfTypifiedItem& node);
    // The node named by the item's /Parent: an item when that has a /Parent of its own, else the root.
    static CPdfTypifiedObject* Parent(CPdfTypifiedItem& item);
    static COutlineItemObjectImpl& AddChild(CPdfTypifiedObject& node);
    static void Insert(CPdfTypifiedObject& node, IOutlineItemObject* item, int position);
    static void Detach(COutlineItemObjectImpl& item);
    // Links the items, in their order, after the node's last child: /Prev, /Next, /Parent, /First,
    // /Last and every /Count above. The items must be of the node's document and in no list, and none
    // may be the node, one of its ancestors or one of its children.
    static void AppendChildren(CPdfTypifiedObject& node, const std::vector<COutlineItemObjectImpl*>& items);
    // Moves the other node's children after the node's; a chain that runs on into the node's own list
    // ends there. The other node keeps no /First, /Last or /Count.
    static void MoveChildren(CPdfTypifiedObject& node, IOutlineItemParent* other);
    // Rewrites /Count of the node and of every node above it.
    static void Recount(CPdfTypifiedObject& node);

private:
    // Refuses, before any change, items that are of another document, repeated, or that are the
    // node, one of its ancestors or one of its children.
    static void checkAppendable(CPdfTypifiedObject& node,
                                const std::vector<COutlineItemObjectImpl*>& children,
                                const std::vector<COutlineItemObjectImpl*>& items);
};

// The child list of a node; Derived is the wrapper class.
template <class Derived, class Interface>
class COutlineItemParentImpl : public TPdfTypifiedObjectImpl<Derived, Interface>
{
public:
    using TPdfTypifiedObjectImpl<Derived, Interface>::TPdfTypifiedObjectImpl;

    IOutlineItemObject* GetFirst() override;
    IOutlineItemObject* GetLast() override;
    int GetCount() const override;
    int CalcCount() override { return int(COutlineLinks::Children(*this).size()); }
    IOutlineItemObject* AddChild() override;
    void InsertAtPos(IOutlineItemObject* item, int position) override
    {
        COutlineLinks::Insert(*this, item, position);
    }
    void MergeWithOtherParent(IOutlineItemParent* other) override
    {
        COutlineLinks::MoveChildren(*this, other);
    }
};

class COutlineRootObjectImpl : public COutlineItemParentImpl<COutlineRootObjectImpl, IOutlineRootObject>
{
public:
    using COutlineItemParentImpl::COutlineItemParentImpl;

    const CKeyTable& AllowedKeys() const override;
    void FillRequiredFields() override;
    bool IsRoot() const override { return true; }
    IOutlineItemObject* GetAsOutlineItem() override { return nullptr; }
    IOutlineRootObject* GetAsOutlineRoot() override { return this; }
};

class COutlineItemObjectImpl : public COutlineItemParentImpl<COutlineItemObjectImpl, IOutlineItemObject>
{
public:
    using COutlineItemParentImpl::COutlineItemParentImpl;

    const CKeyTable& AllowedKeys() const override;
    bool IsRoot() const override { return false; }
    IOutlineItemObject* GetAsOutlineItem() override { return this; }
    IOutlineRootObject* GetAsOutlineRoot() override { return nullptr; }

    Orv::CUnicodeString GetUnicodeTitle() const override;
    void SetUnicodeTitle(const Orv::CUnicodeString& title) override;
    IOutlineItemParent* GetParent() override;
    IOutlineItemObject* GetPrev() override;
    IOutlineItemObject* GetNext() override;
    bool IsOpen() const override { return GetCount() >= 0; }
    void SetOpen(bool open) override;
    CPageDest GetDest() const override;
    IPageObject* GetDestPage() override;
    void SetDest(IPageObject& page, const CPageDest& dest) override;
    void SetInvalidDest(const CPageDest& dest) override;
    Orv::CUnicodeString GetDestName() const override;
    Orv::CPtr<IPdfDestination> GetDestination() override;
    IActionDict* GetAction() override;
    IActionDict& GetOrCreateAction(TActionType type) override;
    void Detach() override { COutlineLinks::Detach(*this); }
};

template <class Derived, class Interface>
IOutlineItemObject* COutlineItemParentImpl<Derived, Interface>::GetFirst()
{
    return COutlineLinks::Link(*this, PdfNames::First);
}

template <class Derived, class Interface>
IOutlineItemObject* COutlineItemParentImpl<Derived, Interface>::GetLast()
{
    return COutlineLinks::Link(*this, PdfNames::Last);
}

template <class Derived, class Interface>
int COutlineItemParentImpl<Derived, Interface>::GetCount() const
{
    long long count = 0;
    return this->GetInt(PdfNames::Count, count) && count >= INT32_MIN && count <= INT32_MAX ? int(count) : 0;
}

template <class Derived, class Interface>
IOutlineItemObject* COutlineItemParentImpl<Derived, Interface>::AddChild()
{
    return &COutlineLinks::AddChild(*this);
}

} // namespace Pagewright
