#pragma once

#include "IPdfTypifiedItem.h"
#include "PdfFloatRect.h"

namespace Pagewright
{

// A node or leaf of the page tree.
class ORV_INTERFACE IPagesTreeItem : public IPdfTypifiedObject
{
public:
    // The item's /MediaBox, else its ancestors'; false when none has one.
    virtual bool GetMediaBox(CFloatRect& rect) const = 0;
    // The item's own /Rotate when it is an integer, else 0.
    virtual int GetRotate() const = 0;
    ~IPagesTreeItem() override = default;
};

// A page.
class ORV_INTERFACE IPageObject : public IPagesTreeItem
{
public:
    ~IPageObject() override = default;
};

} // namespace Pagewright
