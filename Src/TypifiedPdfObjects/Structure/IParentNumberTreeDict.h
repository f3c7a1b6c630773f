#pragma once

// The interface of the structure tree's parent tree. Reached through the structure tree root.

#include "IPdfTypifiedItem.h"

namespace Pagewright
{

class IStructureElementDict;

// The parent tree (/ParentTree): a number tree from the keys of pages (/StructParents) and of objects
// (/StructParent) to the elements that own their content. Pairs are addressed by index in key order
// over the whole tree, its /Kids nodes included. A value is an array of elements (null where an entry
// has none), or the one element of an object's entry.
class IParentNumberTreeDict : public IPdfTypifiedItem
{
public:
    virtual int GetNumsCount() const = 0;
    // The pair's key; -1 when it is no integer.
    virtual int GetNumsKey(int index) const = 0;
    // The index of the pair of the key, or -1.
    virtual int GetIndexByKey(int key) const = 0;
    virtual void RemoveNumsItem(int index) = 0;
    virtual void RemoveAllNumsItems() = 0;
    virtual int GetValuesObjectCount(int index) const = 0;
    // The element at a position of the pair's value; null for a null entry and anything else.
    virtual IStructureElementDict* GetValuesObject(int index, int position) = 0;
    virtual void RemoveValuesObject(int index, int position) = 0;
    // Replaces the pair's value by an empty array.
    virtual void RemoveAllValuesObjects(int index) = 0;
    // The pair of the key, inserted in key order with an empty array when the tree has none; its index.
    virtual int AddValuesObject(int key) = 0;
    // Appends the element (or null) to the pair's value; the element must be bound to its object.
    virtual IStructureElementDict* AddValue(int index, IStructureElementDict* element) = 0;
    ~IParentNumberTreeDict() override = default;
};

} // namespace Pagewright
