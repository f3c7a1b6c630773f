#pragma once

// Structure elements kept out of memory until the writer writes them. Used by the structure wrappers, the
// document and the writer.

#include "StructureTypes.h"

#include "Orv/Object.h"

namespace Pagewright
{

// An item of a structure tree kept out of memory.
class IStructureTreeItemUnloadable : public virtual Orv::IObject
{
public:
    // The tree-item kind: 1 for a structure element.
    virtual int GetTreeItemType() const = 0;
    ~IStructureTreeItemUnloadable() override = default;
};

// A logical-structure element in a form that can be archived and re-created by registered name; the
// document keeps such elements out of memory in its unloadable-items store, and the file writer turns
// each into a structure element object. A child is either an element (id -1) or stands for the
// marked-content id it holds.
class IStructureElementDictUnloadable : public IStructureTreeItemUnloadable
{
public:
    int GetTreeItemType() const override { return 1; }

    virtual TStructureElementType GetType() const = 0;
    virtual void SetType(TStructureElementType type) = 0;
    // The element's number within the document; the writer numbers its object from it. -1 until set.
    virtual long long GetUniqueId() const = 0;
    virtual void SetUniqueId(long long id) = 0;
    // -1 for an element; for a marked-content child, its marked-content id.
    virtual int GetId() const = 0;
    virtual void SetId(int id) = 0;
    // The object number of the page the content lies on; -1 for none.
    virtual int GetPage() const = 0;
    virtual void SetPage(int page) = 0;
    virtual int GetChildrenCount() const = 0;
    // Indexes lie in 0 to GetChildrenCount() - 1. The parent keeps the reference.
    virtual IStructureElementDictUnloadable* GetChildAsStructureTreeItem(int index) = 0;
    // -1 when the child is an element, else its marked-content id.
    virtual int GetChildAsStructureID(int index) const = 0;
    virtual void RemoveChild(int index) = 0;
    virtual void RemoveAllChildren() = 0;
    // A new element child with the values of a new element.
    virtual IStructureElementDictUnloadable* AddChildAsStructureTreeItem() = 0;
    // A new child that stands for the marked-content id.
    virtual void AddStructureAsStructureID(int id) = 0;
    ~IStructureElementDictUnloadable() override = default;
};

} // namespace Pagewright
