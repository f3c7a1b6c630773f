#pragma once

// The interface of the catalog's structure tree root. Reached through ICatalogObject; used by the writer for
// trees built out of memory.

#include "IParentNumberTreeDictUnloadable.h"
#include "IStructureElementDictUnloadable.h"
#include "IStructureTreeItem.h"

namespace Pagewright
{

class IParentNumberTreeDict;
class IStructureElementDict;

// The catalog's /StructTreeRoot. Its top-level elements are the entries of /K and its parent tree the
// number tree under /ParentTree.
//
// A producer may instead build the tree out of memory: it adds unloadable top-level elements, fills
// them, packs them into the document's unloadable-items store, fills the unloadable parent tree and
// states the total number of elements; the file writer then writes them as structure element objects
// under a Document element of its own.
class IStructureTreeRootDict : public IStructureTreeItem
{
public:
    // The /K entries (a single value that is no array counts as one).
    virtual int GetStructureElementsCount() const = 0;
    // The element wrapper of an entry, or null when it leads to no element dictionary.
    virtual IStructureElementDict* GetStructureElementsItem(int index) = 0;
    // Removes an entry that is a reference; other entries stay.
    virtual void RemoveStructureElementsItem(int index) = 0;
    // Removes every reference; when other entries remain, an internal error.
    virtual void RemoveAllStructureElementsItems() = 0;
    // Appends a new indirect element whose /P is the root. The root must be bound to its object;
    // otherwise an internal error that changes nothing.
    virtual IStructureElementDict& AddStructureElementsItem() = 0;
    // The parent tree under /ParentTree (direct or referenced), or null.
    virtual IParentNumberTreeDict* GetParentTree() = 0;
    // As GetParentTree; without one, a new empty direct one.
    virtual IParentNumberTreeDict& GetOrCreateParentTree() = 0;
    // /ParentTreeNextKey; 0 when absent or no integer.
    virtual int GetParentTreeNextKey() const = 0;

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
