#pragma once

#include "IParentNumberTreeDictUnloadable.h"
#include "IPdfTypifiedItem.h"
#include "IStructureElementDictUnloadable.h"

namespace Pagewright
{

// The kind of an item of a structure tree.
enum TStructureTreeItemType : int
{
    StructureTreeRootItem = 0,
    StructureElementItem = 1,
    MarkedContentReferenceItem = 2,
    ObjectReferenceItem = 3,
};

class IStructureTreeItem : public IPdfTypifiedItem
{
public:
    virtual TStructureTreeItemType GetTreeItemType() const = 0;
    ~IStructureTreeItem() override = default;
};

// The catalog's /StructTreeRoot. A producer may build the tree out of memory: it adds unloadable
// top-level elements, fills them, packs them into the document's unloadable-items store, fills the
// unloadable parent tree and states the total number of elements; the file writer then writes them as
// structure element objects under a Document element of its own.
class IStructureTreeRootDict : public IStructureTreeItem
{
public:
    // A new pending top-level element with the values of a new element; valid until the next pack.
    virtual IStructureElementDictUnloadable* AddStructureElementsItemUnloadable() = 0;
    // The number of elements packed so far; pending ones do not count.
    virtual int GetStructureElementsItemUnloadableCount() const = 0;
    // A pending element, in the order of adding.
    virtual IStructureElementDictUnloadable* GetStructureElementsItemUnloadable(int index) const = 0;
    // Moves every pending element, subtree included, into the document's store.
    virtual void PackUnloadableItems() = 0;
    // A new copy of a packed element; an index outside the store is an internal error.
    virtual Orv::CPtr<IStructureElementDictUnloadable> LoadUnloadableItem(int index) const = 0;
    // Null until GetOrCreateParentTreeUnloadable made it.
    virtual IParentNumberTreeDictUnloadable* GetParentTreeUnloadable() = 0;
    virtual IParentNumberTreeDictUnloadable& GetOrCreateParentTreeUnloadable() = 0;
    // How many elements the packed trees hold; the writer keeps that many numbers free.
    virtual void SetStructureElementsTotalCount(int count) = 0;
    virtual int GetStructureElementsTotalCount() const = 0;
    ~IStructureTreeRootDict() override = default;
};

} // namespace Pagewright
