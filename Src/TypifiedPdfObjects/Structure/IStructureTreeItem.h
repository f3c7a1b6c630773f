#pragma once

// The interface every item of a structure tree has.

#include "IPdfTypifiedItem.h"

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

} // namespace Pagewright
