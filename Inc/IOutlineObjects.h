#pragma once

// Public interface of the document outline: the outline root and its items, with their links and counts.
// Reached through ICatalogObject.

#include "IActionDict.h"
#include "IPageObject.h"
#include "IPdfDestination.h"
#include "IPdfTypifiedItem.h"

#include "Orv/String.h"

namespace Pagewright
{

class IOutlineItemObject;
class IOutlineRootObject;

// The children of an outline node: a list linked by /First, /Last, /Prev and /Next, each child naming
// the node under /Parent. Edits keep the links and every /Count on the way to the root right (an open
// item counts its visible descendants, a closed one the same number negated). Walks are guarded
// against loops.
class IOutlineItemParent : public virtual Orv::IObject
{
public:
    virtual bool IsRoot() const = 0;
    virtual IOutlineItemObject* GetFirst() = 0;
    virtual IOutlineItemObject* GetLast() = 0;
    // /Count as stored; 0 when absent.
    virtual int GetCount() const = 0;
    // The number of children.
    virtual int CalcCount() = 0;
    // A new item (an indirect object without title) as the last child.
    virtual IOutlineItemObject* AddChild() = 0;
    // Moves the item before the child at the position (at the end past the last child), taking it out
    // of its former place. An item of another document, or this node or one of its ancestors, is an
    // internal error.
    virtual void InsertAtPos(IOutlineItemObject* item, int position) = 0;
    // Moves the other node's children, in their order, after this node's last child; the other node is
    // left without children. The node itself changes nothing. Null, a node of another document, or one
    // with this node or one of its ancestors among its children is an internal error that changes
    // nothing.
    virtual void MergeWithOtherParent(IOutlineItemParent* other) = 0;
    virtual IOutlineItemObject* GetAsOutlineItem() = 0;
    virtual IOutlineRootObject* GetAsOutlineRoot() = 0;
    ~IOutlineItemParent() override = default;
};

// The outline dictionary of the catalog.
class IOutlineRootObject : public IPdfTypifiedObject, public IOutlineItemParent
{
public:
    ~IOutlineRootObject() override = default;
};

// A bookmark.
class IOutlineItemObject : public IPdfTypifiedObject, public IOutlineItemParent
{
public:
    virtual Orv::CUnicodeString GetUnicodeTitle() const = 0;
    virtual void SetUnicodeTitle(const Orv::CUnicodeString& title) = 0;
    // Null for an item that is in no outline.
    virtual IOutlineItemParent* GetParent() = 0;
    virtual IOutlineItemObject* GetPrev() = 0;
    virtual IOutlineItemObject* GetNext() = 0;
    // Whether the children show: /Count is not negative.
    virtual bool IsOpen() const = 0;
    virtual void SetOpen(bool open) = 0;
    // The explicit destination under /Dest (see CPdfTypifiedItem::GetDest).
    virtual CPageDest GetDest() const = 0;
    virtual IPageObject* GetDestPage() = 0;
    virtual void SetDest(IPageObject& page, const CPageDest& dest) = 0;
    // An explicit destination without a page (null in its place).
    virtual void SetInvalidDest(const CPageDest& dest) = 0;
    // The name of a named destination under /Dest (a string or a name); empty otherwise.
    virtual Orv::CUnicodeString GetDestName() const = 0;
    // A copy of /Dest as stored; null when absent.
    virtual Orv::CPtr<IPdfDestination> GetDestination() = 0;
    // The action under /A, wrapped by the class its /S chooses; null when /A leads to no dictionary.
    virtual IActionDict* GetAction() = 0;
    // The action under /A whatever its type; when there is none, a new one of the type (/Type /Action
    // and its /S). A type outside the action types is an internal error that changes nothing.
    virtual IActionDict& GetOrCreateAction(TActionType type) = 0;
    // Takes the item out of its parent's list; its object stays in the document.
    virtual void Detach() = 0;
    ~IOutlineItemObject() override = default;
};

} // namespace Pagewright
